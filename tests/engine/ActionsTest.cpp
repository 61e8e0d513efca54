/*
 * Runs the engine's actions on a plain node and checks them frame by frame: which step they end
 * on, what they leave on the node, and how they behave when combined, reversed, cloned, stopped or
 * given bad input. The fixture supplies a running scene with one child node, and each step
 * advances time by 1/60 s, so expected step counts are durations times 60, rounded up.
 * Table-driven tests call SetUp again for each row to get a fresh node. End values are often
 * compared exactly, because an action has to land on its target and not merely near it.
 */
#include "support/EngineTestFixture.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ActionsTest : public EngineTestFixture {
protected:
    // Also called from inside tests, so it must leave a new scene and a new node each time; the
    // base set-up has to come first because runScene builds on it.
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        runScene();
        node = Node::create();
        scene->addChild(node);
    }

    // Steps until the node has no running action; returns the number of steps (or -1 past the limit).
    int stepsUntilIdle(int limit = 600)
    {
        // The step is taken before the check, so the result is at least 1 even for an action of
        // zero length. The default limit is ten seconds of frames.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (node->numberOfRunningActions() == 0)
                return i;
        }
        return -1;
    }

    // This reference keeps the node alive after a test removes it from the scene, so its action
    // count can still be read.
    RefPtr<Node> node;
};

// Reports its own destruction through a flag owned by the test; the flag must outlive the node.
struct Watched : Node {
    bool* destroyed;
    explicit Watched(bool* d)
        : destroyed(d)
    { }
    ~Watched() override { *destroyed = true; }
};

} // namespace

TEST_F(ActionsTest, DelayedCallBackFiresOnTheStepItsStartTimeIsReached)
{
    // A part frame rounds up: 0.31 s is 18.6 frames and fires on step 19. The float 0.3f is
    // slightly more than 0.3, so comparing it unrounded would come a step late. A zero delay still
    // needs one step to run.
    struct Case {
        float delay;
        int step;
    };
    // 0.3 s is 18 frames of 1/60 s: the call-back comes with the 18th step, not the 17th or the 19th.
    for (Case c :
        std::vector<Case> { { 0.3f, 18 }, { 0.1f, 6 }, { 0.5f, 30 }, { 0.31f, 19 }, { 0.05f, 3 }, { 0.0f, 1 } }) {
        SetUp();
        int firedAt = -1;
        // Steps are counted from here, so the result does not depend on where the frame counter
        // stands after SetUp.
        uint64_t start = frame();
        node->runAction(
            Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { firedAt = int(frame() - start); })));
        step(40);
        EXPECT_EQ(firedAt, c.step) << "delay " << c.delay;
    }
}

TEST_F(ActionsTest, AnActionStartedDuringAFrameTakesItsFirstStepInTheNext)
{
    // All the call-backs append to one list, so the comparison catches a wrong order or a double
    // call as well as a wrong frame.
    std::vector<uint64_t> fired;
    auto record = [&] { fired.push_back(frame()); };
    // Before any frame: first step in frame 1.
    node->runAction(CallFunc::create(record));
    // During the queued input of frame 1 (a touch handler), the action pass of frame 2 (from another action's
    // call-back) and the timers of frame 3.
    Director::shared().post([&] { node->runAction(CallFunc::create(record)); });
    node->runAction(Sequence::create(
        DelayTime::create(1 / 60.0f), CallFunc::create([&] { node->runAction(CallFunc::create(record)); })));
    node->scheduleOnce(
        "later", [&](float) { node->runAction(CallFunc::create(record)); }, 3 / 60.0f);
    step(6);
    // The action started before any frame records 1; those started in frames 1, 2 and 3 each
    // record one frame later, giving 2, 3 and 4.
    EXPECT_EQ(fired, (std::vector<uint64_t> { 1, 2, 3, 4 }));
}

