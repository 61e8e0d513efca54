#include "level/WeaponFixture.h"

#include "battle/BattleRules.h"
#include "engine/core/Log.h"
#include "foundation/BalanceTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kUsp = 16; // gun 0's shots
constexpr int kRevolver = 17; // gun 1, piercing
constexpr int kKindOneHp = 50; // kind 1 at level 1: 100 x 0.5

class CombatSceneTest : public WeaponFixture {
protected:
    void SetUp() override
    {
        WeaponFixture::SetUp();
        openQuietLevel();
    }
    // One plain or piercing pass after the shot was put at `at`.
    void passOnce() { scene->checkHitEnemyWithGun(kFrame); }
};

// A USP bullet (40 at level 0) on a level-1 kind-1 zombie (50 HP): the draws 0 and 99 give the lowest factor and no
// critical hit, 32 shown and 18 left; the draws 0 and 0 make the next one critical (x3, 96), which kills it.
TEST_F(CombatSceneTest, APlainBulletHitsAKindOneZombieForItsRollAndACriticalOneKillsIt)
{
    Enemy* zombie = addZombie(1, 400);
    ASSERT_EQ(hpOf(zombie), kKindOneHp);

    queueRandom({ 0, 99 });
    addShot(scene->bullets, kUsp, { 390, 160 });
    passOnce();
    EXPECT_EQ(hpOf(zombie), 18);
    EXPECT_TRUE(scene->bullets.empty()) << "a plain bullet stops at the zombie";
    EXPECT_EQ(labelTexts(scene->gameLayer), std::vector<std::string> { "32" });
    EXPECT_TRUE(showing(scene->gameLayer, "enemy/enemy_hit_blood.png").empty());

    queueRandom({ 0, 0 });
    addShot(scene->bullets, kUsp, { 390, 160 });
    passOnce();
    EXPECT_EQ(zombie->state, kEnemyDead);
    EXPECT_FALSE(isListed(zombie));
    EXPECT_EQ(showing(scene->gameLayer, "enemy/enemy_hit_blood.png").size(), 1u) << "the critical splash";
    EXPECT_EQ(labelTexts(scene->gameLayer), (std::vector<std::string> { "32", "96" }));
    EXPECT_EQ(scene->killPistol, 1);
}

// A critical hit of the two murder rifles (in their blast) or of the last two knives kills outright whatever the HP
// left, and shows the burst instead of a number.
TEST_F(CombatSceneTest, ZeroMultiplierCriticalsKillOutright)
{
    struct Case {
        const char* what;
        int gunTag; // 0: the knife
        int knife;
    };
    const Case cases[] = { { "gun 14", 30, 0 }, { "gun 15", 31, 0 }, { "knife 3", 0, 3 }, { "knife 4", 0, 4 } };
    for (const Case& c : cases) {
        Enemy* zombie = addZombie(1, 220, 1000000000);
        queueRandom({ 0, 0 });
        if (c.gunTag) {
            addShot(scene->explosiveBullets, c.gunTag, { 210, 160 });
            scene->checkBulletExplode();
        } else {
            scene->currentKnife = c.knife;
            scene->checkHitEnemyWithKnife();
        }
        EXPECT_EQ(zombie->state, kEnemyDead) << c.what;
        EXPECT_FALSE(isListed(zombie)) << c.what;
        EXPECT_EQ(showing(scene->gameLayer, "enemy/enemy_hitted_eff1.png").size(), 1u) << c.what;
        EXPECT_TRUE(labelTexts(scene->gameLayer).empty()) << c.what << ": no number";
        scene->homingBullets.clear();
        step(60); // the effects end
    }
}

// The knife's critical chance (0.2) is divided by the world: in world 8 a remainder of 2 is critical (25 x 0.8 x 2 =
// 40) and 3 is not (20).
TEST_F(CombatSceneTest, TheKnifeIsCriticalLessOftenInLaterWorlds)
{
    scene->selectedMap = 8;
    Enemy* zombie = addZombie(1, 220, 1000);
    queueRandom({ 0, 3 });
    scene->checkHitEnemyWithKnife();
    EXPECT_EQ(hpOf(zombie), 980);
    queueRandom({ 0, 2 });
    scene->checkHitEnemyWithKnife();
    EXPECT_EQ(hpOf(zombie), 940);
    EXPECT_EQ(zombie->state, kEnemyIdle) << "a survivor is knocked out of its attack";
}

