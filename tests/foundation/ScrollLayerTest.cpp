#include "foundation/ScrollLayer.h"

#include "engine/core/Clock.h"
#include "foundation/GameGlobals.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A layer resting at y 500 whose y may sink to 100 (500 - view 600 + content 200), on an 800 x 480 window.
class ScrollLayerTest : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
        auto scene = engine::Scene::create();
        layer = ScrollLayer::create();
        layer->setViewHeight(600);
        layer->setContentHeight(200);
        layer->setInitPosition({ 400, 500 });
        scene->addChild(layer.get());
        engine::Director::shared().runWithScene(scene);
    }

    engine::TouchDispatcher& touches() { return engine::Director::shared().getTouchDispatcher(); }
    void down(float y) { touches().touchBegan(1, { 300, y }); }
    void move(float y) { touches().touchMoved(1, { 300, y }); }
    void up(float y) { touches().touchEnded(1, { 300, y }); }

    engine::RefPtr<ScrollLayer> layer;
};

TEST_F(ScrollLayerTest, FollowsTheDragOnlyOnceTheFingerHasBeenHeldLongEnough)
{
    down(300);
    move(280); // dy -20: target 490, but the finger has not been held yet
    EXPECT_FLOAT_EQ(layer->getTargetY(), 490);
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);

    step(6); // the hold timer fires at 0.05 s and 0.1 s
    EXPECT_NEAR(layer->getHoldTimer(), 0.1f, 1e-4f);
    move(260); // dy against the touch-down point two moves back: -40, target 470
    EXPECT_FLOAT_EQ(layer->getTargetY(), 470);
    EXPECT_EQ(layer->getHoldTimer(), 0);
    ASSERT_EQ(layer->numberOfRunningActions(), 1u);
    step(6); // the move lasts as long as the finger was held
    EXPECT_FLOAT_EQ(layer->getPositionY(), 470);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 400) << "every move goes to the window's middle";
}

TEST_F(ScrollLayerTest, HoldOfJustUnderTheThresholdDoesNotFollow)
{
    const struct {
        float held;
        bool follows;
    } cases[] = { { 0.079f, false }, { 0.08f, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        layer->stopAllActions();
        down(300);
        layer->onScrollTimer(c.held);
        move(290);
        EXPECT_EQ(layer->numberOfRunningActions(), c.follows ? 1u : 0u);
        up(290);
    }
}

TEST_F(ScrollLayerTest, FlingsOnlyWhenTheFingerLiftsWithin299MsOfTheLastMove)
{
    struct Case {
        const char* what;
        std::vector<float> moves;
        double liftAfterSeconds;
        bool flings;
        float target; // where the fling takes the layer (from y 500)
    };
    const Case cases[] = {
        // Last step -60, distance |200 - 300| x 1.5 = 150 from the touch-down (no turn).
        { "quick lift", { 260, 200 }, 0.299, true, 350 },
        { "late lift", { 260, 200 }, 0.300, false, 500 },
        // Up past the initial y: held there.
        { "up past the top", { 320, 380 }, 0.1, true, 500 },
        // A long drag down: held at the lower bound.
        { "down past the bottom", { 200, 0, -200 }, 0.1, true, 100 },
        // First move up, last two down: the turn point is the last touch point, distance 0.
        { "turn at the end", { 320, 310, 300 }, 0.1, true, 500 },
        { "touch without a move", {}, 0.0, false, 500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->stopAllActions();
        layer->setInitPosition({ 400, 500 });
        down(300);
        for (float y : c.moves)
            move(y);
        ASSERT_EQ(layer->numberOfRunningActions(), 0u) << "no follow step without a held finger";
        engine::Clock::set(engine::Clock::now().seconds + engine::Clock::now().microseconds / 1e6 + c.liftAfterSeconds);
        up(c.moves.empty() ? 300 : c.moves.back());
        EXPECT_EQ(layer->getCurrentMove() != nullptr && layer->numberOfRunningActions() == 1, c.flings);
        ASSERT_NE(stepUntil(90, [&] { return layer->numberOfRunningActions() == 0; }), -1) << "the fling ends";
        EXPECT_FLOAT_EQ(layer->getPositionY(), c.target);
        EXPECT_FLOAT_EQ(layer->getPositionX(), 400);
    }
}

TEST_F(ScrollLayerTest, FlingLastsItsShareOfTheWindowHeight)
{
    // 150 points on a 480-point window: 150 / 480 x 1.3 = 0.40625 s, eased out.
    down(300);
    move(260);
    move(200);
    up(200);
    step(24); // 0.4 s
    EXPECT_GT(layer->getPositionY(), 350);
    EXPECT_LT(layer->getPositionY(), 352);
    step(1);
    EXPECT_FLOAT_EQ(layer->getPositionY(), 350);
}

} // namespace