TEST_F(ActionsTest, SequenceOfMovesCarriesLeftoverTimeAndEndsExactlyOnTarget)
{
    node->setPosition(10.5f, 20.25f);
    // 3 × 0.025 s = 4.5 frames: five steps with the leftover carried, six if each move rounded up on its own.
    node->runAction(Sequence::create(
        MoveBy::create(0.025f, { 30, 0 }), MoveBy::create(0.025f, { 0, -12 }), MoveBy::create(0.025f, { -7.5f, 3 })));
    step(2);
    // 2/60 s in: the first move is done and a third of the second has passed.
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.5f);
    // Two frames are 0.0333 s, which leaves 0.0083 s for the second move: a third of its 0.025 s,
    // and so a third of -12.
    EXPECT_NEAR(node->getPositionY(), 20.25f - 4, 1e-4);
    // Two steps taken and three more make the five that the leftover time allows.
    EXPECT_EQ(stepsUntilIdle(), 3);
    // x is 10.5 + 30 - 7.5 and y is 20.25 - 12 + 3. The comparison is exact, so no rounding may
    // build up across the three moves.
    EXPECT_EQ(node->getPosition(), Vec2(33, 11.25f));
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestMember)
{
    int endedAt = -1, instantAt = -1;
    // The three members last 6 steps, 30 steps and no time at all; the call-back after the spawn
    // can only come once the slowest is done.
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.1f, { 6, 0 }), RotateBy::create(0.5f, 90),
                                         CallFunc::create([&] { instantAt = int(frame()); })),
        CallFunc::create([&] { endedAt = int(frame()); })));
    step(6);
    EXPECT_EQ(node->getPositionX(), 6); // the short member ends on its own step, exactly
    // A fifth of the turn's time has passed, so the rotation is still well short of 90.
    EXPECT_LT(node->getRotation(), 90);
    EXPECT_EQ(instantAt, 1);
    // This goes six steps past the end, so endedAt shows the step the spawn really ended on and
    // not just the last one taken.
    step(30);
    EXPECT_EQ(endedAt, 30);
    EXPECT_EQ(node->getRotation(), 90);
}

TEST_F(ActionsTest, RepeatsCountTheirRoundsAndCarryLeftoverTime)
{
    int calls = 0;
    // Makes one round: a wait, then a count. The counter is captured by reference, so the test can
    // reset it between its parts.
    auto tick = [&](float seconds) {
        return Sequence::create(DelayTime::create(seconds), CallFunc::create([&] { ++calls; }));
    };

    // Four rounds of 0.05 s are 0.2 s, or 12 steps.
    node->runAction(Repeat::create(tick(0.05f), 4));
    EXPECT_EQ(stepsUntilIdle(), 12);
    EXPECT_EQ(calls, 4);

    // 0.025 s rounds are 1.5 frames: 40 in a second with the leftover carried (30 without).
    calls = 0;
    node->runAction(RepeatForever::create(tick(0.025f)));
    step(60);
    EXPECT_EQ(calls, 40);
    node->stopAllActions();

    // A round of zero length runs once per step rather than looping for ever within one.
    calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(10);
    EXPECT_EQ(calls, 10);
    node->stopAllActions();

    // Each round of a relative action starts from where the last one left the node.
    node->setPosition(1, 2);
    // Three rounds of (5, -1) from (1, 2) end at (16, -1); measuring each round from the first
    // start would leave the node at (6, 1).
    node->runAction(Repeat::create(MoveBy::create(0.1f, { 5, -1 }), 3));
    EXPECT_EQ(stepsUntilIdle(), 18);
    EXPECT_EQ(node->getPosition(), Vec2(16, -1));
}

TEST_F(ActionsTest, RelativeActionsMeasureFromTheNodeStateWhenTheyStart)
{
    // changeFirst alters the node just before the action's turn, and check expects the action's
    // amount on top of that change. A start read when the sequence was built would miss the
    // change: the move would not reach (100, 50) + (5, -5).
    struct Case {
        const char* name;
        std::function<void(Node*)> changeFirst;
        RefPtr<FiniteTimeAction> action;
        std::function<void(Node*)> check;
    };
    std::vector<Case> cases {
        { "move", [](Node* n) { n->setPosition(100, 50); }, MoveBy::create(0.1f, { 5, -5 }),
            [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(105, 45)); } },
        { "scale", [](Node* n) { n->setScale(2, -1); }, ScaleBy::create(0.1f, 1.5f, 3),
            [](Node* n) {
                // Scaling by a factor multiplies what is there: 2 × 1.5 is 3, and -1 × 3 is -3, so
                // a mirrored node stays mirrored.
                EXPECT_EQ(n->getScaleX(), 3);
                EXPECT_EQ(n->getScaleY(), -3);
            } },
        { "rotate", [](Node* n) { n->setRotation(30); }, RotateBy::create(0.1f, 15),
            [](Node* n) { EXPECT_EQ(n->getRotation(), 45); } },
        { "jump", [](Node* n) { n->setPosition(-10, 0); }, JumpBy::create(0.1f, { 20, 4 }, 30, 2),
            [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 4)); } },
        { "bezier", [](Node* n) { n->setPosition(3, 3); }, BezierBy::create(0.1f, { 0, 40 }, { 40, 40 }, { 40, 0 }),
            [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(43, 3)); } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The change comes from a call-back just before the action's turn, after the sequence was built and run.
        node->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create(c.changeFirst), c.action));
        EXPECT_NE(stepsUntilIdle(), -1);
        c.check(node.get());
    }
}

