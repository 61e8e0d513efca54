/*
 * Steps the engine frame by frame and checks when, how often and in what order timers and
 * per-frame updates run. A step lasts 1/60 s, so 0.05 s is three frames and 0.1 s is six, and the
 * expected frame numbers follow from that. The fixture starts a scene first, because the timers of
 * a node off the scene wait. Callbacks may schedule, unschedule and remove nodes while a pass is
 * running, and several tests pin what the rest of that pass then does.
 */
#include "support/EngineTestFixture.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        runScene();
    }
    // Without a parent the node goes straight under the running scene, so its timers count from
    // the next step.
    RefPtr<Node> addNode(Node* parent = nullptr)
    {
        auto n = Node::create();
        (parent ? parent : scene.get())->addChild(n);
        return n;
    }
};

} // namespace

TEST_F(SchedulerTest, IntervalTimerFiresOneIntervalAfterSchedulingAndKeepsItsRemainder)
{
    auto node = addNode();
    std::vector<uint64_t> frames;
    node->schedule(
        "tick", [&](float) { frames.push_back(frame()); }, 0.05f);
    step(10);
    // The tenth frame is left over as 1/60 s towards the next firing.
    EXPECT_EQ(frames, (std::vector<uint64_t> { 3, 6, 9 }));
}

TEST_F(SchedulerTest, WhateverIsScheduledDuringAFrameCountsFromTheNext)
{
    // Frame 2 schedules the same 0.05 s timer from its queued input, its action pass and its timer pass, and a
    // per-frame update from its input: the timers all fire three frames later, the update first runs in frame 3.
    struct Updating : Node {
        std::vector<uint64_t> frames;
        // A local struct can't reach the fixture's frame(), so it asks the Director for the same
        // count.
        void update(float) override { frames.push_back(Director::shared().getFrameCount()); }
    };
    auto node = makeRef<Updating>();
    scene->addChild(node);
    std::map<std::string, uint64_t> firedAt;
    // The inner callback copies `where` because it runs frames after this call has returned. The
    // last argument limits the timer to one firing, so a later one can't overwrite the recorded
    // frame.
    auto scheduleFrom = [&](const std::string& where) {
        node->schedule(
            where, [&, where](float) { firedAt[where] = frame(); }, 0.05f, 1);
    };
    // Uses up frame 1, so that the posted work below runs as the input of frame 2.
    step(1);
    Director::shared().post([&] {
        scheduleFrom("input");
        node->scheduleUpdate();
    });
    // A delay of 0.01 s is shorter than a frame, so the action and the one-shot timer below both
    // go off in frame 2.
    node->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { scheduleFrom("action"); })));
    node->scheduleOnce(
        "frame2", [&](float) { scheduleFrom("timer"); }, 0.01f);
    step(5);
    EXPECT_EQ(firedAt, (std::map<std::string, uint64_t> { { "action", 5 }, { "input", 5 }, { "timer", 5 } }));
    EXPECT_EQ(node->frames, (std::vector<uint64_t> { 3, 4, 5, 6 }));
}

TEST_F(SchedulerTest, CountedAndOneShotTimersFireExactlyTheirCount)
{
    auto node = addNode();
    int counted = 0, once = 0;
    std::vector<uint64_t> onceFrames;
    node->schedule(
        "counted", [&](float) { ++counted; }, 0.1f, 4);
    node->scheduleOnce(
        "once",
        [&](float) {
            ++once;
            onceFrames.push_back(frame());
        },
        0.3f);
    // Far more than needed: the counted timer is used up at frame 24 (4 * 6) and the other at
    // frame 18 (0.3 s * 60), so extra calls would show.
    step(120);
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(onceFrames, (std::vector<uint64_t> { 18 }));
    // A timer that has used up its count also gives up its key.
    EXPECT_FALSE(node->isScheduled("counted"));
}

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameAndFiresAtMostOncePerFrame)
{
    auto node = addNode();
    int everyFrame = 0, fast = 0;
    node->schedule(
        "every",
        [&](float dt) {
            ++everyFrame;
            EXPECT_NEAR(dt, 1.0 / 60, 1e-6);
        },
        0);
    // An interval shorter than a frame still fires once per frame, never twice.
    node->schedule(
        "fast", [&](float) { ++fast; }, 0.001f);
    // A frame holds about 16 intervals of 0.001 s, yet the backlog gives no extra calls.
    step(5);
    EXPECT_EQ(everyFrame, 5);
    EXPECT_EQ(fast, 5);
}

TEST_F(SchedulerTest, ReschedulingUpdatesTheIntervalAndNeverDoublesTheCall)
{
    auto node = addNode();
    int calls = 0;
    node->schedule(
        "tick", [&](float) { ++calls; }, 0.05f);
    node->schedule(
        "tick", [&](float) { ++calls; }, 0.1f);
    // The new interval wins: 12 frames at 0.1 s give 2 calls. The old interval would give 4, and
    // two separate timers 6.
    step(12);
    EXPECT_EQ(calls, 2); // frames 6 and 12
}

TEST_F(SchedulerTest, PerFrameUpdatesRunBeforeTimersInSchedulingOrder)
{
    struct Recorder : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void update(float) override { log->push_back(name + ".update"); }
    };
    std::vector<std::string> log;
    auto a = makeRef<Recorder>();
    a->log = &log;
    a->name = "a";
    auto b = makeRef<Recorder>();
    b->log = &log;
    b->name = "b";
    scene->addChild(a);
    scene->addChild(b);
    // Scheduled in the opposite order to addChild() and ahead of the updates, so the expected log
    // can come neither from the order in the scene nor from a single list shared by updates and
    // timers.
    b->schedule(
        "t", [&](float) { log.push_back("b.timer"); }, 0);
    a->schedule(
        "t", [&](float) { log.push_back("a.timer"); }, 0);
    b->scheduleUpdate();
    a->scheduleUpdate();
    step(1);
    EXPECT_EQ(log, (std::vector<std::string> { "b.update", "a.update", "b.timer", "a.timer" }));
}

