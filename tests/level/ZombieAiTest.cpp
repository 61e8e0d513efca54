#include "level/ZombieFixture.h"

#include <gtest/gtest.h>

namespace {

class ZombieAiTest : public ZombieFixture {
protected:
    void SetUp() override
    {
        ZombieFixture::SetUp();
        openFlatLevel();
    }
};

// The kinds that strike only at a level hero (1 to 4, 6 and 9), in attack range but 60 or more points above or below
// him, do nothing at all that frame: no attack, no step, no turn. One point nearer in height they attack, and the
// other kinds attack whatever the height.
TEST_F(ZombieAiTest, LevelBoundKindsRightAboveOrBelowTheHeroDoNothing)
{
    struct Case {
        int type;
        float dx, dy;
        bool attacks;
    };
    const Case cases[] = {
        { 1, 10, 60, false },
        { 1, 10, -60, false },
        { 1, 10, 59, true },
        { 2, 10, 60, false },
        { 3, 10, -75, false },
        { 4, 10, 60, false },
        { 6, 10, 100, false },
        { 9, 10, 60, false },
        { 9, 10, -59, true },
        { 7, 10, 100, true },
        { 8, 10, 200, true },
        { 10, 10, 150, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " dy " + std::to_string(int(c.dy)));
        scene->enemies.clear();
        // Idle, so that the ground pass leaves it hanging where it is put.
        Enemy* zombie = addZombie(c.type, besideHero(c.dx, c.dy), 1000);
        zombie->setFacingLeft(false);
        const engine::Vec2 before = zombie->getPosition();
        scene->enemyAutoMove(kFrame);
        if (c.attacks) {
            EXPECT_EQ(zombie->state, kEnemyAttack);
            EXPECT_TRUE(zombie->isFacingLeft) << "it turns to the hero";
            EXPECT_GT(zombie->numberOfRunningActions(), 0u) << "its pose and its launch are on the way";
        } else {
            EXPECT_EQ(zombie->state, kEnemyIdle);
            EXPECT_FALSE(zombie->isFacingLeft);
            EXPECT_EQ(zombie->attackTime, 0);
            EXPECT_EQ(zombie->numberOfRunningActions(), 0u);
        }
        EXPECT_EQ(zombie->getPosition(), before) << "an attacking zombie does not move either";
    }
}

// An attack starts only while the attack clock stands at 0: the first blow lands 0.2 s after the first frame in
// range, the next ones exactly one interval (2 s for kind 1) apart; a zombie whose clock already runs waits for it
// to come round.
TEST_F(ZombieAiTest, AZombieStrikesOncePerIntervalFromItsFirstFrameInRange)
{
    constexpr int kBlowSound = 89;
    struct Case {
        float clock;
        uint64_t firstAttack; // frames after the first frame in range
    };
    for (const Case& c : { Case { 0, 0 }, Case { 0.5f, 90 } }) {
        SCOPED_TRACE(c.clock);
        audio().clear();
        scene->enemies.clear();
        Enemy* zombie = addZombie(1, besideHero(40));
        zombie->state = kEnemyChase;
        zombie->attackTime = c.clock;
        const uint64_t first = currentFrame() + 1;
        step(400);
        std::vector<uint64_t> blows = framesOf(kBlowSound);
        ASSERT_GE(blows.size(), 3u);
        EXPECT_EQ(blows[0], first + c.firstAttack + 12) << "0.2 s after the attack begins";
        EXPECT_EQ(blows[1] - blows[0], 120u);
        EXPECT_EQ(blows[2] - blows[1], 120u);
        EXPECT_EQ(zombie->state, kEnemyAttack);
        scene->addPlayerHPValue(100);
    }
}

// Out of attack range a zombie chases only when it always follows, or when its warn range (at least 1) reaches the
// hero; a warn range of 0 never chases, however near, yet still strikes in attack range. A zombie that leaves the
// view goes back to its patrol, from an attack with its walk cycle.
TEST_F(ZombieAiTest, OnlyAWarnRangeOrFollowMakesAZombieChase)
{
    struct Case {
        const char* what;
        int warn;
        bool follow;
        float dx;
        int stateBefore;
        int stateAfter;
        float step; // how far it moved towards the hero
    };
    const float speed = BalanceTables::enemyMoveSpeed(1); // kind 1, attack range 80
    const Case cases[] = {
        { "warn 0 just out of attack range", 0, false, 90, kEnemyPatrol, kEnemyPatrol, 0 },
        { "warn 0 far away", 0, false, 500, kEnemyChase, kEnemyPatrol, 0 },
        { "warn 0 in attack range", 0, false, 60, kEnemyPatrol, kEnemyAttack, 0 },
        { "warn 0 but always follows", 0, true, 500, kEnemyPatrol, kEnemyChase, speed },
        { "warn 300 at 300", 300, false, 300, kEnemyIdle, kEnemyChase, speed },
        { "warn 300 at 301", 300, false, 301, kEnemyChase, kEnemyPatrol, 0 },
        { "warn 300, the hero on its right", 300, false, -100, kEnemyPatrol, kEnemyChase, speed },
        { "attacking, out of the view", 0, true, 900, kEnemyAttack, kEnemyPatrol, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->enemies.clear();
        Enemy* zombie = addZombie(1, besideHero(c.dx), c.warn, c.follow);
        zombie->state = c.stateBefore;
        zombie->stateTime = 1;
        const float x = zombie->getPositionX();
        scene->enemyAutoMove(kFrame);
        EXPECT_EQ(zombie->state, c.stateAfter);
        EXPECT_NEAR(std::fabs(zombie->getPositionX() - x), c.step, 1e-3f);
        if (c.step > 0) {
            EXPECT_LT(std::fabs(zombie->getPositionX() - besideHero(0).x), std::fabs(c.dx)) << "towards the hero";
        }
        if (c.stateAfter != c.stateBefore) {
            EXPECT_EQ(zombie->stateTime, 0);
        }
    }
}

// Patrolling and chasing zombies fall when the ground under them goes, starting with no upward speed; idle and
// attacking ones hang in the air; flyers never fall.
TEST_F(ZombieAiTest, OnlyWalkingZombiesFall)
{
    struct Case {
        const char* what;
        int type;
        int state;
        bool follow;
        bool falls;
    };
    const Case cases[] = {
        { "patrolling", 1, kEnemyPatrol, false, true },
        { "chasing", 3, kEnemyChase, true, true },
        { "idle", 1, kEnemyIdle, false, false },
        { "attacking from afar", 7, kEnemyChase, false, false },
        { "an egg bomber", 5, kEnemyPatrol, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->enemies.clear();
        const engine::Vec2 at = besideHero(c.type == 7 ? 0 : 300, 150);
        Enemy* zombie = addZombie(c.type, at, 0, c.follow);
        zombie->state = c.state;
        scene->enemyAutoMove(kFrame);
        scene->enemyAutoMove(kFrame);
        if (c.falls) {
            EXPECT_LT(zombie->getPositionY(), at.y);
            EXPECT_NEAR(zombie->fallTime, 0.35f + 2 * kFrame, 1e-5f) << "from the top of an arc";
        } else
            EXPECT_EQ(zombie->getPositionY(), at.y);
    }
}

// A zombie walking into a road whose top is more than 20 points above its feet is held at the road's edge, its
// middle half a point outside it; on a slope it keeps to the slope's surface.
TEST_F(ZombieAiTest, WallsStopZombiesAndSlopesCarryThem)
{
    scene->roads[1] = engine::Rect(600, 120, 200, 100); // a ledge 100 high, starting at x 600
    scene->roads[2] = engine::Rect(1000, 120, 200, 100); // a slope rising to the right
    scene->roadTypes[2] = BattleRules::kRoadHighRight;
    scene->roadCount = 3;
    scene->levelMap->setPositionX(-300); // the ledge and the slope in view, out of the hero's reach

    Enemy* walker = addZombie(1, { 590, 120 });
    walker->state = kEnemyPatrol;
    walker->setFacingLeft(false);
    scene->enemyAutoMove(kFrame);
    EXPECT_FLOAT_EQ(walker->getPositionX(), 599.5f);
    EXPECT_FLOAT_EQ(walker->getPositionY(), 120);

    scene->enemies.clear();
    Enemy* climber = addZombie(1, { 1100, 120 });
    climber->state = kEnemyPatrol;
    climber->setFacingLeft(false);
    scene->enemyAutoMove(kFrame);
    EXPECT_FLOAT_EQ(climber->getPositionY(), 170) << "halfway up the slope";
}

// The hero within 150 points of a hidden zombie wakes it and, at once, every other hidden zombie of its group,
// wherever they are; the group is drawn below the one that woke them. Each entry wakes once; other groups sleep on.
TEST_F(ZombieAiTest, AWakeGroupWakesTogetherWithin150Points)
{
    const engine::Vec2 hero = besideHero(0);
    auto entry = [](float x, float y, int group) { return HiddenEnemyRecord { int(x), int(y), 30, 0, group, 250 }; };
    for (float distance : { 150.0f, 149.0f }) {
        SCOPED_TRACE(distance);
        scene->enemies.clear();
        for (HiddenEnemyRecord& e : scene->hiddenEnemies)
            e = {};
        scene->hiddenEnemies[0] = entry(hero.x + 2000, 300, 7); // another group
        scene->hiddenEnemies[1] = entry(hero.x + 1500, 300, 4); // same group, far away
        scene->hiddenEnemies[5] = entry(hero.x + distance, hero.y, 4); // the one the hero comes near
        scene->hiddenEnemies[9] = entry(hero.x + 1700, 200, 4);
        scene->checkShowHideEnemy(kFrame);
        if (distance >= 150) {
            EXPECT_TRUE(scene->enemies.empty());
            continue;
        }
        ASSERT_EQ(scene->enemies.size(), 3u);
        EXPECT_EQ(scene->enemies[0]->getPosition(), engine::Vec2(hero.x + 1500, 284)) << "16 below its point";
        EXPECT_EQ(scene->enemies[1]->getPosition(), engine::Vec2(hero.x + 1700, 184));
        EXPECT_EQ(scene->enemies[2]->getPosition(), engine::Vec2(hero.x + distance, hero.y - 16));
        EXPECT_EQ(scene->enemies[0]->getZOrder(), 9);
        EXPECT_EQ(scene->enemies[1]->getZOrder(), 9);
        EXPECT_EQ(scene->enemies[2]->getZOrder(), 11);
        EXPECT_EQ(scene->enemies[2]->enemyType, 3);
        EXPECT_EQ(scene->enemies[2]->warnRange, 250);
        EXPECT_EQ(scene->hiddenEnemies[0].x, int(hero.x + 2000)) << "the other group sleeps";
        for (int i : { 1, 5, 9 })
            EXPECT_EQ(scene->hiddenEnemies[i].x, 0) << "entry " << i << " is used up";
        scene->checkShowHideEnemy(kFrame);
        EXPECT_EQ(scene->enemies.size(), 3u) << "nobody wakes twice";
    }
}

// The survive spawner brings the two entries at its cursor every call, skips an empty second one, goes back to the
// start at an empty entry or after entry 39, and puts the heal mark on the 1st, 9th, 17th ... zombie it brings.
TEST_F(ZombieAiTest, TheSurviveSpawnerWalksItsTableTwoEntriesACall)
{
    auto entry = [](int i) { return HiddenEnemyRecord { 100 + 10 * i, 200, 10, 0, 0, 300 }; };
    auto spawnedXs = [&](size_t from) {
        std::vector<int> xs;
        for (size_t i = from; i < scene->enemies.size(); ++i)
            xs.push_back(int(scene->enemies[i]->getPositionX()));
        return xs;
    };

    // Five entries: 0 1, 2 3, 4 (5 is empty), then entry 6 is empty and the cursor starts again.
    scene->enemies.clear();
    for (int i = 0; i < 5; ++i)
        scene->hiddenEnemies[i] = entry(i);
    const std::vector<std::vector<int>> calls = { { 100, 110 }, { 120, 130 }, { 140 }, { 100, 110 } };
    for (const auto& expected : calls) {
        size_t before = scene->enemies.size();
        scene->surviveCreateHideEnemyTimer(2);
        EXPECT_EQ(spawnedXs(before), expected);
    }
    EXPECT_EQ(scene->hiddenEnemies[0].x, 100) << "the entries stay for the next round";
    std::vector<int> marked;
    for (size_t i = 0; i < scene->enemies.size(); ++i)
        if (scene->enemies[i]->specialMark == kMarkAddHP)
            marked.push_back(int(i) + 1);
    EXPECT_EQ(marked, (std::vector<int> { 1 }));

    // A full table: twenty calls from 0 to 38, then the cursor wraps to 0.
    scene->enemies.clear();
    scene->surviveMarkCounter = 0;
    scene->surviveSpawnCursor = 0;
    for (int i = 0; i < BattleScene::kMaxHiddenEnemies; ++i)
        scene->hiddenEnemies[i] = entry(i);
    for (int call = 0; call < 20; ++call)
        scene->surviveCreateHideEnemyTimer(2);
    EXPECT_EQ(scene->surviveSpawnCursor, 0);
    EXPECT_EQ(int(scene->enemies.back()->getPositionX()), 100 + 10 * 39);
    scene->surviveCreateHideEnemyTimer(2);
    EXPECT_EQ(spawnedXs(40), (std::vector<int> { 100, 110 }));
    marked.clear();
    for (size_t i = 0; i < scene->enemies.size(); ++i)
        if (scene->enemies[i]->specialMark == kMarkAddHP)
            marked.push_back(int(i) + 1);
    EXPECT_EQ(marked, (std::vector<int> { 1, 9, 17, 25, 33, 41 }));
}

// At the end stop of a kill level's last section the closing waves begin: 5 s after the screen locks, and every 5 s,
// four zombies of kinds 1 to 4 come in 32 points apart on the hero's map height, starting up to 200 points to
// either side of him, each noticing him within 800 points; the revive offer does not stop them.
TEST_F(ZombieAiTest, ClosingWavesBringFourZombiesEveryFiveSecondsAfterTheEndStop)
{
    scene->sectionIndex = scene->sectionCount - 1;
    scene->endStopX = 790; // in the view: the first run step locks the screen
    holdMovePad();
    step();
    releaseMovePad();
    ASSERT_TRUE(scene->endReached);
    const uint64_t locked = currentFrame();
    scene->enemies.clear();

    queueRandom({ 350, 1, 2, 0, 3, 1 }); // start 150 to the right, the growing column, kinds 3, 1, 4, 2
    const int frames = stepUntil(400, [&] { return !scene->enemies.empty(); });
    EXPECT_EQ(currentFrame() - locked, 300u) << "after " << frames << " frames";
    const engine::Vec2 hero = scene->MapPos(heroAt());
    ASSERT_EQ(scene->enemies.size(), 4u);
    const int kinds[] = { 3, 1, 4, 2 };
    for (int k = 0; k < 4; ++k) {
        const Enemy* z = scene->enemies[size_t(k)].get();
        EXPECT_FLOAT_EQ(z->getPositionX(), hero.x + 150 + 32 * float(k));
        EXPECT_FLOAT_EQ(z->getPositionY(), hero.y);
        EXPECT_EQ(z->enemyType, kinds[k]);
        EXPECT_EQ(z->warnRange, 800);
        EXPECT_EQ(z->getZOrder(), 9);
    }
    int columns = 0;
    for (const auto& child : scene->levelMap->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && s->getImagePath() == "enemy/appear3_effect.png")
            ++columns;
    EXPECT_EQ(columns, 4);

    scene->playerHP = 1;
    scene->decreasePlayerHPValue(0);
    ASSERT_TRUE(offerShown());
    step(300);
    EXPECT_EQ(scene->enemies.size(), 8u) << "the next wave comes under the revive offer";
}

} // namespace