// A node put somewhere else in the middle of a relative move (a boss jumping across the arena while its pose rocks
// it) stays where it was put and finishes the move from there, frame after frame.
TEST_F(ActionsTest, ARelativeMoveKeepsAPositionSetWhileItRuns)
{
    node->setPosition(0, 0);
    // 30 units in 30 steps is one unit per step, which makes the positions below easy to follow.
    node->runAction(MoveBy::create(0.5f, { 30, 0 }));
    step(10);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    // The move has to add each step's share to wherever the node is now; writing its start plus
    // its progress would pull the node back to x = 11.
    node->setPosition(500, 20);
    step(1);
    EXPECT_NEAR(node->getPositionX(), 501, 1e-4);
    step(1);
    EXPECT_NEAR(node->getPositionX(), 502, 1e-4) << "the move goes on from the new place";
    EXPECT_NE(stepsUntilIdle(), -1);
    // Ten of the 30 steps were taken before the jump and 20 units remained, so x ends at 500 + 20.
    // y keeps the 20 it was given.
    EXPECT_EQ(node->getPosition(), Vec2(520, 20));
}

TEST_F(ActionsTest, AbsoluteActionsPassThroughTheMiddleAndEndExactlyOnTarget)
{
    // Every action here lasts 0.5 s, so atHalf runs after 15 steps and atEnd after 30. The
    // half-time check catches an action that jumps straight to its target. The rotation from 350
    // to 10 must pass through 360, not 180, and still end on 10 rather than 370.
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        RefPtr<FiniteTimeAction> action;
        std::function<void(Node*)> atHalf;
        std::function<void(Node*)> atEnd;
    };
    std::vector<Case> cases {
        { "move to", [](Node* n) { n->setPosition(10, 10); }, MoveTo::create(0.5f, { 30, -10 }),
            [](Node* n) { EXPECT_NEAR(n->getPositionX(), 20, 1e-4); },
            [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, -10)); } },
        { "scale to, negative", [](Node* n) { n->setScale(1); }, ScaleTo::create(0.5f, -1, 3),
            [](Node* n) { EXPECT_NEAR(n->getScaleX(), 0, 1e-6); },
            [](Node* n) {
                EXPECT_EQ(n->getScaleX(), -1);
                EXPECT_EQ(n->getScaleY(), 3);
            } },
        { "rotate to, the short way", [](Node* n) { n->setRotation(350); }, RotateTo::create(0.5f, 10),
            [](Node* n) { EXPECT_NEAR(n->getRotation(), 360, 1e-3); },
            [](Node* n) { EXPECT_EQ(n->getRotation(), 10); } },
        { "fade to", [](Node* n) { n->setOpacity(250); }, FadeTo::create(0.5f, 50),
            [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 50); } },
        { "fade out", [](Node* n) { n->setOpacity(200); }, FadeOut::create(0.5f),
            [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); } },
        { "tint to",
            [](Node* n) {
                n->setColor({ 255, 255, 255 });
            },
            TintTo::create(0.5f, 255, 1, 0),
            [](Node* n) {
                // Green is halfway from 255 to 1, which is 128; blue is halfway to 0, which is
                // 127.5 and rounds up to 128.
                EXPECT_EQ(n->getColor(), (Color3B { 255, 128, 128 }));
            },
            [](Node* n) {
                EXPECT_EQ(n->getColor(), (Color3B { 255, 1, 0 }));
            } },
        { "jump by: top of the hop at half time", [](Node* n) { n->setPosition(0, 0); },
            JumpBy::create(0.5f, { 100, 10 }, 40, 1),
            [](Node* n) {
                // Halfway along, the node has half of the (100, 10) offset plus the full hop of
                // 40, so y is 5 + 40.
                EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
                EXPECT_NEAR(n->getPositionY(), 45, 1e-3);
            },
            [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 10)); } },
        { "bezier by", [](Node* n) { n->setPosition(0, 0); }, BezierBy::create(0.5f, { 0, 40 }, { 40, 40 }, { 40, 0 }),
            [](Node* n) { EXPECT_NEAR(n->getPositionY(), 30, 1e-3); },
            [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40, 0)); } },
        // Two relative moves on one node add up.
        { "move by with a jump together", [](Node* n) { n->setPosition(0, 0); },
            Spawn::create(MoveBy::create(0.5f, { 100, 0 }), JumpBy::create(0.5f, { 0, 0 }, 40, 1)),
            [](Node* n) {
                // The move supplies x and the jump supplies y. If either wrote a whole position
                // instead of adding its share, it would wipe out the other's progress.
                EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
                EXPECT_NEAR(n->getPositionY(), 40, 1e-3);
            },
            [](Node* n) {
                EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
                EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
            } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare(node.get());
        node->runAction(c.action);
        step(15);
        c.atHalf(node.get());
        step(15);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        c.atEnd(node.get());
    }
}

