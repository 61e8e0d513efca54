#include "BossFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/ProgressBar.h"

#include <cmath>

namespace {

// Boss 1 on level 5 (18000 hit points) at screen x 480: its box is 440 to 520 wide and 120 to 290 high. The hero
// is kept from harm, and the shots are laid into the scene's lists by hand, as the gun would.
class BossDamageSceneTest : public BossFixture {
protected:
    void SetUp() override
    {
        BossFixture::SetUp();
        openBoss(1);
        stepUntilFightStarts();
        fight->playerHurtLock = true;
        bossActor()->attackTime = -1000; // it stands and waits
    }
    engine::Sprite* shoot(BattleScene::SpriteList& list, int tag, engine::Vec2 at, float rotation = 0,
        const char* image = "shoot_effect/bullet_pistol1.png")
    {
        auto shot = engine::Sprite::create(image);
        shot->setTag(tag);
        shot->setPosition(at);
        shot->setRotation(rotation);
        fight->gameLayer->addChild(shot, BattleScene::kZBullet);
        list.push_back(shot);
        return shot;
    }
    int hp() const { return fight->boss ? fight->boss->getHPValue() : 0; }
    std::vector<std::string> numbers() const
    {
        std::vector<std::string> out;
        for (const auto& child : fight->gameLayer->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()))
                out.push_back(label->getString());
        return out;
    }
    bool splashShown() const
    {
        for (const auto& child : fight->gameLayer->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child.get());
                s && s->getImagePath() == "enemy/enemy_hit_blood.png")
                return true;
        return false;
    }
};

// Gun 0 at level 0 hits for 40 times the factor; a remainder of 30 or less of the second draw is critical (x3); the
// pistol boost comes last. Gun 14 has no multiplier: its critical hit looks critical and does the plain damage.
TEST_F(BossDamageSceneTest, AShotRollsItsDamageFromTwoDrawsAndTheBoostAndShowsItOverTheBoss)
{
    struct Case {
        int tag;
        long factorDraw, criticalDraw;
        int boost;
        int damage;
        bool critical;
    };
    const Case cases[] = {
        { 16, 2000, 31, 0, 40, false }, // factor 1.0
        { 16, 2000, 30, 0, 120, true }, { 16, 0, 99, 50, 48, false }, // factor 0.8, then +50 %
        { 16, 3999, 31, 0, 47, false }, // factor 1.1999
        { 30, 2000, 0, 0, BalanceTables::gunAttackByLevel(14, 0), true }, // gun 14: no multiplier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " draws " << c.factorDraw << ", " << c.criticalDraw);
        startFresh();
        SetUp();
        store->setInt(ProgressKey::readyPistolAttackAdd, c.boost);
        const int before = hp();
        queueRandom({ c.factorDraw, c.criticalDraw });
        shoot(fight->bullets, c.tag, { 430, 200 });
        step();
        EXPECT_EQ(before - hp(), c.damage);
        EXPECT_TRUE(fight->bullets.empty()) << "a plain bullet goes with its hit";
        EXPECT_EQ(numbers(), std::vector<std::string> { std::to_string(c.damage) });
        EXPECT_EQ(splashShown(), c.critical);
    }
}

TEST_F(BossDamageSceneTest, AHitThatLeavesNoHitPointKillsTheBossAndWinsAndOneThatLeavesOneDoesNot)
{
    fight->boss->setHPValue(41);
    fight->hitBoss(40, false);
    EXPECT_EQ(hp(), 1);
    EXPECT_FALSE(fight->levelEnded);
    fight->hitBoss(1, false);
    EXPECT_EQ(fight->boss, nullptr);
    EXPECT_TRUE(fight->levelEnded);
    EXPECT_FALSE(fight->isUpdateTimerRunning());
    // Later checks see no target: a bullet flies on untouched and unmoved in that frame's walk.
    auto* b = shoot(fight->bullets, 16, { 430, 200 });
    fight->checkHitBossWithGun(1.0f / 60);
    EXPECT_EQ(b->getPositionX(), 430);
}

