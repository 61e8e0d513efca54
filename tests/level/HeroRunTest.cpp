#include "battle/BattleFixture.h"

#include "boss/Boss1BattleScene.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// 800 x 480 points: the game layer shows 800 design points across.
constexpr float kViewWidth = 800;

class HeroRunTest : public BattleFixture {
protected:
    // Level 1 (a kill level): sections 4, 8 and 1001; level 5 (world 1's boss level): 17, 7 and 1006.
    void writeLevel(const int (&ids)[3], const FixtureMap& first, const FixtureMap& middle, const FixtureMap& last)
    {
        writeBackgrounds(1);
        writeSection(ids[0], first);
        writeSection(ids[1], middle);
        writeSection(ids[2], last);
    }
    // Moves on to the level's last section the way a section change does, so the test starts there.
    void skipToLastSection()
    {
        while (scene->sectionIndex < scene->sectionCount - 1)
            scene->changeMap(nullptr);
    }
    static FixtureMap plainSection(int columns = 100)
    {
        FixtureMap map(columns);
        map.road(0, 0, map.width(), 120);
        return map;
    }
    // The last section of a kill or boss level: an end stop 100 points before the right end.
    static FixtureMap endSection(int bossId = 0)
    {
        FixtureMap map = plainSection(60);
        map.obstacle(map.width() - 100, 120, { { "stop", 100 } });
        if (bossId)
            map.zombie("monster3", map.width() - 420, 136, { { "id", bossId } });
        return map;
    }
};

constexpr int kLevel1[] = { 4, 8, 1001 };
constexpr int kLevel5[] = { 17, 7, 1006 };

// Holding the move pad, the hero runs 7 points a frame until the middle of the view, then the level map scrolls 7 a
// frame and the background 2.1, until the map shows its right end; there the hero walks on to 30 points short of the
// edge. Running back, he walks to the middle, the maps scroll back to 0 and he walks on, to 30 points short of the
// left edge.
TEST_F(HeroRunTest, TheHeroRunsToMidScreenThenTheMapsScrollWithClampsAtBothEnds)
{
    writeLevel(kLevel1, plainSection(), plainSection(), plainSection());
    openLevel(1);
    stepUntilDriverRuns();
    const float mapWidth = float(FixtureMap(100).width());

    holdMovePad(true);
    step();
    ASSERT_TRUE(scene->isMoving);
    EXPECT_EQ(hero()->state, kPlayerRunning);
    EXPECT_FLOAT_EQ(heroAt().x, 157);
    while (heroAt().x < kViewWidth / 2 - 7) {
        float x = heroAt().x;
        step();
        ASSERT_FLOAT_EQ(heroAt().x, x + 7);
        ASSERT_FLOAT_EQ(levelMapAt().x, 0);
    }
    EXPECT_FLOAT_EQ(heroAt().x, 395);
    for (int i = 1; i <= 10; ++i) {
        step();
        ASSERT_FLOAT_EQ(heroAt().x, 395);
        ASSERT_FLOAT_EQ(levelMapAt().x, -7.0f * float(i));
        ASSERT_NEAR(backgroundAt().x, -2.1f * float(i), 1e-3);
    }
    int frames = stepUntil(600, [&] { return levelMapAt().x <= kViewWidth - mapWidth; });
    ASSERT_GT(frames, 0);
    EXPECT_FLOAT_EQ(levelMapAt().x, kViewWidth - mapWidth) << "clamped at the right end";
    EXPECT_FLOAT_EQ(backgroundAt().x, 0.3f * (kViewWidth - mapWidth));
    step(100);
    EXPECT_FLOAT_EQ(levelMapAt().x, kViewWidth - mapWidth);
    EXPECT_FLOAT_EQ(heroAt().x, kViewWidth - 30) << "the hero walks on up to the edge";

    releaseMovePad();
    step();
    EXPECT_FALSE(scene->isMoving);
    EXPECT_EQ(hero()->state, kPlayerNormal);
    holdMovePad(false);
    step();
    EXPECT_FLOAT_EQ(heroAt().x, kViewWidth - 37);
    EXPECT_EQ(hero()->getScaleX(), -1) << "turned left";
    ASSERT_GT(stepUntil(100, [&] { return heroAt().x <= kViewWidth / 2 + 7; }), 0);
    float x = heroAt().x;
    step();
    EXPECT_FLOAT_EQ(heroAt().x, x) << "the maps scroll back instead";
    EXPECT_FLOAT_EQ(levelMapAt().x, kViewWidth - mapWidth + 7);
    ASSERT_GT(stepUntil(600, [&] { return levelMapAt().x >= 0; }), 0);
    EXPECT_FLOAT_EQ(levelMapAt().x, 0) << "clamped at the left end";
    EXPECT_FLOAT_EQ(backgroundAt().x, 0);
    step();
    EXPECT_FLOAT_EQ(heroAt().x, x - 7) << "and the hero walks on";
    step(100);
    EXPECT_FLOAT_EQ(heroAt().x, 30) << "up to 30 points short of the left edge, never off the screen";
    EXPECT_EQ(hero()->state, kPlayerRunning) << "still on the first road";
}