TEST_F(ActionsTest, ReverseOfASequenceOfRelativeActionsReturnsTheNodeToItsStart)
{
    node->setPosition(12, 34);
    node->setRotation(5);
    node->setOpacity(255);
    // The chain mixes moves, scaling, turning, fading and visibility, and gives one scale factor a
    // negative sign. The way back must undo the members in the opposite order, and each by its
    // inverse: scaling by 2 and -0.5 is undone by 0.5 and -2.
    auto there = Sequence::create(MoveBy::create(0.1f, { 30, -20 }), JumpBy::create(0.2f, { -8, 4 }, 25, 3),
        BezierBy::create(0.15f, { 10, 50 }, { 60, 50 }, { 70, 5 }), ScaleBy::create(0.1f, 2, -0.5f),
        RotateBy::create(0.1f, 135), DelayTime::create(0.05f),
        Spawn::create(MoveBy::create(0.05f, { 1, 1 }), RotateBy::create(0.2f, -40)), FadeOut::create(0.1f),
        Hide::create(), Blink::create(0.1f, 2));
    auto back = there->reverse();
    // reverse can return null, so this stops the test before a missing action is put into the
    // sequence.
    ASSERT_TRUE(back);
    node->runAction(Sequence::create(there, back));
    // The way there takes 1.1 s, so both ways are about 132 steps, well inside the limit of 600.
    EXPECT_NE(stepsUntilIdle(), -1);
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 34, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 1, 1e-6);
    EXPECT_NEAR(node->getScaleY(), 1, 1e-6);
    EXPECT_NEAR(node->getRotation(), 5, 1e-3);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    // The reversed action comes back under a more general type and is cast to read its duration,
    // which must be the same in both directions.
    EXPECT_DOUBLE_EQ(actionAs<FiniteTimeAction>(back, "test")->getDuration(), there->getDuration());
}

TEST_F(ActionsTest, AbsoluteActionsHaveNoReverseAndNeitherDoesASequenceOfThem)
{
    // An absolute action does not know where it started, so it has nothing to return to. One such
    // member makes the whole sequence or spawn irreversible, since a partial way back would end in
    // the wrong place. Scaling by 0 has no inverse factor either.
    Log::startCapture();
    EXPECT_FALSE(MoveTo::create(0.1f, { 1, 1 })->reverse());
    EXPECT_FALSE(Sequence::create(MoveBy::create(0.1f, { 1, 1 }), TintTo::create(0.1f, 1, 2, 3))->reverse());
    EXPECT_FALSE(Spawn::create(RotateTo::create(0.1f, 1), RotateBy::create(0.1f, 1))->reverse());
    EXPECT_FALSE(ScaleBy::create(0.1f, 0)->reverse());
    EXPECT_NE(Log::stopCapture().find("no reverse"), std::string::npos);
}