TEST_F(BossDamageSceneTest, PlainBulletsStopOnTheFloorAndPiercingOnesHitInEveryFrameOfOverlap)
{
    auto* low = shoot(fight->bullets, 16, { 200, 125 }, 90); // straight down into the floor
    (void)low;
    step();
    EXPECT_TRUE(fight->bullets.empty());
    EXPECT_EQ(hp(), 18000);
    int impacts = 0;
    for (const auto& child : fight->arenaMap->getChildren())
        impacts += child->getZOrder() == 10 && dynamic_cast<engine::Sprite*>(child.get())
            && !dynamic_cast<Boss*>(child.get());
    EXPECT_EQ(impacts, 1) << "the impact on the arena";

    // A piercing bullet of gun 1 (22 a frame) takes about five frames to cross the 80-point box.
    shoot(fight->piercingBullets, 17, { 420, 200 }, 0, "shoot_effect/bullet_pistol2.png");
    int hits = 0;
    int last = hp();
    for (int i = 0; i < 12; ++i) {
        step();
        hits += hp() < last;
        last = hp();
    }
    EXPECT_GE(hits, 5);
    EXPECT_LE(hits, 7);
}

TEST_F(BossDamageSceneTest, AnExplosiveBulletThatLeavesTheScreenBurstsAndHitsABossInItsBlast)
{
    // The boss at the left edge of the screen, the bullet flying out past it above its box.
    fight->boss->setPositionX(float(-kArenaOnScreen) + 30);
    shoot(fight->explosiveBullets, 27, { 5, 300 }, 180, "shoot_effect/bullet_rifle7.png");
    queueRandom({ 2000, 99 });
    ASSERT_GT(stepUntil(5, [&] { return fight->explosiveBullets.empty(); }), 0);
    EXPECT_LT(hp(), 18000) << "the blast reaches 50 below and 70 above the burst";
}

TEST_F(BossDamageSceneTest, AHomingBulletLinedUpWithTheBossFliesStraightAndOneOffItTurnsASixthOfTheWay)
{
    const engine::Rect box = fight->bossHitBox();
    const engine::Vec2 c { box.midX(), box.midY() };
    // 300 left of the box's centre and level with it: lined up.
    auto* straight = shoot(fight->homingBullets, 26, { c.x - 300, c.y }, 0, "shoot_effect/bullet_rifle6.png");
    step();
    EXPECT_EQ(straight->getRotation(), 0);
    EXPECT_FLOAT_EQ(straight->getPositionY(), c.y);
    // One aimed 30 degrees above it turns down by a sixth of the gap.
    auto* off = shoot(fight->homingBullets, 26, { c.x - 300, c.y }, -30, "shoot_effect/bullet_rifle6.png");
    step();
    EXPECT_NEAR(off->getRotation(), -30 + 30.0f / 6, 1);
}

// The screen test of a homing bullet that flies straight measures its box as the other shots' does: half its width
// across, half its height up and down. One flying level 10 points above the top edge (12 high, 48 wide) is gone.
TEST_F(BossDamageSceneTest, AHomingBulletAboveTheTopEdgeByMoreThanHalfItsHeightIsGone)
{
    const float top = BattleScene::visibleHeight();
    // More than 400 from the boss, so it does not turn.
    shoot(fight->homingBullets, 26, { 150, top + 10 }, 180, "shoot_effect/bullet_rifle6.png");
    ASSERT_EQ(fight->homingBullets.back()->boundingBox().size.height, 12);
    step();
    EXPECT_TRUE(fight->homingBullets.empty());
}

TEST_F(BossDamageSceneTest, ALaserOrAFlameIsTestedOnceAndTheFlameSetsTheBossBurning)
{
    fight->boss->maxHP = fight->boss->hpValue = 10000000; // so no single beam kills it
    shoot(fight->laserBullets, 29, { 300, 200 }, 0, "shoot_effect/bullet_rifle9.png")->setAnchorPoint({ 0, 0.5f });
    step();
    EXPECT_LT(hp(), 10000000);
    EXPECT_TRUE(fight->laserBullets.empty());
    const int afterBeam = hp();
    step(5);
    EXPECT_EQ(hp(), afterBeam) << "the beam's picture stays, its hit was once";

    shoot(fight->flameBullets, 24, { 480, 200 }, 0, "animation/rifle4_shoot1.png");
    step();
    EXPECT_LT(hp(), afterBeam);
    EXPECT_NE(fight->boss->burnParticle, nullptr);
}

