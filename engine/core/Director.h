#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Node;
class Scene;

// Runs the one frame loop: queued input, actions, timers, deferred work (releases and scene changes).
// One frame is exactly 1/60 s of game time. There is no scene stack.
class Director {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static Director& shared();
    // Tests: drop every scene, action, timer, handler and queued event, back to frame 0.
    static void reset();

    void runWithScene(RefPtr<Scene> scene);
    // At once: takes effect at the end of the current frame (or right away when no frame is running).
    void replaceScene(RefPtr<Scene> scene);
    // Through black: the old scene fades out over the first half, the new one in over the second.
    void replaceScene(RefPtr<Scene> scene, float fadeSeconds);
    Scene* getRunningScene() const;
    bool isInTransition() const { return transition_.active; }
    // The scene being faded out during a transition (drawn in the first half).
    Scene* getOutgoingScene() const { return transition_.from.get(); }
    // 0 = no black, 255 = fully black (during a transition).
    uint8_t transitionBlackness() const;
    // During a fade: whether the incoming scene is the one to draw (the second half has begun).
    bool isFadeInSecondHalf() const { return transition_.active && transition_.elapsed * 2 >= transition_.duration; }

    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void setWindowSize(Size points, float retinaFactor = 1.0f);
    Size getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return { winSize_.width * retina_, winSize_.height * retina_ }; }
    float getRetinaFactor() const { return retina_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // Input, host callbacks and background/foreground events are queued and run at the start of the next
    // frame, in arrival order. The queue is locked, so posting is safe from any thread; the events themselves
    // always run on the frame thread.
    void post(std::function<void()> event);
    // The same for a thread that holds no reference to the director: a host's callback thread must not race
    // with a reset replacing the director between finding it and posting to it.
    static void postFromAnyThread(std::function<void()> event);
    // One frame of game time.
    void mainLoopStep();
    uint64_t getFrameCount() const { return frame_; }
    double getGameTime() const { return gameTime_; }

    // Keeps a node removed during the frame alive until the frame's deferred work.
    void deferRelease(Node* node);

private:
    Director();
    void setNextScene();
    void finishTransition();
    void releaseRemoved();

    struct Transition {
        bool active = false;
        RefPtr<Scene> from;
        double duration = 0;
        double elapsed = 0;
    };

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    float nextFade_ = 0;
    bool hasNext_ = false;
    Transition transition_;
    std::vector<std::function<void()>> queue_;
    std::vector<RefPtr<Node>> graveyard_;
    Size winSize_ { 800, 480 };
    float retina_ = 1;
    uint64_t frame_ = 0;
    double gameTime_ = 0;
    bool ended_ = false;
    bool animating_ = true;
    bool inFrame_ = false;
};

} // namespace engine