TEST_F(ActionsTest, EasesFollowTheirCurvesAndStillEndOnTarget)
{
    using Make = std::function<RefPtr<ActionEase>(RefPtr<ActionInterval>)>;
    // atQuarter and atHalf are the curve's values at a quarter and half of the time. With rate 2,
    // "in" gives 0.25² = 0.0625 and "in-out" gives half of (2 × 0.25)² = 0.125; with rate 3, "out"
    // gives the cube root of 0.25, about 0.63. The "back" curves leave the range 0 to 1 on
    // purpose.
    struct Case {
        const char* name;
        Make make;
        double atQuarter, atHalf;
        const char* reverseName;
    };
    std::vector<Case> cases {
        { "back in", [](auto a) { return EaseBackIn::create(a); }, -0.0641365625, -0.0876975, "back out" },
        { "back out", [](auto a) { return EaseBackOut::create(a); }, 0.8174096875, 1.0876975, "back in" },
        { "back in-out", [](auto a) { return EaseBackInOut::create(a); }, -0.09968184375, 0.5, "back in-out" },
        { "sine in", [](auto a) { return EaseSineIn::create(a); }, 0.0761204674887, 0.292893218813, "sine out" },
        { "sine out", [](auto a) { return EaseSineOut::create(a); }, 0.382683432365, 0.707106781187, "sine in" },
        { "sine in-out", [](auto a) { return EaseSineInOut::create(a); }, 0.146446609407, 0.5, "sine in-out" },
        { "in, rate 2", [](auto a) { return EaseIn::create(a, 2); }, 0.0625, 0.25, "out" },
        { "out, rate 2", [](auto a) { return EaseOut::create(a, 2); }, 0.5, 0.707106781187, "in" },
        { "out, rate 3", [](auto a) { return EaseOut::create(a, 3); }, 0.629960524947, 0.793700525984, "in" },
        { "in-out, rate 2", [](auto a) { return EaseInOut::create(a, 2); }, 0.125, 0.5, "in-out" },
    };
    // Turns the dynamic type into the name used in the table. A type outside the list gives "?",
    // which matches no row and fails the comparison.
    auto nameOf = [](Action* a) -> std::string {
        if (dynamic_cast<EaseBackIn*>(a))
            return "back in";
        if (dynamic_cast<EaseBackOut*>(a))
            return "back out";
        if (dynamic_cast<EaseBackInOut*>(a))
            return "back in-out";
        if (dynamic_cast<EaseSineIn*>(a))
            return "sine in";
        if (dynamic_cast<EaseSineOut*>(a))
            return "sine out";
        if (dynamic_cast<EaseSineInOut*>(a))
            return "sine in-out";
        if (dynamic_cast<EaseIn*>(a))
            return "in";
        if (dynamic_cast<EaseOut*>(a))
            return "out";
        if (dynamic_cast<EaseInOut*>(a))
            return "in-out";
        return "?";
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto ease = c.make(MoveBy::create(0.5f, { 100, 0 }));
        // The curve is checked by itself first, so a failure further down points at how the ease
        // drives its action and not at the formula.
        EXPECT_NEAR(ease->ease(0), 0, 1e-12);
        EXPECT_NEAR(ease->ease(0.25), c.atQuarter, 1e-9);
        EXPECT_NEAR(ease->ease(0.5), c.atHalf, 1e-9);
        EXPECT_NEAR(ease->ease(1), 1, 1e-12);
        node->runAction(ease);
        step(15);
        // The node follows the curve, not the clock: for "back out" it stands at about 108.8 at
        // half time, beyond the target it later settles on.
        EXPECT_NEAR(node->getPositionX(), 100 * c.atHalf, 1e-3);
        step(15);
        EXPECT_EQ(node->getPositionX(), 100);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);

        // Reversing turns the curve round as well as the move, so an "in" becomes an "out" while
        // the in-out curves keep their kind.
        auto back = ease->reverse();
        ASSERT_TRUE(back);
        EXPECT_EQ(nameOf(back.get()), c.reverseName);
        node->runAction(back);
        step(30);
        EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    }
}

