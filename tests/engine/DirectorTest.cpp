/*
 * Pins down when the director switches scenes, delivers touches and runs queued events, counted in
 * whole frames. Small scene and layer subclasses count exits and touches, and the tests advance
 * time with step(), so one step is one frame. Work given to post() waits for the start of the next
 * step, which is how touches enter here.
 */
#include "support/EngineTestFixture.h"

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct TrackedScene : Scene {
    int* exits;
    explicit TrackedScene(int* e)
        : exits(e)
    { }
    // Counts the call and then passes it on, so that the scene still goes through its normal exit.
    void onExit() override
    {
        ++*exits;
        Scene::onExit();
    }
};

// Counts callbacks rather than touches, since one call can carry several. Touch has to be switched
// on in the constructor for the layer to hear anything.
struct TouchLayer : Layer {
    int began = 0;
    TouchLayer() { setTouchEnabled(true); }
    void ccTouchesBegan(const std::vector<Touch*>&) override { ++began; }
};

class DirectorTest : public EngineTestFixture { };

} // namespace

TEST_F(DirectorTest, FadeEntersTheNewSceneAtOnceAndCleansTheOldOneUpAtTheEnd)
{
    Director& d = Director::shared();
    int oldExits = 0, newExits = 0;
    auto oldScene = makeRef<TrackedScene>(&oldExits);
    d.runWithScene(oldScene);
    int oldTicks = 0, newTicks = 0;
    // An interval of 0 ticks once per frame, so the counters tell how many frames each scene was
    // updated.
    oldScene->schedule(
        "t", [&](float) { ++oldTicks; }, 0);
    auto newScene = makeRef<TrackedScene>(&newExits);
    newScene->schedule(
        "t", [&](float) { ++newTicks; }, 0);

    d.replaceScene(newScene, 0.5f);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_TRUE(newScene->isRunning()) << "the new scene enters at the start";
    EXPECT_EQ(d.getRunningScene(), newScene.get());
    // One frame short of the 30 that 0.5 s takes: both scenes are running and the old one has not
    // exited.
    step(29);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_EQ(oldExits, 0);
    EXPECT_EQ(newTicks, 29);
    EXPECT_GT(d.transitionBlackness(), 0);
    step(1);
    EXPECT_FALSE(d.isInTransition()) << "a 0.5 s fade ends on the 30th frame";
    EXPECT_EQ(oldExits, 1);
    EXPECT_FALSE(oldScene->isRunning());
    // The old scene ticked through all 30 frames of the fade, and five further frames must add
    // nothing to that.
    step(5);
    EXPECT_EQ(oldTicks, 30) << "the old scene was cleaned up at the end";
    EXPECT_EQ(newExits, 0);
}

TEST_F(DirectorTest, NoTouchIsDeliveredDuringAFade)
{
    Director& d = Director::shared();
    d.runWithScene(Scene::create());
    auto next = Scene::create();
    auto layer = makeRef<TouchLayer>();
    next->addChild(layer);
    d.replaceScene(next, 0.5f);
    d.post([] { Director::shared().getTouchDispatcher().touchBegan(1, { 10, 10 }); });
    // The posted touch runs in the first of these frames, when the fade has just begun.
    step(2);
    EXPECT_EQ(layer->began, 0);
    step(30);
    d.post([] { Director::shared().getTouchDispatcher().touchBegan(2, { 10, 10 }); });
    step(1);
    // The count is 1 and not 2, so the touch made during the fade was dropped rather than kept for
    // later.
    EXPECT_EQ(layer->began, 1);
}

TEST_F(DirectorTest, ReplaceAtOnceDuringAFrameTakesEffectAtTheFramesEnd)
{
    Director& d = Director::shared();
    int exits = 0;
    auto first = makeRef<TrackedScene>(&exits);
    d.runWithScene(first);
    auto second = Scene::create();
    // Delay 0 fires inside the next step, so the replacement is requested while the director is in
    // the middle of a frame.
    first->scheduleOnce(
        "go",
        [&](float) {
            d.replaceScene(second);
            EXPECT_EQ(d.getRunningScene(), first.get()) << "still the old scene inside the frame";
        },
        0);
    step(1);
    EXPECT_EQ(d.getRunningScene(), second.get());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(second->isRunning());
}

TEST_F(DirectorTest, QueuedEventsRunAtTheStartOfTheNextFrameInArrivalOrder)
{
    Director& d = Director::shared();
    d.runWithScene(Scene::create());
    std::vector<int> order;
    d.post([&] { order.push_back(1); });
    // An event posted by a running event goes to the next frame, not to the end of the current
    // batch, so 3 is still absent after one step.
    d.post([&] {
        order.push_back(2);
        Director::shared().post([&] { order.push_back(3); });
    });
    EXPECT_TRUE(order.empty());
    step(1);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
    step(1);
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
}
