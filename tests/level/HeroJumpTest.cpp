#include "battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HeroJumpTest : public BattleFixture {
protected:
    // Level 1 with `first` as its first section; the start road's top at 120 keeps the maps at y 0, so map heights
    // and screen heights agree until the camera moves.
    void openOn(const FixtureMap& first)
    {
        writeBackgrounds(1);
        writeSection(4, first);
        writeSection(8, first);
        writeSection(1001, first);
        openLevel(1);
        stepUntilDriverRuns();
    }
    // The hero's feet in map points (the camera may have moved the map instead of him).
    float feet() const { return heroAt().y - levelMapAt().y; }
    // Puts the hero in the air over map point (x, y), falling from the top of an arc.
    void dropHeroAt(float x, float y)
    {
        hero()->setPosition(x + levelMapAt().x, y + levelMapAt().y);
        hero()->jumpAction();
        hero()->setState(kPlayerFalling);
        scene->airTime = gJumpCenterTime;
    }
    // Steps until the hero is back on his feet; the number of frames, or -1.
    int stepUntilLanded(int maxFrames = 300)
    {
        return stepUntil(maxFrames, [&] { return hero()->state == kPlayerNormal || hero()->state == kPlayerRunning; });
    }
    static FixtureMap ground()
    {
        FixtureMap map(60);
        map.road(0, 0, map.width(), 120);
        return map;
    }
};

// With 1/60 s frames the jump rises for 21 frames to about 123.7 points, then falls back and lands on the road, 2
// points into it, with the landing dust under the feet.
TEST_F(HeroJumpTest, TheJumpArcPeaksAtFrame21AndLandsOnTheRoad)
{
    openOn(ground());
    ASSERT_FLOAT_EQ(feet(), 120);
    press(BattleScene::kTagJump);
    ASSERT_EQ(hero()->state, kPlayerJump);
    std::vector<float> heights { feet() };
    while (hero()->state == kPlayerJump && heights.size() < 200) {
        step();
        heights.push_back(feet());
    }
    size_t apex = 0;
    for (size_t i = 0; i < heights.size(); ++i)
        if (heights[i] > heights[apex])
            apex = i;
    EXPECT_EQ(apex, 20u) << "the release frame is the first air frame, so the 21st is index 20";
    EXPECT_NEAR(heights[apex] - 120, 123.67f, 0.05f);
    EXPECT_FLOAT_EQ(feet(), 118) << "landed 2 points into the road";
    EXPECT_EQ(hero()->state, kPlayerNormal);
    ASSERT_NE(scene->landingDust, nullptr);
    EXPECT_FLOAT_EQ(scene->landingDust->getPositionY(), heroAt().y - 7);
}

// A second press in the air spins and restarts the arc from the height reached; a third press does nothing until
// the landing, which frees the second jump again. A jump pressed while falling off a ledge also restarts the arc.
TEST_F(HeroJumpTest, TheDoubleJumpRestartsTheArcOnce)
{
    FixtureMap map(60);
    map.road(0, 0, 400, 120).road(400, 0, map.width() - 400, 60);
    openOn(map);
    press(BattleScene::kTagJump);
    step(8);
    float first = feet();
    press(BattleScene::kTagJump);
    EXPECT_EQ(hero()->state, kPlayerSpin);
    EXPECT_TRUE(scene->doubleJumpUsed);
    float peak = 0;
    for (int i = 0; i < 25; ++i) {
        peak = std::max(peak, feet());
        step();
    }
    EXPECT_GT(peak - first, 115) << "a full new arc from the height of the second press";
    ASSERT_GT(stepUntil(30, [&] { return hero()->state == kPlayerJump; }), 0) << "the spin ends after 0.6 s";
    float airTime = scene->airTime;
    press(BattleScene::kTagJump);
    EXPECT_EQ(hero()->state, kPlayerJump) << "no third jump";
    EXPECT_GT(scene->airTime, airTime);
    ASSERT_GT(stepUntilLanded(), 0);
    EXPECT_FALSE(scene->doubleJumpUsed);

    // Walking off the ledge starts a fall at the top of an arc; jumping then rises again.
    holdMovePad(true);
    ASSERT_GT(stepUntil(100, [&] { return hero()->state == kPlayerFalling; }), 0);
    EXPECT_FLOAT_EQ(scene->airTime, gJumpCenterTime) << "no upward speed";
    float from = feet();
    press(BattleScene::kTagJump);
    step(10);
    EXPECT_GT(feet(), from + 40);
}