TEST_F(ActionsTest, BlinkRestoresTheVisibilityItStartedWith)
{
    for (bool visible : { true, false }) {
        // The blink must restore the visibility both when it runs out and when it is cut off after
        // 10 of its 30 steps.
        for (int stopAfter : { 0, 10 }) { // 0: runs to its end
            SCOPED_TRACE(::testing::Message() << "visible " << visible << ", stop after " << stopAfter);
            SetUp();
            node->setVisible(visible);
            node->runAction(Blink::create(0.5f, 3));
            int changes = 0;
            bool last = visible;
            for (int i = 0; i < (stopAfter ? stopAfter : 30); ++i) {
                step();
                // The comparison adds 1 when the visibility differs from the previous step, so
                // changes counts the flips.
                changes += node->isVisible() != last;
                last = node->isVisible();
            }
            if (stopAfter)
                node->stopAllActions();
            else
                EXPECT_EQ(node->numberOfRunningActions(), 0u);
            // Guards against a blink that never touches the node, which would pass the next check
            // for free.
            EXPECT_GE(changes, 2);
            EXPECT_EQ(node->isVisible(), visible);
        }
    }
    // An endless blink (one blink per 0.1 s) stopped mid-blink.
    SetUp();
    node->runAction(RepeatForever::create(Blink::create(0.1f, 1)));
    // A round is 6 steps, so 63 steps are ten whole rounds and half of the next, which finds the
    // node hidden. Stopping must bring back the visibility from before the blink, not this one.
    step(63);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, RemoveSelfInASequenceRemovesTheNodeSafely)
{
    bool destroyed = false, after = false;
    int otherSteps = 0;
    // A plain pointer, so that the test does not keep the node alive; it must not be used after
    // the steps that remove the node.
    Node* raw = nullptr;
    {
        // The inner block drops this reference at its end and leaves the scene's as the one that
        // matters. Otherwise the node would survive its removal and the destroyed flag would stay
        // false.
        auto watched = makeRef<Watched>(&destroyed);
        raw = watched.get();
        scene->addChild(watched);
    }
    raw->runAction(RepeatForever::create(CallFunc::create([&] { ++otherSteps; })));
    // The removal comes on step 6, and the call-back behind it must not run even though no time
    // separates the two.
    raw->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })));
    step(6);
    EXPECT_TRUE(destroyed); // released with the frame's deferred work
    EXPECT_FALSE(after);
    EXPECT_EQ(otherSteps, 6); // the earlier action ran in the removal frame, then was stopped by the clean-up
    step(3);
    // Only the fixture's own node is left under the scene.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionsTest, AnActionStoppedFromItsOwnCallBackIsSafe)
{
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> stop;
    };
    std::vector<Case> stops {
        { "stop all", [](Node* n, Action*) { n->stopAllActions(); } },
        { "stop this one", [](Node* n, Action* a) { n->stopAction(a); } },
        { "stop by tag", [](Node* n, Action*) { n->stopActionByTag(7); } },
        { "remove the node", [](Node* n, Action*) { n->removeFromParent(true); } },
    };
    using Wrap = std::function<RefPtr<Action>(RefPtr<FiniteTimeAction> stopper, RefPtr<FiniteTimeAction> flag)>;
    // Each shape places the stopper before the flag, so the flag must stay unset whichever way the
    // action is stopped. In the repeat inside an ease both are instant, so the stop has to take
    // effect within the same step.
    std::vector<std::pair<const char*, Wrap>> shapes {
        { "sequence", [](auto s, auto f) { return Sequence::create(DelayTime::create(0.05f), s, f); } },
        { "spawn",
            [](auto s, auto f) {
                return Sequence::create(Spawn::create(s, MoveBy::create(0.1f, { 1, 1 })), f);
            } },
        { "repeat forever",
            [](auto s, auto f) { return RepeatForever::create(Sequence::create(DelayTime::create(0.05f), s, f)); } },
        { "repeat in an ease",
            [](auto s, auto f) { return EaseIn::create(Repeat::create(Sequence::create(s, f), 3), 2); } },
    };
    for (auto& c : stops) {
        for (auto& [shape, wrap] : shapes) {
            SCOPED_TRACE(std::string(c.name) + " / " + shape);
            SetUp();
            // The call-back captures this by reference and reads it when it runs; runAction has
            // returned and filled it in by then, as the first step comes later.
            Action* self = nullptr;
            bool flagged = false;
            // The fixture's reference keeps the node valid for the call-back, even in the row that
            // removes it from its parent.
            Node* n = node.get();
            auto action = wrap(CallFunc::create([&] { c.stop(n, self); }), CallFunc::create([&] { flagged = true; }));
            // The tag has to match the one that the "stop by tag" row asks for.
            action->setTag(7);
            self = node->runAction(action);
            step(20);
            EXPECT_FALSE(flagged);
            EXPECT_EQ(node->numberOfRunningActions(), 0u);
        }
    }
}

TEST_F(ActionsTest, ASequenceRestartedFromItsOwnCallBackStartsAfresh)
{
    int first = 0, last = 0;
    // Declared before it is built so that the call-back can capture it by reference; a copy taken
    // while the sequence is being created would still be null.
    RefPtr<Sequence> sequence;
    sequence = Sequence::create(CallFunc::create([&] {
        // Only the first call restarts the sequence; without the condition each new run would
        // restart itself again.
        if (++first == 1) {
            node->stopAllActions();
            node->runAction(sequence);
        }
    }),
        DelayTime::create(0.05f), CallFunc::create([&] { ++last; }));
    node->runAction(sequence);
    step(10);
    // The first call-back runs once in each run, but the last one runs only in the second, because
    // the first run was dropped before its delay.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 1);
    sequence = nullptr;
}