// On the last section of a kill level the screen locks when the end stop reaches the right edge of the view; the
// hero then walks between 50 and 50 short of the edge and the closing waves are due every 5 s.
TEST_F(HeroRunTest, TheEndStopLocksTheLastSectionOfAKillLevel)
{
    writeLevel(kLevel1, plainSection(), plainSection(), endSection());
    openLevel(1);
    skipToLastSection();
    stepUntilDriverRuns();
    EXPECT_EQ(scene->endStopX, FixtureMap(60).width() - 100);
    holdMovePad(true);
    ASSERT_GT(stepUntil(600, [&] { return scene->endReached; }), 0);
    float locked = kViewWidth - float(scene->endStopX);
    EXPECT_FLOAT_EQ(levelMapAt().x, locked);
    EXPECT_FLOAT_EQ(backgroundAt().x, 0.3f * locked);
    EXPECT_TRUE(scene->isScheduled(&GameScene::normalCreateEnemyTimer));
    step(100);
    EXPECT_FLOAT_EQ(levelMapAt().x, locked) << "the map no longer scrolls";
    EXPECT_FLOAT_EQ(heroAt().x, kViewWidth - 50);
    releaseMovePad();
    holdMovePad(false);
    step(100);
    EXPECT_FLOAT_EQ(heroAt().x, 50);
    EXPECT_TRUE(scene->endReached);
}

// While the driver runs it gathers the level's time and ticks the play-time clock once a whole second has gathered
// (the rest dropped); it keeps the revive safe point 40 points behind the hero while he stands or runs, and not
// while he is in the air.
TEST_F(HeroRunTest, TheDriverKeepsTheClocksAndTheReviveSafePoint)
{
    writeLevel(kLevel1, plainSection(), plainSection(), plainSection());
    gTimeLineCurrentTime = 5;
    openLevel(1);
    stepUntilDriverRuns();
    // Sixty frame times of 1/60 s add up to a hair under one second, which counts as the second, as the count-downs
    // count it.
    EXPECT_EQ(stepUntil(100, [] { return gTimeLineCurrentTime == 6; }), 60);
    EXPECT_NEAR(scene->levelTime, 1.0, 1e-4);
    EXPECT_EQ(storedInt(ProgressKey::timelineTime), 6);
    EXPECT_LT(scene->secondTimer, 0.02f);
    scene->secondTimer = 0.9f;
    scene->updateTimer(0.7f);
    EXPECT_EQ(gTimeLineCurrentTime, 7) << "one tick";
    EXPECT_EQ(scene->secondTimer, 0) << "and nothing carried over";

    EXPECT_EQ(scene->reviveSafePoint[2], heroAt() - engine::Vec2(40, 0));
    EXPECT_EQ(scene->reviveSafePoint[0], levelMapAt());
    EXPECT_EQ(scene->reviveSafePoint[1], backgroundAt());
    engine::Vec2 before = scene->reviveSafePoint[2];
    press(BattleScene::kTagJump);
    holdMovePad(true);
    step(10);
    EXPECT_EQ(scene->reviveSafePoint[2], before) << "not while jumping";
    ASSERT_GT(stepUntil(100, [&] { return hero()->state == kPlayerRunning; }), 0);
    engine::Vec2 landed = heroAt();
    step();
    EXPECT_EQ(scene->reviveSafePoint[2], landed - engine::Vec2(40, 0)) << "kept again once he runs";
}

