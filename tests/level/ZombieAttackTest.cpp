#include "level/ZombieFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBlowSound = 89;

class ZombieAttackTest : public ZombieFixture {
protected:
    void SetUp() override
    {
        ZombieFixture::SetUp();
        openFlatLevel();
    }
    // A zombie that only launches, outside the scene's lists.
    engine::RefPtr<Enemy> launcher(int type, engine::Vec2 at, bool facingLeft)
    {
        auto zombie = Enemy::createEnemy(type);
        zombie->setPosition(at);
        zombie->setFacingLeft(facingLeft);
        return zombie;
    }
};

// A thrown knife rises its arc's height in its half time and is back at its start height, its reach away, after
// twice that: with the draws 30, 5 and 100 for a hero level with the thrower, 80 points in 0.35 s over 300 + 100.
TEST_F(ZombieAttackTest, AThrownKnifeFliesItsArc)
{
    auto thrower = launcher(2, besideHero(300), false); // right of the hero, throwing away from him
    queueRandom({ 30, 5, 100 });
    scene->enemyShootKnife(thrower);
    ASSERT_EQ(scene->enemyKnives.size(), 1u);
    engine::Sprite* knife = scene->enemyKnives[0].get();
    engine::RefPtr<engine::Sprite> hold(knife);
    const engine::Vec2 start = thrower->getPosition() + engine::Vec2(-50, 80);
    EXPECT_EQ(knife->getPosition(), start);
    const float half = 0.35f;
    float top = start.y;
    for (int frame = 1; frame <= 42; ++frame) {
        step();
        top = std::max(top, knife->getPositionY());
    }
    EXPECT_NEAR(top - start.y, 80, 5) << "less the frames' rounding";
    EXPECT_NEAR(knife->getPositionX() - start.x, 400, 1) << "after " << 2 * half << " s";
    EXPECT_NEAR(knife->getPositionY(), start.y, 8);
    EXPECT_EQ(scene->playerHP, 100);
}

// An egg drops straight down until its first bounce, then drifts 120 points a second towards the side the bomber
// faces; it bounces three times, each time at half the upward speed, and explodes at its fourth ground contact,
// hurting a hero within 100 points to either side (and 150 up) of the burst.
TEST_F(ZombieAttackTest, AnEggBouncesThreeTimesAndExplodesAtTheFourthContact)
{
    struct Case {
        float dx;
        int damage;
    };
    for (const Case& c : { Case { 200, 5 }, Case { 600, 0 } }) {
        SCOPED_TRACE(c.dx);
        step(30);
        scene->playerHP = 100;
        auto bomber = launcher(5, besideHero(c.dx, 300), true);
        scene->enemyShootEggBomb(bomber);
        ASSERT_EQ(scene->eggBombs.size(), 1u);
        engine::RefPtr<engine::Sprite> egg = scene->eggBombs[0];
        auto* flight = egg->userRecord<EggBombFlight>();
        const float startX = egg->getPositionX();
        EXPECT_FLOAT_EQ(startX, bomber->getPositionX() + 54);

        std::vector<float> bounceSpeeds;
        int bounces = 0;
        float lastX = startX;
        for (int frame = 0; frame < 300 && !scene->eggBombs.empty(); ++frame) {
            step();
            if (scene->eggBombs.empty())
                break;
            if (flight->bounces == 0) {
                EXPECT_FLOAT_EQ(egg->getPositionX(), startX) << "straight down at first";
            }
            if (flight->bounces > bounces) {
                bounces = flight->bounces;
                bounceSpeeds.push_back(flight->vy);
            }
            lastX = egg->getPositionX();
        }
        EXPECT_TRUE(scene->eggBombs.empty()) << "it exploded";
        EXPECT_EQ(bounces, 3);
        ASSERT_EQ(bounceSpeeds.size(), 3u);
        EXPECT_NEAR(bounceSpeeds[0], 333.33f, 0.01f);
        EXPECT_NEAR(bounceSpeeds[1], 166.67f, 0.01f);
        EXPECT_NEAR(bounceSpeeds[2], 83.33f, 0.01f);
        EXPECT_LT(lastX, startX - 100) << "it drifted left, the way the bomber faces";
        EXPECT_EQ(scene->playerHP, 100 - c.damage) << "burst at " << lastX - besideHero(0).x;
    }
}