TEST_F(ActionsTest, ProgressActionsDriveAProgressBar)
{
    auto bar = ProgressBar::create(Sprite::create().get());
    scene->addChild(bar);
    bar->setPercentage(20);
    // The reverse of 100 -> 60 runs 60 -> 100.
    bar->runAction(Sequence::create(ProgressTo::create(0.5f, 80), ProgressFromTo::create(0.5f, 100, 60)->reverse()));
    step(15);
    // Half of the way from the bar's own 20 to 80 is 50: ProgressTo starts from the value it
    // finds.
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    // This stops one step short of the first action's end, with the bar at about 78, so that the
    // hand-over can be seen in the next step.
    step(14);
    EXPECT_GT(bar->getPercentage(), 70);
    step(1); // the first ends on 80 and the second starts on 60 in the same step
    EXPECT_EQ(bar->getPercentage(), 60);
    step(15);
    // The reversed action is 15 steps into its 30, halfway from 60 to 100.
    EXPECT_NEAR(bar->getPercentage(), 80, 1e-3);
    step(15);
    EXPECT_EQ(bar->getPercentage(), 100);

    // On a node that is not a bar it does nothing, with a log line.
    Log::startCapture();
    // The action still uses up its 0.1 s on the wrong kind of node, so whatever follows it in a
    // sequence would keep its timing.
    node->runAction(ProgressTo::create(0.1f, 50));
    step(6);
    EXPECT_NE(Log::stopCapture().find("not a progress bar"), std::string::npos);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, BadInputIsLoggedAndGivesASafeAction)
{
    // The messages are written while the actions are being created, so the capture has to start
    // before the first of them.
    Log::startCapture();
    RefPtr<MoveBy> missing;
    auto negative = MoveBy::create(-1.0f, { 5, 0 });
    EXPECT_EQ(negative->getDuration(), 0);
    // The null pointer and the missing reverse are both left out, and the delay remains as the
    // sequence's one member.
    EXPECT_EQ(Sequence::create(missing, DelayTime::create(0.1f), MoveTo::create(0.1f, { 1, 1 })->reverse())
                  ->getActions()
                  .size(),
        1u);
    // An ease or a repeat is nothing without its inner action, so these return null where a
    // sequence would just skip the gap.
    EXPECT_FALSE(EaseBackOut::create(missing));
    EXPECT_FALSE(Repeat::create(missing, 2));
    EXPECT_FALSE(RepeatForever::create(missing));
    // A negative count is treated as no rounds at all, which gives a duration of 0 and not a
    // negative one.
    EXPECT_EQ(Repeat::create(DelayTime::create(0.1f), -3)->getDuration(), 0);
    // A rate of -2 is replaced by 1 rather than clamped to 0.
    EXPECT_EQ(EaseIn::create(MoveBy::create(0.1f, { 1, 0 }), -2)->getRate(), 1);
    // Blinking zero times still takes its time. The exact match with the double 0.1 also shows
    // that the duration is not just the widened float 0.1f, which is a slightly different number.
    EXPECT_EQ(Blink::create(0.1f, 0)->getDuration(), 0.1);
    // An endless action cannot sit in a sequence: it is left out rather than blocking what follows.
    EXPECT_EQ(
        Sequence::create(RepeatForever::create(DelayTime::create(0.1f)), DelayTime::create(0.1f))->getActions().size(),
        1u);
    std::string log = Log::stopCapture();
    for (const char* expected :
        { "duration -1", "null action", "wrong kind", "Repeat: -3 times", "rate -2", "Blink: 0" })
        EXPECT_NE(log.find(expected), std::string::npos) << expected;

    // A zero-length move ends on its first step, on target.
    node->runAction(negative);
    // The whole offset has to be applied in this one step; dividing the elapsed time by a duration
    // of 0 must not spoil the position.
    step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ClonesRunIndependentlyOfTheirOriginal)
{
    auto other = Node::create();
    scene->addChild(other);
    auto original = Sequence::create(MoveBy::create(0.1f, { 10, 0 }), EaseSineOut::create(RotateBy::create(0.1f, 30)),
        Repeat::create(ScaleBy::create(0.05f, 2), 2));
    node->runAction(original);
    step(3);
    // The clone is taken three steps into the original's first move. It must start from the
    // beginning with the full amounts and share no progress, or the two nodes would end
    // differently.
    other->runAction(original->clone());
    EXPECT_NE(stepsUntilIdle(), -1);
    // stepsUntilIdle watches only the first node; the second started three steps later and needs
    // this extra time.
    step(30);
    for (Node* n : { node.get(), other.get() }) {
        EXPECT_EQ(n->getPosition(), Vec2(10, 0));
        EXPECT_EQ(n->getRotation(), 30);
        // Two rounds of doubling make 4.
        EXPECT_EQ(n->getScale(), 4);
    }
}

