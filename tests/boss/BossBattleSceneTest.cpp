/*
 * Checks what the boss fights have in common: what they take over from the level, how the arena is
 * laid out, the warning intro, pausing, and the hero's movement. The fight reads the store when it
 * opens, so a test writes its values before openBoss and checks the result afterwards. The fight's
 * update timer stays off until the intro has ended or a continue has started it, and the tests of
 * movement wait for that. Loops and second parts begin with startFresh and SetUp, so that no value
 * or pointer of the earlier fight is carried over.
 */
#include "BossFixture.h"

#include "battle/overlays/GamePauseScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"

namespace {

using BossBattleSceneTest = BossFixture;

// The fight goes on from what the level handed over: its HP, score, time and coins, and the items in the store.
TEST_F(BossBattleSceneTest, TheFightStartsFromTheLevelsHandOverAndTheSavedItems)
{
    store->setInt("player_hp", 64);
    store->setInt("level_score", 1234);
    store->setInt("level_time", 77);
    store->setInt("level_coin", 88);
    store->setInt("bodyarmor", -5);
    // A stored count of 999 is shown as dashes in the bullet label.
    store->setInt("bullet_stack_count16", 999);
    openBoss(1);
    EXPECT_EQ(fight->playerHP, 64);
    EXPECT_FLOAT_EQ(fight->hpBar->getPercentage(), 64);
    EXPECT_EQ(fight->levelScore, 1234);
    EXPECT_FLOAT_EQ(fight->levelTime, 77);
    EXPECT_EQ(fight->levelCoins, 88);
    EXPECT_EQ(fight->armour, 0) << "a negative armour counts as none";
    EXPECT_EQ(fight->medicineCount, 1);
    EXPECT_EQ(fight->grenadeCount, 1);
    EXPECT_EQ(fight->missileCount, 0);
    EXPECT_EQ(fight->bulletLabel->getString(), "60/---");
    EXPECT_EQ(fight->missionType, 6);
    EXPECT_EQ(fight->targetLabel->getString(), "BOSS");
    EXPECT_FALSE(fight->bossHPFrame->isVisible()) << "the gauge shows when the intro ends";
    EXPECT_FALSE(fight->isUpdateTimerRunning());

    // Values of zero, below zero and above 100 are each replaced by a full 100, while the 64 above
    // is kept.
    for (int stale : { 0, -3, 250 }) {
        startFresh();
        SetUp();
        store->setInt("player_hp", stale);
        openBoss(1);
        EXPECT_EQ(fight->playerHP, 100) << "a stored HP of " << stale << " is no hand-over";
    }
}

TEST_F(BossBattleSceneTest, EachFightHasItsWorldsBackdropArenaAndItsBossOnTheFloor)
{
    struct Case {
        int boss;
        int world;
        const char* backdrop;
        engine::Vec2 targetBar;
        int gaugeZ;
    };
    // Boss and world are separate numbers: boss 2 is played in world 6 here. Boss 3's gauge has a
    // lower z-order than the others', and boss 4's target bar has a place of its own.
    const Case cases[] = {
        { 1, 1, "background/bg_gameback1.png", { 400, 450 }, 9 },
        { 2, 6, "background/bg_gameback2.png", { 400, 450 }, 9 },
        { 3, 3, "background/bg_gameback2.png", { 400, 450 }, 7 },
        { 4, 4, "background/bg_gameback1.png", { 561, 454 }, 9 },
        { 5, 5, "background/bg_gameback2.png", { 400, 450 }, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " in world " << c.world);
        startFresh();
        SetUp();
        openBoss(c.boss, c.world);
        EXPECT_EQ(fight->backdrop->getImagePath(), c.backdrop);
        // The map's number is the world times 1000 plus 6, so world 3 loads map_3006.
        EXPECT_EQ(fight->arenaMap->getTmxPath(), "tile/map_" + std::to_string(c.world * 1000 + 6) + ".tmx");
        EXPECT_EQ(fight->targetBar->getPosition(), c.targetBar);
        EXPECT_EQ(fight->bossHPFrame->getZOrder(), c.gaugeZ);
        // The floor's top lies under the hero's feet at 120; the stop object stands at the screen's right edge.
        EXPECT_EQ(fight->player->getPosition(), engine::Vec2(150, 120));
        // The arena is shifted by 120 - kFloorTop, which brings the floor's top to screen height
        // 120, where the hero's feet are.
        EXPECT_EQ(fight->arenaMap->getPosition(), engine::Vec2(kArenaOnScreen, 120 - kFloorTop));
        // The background map takes 0.3 of the arena's horizontal offset.
        EXPECT_FLOAT_EQ(fight->backgroundMap->getPositionX(), kArenaOnScreen * 0.3f);
        ASSERT_NE(bossActor(), nullptr);
        EXPECT_EQ(bossActor()->enemyType, 10 + c.boss);
        EXPECT_EQ(bossActor()->getParent(), fight->arenaMap);
        EXPECT_EQ(bossActor()->getPosition(), engine::Vec2(kBossX, kFloorTop)) << "16 below its map point";
        EXPECT_EQ(bossActor()->homeX, kBossX);
        // The timer starts at the boss's full interval, 3 s for the first two and 5 s for the
        // others, so no waiting time is left when the fight begins.
        EXPECT_EQ(bossActor()->attackTime, c.boss <= 2 ? 3.0f : 5.0f) << "the first attack is due at once";
    }
}

// Sixteen signs pop up 0.05 s apart in the order of their places, flip and go; then the fight begins.
TEST_F(BossBattleSceneTest, TheWarningIntroRunsAboutThreeSecondsBeforeTheFightBegins)
{
    openBoss(2);
    const uint64_t start = currentFrame();
    auto signs = [&] {
        int n = 0;
        // A sign not yet shown or already gone is a null entry, so this counts the ones on screen.
        for (engine::Sprite* sign : fight->alarmSprites)
            n += sign != nullptr;
        return n;
    };
    EXPECT_EQ(stepUntil(10, [&] { return signs() == 1; }), 3) << "the first sign 0.05 s after the set-up";
    EXPECT_EQ(fight->alarmSprites[0]->getPosition(), gBossAlarmPos[0]);
    // Counted from the first sign: fifteen more at 3 frames each are 45, and with the first 3 that
    // makes 48 frames, or 0.8 s.
    EXPECT_EQ(stepUntil(60, [&] { return signs() == 16; }), 45) << "the sixteenth at 0.8 s";
    EXPECT_EQ(fight->alarmSprites[15]->getPosition(), gBossAlarmPos[15]);
    ASSERT_GT(stepUntil(200, [&] { return fight->isUpdateTimerRunning(); }), 0);
    // 3.07 s is 184.2 frames, and two frames either way are accepted.
    EXPECT_NEAR(double(currentFrame() - start), 3.07 * 60, 2);
    EXPECT_EQ(signs(), 0) << "the signs are gone";
    EXPECT_TRUE(fight->bossHPFrame->isVisible());
    const auto appear = soundFrames(7);
    ASSERT_EQ(appear.size(), 1u) << "boss 2's appear sound as the signs flip";
    EXPECT_NEAR(double(appear[0] - start), 1.57 * 60, 2);
    EXPECT_EQ(soundFrames(2).size(), 1u) << "the alert at the set-up";
    EXPECT_TRUE(hudItem(BattleScene::kTagJump)->isEnabled());
}

// A pause during the intro starts the fight 0.3 s after continue; the intro's own end then changes nothing, and a
// fight still paused when the intro ends waits for the continue.
TEST_F(BossBattleSceneTest, PausingDuringTheIntroHoldsTheFightUntilContinue)
{
    openBoss(1);
    step(30);
    press(BattleScene::kTagPause);
    ASSERT_NE(dynamic_cast<GamePauseScene*>(fight->pauseLayer.get()), nullptr);
    EXPECT_EQ(static_cast<GamePauseScene*>(fight->pauseLayer.get())->getOwnerSceneId(), 1);
    // With the 30 frames before, 230 have passed, beyond the intro's 184, so only the pause can be
    // holding the fight.
    step(200);
    EXPECT_FALSE(fight->isUpdateTimerRunning()) << "the intro ended under the pause overlay";
    const float bossX = bossActor()->getPositionX();
    EXPECT_EQ(bossActor()->state, kBossIdle);
    // Stands for the continue: it starts the fight's timer again after 0.3 s, which is 18 frames.
    fight->setMenuAndTimer();
    EXPECT_EQ(stepUntil(30, [&] { return fight->isUpdateTimerRunning(); }), 18) << "0.3 s after continue";
    EXPECT_EQ(bossActor()->getPositionX(), bossX);

    startFresh();
    SetUp();
    openBoss(1);
    step(30);
    // The same call without a pause, 30 frames into the intro. The fight then runs from frame 48,
    // long before the intro's own end at about 184.
    fight->setMenuAndTimer();
    EXPECT_EQ(stepUntil(30, [&] { return fight->isUpdateTimerRunning(); }), 18) << "before the intro ends";
    // Steps past the end of the intro, which must neither stop the running fight nor start it
    // over.
    step(200);
    EXPECT_TRUE(fight->isUpdateTimerRunning()) << "one schedule, run once a frame";
}

TEST_F(BossBattleSceneTest, TheHeroRunsBetweenTheScreensEdgesAndFallsOffAShortFloorWithoutRising)
{
    openBoss(3);
    stepUntilFightStarts();
    fight->playerHurtLock = true; // nothing the boss throws gets through
    holdMovePad(true);
    ASSERT_GT(stepUntil(200, [&] { return fight->player->getPositionX() >= 750; }), 0);
    // Keeps pushing against the edge for ten more frames, to show that he stops there exactly and
    // does not creep on.
    step(10);
    EXPECT_EQ(fight->player->getPositionX(), 750) << "50 from the right edge";
    releaseMovePad();
    step(2);
    holdMovePad(false);
    ASSERT_GT(stepUntil(200, [&] { return fight->player->getPositionX() <= 50; }), 0);
    step(10);
    EXPECT_EQ(fight->player->getPositionX(), 50);
    EXPECT_EQ(fight->arenaMap->getPositionX(), kArenaOnScreen) << "the arena never scrolls";
    releaseMovePad();

    // A floor that ends at screen x 400.
    startFresh();
    SetUp();
    FixtureMap shortFloor(75);
    // The arena is drawn shifted by kArenaOnScreen, so subtracting that turns screen x 400 into
    // the map's own coordinate.
    shortFloor.road(0, 0, -kArenaOnScreen + 400, kFloorTop);
    shortFloor.obstacle(kStopX, kFloorTop, { { "stop", 100 } });
    openBoss(1, 1, &shortFloor);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    holdMovePad(true);
    ASSERT_GT(stepUntil(200, [&] { return fight->player->state == kPlayerFalling; }), 0);
    // The air time begins at the jump's turning point, so the rising half is skipped.
    EXPECT_EQ(fight->airTime, gJumpCenterTime) << "no rise";
    const float y = fight->player->getPositionY();
    step(5);
    EXPECT_LT(fight->player->getPositionY(), y) << "it falls at once";
}

TEST_F(BossBattleSceneTest, AJumpLandsBackOnTheFloor)
{
    openBoss(3);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    press(BattleScene::kTagJump);
    EXPECT_EQ(fight->player->state, kPlayerJump);
    float top = 0;
    ASSERT_GT(stepUntil(120,
                  [&] {
                      // The condition runs for each frame, which makes it the place to record the
                      // highest point of the jump.
                      top = std::max(top, fight->player->getPositionY());
                      return fight->player->state != kPlayerJump;
                  }),
        0);
    EXPECT_GT(top, 240);
    EXPECT_EQ(fight->player->getPositionY(), 120 - 2) << "the feet end a little inside the floor";
    EXPECT_EQ(fight->arenaMap->getPositionY(), 120 - kFloorTop) << "with one floor only the hero moves";
    EXPECT_NE(fight->landingDust, nullptr);
}

TEST_F(BossBattleSceneTest, AnArenaWithoutItsBossOrAMapStillGivesAFightThatRuns)
{
    // An arena built for boss 0 has no boss in it, so the actor stays null and the fight has to
    // run without one.
    FixtureMap noBoss = arena(0);
    openBoss(2, 2, &noBoss);
    EXPECT_EQ(bossActor(), nullptr);
    stepUntilFightStarts();
    holdMovePad(true);
    step(60);
    EXPECT_GT(fight->player->getPositionX(), 150);

    startFresh();
    SetUp();
    writeBackgrounds(4);
    // The text is not well-formed XML, so the loader has no map to give.
    res.write("tile/map_4006.tmx", "<map broken");
    store->setInt("current_level", 20);
    store->setInt("selected_map", 4);
    // Sets the store and runs the scene directly, so that the broken file just written is the
    // arena the fight tries to load.
    engine::Director::shared().runWithScene(Boss4BattleScene::scene());
    fight = runningLayer<BossBattleScene>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(bossActor(), nullptr) << "an arena the loader refuses";
    // 240 frames are four seconds, more than the intro's three, so the timer must be running by
    // then.
    step(240);
    EXPECT_TRUE(fight->isUpdateTimerRunning());
}

} // namespace