TEST_F(SchedulerTest, ACallBackMayRemoveItsOwnNodeAndItsParentSafely)
{
    auto parent = addNode();
    auto child = addNode(parent);
    // The callback gets raw pointers: a captured RefPtr would keep the nodes alive by itself and
    // the check on the reference count would prove nothing.
    Node* rawChild = child.get();
    Node* rawParent = parent.get();
    int childCalls = 0, siblingCalls = 0;
    bool aliveDuringCall = false;
    child->schedule(
        "die",
        [&, rawChild, rawParent](float) {
            ++childCalls;
            rawChild->removeFromParent(true);
            rawChild->getParent(); // still a valid object
            rawParent->removeFromParent(true);
            aliveDuringCall = rawChild->referenceCount() > 0;
        },
        0);
    // Scheduled right after the child's timer, so it is the one a pass would skip if the removal
    // shifted the list.
    auto sibling = addNode();
    sibling->schedule(
        "live", [&](float) { ++siblingCalls; }, 0);
    // With these gone, the test holds no reference of its own, so the child has to be kept alive
    // from elsewhere while its callback runs.
    child = nullptr;
    parent = nullptr;
    step(3);
    EXPECT_EQ(childCalls, 1) << "a node removed with clean-up never receives another call";
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_EQ(siblingCalls, 3) << "the removal must not make the pass skip the next timer";
}

TEST_F(SchedulerTest, ACallBackMayUnscheduleOthersAndScheduleNewOnesForTheNextFrame)
{
    auto node = addNode();
    int a = 0, b = 0, late = 0;
    node->schedule(
        "a",
        [&](float) {
            ++a;
            // "b" was due later in this same pass, and unscheduling it takes effect at once.
            node->unschedule("b");
            node->schedule(
                "late", [&](float) { ++late; }, 0);
        },
        0);
    node->schedule(
        "b", [&](float) { ++b; }, 0);
    step(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(late, 0) << "a timer scheduled during the pass waits for the next frame";
    step(1);
    // In the second frame "a" runs first and schedules "late" again under the same key. That
    // neither puts the waiting timer off nor adds a second call.
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, TimersOfANodeOffTheSceneWaitAndStartWhenItEnters)
{
    auto node = Node::create();
    int calls = 0;
    node->schedule(
        "t", [&](float) { ++calls; }, 0.05f);
    step(10);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    // The interval runs from the node's entry: three more frames make up 0.05 s.
    step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, StoppedAnimationRunsNoTimersUntilStarted)
{
    auto node = addNode();
    int calls = 0;
    node->schedule(
        "t", [&](float) { ++calls; }, 0);
    Director::shared().stopAnimation();
    step(5);
    EXPECT_EQ(calls, 0);
    Director::shared().startAnimation();
    step(2);
    // The five frames spent stopped are not made up for afterwards.
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, MemberFunctionTimersUseTheirMethodAsKey)
{
    struct Screen : Layer {
        int ticks = 0, other = 0;
        void tick(float) { ++ticks; }
        void tock(float) { ++other; }
    };
    auto screen = makeRef<Screen>();
    scene->addChild(screen);
    screen->schedule(&Screen::tick, 0);
    // The same method is the same key, so this replaces the first timer and two frames give 2
    // ticks, not 4. tock has the same signature but is a key of its own.
    screen->schedule(&Screen::tick, 0);
    screen->schedule(&Screen::tock, 0);
    step(2);
    EXPECT_EQ(screen->ticks, 2);
    EXPECT_EQ(screen->other, 2);
    screen->unschedule(&Screen::tick);
    EXPECT_FALSE(screen->isScheduled(&Screen::tick));
    EXPECT_TRUE(screen->isScheduled(&Screen::tock));
}

// Unscheduled timers leave their slots behind until the list is tidied; whenever that happens, the timers still
// scheduled keep firing in the order they were scheduled, and a key asked of a node with no timers is not found.
TEST_F(SchedulerTest, UnschedulingManyTimersKeepsTheRestFiringInScheduleOrder)
{
    constexpr int kNodes = 40;
    std::vector<int> order;
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(addNode());
        nodes.back()->schedule(
            "tick", [&order, i](float) { order.push_back(i); }, 0);
        // A second timer per node puts live slots between the ones emptied below.
        nodes.back()->schedule(
            "other", [](float) {}, 0);
    }
    for (int i = 0; i < kNodes; i += 3)
        nodes[size_t(i)]->unschedule("tick");
    // Nodes 0, 15 and 30 have already lost "tick", so removal also meets nodes with one timer
    // left.
    for (int i = 0; i < kNodes; i += 5)
        nodes[size_t(i)]->removeFromParent(true);
    step();

    std::vector<int> expected;
    for (int i = 0; i < kNodes; ++i)
        if (i % 3 != 0 && i % 5 != 0)
            expected.push_back(i);
    EXPECT_EQ(order, expected);
    for (int i = 0; i < kNodes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[size_t(i)]->isScheduled("tick"), i % 3 != 0 && i % 5 != 0);
        // Node 3 lost just "tick" and keeps "other"; node 5 was removed with clean-up and lost
        // both. The vector still holds the removed nodes, so they can be asked.
        EXPECT_EQ(nodes[size_t(i)]->isScheduled("other"), i % 5 != 0);
    }
    EXPECT_FALSE(Node::create()->isScheduled("tick"));
}
