#include "engine/core/Director.h"

#include "engine/core/Clock.h"
#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::unique_ptr<Director>& instance()
{
    static std::unique_ptr<Director> director;
    return director;
}

// Guards the event queue, and the swap of the director itself against a post from another thread. It outlives
// every director, so a reset never pulls it from under a waiting thread.
std::mutex& queueMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

Director::Director() = default;

Director& Director::shared()
{
    auto& d = instance();
    if (!d)
        d.reset(new Director());
    return *d;
}

void Director::reset()
{
    // The new director exists before the old one's scenes go, so their nodes unregister from a live one.
    std::unique_ptr<Director> old;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        old = std::move(instance());
        instance().reset(new Director());
    }
    if (!old)
        return;
    if (old->running_) {
        old->running_->onExit();
        old->running_->cleanup();
    }
    if (old->transition_.from) {
        old->transition_.from->onExit();
        old->transition_.from->cleanup();
    }
    old->actionManager_.clear();
    old->scheduler_.clear();
}

void Director::runWithScene(RefPtr<Scene> scene)
{
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    if (running_)
        running_->onEnter();
}

void Director::replaceScene(RefPtr<Scene> scene)
{
    next_ = std::move(scene);
    nextFade_ = 0;
    hasNext_ = true;
    if (!inFrame_)
        setNextScene();
}

void Director::replaceScene(RefPtr<Scene> scene, float fadeSeconds)
{
    next_ = std::move(scene);
    nextFade_ = std::max(0.0f, fadeSeconds);
    hasNext_ = true;
    if (!inFrame_)
        setNextScene();
}

Scene* Director::getRunningScene() const
{
    return running_.get();
}

uint8_t Director::transitionBlackness() const
{
    if (!transition_.active || transition_.duration <= 0)
        return 0;
    double half = transition_.duration / 2;
    double t = transition_.elapsed;
    double k = t < half ? t / half : (transition_.duration - t) / half;
    return uint8_t(std::clamp(k, 0.0, 1.0) * 255 + 0.5);
}

void Director::setNextScene()
{
    hasNext_ = false;
    RefPtr<Scene> incoming = std::move(next_);
    if (!incoming)
        return;
    if (transition_.active)
        finishTransition();
    RefPtr<Scene> outgoing = running_;
    running_ = incoming;
    if (nextFade_ > 0 && outgoing) {
        // The new scene enters now and runs its timers from here; the old one stays until the end.
        transition_ = { true, outgoing, preciseSeconds(nextFade_), 0 };
        touchDispatcher_.setDispatchEvents(false);
        touchDispatcher_.clear();
        running_->onEnter();
        return;
    }
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    running_->onEnter();
}

void Director::finishTransition()
{
    RefPtr<Scene> from = std::move(transition_.from);
    transition_ = {};
    touchDispatcher_.setDispatchEvents(true);
    if (from) {
        from->onExit();
        from->cleanup();
    }
}

void Director::setWindowSize(Size points, float retinaFactor)
{
    winSize_ = points;
    retina_ = retinaFactor > 0 ? retinaFactor : 1.0f;
}

void Director::post(std::function<void()> event)
{
    std::lock_guard<std::mutex> lock(queueMutex());
    queue_.push_back(std::move(event));
}

void Director::postFromAnyThread(std::function<void()> event)
{
    std::lock_guard<std::mutex> lock(queueMutex());
    shared().queue_.push_back(std::move(event));
}

void Director::deferRelease(Node* node)
{
    if (node)
        graveyard_.emplace_back(node);
}

void Director::mainLoopStep()
{
    inFrame_ = true;
    ++frame_;
    actionManager_.beginFrame(frame_);
    scheduler_.beginFrame(frame_);
    // 1. queued input, in arrival order (events posted while draining wait for the next frame)
    std::vector<std::function<void()>> events;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        events.swap(queue_);
    }
    for (auto& e : events)
        e();
    const double dt = kFrameSeconds;
    if (animating_) {
        gameTime_ += dt;
        Clock::advance(dt);
        // 2. actions, 3. per-frame updates and timers
        actionManager_.tick(dt);
        scheduler_.tick(dt);
        if (transition_.active) {
            transition_.elapsed += dt;
            if (transition_.elapsed >= transition_.duration - kTimeEpsilon)
                finishTransition();
        }
    }
    // 4. deferred work
    releaseRemoved();
    if (hasNext_)
        setNextScene();
    releaseRemoved();
    inFrame_ = false;
}

void Director::releaseRemoved()
{
    // A released node's destructor may remove other nodes; they go to a fresh list, released in the next round.
    while (!graveyard_.empty()) {
        std::vector<RefPtr<Node>> removed;
        removed.swap(graveyard_);
        removed.clear();
    }
}

} // namespace engine