// A zombie shot flies 10 points a frame along its aim and is dropped 50 points outside the map; its muzzle flash
// fades out in 0.1 s.
TEST_F(ZombieAttackTest, AZombieShotLeavesPastTheMapsEdge)
{
    auto gunner = launcher(8, { float(scene->mapWidth) - 100, 200 }, false);
    gunner->attackRotation = 0;
    const size_t mapChildren = scene->levelMap->getChildren().size();
    scene->enemyShootGun(gunner);
    ASSERT_EQ(scene->enemyBullets.size(), 1u);
    EXPECT_EQ(scene->levelMap->getChildren().size(), mapChildren + 2) << "the shot and its flash";
    const float startX = scene->enemyBullets[0]->getPositionX();
    EXPECT_FLOAT_EQ(startX, float(scene->mapWidth) - 40);
    step();
    EXPECT_FLOAT_EQ(scene->enemyBullets[0]->getPositionX(), startX + 10);
    const int frames = stepUntil(30, [&] { return scene->enemyBullets.empty(); });
    EXPECT_EQ(frames, 9) << "gone at the tenth step, past the map's width + 50";
    EXPECT_EQ(scene->levelMap->getChildren().size(), mapChildren) << "the flash is gone too";
}

// A plane dives at the point where the hero stood when it was sent, over its distance at 720 points a second, and
// blows up there: it leaves the zombies without counting as a kill. A new dive order replaces the running one.
TEST_F(ZombieAttackTest, APlaneDivesAtWhereTheHeroWasAndBlowsUp)
{
    scene->stopUpdateTimer(); // only the dive moves it
    Enemy* plane = addZombie(Enemy::kPlaneType, besideHero(360, 0));
    const engine::Vec2 aim = besideHero(0);
    scene->enemyShootPlane(plane);
    hero()->setPositionY(heroAt().y + 300); // out of its way
    step(15);
    scene->enemyShootPlane(plane); // halfway there: a new order from where it is
    const engine::Vec2 heroNow = besideHero(0);
    EXPECT_EQ(plane->numberOfRunningActions(), 1u);
    const int frames = stepUntil(60, [&] { return scene->enemies.empty(); });
    EXPECT_GT(frames, 0);
    EXPECT_EQ(scene->killCount, 0);
    bool blast = false;
    for (const auto& child : scene->gameLayer->getChildren())
        blast |= child->getZOrder() == 5 && child->getPosition().distance(scene->TruePos(heroNow)) < 1;
    EXPECT_TRUE(blast) << "the blast is where the second order aimed, not at " << aim.x << "," << aim.y;
}

// A blow lands only on a hero within the kind's attack range; the blow of a zombie that died meanwhile, and the
// throw of a knife thrower killed before its launch, do nothing at all.
TEST_F(ZombieAttackTest, ABlowReachesOnlyWithinRangeAndNeverFromTheDead)
{
    struct Case {
        const char* what;
        float dx;
        bool dead;
        int damage;
        int sounds;
    };
    const Case cases[] = {
        { "within 80", 79, false, 5, 1 },
        { "at 80", 80, false, 0, 1 },
        { "dead", 10, true, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        step(30);
        audio().clear();
        scene->playerHP = 100;
        auto zombie = launcher(1, besideHero(c.dx), true);
        if (c.dead)
            zombie->diedGunAction();
        scene->enemyShootBody(zombie);
        EXPECT_EQ(scene->playerHP, 100 - c.damage);
        EXPECT_EQ(plays(kBlowSound), c.sounds);
    }

    scene->enemies.clear();
    Enemy* thrower = addZombie(2, besideHero(200));
    scene->enemyAutoMove(kFrame);
    ASSERT_EQ(thrower->state, kEnemyAttack);
    thrower->diedGunAction();
    step(20);
    EXPECT_TRUE(scene->enemyKnives.empty());
}

} // namespace
