#include "arsenal/PowerShowScene.h"
#include "engine/scene/Scene.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PowerShowSceneTest : public GameTestFixture {
protected:
    // Opens the show over a bare screen, as an opener does after adding the gain, and records the counter's figure
    // at every tick until the overlay has gone.
    std::vector<std::string> countUp(int oldPower, int gain)
    {
        gPlayerPower = oldPower + gain;
        auto scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        auto show = PowerShowScene::create(PowerShowOrigin::title, gain);
        scene->addChild(show, 10);
        std::vector<std::string> figures { show->getCounterLabel()->getString() };
        int lastStep = 0;
        stepUntil(600, [&] {
            if (show->getCounterStep() != lastStep) {
                lastStep = show->getCounterStep();
                figures.push_back(show->getCounterLabel()->getString());
            }
            return show->getParent() == nullptr;
        });
        EXPECT_EQ(show->getParent(), nullptr) << "the overlay removes itself once it has shrunk away";
        return figures;
    }
};

TEST(RankFromPowerTest, OpponentsRankOneToThirtyAndBelowThemTheCountDownFromTenThousand)
{
    struct Case {
        int power;
        int rank;
    };
    for (Case c : { Case { 568901, 1 }, Case { 900000, 1 }, Case { 568900, 2 }, Case { 495101, 11 },
             Case { 402376, 30 }, Case { 402375, 31 }, Case { 100, 10000 }, Case { 139, 10000 }, Case { 140, 9999 },
             Case { 1400, 9968 }, Case { 10000 * 40 + 100 - 31 * 40, 31 }, Case { 60, 10001 } })
        EXPECT_EQ(rankFromPower(c.power), c.rank) << "power " << c.power;
}

// Gain 1300 from 100: 100, 165, 230 ... 1400 on the 20th tick, held to the 31st, and "ranking" saved as 9968.
TEST_F(PowerShowSceneTest, TheCounterRisesByTwentiethsOfTheGainAndHoldsTheNewPower)
{
    std::vector<std::string> figures = countUp(100, 1300);
    ASSERT_EQ(figures.size(), 32u) << "the opening figure and 31 ticks";
    EXPECT_EQ(figures[0], "100");
    EXPECT_EQ(figures[1], "165");
    EXPECT_EQ(figures[2], "230");
    EXPECT_EQ(figures[19], "1335");
    for (size_t tick = 20; tick <= 31; ++tick)
        EXPECT_EQ(figures[tick], "1400") << "tick " << tick;
    EXPECT_EQ(store->getInt(ProgressKey::ranking, 0), 9968);
}

// A gain of 15 truncates to steps of 0 or 1 and still ends on the new power.
TEST_F(PowerShowSceneTest, ASmallGainCountsInTruncatedSteps)
{
    std::vector<std::string> figures = countUp(500, 15);
    ASSERT_EQ(figures.size(), 32u);
    const std::vector<std::string> start { "500", "500", "501", "502", "503", "503", "504" };
    EXPECT_EQ(std::vector<std::string>(figures.begin(), figures.begin() + 7), start);
    EXPECT_EQ(figures[20], "515");
    EXPECT_EQ(figures[31], "515");
}

// The show lives its 31 counting ticks, one closing tick and 0.4 s of shrinking: about 2.3 s.
TEST_F(PowerShowSceneTest, TheOverlayHidesItsLightThenShrinksAwayAfterTheLastTick)
{
    gPlayerPower = 1400;
    auto scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    auto show = PowerShowScene::create(PowerShowOrigin::arsenal, 1300);
    scene->addChild(show, 10);
    int frames = stepUntil(600, [&] { return !show->getLight()->isVisible(); });
    EXPECT_NEAR(frames, 32 * 0.06 * 60, 1);
    EXPECT_NE(show->getParent(), nullptr);
    frames = stepUntil(600, [&] { return show->getParent() == nullptr; });
    EXPECT_NEAR(frames, 24, 1) << "0.1 s growing and 0.3 s shrinking";
}

} // namespace