// A boost of 200 000 000 % multiplies a 32-point hit past what 32 bits hold; the hit still lands, at 64 000 032.
TEST_F(CombatSceneTest, ABoostPast32BitsStillDamages)
{
    store->setInt(ProgressKey::readyPistolAttackAdd, 200000000);
    Enemy* zombie = addZombie(1, 400, 1000000000);
    queueRandom({ 0, 99 });
    addShot(scene->bullets, kUsp, { 390, 160 });
    passOnce();
    EXPECT_EQ(hpOf(zombie), 1000000000 - 64000032);
}

// Two overlapping zombies: a plain bullet hurts only the first in the list and is gone; a piercing one hurts both and
// flies on, hurting both again in the next frame.
TEST_F(CombatSceneTest, PlainBulletsStopAtTheFirstZombiePiercingOnesHitEveryOne)
{
    Enemy* first = addZombie(1, 400, 1000);
    Enemy* second = addZombie(1, 420, 1000);
    queueRandom({ 0, 99 });
    addShot(scene->bullets, kUsp, { 390, 160 });
    passOnce();
    EXPECT_EQ(hpOf(first), 968);
    EXPECT_EQ(hpOf(second), 1000);
    EXPECT_TRUE(scene->bullets.empty());

    queueRandom({ 0, 99, 0, 99 });
    addShot(scene->piercingBullets, kRevolver, { 378, 160 }); // gun 1: 30 at level 0, 24 at the lowest factor
    passOnce();
    EXPECT_EQ(hpOf(first), 944);
    EXPECT_EQ(hpOf(second), 976);
    ASSERT_EQ(scene->piercingBullets.size(), 1u);
    queueRandom({ 0, 99, 0, 99 });
    passOnce();
    EXPECT_EQ(hpOf(first), 920);
    EXPECT_EQ(hpOf(second), 952);
}

// A pass first asks whether a shot comes near the crowd at all: a shot whose box only touches the outer edge of the
// outermost zombie (its left or right side, or the top of the tallest) still hits it, plain or piercing.
TEST_F(CombatSceneTest, AShotGrazingTheCrowdsOuterEdgeStillHits)
{
    enum class Edge { LeftOfLeftmost, RightOfRightmost, TopOfTallest };
    const Edge edges[] = { Edge::LeftOfLeftmost, Edge::RightOfRightmost, Edge::TopOfTallest };
    for (bool piercing : { false, true })
        for (Edge edge : edges) {
            const int tag = piercing ? kRevolver : kUsp;
            const float speed = BalanceTables::gunBulletSpeed(tag - BattleRules::kFirstGunWeaponId);
            Enemy* left = addZombie(1, 250, 1000);
            Enemy* tall = addZombie(3, 420, 1000); // 130 tall, the others 120
            Enemy* right = addZombie(1, 600, 1000);
            ASSERT_GT(BalanceTables::enemyBodyHeight(3), BalanceTables::enemyBodyHeight(1));
            Enemy* target = edge == Edge::LeftOfLeftmost ? left : edge == Edge::RightOfRightmost ? right : tall;
            const engine::Rect body = scene->zombieHitBox(target);

            auto& list = piercing ? scene->piercingBullets : scene->bullets;
            engine::Sprite* shot = addShot(list, tag, { 0, 0 });
            const engine::Size size = shot->boundingBox().size;
            // Where the shot's box must stand after its step of the pass, flying right.
            engine::Vec2 after { body.midX(), body.midY() };
            if (edge == Edge::LeftOfLeftmost)
                after.x = body.minX() - size.width / 2;
            else if (edge == Edge::RightOfRightmost)
                after.x = body.maxX() + size.width / 2;
            else
                after.y = body.maxY() + size.height / 2;
            shot->setPosition(after.x - speed, after.y);
            ASSERT_EQ(BattleRules::shotStep(shot->getPosition(), 0, speed).x, after.x);

            queueRandom({ 0, 99, 0, 99 });
            passOnce();
            EXPECT_LT(hpOf(target), 1000) << (piercing ? "piercing, " : "plain, ") << int(edge);
            list.clear();
            shot->removeFromParent(true);
            for (Enemy* zombie : { left, tall, right }) {
                std::erase_if(scene->enemies, [zombie](const auto& e) { return e.get() == zombie; });
                zombie->removeFromParent(true);
            }
        }
}

// The passes that stop at their first removal leave the next bullet for the next frame: two bullets past the edge go
// one a frame.
TEST_F(CombatSceneTest, TwoBulletsLeavingTogetherGoInConsecutiveFrames)
{
    addShot(scene->bullets, kUsp, { 830, 160 });
    addShot(scene->bullets, kUsp, { 830, 200 });
    passOnce();
    EXPECT_EQ(scene->bullets.size(), 1u);
    passOnce();
    EXPECT_TRUE(scene->bullets.empty());
}