// The safe point steps back only onto ground: a hero facing on near the map's left end keeps his own place, so that
// revives in a row cannot walk him off the map.
TEST_F(HeroRunTest, TheReviveSafePointNeverStepsBackOffTheMap)
{
    writeLevel(kLevel1, plainSection(), plainSection(), plainSection());
    openLevel(1);
    stepUntilDriverRuns();
    holdMovePad(false);
    ASSERT_GT(stepUntil(60, [this] { return scene->MapPosX(heroAt().x) < 40 - playerRunSpeed; }), 0);
    releaseMovePad();
    holdMovePad(true);
    step();
    releaseMovePad();
    step(2);
    ASSERT_LT(scene->MapPosX(heroAt().x), 40.0f);
    EXPECT_EQ(scene->reviveSafePoint[2], heroAt()) << "40 back would be off the start road";
}

// At the GO sign the run starts a section change: the controls freeze, a curtain slides in over 1 s, the next
// section loads behind it, and 1 s later it slides out; the driver is back 0.3 s after it has gone, 3.3 s after the
// change began. Standing still at the sign changes nothing.
TEST_F(HeroRunTest, TheSectionChangesBehindTheCurtainAtTheGoSign)
{
    FixtureMap second(50);
    second.road(0, 0, second.width(), 160); // the second section's start road is higher
    writeLevel(kLevel1, flatSection(120, 40), second, endSection());
    openLevel(1);
    stepUntilDriverRuns();
    holdMovePad(true);
    ASSERT_GT(stepUntil(600, [&] { return heroAt().x >= kViewWidth - 30; }), 0);
    uint64_t began = currentFrame();
    ASSERT_NE(scene->sectionMask, nullptr);
    EXPECT_FALSE(scene->isUpdateTimerRunning());
    EXPECT_FALSE(scene->isMoving) << "the move pad lets go under the curtain";
    EXPECT_FALSE(scene->jumpItem->isEnabled());
    EXPECT_EQ(scene->sectionIndex, 0);

    int toChange = stepUntil(200, [&] { return scene->sectionIndex == 1; });
    EXPECT_EQ(toChange, 60) << "changeMap after 1.0 s";
    EXPECT_EQ(scene->levelMap->getTmxPath(), "tile/map_8.tmx");
    EXPECT_EQ(heroAt(), engine::Vec2(150, 120));
    EXPECT_FLOAT_EQ(levelMapAt().y, 120 - 160) << "placed on the new start road";
    int toResume = stepUntil(300, [&] { return scene->isUpdateTimerRunning(); });
    EXPECT_EQ(currentFrame() - began, 198u) << "the driver is back 3.3 s after the change began";
    EXPECT_GT(toResume, 0);
    EXPECT_EQ(scene->sectionMask, nullptr);
    EXPECT_TRUE(scene->jumpItem->isEnabled());
}

// On a chest level the hero at the GO sign stays in the section until the chest is found, and even then only a run
// (not standing at the sign) starts the change.
TEST_F(HeroRunTest, AChestLevelLeavesItsSectionOnlyOnceTheChestIsFound)
{
    writeBackgrounds(1);
    for (int id : { 5, 19, 20 }) // level 4, find the chests
        writeSection(id, flatSection(120, 40));
    openLevel(4);
    ASSERT_EQ(scene->missionType, int(MissionType::FindChests));
    stepUntilDriverRuns();
    holdMovePad(true);
    ASSERT_GT(stepUntil(600, [&] { return heroAt().x >= kViewWidth - 30; }), 0);
    step(10);
    EXPECT_EQ(scene->sectionMask, nullptr) << "no chest found yet";
    releaseMovePad();
    step();
    scene->chestFound = true;
    step(10);
    EXPECT_EQ(scene->sectionMask, nullptr) << "standing at the sign never changes the section";
    holdMovePad(true);
    step(2);
    EXPECT_NE(scene->sectionMask, nullptr);
}