// Where the feet end when the hero comes down on each kind of ground: a road 2 points into its top, a tall box 2
// points into its inset top (12 below its picture's), a platform 5 into its inset top once he stands on it, and a
// slope on its line under his x, for a slope high at the right and one high at the left.
TEST_F(HeroJumpTest, LandingHeightsOnRoadsBoxesPlatformsAndSlopes)
{
    FixtureMap map(100);
    map.road(0, 0, map.width(), 120);
    map.obstacle(1000, 200, { { "id", 4 } }); // a tall box 80 x 100, drawn one tile lower: inset top 200 - 32 + 90
    map.obstacle(1500, 300, { { "id", 10 } }); // a short platform 128 x 32, standing still: inset top 322
    map.road(2000, 120, 200, 100, 2); // slopes from 120 up to 220
    map.road(2600, 120, 200, 100, 1);
    openOn(map);
    struct Case {
        const char* what;
        float x;
        float from;
        float feet;
    };
    const Case cases[] = {
        { "road", 300, 300, 118 },
        { "tall box", 1040, 400, 256 },
        { "slope high at the right", 2100, 400, 170 },
        { "slope high at the left", 2700, 400, 170 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropHeroAt(c.x, c.from);
        ASSERT_GT(stepUntilLanded(), 0);
        EXPECT_FLOAT_EQ(feet(), c.feet);
        step(5);
        EXPECT_EQ(hero()->state, kPlayerNormal) << "standing";
    }
    dropHeroAt(1564, 450);
    ASSERT_GT(stepUntilLanded(), 0);
    EXPECT_FLOAT_EQ(feet(), 320) << "landed 2 points into the platform";
    step();
    EXPECT_FLOAT_EQ(feet(), 317) << "riding it 5 points into it";
}

// Running into a tall box while the map scrolls stops the hero 0.5 points short of its inset side, and the scroll of
// that frame is undone, frame after frame. A jump started with the pad held carries on after the pad is let go,
// until it lands.
TEST_F(HeroJumpTest, AWallStopsTheRunAndUndoesTheScroll)
{
    FixtureMap map(100);
    map.road(0, 0, map.width(), 120);
    map.obstacle(1200, 152, { { "id", 4 } });
    openOn(map);
    holdMovePad(true);
    ASSERT_GT(stepUntil(400,
                  [&] {
                      engine::Rect box = scene->boxHitRect(scene->obstacles[0].get());
                      return scene->heroHitBox().maxX() >= box.minX() - 0.5f - 1e-3f;
                  }),
        0);
    step();
    for (int i = 0; i < 5; ++i) {
        float mapX = levelMapAt().x;
        step();
        engine::Rect box = scene->boxHitRect(scene->obstacles[0].get());
        EXPECT_FLOAT_EQ(scene->heroHitBox().maxX(), box.minX() - 0.5f);
        EXPECT_FLOAT_EQ(levelMapAt().x, mapX) << "the frame's scroll is undone";
    }
    releaseMovePad();
    holdMovePad(false);
    step(20);
    releaseMovePad();
    step();

    holdMovePad(true);
    step(3);
    press(BattleScene::kTagJump);
    releaseMovePad();
    EXPECT_TRUE(scene->jumpCarriesMotion);
    float x = heroAt().x;
    float mapX = levelMapAt().x;
    step(10);
    EXPECT_FLOAT_EQ((heroAt().x - x) - (levelMapAt().x - mapX), 70) << "still moving forward without the pad";
}

// Jumping under a road, the head stops 2 points below it and the hero falls from there at once; while that road,
// the highest of the section, stands above the band, the rising hero keeps his screen height and the map moves.
TEST_F(HeroJumpTest, TheHeadBumpsIntoARoadAbove)
{
    FixtureMap map(60);
    map.road(0, 0, map.width(), 120);
    map.road(0, 300, map.width(), 40);
    openOn(map);
    press(BattleScene::kTagJump);
    float top = feet();
    float screen = heroAt().y;
    while (hero()->state == kPlayerJump && scene->airTime < gJumpCenterTime) {
        top = std::max(top, feet());
        EXPECT_FLOAT_EQ(heroAt().y, screen) << "the camera moves the map";
        step();
    }
    top = std::max(top, feet());
    EXPECT_FLOAT_EQ(top, 300 - 100 - 2);
    float after = feet();
    step();
    EXPECT_LT(feet(), after) << "falling from the bump";
    ASSERT_GT(stepUntilLanded(), 0);
    EXPECT_FLOAT_EQ(feet(), 118);
}

} // namespace