// A laser beam and a flame hurt everything they overlap once, in the first pass after the shot, though their
// pictures stay longer; the flame also sets the zombie burning.
TEST_F(CombatSceneTest, BeamsAndFlamesHitEachZombieOnce)
{
    Enemy* near = addZombie(1, 300, 100000);
    Enemy* far = addZombie(1, 600, 100000);
    addShot(scene->laserBullets, 29, { 200, 160 }, 0, "shoot_effect/bullet_rifle9.png")->setAnchorPoint({ 0, 0.5f });
    passOnce();
    const int afterBeam = hpOf(near);
    EXPECT_LT(afterBeam, 100000);
    EXPECT_EQ(hpOf(far), afterBeam) << "the 700-point beam reaches both";
    EXPECT_TRUE(scene->laserBullets.empty());
    passOnce();
    EXPECT_EQ(hpOf(near), afterBeam);

    addShot(scene->flameBullets, 24, { 240, 160 }, 0, "animation/rifle4_shoot1.png")->setAnchorPoint({ 0, 0.5f });
    passOnce();
    EXPECT_LT(hpOf(near), afterBeam);
    EXPECT_NE(near->fireEffect, nullptr);
    EXPECT_EQ(far->fireEffect, nullptr);
    EXPECT_TRUE(scene->flameBullets.empty());
}

// Every kill runs the same steps: the mission's count, the counters and their keys by weapon, the death, a coin
// unless it was the knife or a kind 5 or 10, and the kind's score. The kill that meets the target wins with its
// score already counted.
TEST_F(CombatSceneTest, AKillCountsItsWeaponDropsItsCoinAndScores)
{
    struct Case {
        const char* what;
        int type;
        bool knife;
        int tag;
        const char* counter;
        bool coin;
    };
    const Case cases[] = {
        { "pistol", 1, false, kUsp, ProgressKey::killPistol, true },
        { "rifle", 2, false, 21, ProgressKey::killRifle, true },
        { "knife", 1, true, 0, ProgressKey::killKnife, false },
        { "kind 5", 5, false, kUsp, ProgressKey::killPistol, false },
        { "kind 10", 10, false, kUsp, ProgressKey::killPistol, false },
    };
    int kills = 0;
    int score = 0;
    for (const Case& c : cases) {
        const int target = scene->targetCount;
        const size_t coins = scene->coins.size();
        const int counted = storedInt(c.counter, 0);
        Enemy* zombie = addZombie(c.type, 220, 1);
        if (c.knife)
            scene->checkHitEnemyWithKnife();
        else {
            addShot(scene->bullets, c.tag, { 210, 150 });
            passOnce();
        }
        ++kills;
        score += BalanceTables::enemyKillScore(c.type);
        EXPECT_EQ(zombie->state, kEnemyDead) << c.what;
        EXPECT_EQ(scene->targetCount, target - 1) << c.what;
        EXPECT_EQ(scene->killCount, kills) << c.what;
        EXPECT_EQ(storedInt(ProgressKey::missionKillZombie), kills) << c.what;
        EXPECT_EQ(storedInt(c.counter), counted + 1) << c.what;
        EXPECT_EQ(scene->coins.size(), coins + (c.coin ? 1 : 0)) << c.what;
        EXPECT_EQ(scene->levelScore, score) << c.what;
        step(120); // the death ends
    }
    EXPECT_EQ(storedInt(ProgressKey::missionKillKnife), 1);
    EXPECT_EQ(storedInt(ProgressKey::missionKillRifle), 1);
    EXPECT_EQ(storedInt(ProgressKey::missionKillPistol), 3);

    scene->targetCount = 1;
    addZombie(1, 220, 1);
    scene->checkHitEnemyWithKnife();
    EXPECT_TRUE(scene->levelEnded);
    EXPECT_EQ(storedInt(ProgressKey::levelScore), score + 100) << "the winning kill is in the saved score";
}