// Which missions let the hero leave a section: kill, arrive and boss levels always, chest and wanted levels once
// their flag is set, survive levels never; and never from the last section.
TEST_F(HeroRunTest, TheMissionDecidesWhetherTheSectionMayChange)
{
    writeLevel(kLevel1, plainSection(), plainSection(), plainSection());
    openLevel(1);
    struct Case {
        MissionType mission;
        bool chestFound;
        bool wantedKilled;
        bool mayChange;
    };
    const Case cases[] = {
        { MissionType::KillZombies, false, false, true },
        { MissionType::Survive, true, true, false },
        { MissionType::ReachPoint, false, false, true },
        { MissionType::FindChests, false, true, false },
        { MissionType::FindChests, true, false, true },
        { MissionType::KillWanted, true, false, false },
        { MissionType::KillWanted, false, true, true },
        { MissionType::Boss, false, false, true },
    };
    for (const Case& c : cases) {
        scene->missionType = int(c.mission);
        scene->chestFound = c.chestFound;
        scene->wantedKilled = c.wantedKilled;
        EXPECT_EQ(scene->sectionMayChange(), c.mayChange) << int(c.mission);
    }
    scene->missionType = int(MissionType::KillZombies);
    skipToLastSection();
    EXPECT_FALSE(scene->sectionMayChange()) << "the last section leads nowhere";
}

// At the end stop of a boss level's last section the level hands over to the boss fight its map names: it writes
// the time, score, coins and HP, stops its driver and the boss scene is running when that frame ends.
TEST_F(HeroRunTest, TheBossLevelHandsOverToItsBossAtTheEndStop)
{
    writeLevel(kLevel5, plainSection(), plainSection(), endSection(1000));
    openLevel(5);
    skipToLastSection();
    EXPECT_EQ(scene->bossId, 1000);
    stepUntilDriverRuns();
    scene->levelTime = 83.5f;
    scene->levelScore = 4200;
    scene->levelCoins = 77;
    scene->playerHP = 64;
    holdMovePad(true);
    int frames = stepUntil(600, [&] { return storedInt(ProgressKey::levelScore) == 4200; });
    ASSERT_GT(frames, 0);
    EXPECT_NE(runningLayer<Boss1BattleScene>(), nullptr) << "replaced in the frame of the hand-over";
    // Whole seconds of 83.5 s plus the frames run since.
    EXPECT_NEAR(storedInt(ProgressKey::levelTime), 83.5 + frames / 60.0, 1.0);
    EXPECT_EQ(storedInt(ProgressKey::levelCoin), 77);
    EXPECT_EQ(storedInt(ProgressKey::playerHp), 64);
}

// A boss level whose last map names no known boss stops at its end stop, with a log line, and stays on the level.
TEST_F(HeroRunTest, AnUnknownBossStopsTheLevelAtItsEnd)
{
    writeLevel(kLevel5, plainSection(), plainSection(), endSection(1005));
    openLevel(5);
    skipToLastSection();
    stepUntilDriverRuns();
    holdMovePad(true);
    engine::Log::startCapture();
    ASSERT_GT(stepUntil(600, [&] { return scene->endReached; }), 0);
    std::string log = engine::Log::stopCapture();
    step();
    EXPECT_NE(runningLayer<GameScene>(), nullptr);
    EXPECT_FALSE(scene->isUpdateTimerRunning());
    EXPECT_NE(log.find("names no boss (1005)"), std::string::npos) << log;
}

} // namespace