// The knife's chance shrinks with the world: a remainder of 20 is critical in world 1 (0.2) but not in world 2 (0.1).
TEST_F(BossDamageSceneTest, TheKnifeHitsABossWithinItsBladeAndItsCriticalChanceShrinksWithTheWorld)
{
    for (int world : { 1, 2 }) {
        SCOPED_TRACE(testing::Message() << "world " << world);
        startFresh();
        BossFixture::SetUp();
        openBoss(world == 1 ? 1 : 2, world);
        stepUntilFightStarts();
        fight->playerHurtLock = true;
        bossActor()->attackTime = -1000;
        heroAt(bossOnScreen().x - 100);
        const int before = hp();
        queueRandom({ 2000, 20 });
        fight->checkHitBossWithKnife();
        EXPECT_EQ(before - hp(), world == 1 ? 25 * 2 : 25) << "knife 0 at level 0 does 25; its multiplier is 2";
        heroAt(bossOnScreen().x - 300);
        const int missed = hp();
        fight->checkHitBossWithKnife();
        EXPECT_EQ(hp(), missed) << "out of the blade's reach";
    }
}

TEST_F(BossDamageSceneTest, AGrenadeBurstsOnTheFloorAndHurtsABossWithinItsBlastWithTheBombBoost)
{
    store->setInt(ProgressKey::readyBombAttackAdd, 10);
    heroAt(bossOnScreen().x - 150);
    queueRandom({ 2000 });
    fight->playerShootGrenadeShow(); // 160 ahead from behind the hero: it lands 10 points short of the boss's feet
    ASSERT_GT(stepUntil(60, [&] { return fight->grenades.empty(); }), 0);
    EXPECT_EQ(18000 - hp(), 1100) << "1000 at level 0, plus 10 %";
}

TEST_F(BossDamageSceneTest, TheMissileStrikeAlwaysHitsALiveBossForTheLevelsFactorTimesTwoThousand)
{
    fight->boss->setPositionX(float(-kArenaOnScreen) + 760);
    queueRandom({ 2000 });
    fight->checkHitEnemyWithMissile();
    EXPECT_EQ(stepUntil(30, [&] { return hp() < 18000; }), 12) << "0.2 s into the strike's show";
    EXPECT_EQ(18000 - hp(), 3 * 2000);
}

TEST_F(BossDamageSceneTest, TheArmAimsAtTheBossAheadAndLevelsWhenItIsTooCloseOrBehind)
{
    struct Case {
        float heroX;
        bool facingRight;
        bool level;
    };
    for (const Case c :
        { Case { 150, true, false }, { 380, true, true }, { 700, true, true }, { 700, false, false } }) {
        SCOPED_TRACE(testing::Message() << "hero at " << c.heroX << (c.facingRight ? " facing right" : " facing left"));
        heroAt(c.heroX);
        playerMovingDirection = c.facingRight;
        fight->checkHitBossWithGun(0);
        const engine::Rect box = fight->bossHitBox();
        const engine::Vec2 from = fight->player->getPosition() + engine::Vec2(0, 60);
        const int a = BattleRules::getAngleBetweenPoints(from, { box.midX(), 0.9f * box.maxY() });
        const float expected = c.level ? 0 : c.facingRight ? (a <= 90 ? float(-a) : float(360 - a)) : float(a - 180);
        EXPECT_FLOAT_EQ(fight->player->getShootingRotation(), expected);
    }
}

// Hits drain the gauge's top bar first and cascade, a bar every 0.1 s.
TEST_F(BossDamageSceneTest, TheGaugeDrainsTheTopBarFirstAndCascadesIntoTheNext)
{
    const int q = 18000 / 4;
    fight->hitBoss(q + q / 9, false);
    step(6);
    EXPECT_FLOAT_EQ(fight->bossHPBars[3]->getPercentage(), 0);
    EXPECT_FLOAT_EQ(fight->bossHPBars[2]->getPercentage(), 100) << "still waiting its turn";
    step(6);
    EXPECT_NEAR(fight->bossHPBars[2]->getPercentage(), 88.89, 0.01);
    EXPECT_FLOAT_EQ(fight->bossHPBars[1]->getPercentage(), 100);
    fight->showBossHP(0, 10);
    for (engine::ProgressBar* bar : fight->bossHPBars)
        EXPECT_EQ(bar->getPercentage(), 0) << "a call with no hit points left empties every bar at once";
}

} // namespace