// Stopped actions leave their slots behind until the list is tidied; whenever that happens, the actions still
// running keep stepping in the order they were started, each node counts only its own, and an action that is
// running is not started twice.
TEST_F(ActionsTest, StopsAmongManyRunningActionsKeepTheRestInStartOrder)
{
    constexpr int kNodes = 40;
    std::vector<int> order;
    std::vector<RefPtr<Node>> nodes;
    std::vector<RefPtr<Action>> loops;
    for (int i = 0; i < kNodes; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        nodes.push_back(n);
        // The index is captured by value, so each loop reports its own node. The action is also
        // kept in loops, so it can be stopped, and later started again, through the same pointer.
        loops.push_back(RepeatForever::create(CallFunc::create([&order, i] { order.push_back(i); })));
        n->runAction(loops.back());
        // A second action of 60 steps on each node, far longer than the test runs, so a node whose
        // loop is stopped should still count one.
        n->runAction(MoveBy::create(1, { 1, 0 }));
    }
    step();
    // Every third node stops its loop, every fifth goes away altogether, and one loop is asked to start again.
    for (int i = 0; i < kNodes; i += 3)
        nodes[size_t(i)]->stopAction(loops[size_t(i)]);
    // Removing with clean-up stops both of the node's actions; the nodes vector keeps the node
    // alive so that its count can be read.
    for (int i = 0; i < kNodes; i += 5)
        nodes[size_t(i)]->removeFromParent(true);
    // This loop is already running, so the request must change nothing; a second start would put 1
    // into the order twice and raise its count to 3.
    nodes[1]->runAction(loops[1]);
    // Drops the entries from the step before the stops, so that the list holds exactly one step.
    order.clear();
    step();

    std::vector<int> expected;
    for (int i = 0; i < kNodes; ++i)
        if (i % 3 != 0 && i % 5 != 0)
            expected.push_back(i);
    EXPECT_EQ(order, expected);
    for (int i = 0; i < kNodes; ++i) {
        SCOPED_TRACE(i);
        // Removal is tested first because it wins: node 15 is a multiple of both 3 and 5 and must
        // count 0, not 1.
        size_t running = i % 5 == 0 ? 0u : i % 3 == 0 ? 1u : 2u;
        EXPECT_EQ(nodes[size_t(i)]->numberOfRunningActions(), running);
    }

    // A stopped loop runs again when asked, after everything started before it.
    nodes[3]->runAction(loops[3]);
    step();
    order.clear();
    step();
    // The restarted loop goes to the end, after 38, and does not get back its old place between 2
    // and 4.
    expected.push_back(3);
    EXPECT_EQ(order, expected);
}

// Durations count as the decimal written, the first time one is asked and every later time, however many other
// durations were asked in between.
TEST_F(ActionsTest, ADurationEndsOnTheSameFrameEveryTimeItIsUsed)
{
    // 0.12 s is 7.2 frames and so takes 8 steps; the other four are whole numbers of frames and
    // must not slip by one through float rounding.
    const std::pair<float, int> cases[] = { { 0.3f, 18 }, { 0.1f, 6 }, { 0.05f, 3 }, { 0.12f, 8 }, { 1.7f, 102 } };
    for (int round = 0; round < 2; ++round) {
        for (auto [seconds, frames] : cases) {
            SCOPED_TRACE(seconds);
            // The previous delay has finished by now, so each count covers one action alone.
            node->runAction(DelayTime::create(seconds));
            EXPECT_EQ(stepsUntilIdle(), frames);
        }
        // 5000 other durations from 0.0001 s to 0.5 s come between the two rounds, so a result
        // remembered from the first round and then pushed out or mixed up would show in the
        // second.
        for (int i = 1; i <= 5000; ++i)
            DelayTime::create(float(i) * 1e-4f);
    }
}