// A zombie the knife does not kill is knocked out of its attack (idle, its attack clock at 0) and rocks 15 degrees
// away from the blade and back; the third knife also sets it burning.
TEST_F(CombatSceneTest, AKnifeSurvivorStopsAttackingRocksAwayAndBurnsOnlyUnderTheThirdKnife)
{
    struct Case {
        const char* what;
        float offset; // from the hero's x, in game-layer points
        int knife;
        float rock;
        bool burns;
    };
    const Case cases[] = {
        { "ahead, third knife", 60, 2, 15, true },
        { "behind, first knife", -30, 0, -15, false },
    };
    for (const Case& c : cases) {
        Enemy* zombie = addZombie(1, scene->MapPosX(scene->player->getPositionX() + c.offset), 1000);
        zombie->state = kEnemyAttack;
        zombie->attackTime = 0.5f;
        scene->currentKnife = c.knife;
        scene->checkHitEnemyWithKnife();
        EXPECT_LT(hpOf(zombie), 1000) << c.what;
        EXPECT_EQ(zombie->state, kEnemyIdle) << c.what;
        EXPECT_EQ(zombie->attackTime, 0) << c.what;
        EXPECT_EQ(zombie->fireEffect != nullptr, c.burns) << c.what;
        float furthest = 0;
        for (int frame = 0; frame < 24; ++frame) {
            step();
            if (std::fabs(zombie->getRotation()) > std::fabs(furthest))
                furthest = zombie->getRotation();
        }
        EXPECT_NEAR(furthest, c.rock, 2.5f) << c.what << ": one frame of the way back at most";
        EXPECT_FLOAT_EQ(zombie->getRotation(), 0) << c.what;
        scene->enemies.clear();
        zombie->removeFromParent(true);
    }
}

// A mark only counts in its own mission: a wanted zombie in a wanted mission, ten more seconds for a time mark in an
// arrive mission; in any other mission a marked zombie is a plain kill.
TEST_F(CombatSceneTest, MarkedZombiesCountInTheirOwnMission)
{
    struct Case {
        MissionType mission;
        int mark;
        int targetChange;
        bool wanted;
    };
    const Case cases[] = {
        { MissionType::KillWanted, kMarkWanted, -1, true },
        { MissionType::KillWanted, kMarkNone, 0, false },
        { MissionType::ReachPoint, kMarkAddTime, 10, false },
        { MissionType::ReachPoint, kMarkNone, 0, false },
        { MissionType::FindChests, kMarkWanted, 0, false },
        { MissionType::KillZombies, kMarkWanted, -1, false },
    };
    for (const Case& c : cases) {
        scene->missionType = int(c.mission);
        scene->targetCount = 50;
        scene->wantedKilled = false;
        addZombie(1, 220, 1, c.mark);
        scene->checkHitEnemyWithKnife();
        EXPECT_EQ(scene->targetCount, 50 + c.targetChange) << int(c.mission) << " mark " << c.mark;
        EXPECT_EQ(scene->wantedKilled, c.wanted) << int(c.mission) << " mark " << c.mark;
        step(120);
    }
}

// A tall box (100 HP on level 1) shows no bar until its first hit; 32-point hits shrink the bar, turn it red from
// half and make it blink from a quarter; below 1 HP the box breaks and drops no coin.
TEST_F(CombatSceneTest, TallBoxesTakeHitsOnTheirBarAndBreakWithoutACoin)
{
    FixtureMap map = flatSection();
    map.obstacle(400, kRoadTop + 32, { { "id", 4 } });
    openQuietLevel(map);
    ASSERT_EQ(scene->obstacles.size(), 1u);
    engine::Sprite* box = scene->obstacles[0].get();
    engine::Node* back = box->getChildByTag(BattleScene::kTagHighBoxHpBack);
    engine::Node* bar = back->getChildByTag(BattleScene::kTagHighBoxHpBar);
    EXPECT_FALSE(back->isVisible());

    const struct {
        int hp;
        bool red, blinking;
    } hits[] = { { 68, false, false }, { 36, true, false }, { 4, true, true } };
    for (const auto& h : hits) {
        addShot(scene->bullets, kUsp, { 430, 170 });
        passOnce();
        EXPECT_TRUE(scene->bullets.empty());
        EXPECT_EQ(box->userRecord<HighBoxState>()->hp, h.hp);
        EXPECT_TRUE(back->isVisible());
        EXPECT_EQ(bar->getColor().g == 0, h.red) << h.hp;
        EXPECT_EQ(bar->getActionByTag(BattleScene::kTagHighBoxHpBar) != nullptr, h.blinking) << h.hp;
        step(20);
    }
    addShot(scene->bullets, kUsp, { 430, 170 });
    passOnce();
    EXPECT_TRUE(scene->obstacles.empty());
    EXPECT_TRUE(scene->coins.empty());
}

} // namespace
