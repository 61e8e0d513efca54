/*
 * Checks the layout numbers derived from a window size, the progress granted at launch, and the
 * reset that puts the globals back. The layout tests call initLayout() or its director variant and
 * read the globals it filled, while the grant tests read their result back from the settings
 * store. Since these globals are shared by the whole process, tests that loop over cases start
 * anew inside the loop, before the call under test.
 */
#include "foundation/GameGlobals.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "foundation/ProgressStore.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using Stored = std::map<std::string, std::string>;

class GameGlobalsTest : public GameTestFixture { };

// Uses gtest's float tolerance of four units in the last place, because products such as 728 *
// 1.6f are rounded. Both checks are non-fatal, so a wrong x does not hide a wrong y.
void expectPoint(engine::Vec2 actual, float x, float y, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
}

TEST_F(GameGlobalsTest, LayoutFollowsTheWindow)
{
    struct Case {
        const char* what;
        engine::Size points;
        engine::Size pixels;
        float scaleX, scaleY, scaleN, retina;
        engine::Vec2 movePad, missile0, missile15, alarm1, alarm15;
    };
    // On the wide screen the scales are 1280 / 800 = 1.6 and 720 / 480 = 1.5, and the uniform
    // scale is the smaller one. The move pad follows the uniform scale (102 * 1.5 = 153), missiles
    // follow each axis's own scale (480 * 1.6 = 768, 240 * 1.5 = 360), and alarms follow the
    // height scale even for x (-61 * 1.5 = -91.5).
    const Case cases[] = {
        { "design screen", { 800, 480 }, { 800, 480 }, 1, 1, 1, 1, { 102, 90 }, { 480, 240 }, { 728, 225.6f },
            { -61, 328 }, { 815, 328 } },
        { "wide screen", { 1280, 720 }, { 1280, 720 }, 1.6f, 1.5f, 1.5f, 1, { 153, 135 }, { 768, 360 },
            { 1164.8f, 338.4f }, { -91.5f, 492 }, { 1222.5f, 492 } },
        // Two pixels per point: every position stays in points, only the sprite scale doubles.
        { "retina design screen", { 800, 480 }, { 1600, 960 }, 1, 1, 1, 2, { 102, 90 }, { 480, 240 }, { 728, 225.6f },
            { -61, 328 }, { 815, 328 } },
        // Taller than the design: the width decides the uniform scale.
        { "tall screen", { 800, 600 }, { 800, 600 }, 1, 1.25f, 1, 1, { 102, 90 }, { 480, 300 }, { 728, 282 },
            { -76.25f, 410 }, { 1018.75f, 410 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFresh();
        GameGlobals::initLayout(c.points, c.pixels);
        EXPECT_EQ(winSize, c.points);
        EXPECT_FLOAT_EQ(fScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(fScaleY, c.scaleY);
        EXPECT_FLOAT_EQ(fScaleN, c.scaleN);
        EXPECT_FLOAT_EQ(fScaleRetina, c.retina);
        expectPoint(initMovePadPos, c.movePad.x, c.movePad.y, "move pad");
        expectPoint(missileExplodePos[0], c.missile0.x, c.missile0.y, "missile 0");
        expectPoint(missileExplodePos[15], c.missile15.x, c.missile15.y, "missile 15");
        expectPoint(gBossAlarmPos[1], c.alarm1.x, c.alarm1.y, "alarm 1");
        expectPoint(gBossAlarmPos[15], c.alarm15.x, c.alarm15.y, "alarm 15");
    }
}

TEST_F(GameGlobalsTest, EveryMissileLandsInsideTheWindowAndTheWarningSignsTileTheScreen)
{
    GameGlobals::initLayout({ 1280, 720 }, { 1280, 720 });
    for (int i = 0; i < kMissileCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(missileExplodePos[i].x, 0);
        EXPECT_LT(missileExplodePos[i].x, winSize.width);
        EXPECT_GT(missileExplodePos[i].y, 0);
        EXPECT_LT(missileExplodePos[i].y, winSize.height);
    }
    // The warning signs sit on a honeycomb of columns 146 design points apart (in the height scale).
    for (int i = 0; i < kBossAlarmCount; ++i) {
        SCOPED_TRACE(i);
        // Undoes the height scale, moves the leftmost column to zero and divides by the spacing.
        // Sign 15 has x 1222.5, so 1222.5 / 1.5 = 815 and (815 + 61) / 146 = column 6; a sign
        // between two columns leaves a fraction and fails below.
        const float column = (gBossAlarmPos[i].x / fScaleY + 61) / 146;
        EXPECT_FLOAT_EQ(column, static_cast<float>(static_cast<int>(column + 0.5f)));
    }
}

TEST_F(GameGlobalsTest, LayoutFromTheDirectorUsesItsPointsAndPixels)
{
    engine::Director::shared().setWindowSize({ 1280, 720 }, 2);
    GameGlobals::initLayoutFromDirector();
    EXPECT_EQ(winSize, engine::Size(1280, 720));
    EXPECT_FLOAT_EQ(fScaleN, 1.5f);
    EXPECT_FLOAT_EQ(fScaleRetina, 2);
}

TEST_F(GameGlobalsTest, AWindowWithNoAreaIsLaidOutAsTheDesignScreen)
{
    struct Case {
        const char* what;
        engine::Size points;
        engine::Size pixels;
    };
    // The last row has a usable size in points and is rejected for its pixels alone; taken as
    // given, 0 / 800 would make the retina scale 0 instead of 1.
    const Case cases[] = {
        { "no width", { 0, 480 }, { 0, 480 } },
        { "no height", { 800, 0 }, { 800, 0 } },
        { "negative", { -800, -480 }, { -800, -480 } },
        { "no pixels", { 800, 480 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFresh();
        engine::Log::startCapture();
        GameGlobals::initLayout(c.points, c.pixels);
        EXPECT_NE(engine::Log::stopCapture(), "");
        EXPECT_EQ(winSize, engine::Size(800, 480));
        EXPECT_FLOAT_EQ(fScaleX, 1);
        EXPECT_FLOAT_EQ(fScaleY, 1);
        EXPECT_FLOAT_EQ(fScaleN, 1);
        EXPECT_FLOAT_EQ(fScaleRetina, 1);
    }
}

TEST_F(GameGlobalsTest, FirstLaunchGrantsTheStartingKitAndFlushesOnce)
{
    GameGlobals::grantLaunchProgress();
    // The whole map is compared, so writing any key beyond these twelve fails the test too.
    const Stored expected {
        { "weapon_unlock11", "1" },
        { "weapon_unlock12", "1" },
        { "weapon_unlock16", "1" },
        { "weapon_unlock17", "1" },
        { "weapon_unlock21", "1" },
        { "weapon_unlock22", "1" },
        { "weapon_unlock23", "1" },
        { "weapon_buy11", "1" },
        { "weapon_buy16", "1" },
        { "myweapon_unlock1", "1" },
        { "myweapon_unlock2", "1" },
        { "spin_total_point", "30" },
    };
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, 0), 0);
    EXPECT_EQ(store->flushCount(), 1);
}

TEST_F(GameGlobalsTest, EveryLaunchAddsThirtySpinPointsAndKeepsEarlierProgress)
{
    struct Case {
        int points;
        int expectedPoints;
        int expectedFreeSpins;
    };
    // The grant adds 30 and stops at 600: 75 becomes 105, 580 would be 610 and is held at 600, and
    // 600 stays. Only the first two rows, whose totals rise, expect a free spin.
    const Case cases[] = { { 75, 105, 1 }, { 580, 600, 1 }, { 600, 600, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // SetUp() runs again so that each row counts its flushes from zero and can expect exactly
        // one.
        SetUp();
        store->setInt(ProgressKey::spinTotalPoint, c.points);
        store->setInt("weapon_buy21", 1);
        store->setInt("weapon_unlock25", 1);
        GameGlobals::grantLaunchProgress();
        EXPECT_EQ(store->getInt(ProgressKey::spinTotalPoint, -1), c.expectedPoints);
        EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, 0), c.expectedFreeSpins);
        EXPECT_EQ(store->getInt("weapon_buy21", 0), 1);
        EXPECT_EQ(store->getInt("weapon_unlock25", 0), 1);
        EXPECT_EQ(store->flushCount(), 1);
    }
}

TEST_F(GameGlobalsTest, ResetRestoresTheStartOfProcess)
{
    // Each value set from here on differs from the one expected after the reset, so a checked
    // global that reset() skipped would show.
    GameGlobals::initLayout({ 1280, 720 }, { 1280, 720 });
    playerMovingDirection = false;
    missileDirection[3] = 1;
    playerRunSpeed = 3;
    mapMinRoadPosition = 1000;
    alertHPTimerStartStatus = true;
    gPlayerCoin = 77;
    music = true;
    gFirstGuide = true;

    GameGlobals::reset();
    EXPECT_EQ(winSize, engine::Size());
    EXPECT_EQ(fScaleN, 0);
    expectPoint(gBossAlarmPos[15], 0, 0, "alarm 15");
    EXPECT_TRUE(playerMovingDirection);
    EXPECT_EQ(missileDirection[3], -1);
    EXPECT_FLOAT_EQ(playerRunSpeed, 7.0f);
    EXPECT_EQ(mapMinRoadPosition, 0);
    EXPECT_FALSE(alertHPTimerStartStatus);
    EXPECT_EQ(gPlayerCoin, 0);
    EXPECT_FALSE(music);
    EXPECT_FALSE(gFirstGuide);
}

} // namespace
