#include "level/WeaponFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BlastSceneTest : public WeaponFixture {
protected:
    // A grenade resting at a gameLayer point, about to burst on whatever it touches.
    engine::Sprite* dropGrenade(engine::Vec2 at)
    {
        auto grenade = engine::Sprite::create("common/icon_grenade.png");
        grenade->setPosition(at);
        grenade->setUserRecord(std::make_unique<GrenadeFlight>());
        scene->gameLayer->addChild(grenade, BattleScene::kZBullet);
        scene->grenades.push_back(grenade);
        return grenade.get();
    }
    // Runs the explosive pass until the bullet has burst; the burst picture's point, (0, 0) if none.
    engine::Vec2 burstPoint()
    {
        for (int pass = 0; pass < 40 && !scene->explosiveBullets.empty(); ++pass)
            scene->checkBulletExplode();
        auto bursts = showing(scene->levelMap, "enemy/bullet_explode1.png");
        return bursts.empty() ? engine::Vec2 {} : bursts[0]->getPosition() - engine::Vec2(0, 20);
    }
    int countShowing(engine::Node* parent, const std::string& image) { return int(showing(parent, image).size()); }
};

// With a bomb boost of 20 a level-0 grenade (1000) that bursts on a road deals 960 to 1438 to each zombie in its
// blast; one that bursts on a moving platform gets no boost: 800 to 1199.
TEST_F(BlastSceneTest, RoadBurstsTakeTheBombBoostPlatformBurstsDoNot)
{
    FixtureMap map = flatSection();
    map.obstacle(600, 300, { { "id", 10 }, { "dir", 3 }, { "move", 100 }, { "speed", 1 } });
    openQuietLevel(map);
    store->setInt(ProgressKey::readyBombAttackAdd, 20);
    struct Case {
        const char* what;
        engine::Vec2 zombieAt, grenadeAt;
        long draw;
        int damage;
    };
    const Case cases[] = {
        { "road, lowest", { 400, 120 }, { 400, 125 }, 0, 960 },
        { "road, highest", { 400, 120 }, { 400, 125 }, 3999, 1438 },
        { "platform, lowest", { 664, 332 }, { 664, 340 }, 0, 800 },
        { "platform, highest", { 664, 332 }, { 664, 340 }, 3999, 1199 },
    };
    for (const Case& c : cases) {
        Enemy* zombie = addZombie(1, c.zombieAt.x, 100000);
        zombie->setPositionY(c.zombieAt.y);
        dropGrenade(c.grenadeAt);
        queueRandom({ c.draw });
        scene->checkHitEnemyWithGrenade(kFrame);
        EXPECT_TRUE(scene->grenades.empty()) << c.what;
        EXPECT_EQ(hpOf(zombie), 100000 - c.damage) << c.what;
        scene->enemies.clear();
        step(60);
    }
}

// Facing right the grenade leaves 50 points behind the hero's x, facing left 60 (mirrored); in a jump it is thrown
// further. Two grenades that would burst in one frame burst in consecutive frames.
TEST_F(BlastSceneTest, GrenadesLeaveBehindTheHeroAndBurstOneAFrame)
{
    openQuietLevel();
    const engine::Vec2 feet = heroAt();
    playerMovingDirection = true;
    scene->playerShootGrenadeShow();
    playerMovingDirection = false;
    hero()->state = kPlayerJump;
    scene->playerShootGrenadeShow();
    ASSERT_EQ(scene->grenades.size(), 2u);
    EXPECT_FLOAT_EQ(scene->grenades[0]->getPositionX(), feet.x - 50);
    EXPECT_FLOAT_EQ(scene->grenades[1]->getPositionX(), feet.x + 60);
    EXPECT_FALSE(scene->grenades[0]->isFlipX());
    EXPECT_TRUE(scene->grenades[1]->isFlipX());
    EXPECT_FLOAT_EQ(scene->grenades[0]->userRecord<GrenadeFlight>()->vx, 400);
    EXPECT_FLOAT_EQ(scene->grenades[1]->userRecord<GrenadeFlight>()->vx, -600);

    scene->grenades.clear();
    dropGrenade({ 300, 125 });
    dropGrenade({ 500, 125 });
    scene->checkHitEnemyWithGrenade(kFrame);
    EXPECT_EQ(scene->grenades.size(), 1u);
    scene->checkHitEnemyWithGrenade(kFrame);
    EXPECT_TRUE(scene->grenades.empty());
}

// Three zombies and a box in one blast: every one is hit though each kill takes a zombie out of the list the blast
// walks; the box breaks with a coin. A blast's kills raise no pistol or rifle counter.
TEST_F(BlastSceneTest, ABlastHitsEveryZombieInItsBoxAsKillsLeaveTheList)
{
    FixtureMap map = flatSection();
    map.obstacle(460, kRoadTop, { { "id", 2 } });
    openQuietLevel(map);
    Enemy* zombies[] = { addZombie(1, 360, 1), addZombie(1, 400, 1), addZombie(1, 440, 1) };
    Enemy* beside = addZombie(1, 560, 1); // its box starts at 520, beyond the blast's 500
    dropGrenade({ 400, 125 });
    scene->checkHitEnemyWithGrenade(kFrame);
    for (Enemy* z : zombies)
        EXPECT_EQ(z->state, kEnemyDead);
    EXPECT_NE(beside->state, kEnemyDead);
    EXPECT_EQ(scene->enemies.size(), 1u);
    EXPECT_EQ(scene->killCount, 3);
    EXPECT_EQ(written().count(ProgressKey::killPistol) + written().count(ProgressKey::killRifle), 0u);
    EXPECT_TRUE(scene->obstacles.empty()) << "the box broke";
    EXPECT_EQ(scene->coins.size(), 4u) << "three kills and the box";
}

// An explosive bullet bursts at the first of: the screen's edge, a road, a tall box, a zombie. Breakable boxes and
// platforms do not stop it, and its blast breaks the boxes and hurts the zombies around the burst, also beyond the
// edge.
TEST_F(BlastSceneTest, ExplosiveBulletsBurstOnTheEdgeRoadsTallBoxesAndZombies)
{
    struct Case {
        const char* what;
        std::function<void(FixtureMap&)> build;
        int zombieX; // 0: none
        float burstX;
        size_t obstaclesLeft;
    };
    const Case cases[] = {
        { "nothing in the way: past the edge", [](FixtureMap&) {}, 900, 840, 0 },
        { "a wall of road", [](FixtureMap& m) { m.road(600, 0, 100, 300); }, 0, 597, 0 },
        { "a tall box",
            [](FixtureMap& m) {
                m.obstacle(600, kRoadTop + 32, { { "id", 4 } });
            },
            0, 624, 0 },
        { "a zombie", [](FixtureMap&) {}, 650, 597, 0 },
        { "a box and a platform let it through",
            [](FixtureMap& m) {
                m.obstacle(600, kRoadTop, { { "id", 2 } });
                m.obstacle(480, 140, { { "id", 10 }, { "dir", 3 }, { "move", 100 }, { "speed", 1 } });
            },
            0, 840, 2 },
        { "a box beside a tall box breaks in its blast",
            [](FixtureMap& m) {
                m.obstacle(560, kRoadTop, { { "id", 2 } });
                m.obstacle(600, kRoadTop + 32, { { "id", 4 } });
            },
            0, 624, 0 },
    };
    for (const Case& c : cases) {
        FixtureMap map = flatSection();
        c.build(map);
        openQuietLevel(map);
        Enemy* zombie = c.zombieX ? addZombie(1, float(c.zombieX), 100000) : nullptr;
        addShot(scene->explosiveBullets, 18, { 300, 160 }, 0, "shoot_effect/bullet_pistol3.png");
        engine::Vec2 p = burstPoint();
        EXPECT_TRUE(scene->explosiveBullets.empty()) << c.what;
        EXPECT_FLOAT_EQ(p.x, c.burstX) << c.what;
        EXPECT_FLOAT_EQ(p.y, 160) << c.what;
        EXPECT_EQ(scene->obstacles.size(), c.obstaclesLeft) << c.what;
        if (zombie) {
            EXPECT_LT(hpOf(zombie), 100000) << c.what;
        }
        EXPECT_TRUE(scene->homingBullets.empty()) << c.what << ": gun 2 scatters no shrapnel";
    }
}

// Gun 15's burst scatters 8 pieces (gun 14's 4) into the homing list at half speed, 13.5 points a frame; with no
// zombie on screen they fly straight, each leaving a fading line, and go 40 points beyond the edge.
TEST_F(BlastSceneTest, MurderRifleBurstsScatterShrapnelAtHalfSpeed)
{
    for (int tag : { 31, 30 }) {
        FixtureMap map = flatSection();
        map.obstacle(600, kRoadTop + 32, { { "id", 4 } });
        openQuietLevel(map);
        addShot(scene->explosiveBullets, tag, { 300, 160 }, 0, "shoot_effect/bullet_rifle11.png");
        const engine::Vec2 burst = burstPoint();
        const size_t pieces = tag == 31 ? 8 : 4;
        ASSERT_EQ(scene->homingBullets.size(), pieces);
        std::vector<engine::Vec2> before;
        for (size_t i = 0; i < pieces; ++i) {
            const engine::Sprite* piece = scene->homingBullets[i].get();
            EXPECT_EQ(piece->getTag(), tag);
            EXPECT_FLOAT_EQ(piece->getRotation(), tag == 31 ? 45.0f * float(i) : -45.0f - 90.0f * float(i));
            EXPECT_EQ(piece->getPosition(), burst + engine::Vec2(0, 0));
            before.push_back(piece->getPosition());
        }
        scene->checkBulletFollow(kFrame);
        for (size_t i = 0; i < pieces; ++i)
            EXPECT_NEAR(scene->homingBullets[i]->getPosition().distance(before[i]), 13.5f, 1e-3) << i;
        EXPECT_EQ(countShowing(scene->gameLayer, "shoot_effect/line" + std::string(tag == 31 ? "2" : "1") + ".png"),
            int(pieces));
        for (int pass = 0; pass < 400 && !scene->homingBullets.empty(); ++pass)
            scene->checkBulletFollow(kFrame);
        EXPECT_TRUE(scene->homingBullets.empty());
    }
}

// A shrapnel piece is worth half a bullet (after the boost), counts as a rifle kill, and draws its target each frame
// among the first ten zombies on screen: with twelve, a draw of 11 picks the second.
TEST_F(BlastSceneTest, ShrapnelChasesOneOfTheFirstTenZombiesForHalfDamage)
{
    openQuietLevel();
    std::vector<Enemy*> zombies;
    for (int i = 0; i < 12; ++i)
        zombies.push_back(addZombie(1, 300 + 40 * float(i), 100000));
    zombies[0]->setPositionY(400); // out of the way, still on screen
    auto* piece = addShot(scene->homingBullets, 31, { 380, 300 }, 0, "shoot_effect/bullet_rifle11_small.png");
    queueRandom({ 11 });
    scene->checkBulletFollow(kFrame);
    // A sixth of the 110 degrees toward the second zombie's chest (340, 180); the twelfth would have been 21.
    EXPECT_NEAR(piece->getRotation(), -(360 - 110.0f / 6), 1e-3);

    openQuietLevel();
    Enemy* zombie = addZombie(1, 500, 100000);
    addShot(scene->homingBullets, 31, { 480, 160 }, 0, "shoot_effect/bullet_rifle11_small.png");
    queueRandom({ 0, 0, 99 }); // the target, then the hit's factor and critical draws
    scene->checkBulletFollow(kFrame);
    EXPECT_TRUE(scene->homingBullets.empty());
    EXPECT_EQ(100000 - hpOf(zombie), 6255 * 8 / 10 / 2) << "gun 15 at level 0, lowest factor, halved";
}

// A Tracking Killer bullet turns a sixth of the way toward the first zombie in the list within 400 points, not the
// nearest; beyond 400 it flies straight; lined up within 6 degrees of zombies on screen it surges a step for each.
TEST_F(BlastSceneTest, HomingBulletsChaseTheFirstZombieWithin400Points)
{
    openQuietLevel();
    Enemy* first = addZombie(1, 600, 100000); // chest (600, 180), 323 from the bullet
    addZombie(1, 400, 100000); // nearer, second in the list
    auto* bullet = addShot(scene->homingBullets, 26, { 300, 300 }, 0, "shoot_effect/bullet_rifle6.png");
    scene->checkBulletFollow(kFrame);
    EXPECT_FLOAT_EQ(bullet->getRotation(), -356) << "a sixth of the 24 degrees to the first zombie";
    EXPECT_NEAR(bullet->getPositionX(), 300 + 18 * std::cos(4 * 3.141592 / 180), 1e-3);

    scene->enemies.clear();
    first->removeFromParent(true);
    addZombie(1, 1300, 100000); // far beyond 400
    bullet->setRotation(0);
    bullet->setPosition(300, 300);
    scene->checkBulletFollow(kFrame);
    EXPECT_FLOAT_EQ(bullet->getRotation(), 0);
    EXPECT_FLOAT_EQ(bullet->getPositionX(), 318);

    scene->enemies.clear();
    addZombie(1, 720, 100000);
    addZombie(1, 760, 100000);
    bullet->setPosition(300, 180);
    scene->checkBulletFollow(kFrame);
    EXPECT_FLOAT_EQ(bullet->getPositionX(), 354) << "two extra steps, then the straight one";
}

// The strike from the button: the pose at 0 s, the veil, missiles and blasts set up at 0.2 s; missile i lands at
// 0.4 + 0.2 i s, when every zombie on screen (and none off it) has been hit; the hero stands again at 3.2 s, the veil
// goes at 3.8 s and the shake ends at 4.6 s with the layer back at (0, 0).
TEST_F(BlastSceneTest, TheMissileStrikeFollowsItsTimeline)
{
    openQuietLevel();
    Enemy* onScreen[] = { addZombie(1, 300, 1), addZombie(2, 500, 1), addZombie(3, 780, 1) };
    Enemy* offScreen = addZombie(1, 900, 1);
    const int masks = countShowing(scene, "background/mask.png"); // the story's cover uses the picture too
    scene->playerShootMissile();
    EXPECT_EQ(hero()->state, kPlayerMissile);

    auto missiles = [&] { return countShowing(scene, "shoot_effect/missile.png"); };
    auto veil = [&] { return countShowing(scene, "background/mask.png") - masks; };
    std::vector<int> landed;
    int heroBack = 0, veilGone = 0, shakeOver = 0, hitAt = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        int before = missiles();
        step();
        if (frame > 12 && missiles() < before)
            landed.push_back(frame);
        if (!hitAt && onScreen[0]->state == kEnemyDead)
            hitAt = frame;
        if (!heroBack && hero()->state == kPlayerNormal)
            heroBack = frame;
        if (frame > 12 && !veilGone && veil() == 0)
            veilGone = frame;
        if (frame > 12 && !shakeOver && !scene->getActionByTag(BattleScene::kActionMissileShake))
            shakeOver = frame;
        if (frame == 12) {
            EXPECT_EQ(missiles(), 16) << "set up at 0.2 s";
            EXPECT_EQ(veil(), 1);
        }
    }
    ASSERT_EQ(landed.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(landed[size_t(i)], 24 + 12 * i) << "missile " << i;
    EXPECT_EQ(hitAt, 24);
    for (Enemy* z : onScreen)
        EXPECT_EQ(z->state, kEnemyDead);
    EXPECT_NE(offScreen->state, kEnemyDead);
    EXPECT_EQ(heroBack, 192);
    EXPECT_EQ(veilGone, 228);
    EXPECT_EQ(shakeOver, 276);
    EXPECT_EQ(scene->getPosition(), engine::Vec2(0, 0));
}

// Pausing during the shake and continuing before it ends: the shake's end puts the layer back without calling off
// the driver's restart, which comes 0.3 s after the continue.
TEST_F(BlastSceneTest, APauseAndContinueDuringTheShakeLeaveTheDriverRestarted)
{
    openQuietLevel();
    scene->startUpdateTimer();
    scene->playerShootMissile();
    step(60);
    scene->stopUpdateTimer(); // the pause
    step(210); // 4.5 s into the strike
    scene->setMenuAndTimer(); // continue: the driver again in 0.3 s
    ASSERT_GT(stepUntil(30, [&] { return !scene->getActionByTag(BattleScene::kActionMissileShake); }), 0);
    EXPECT_EQ(scene->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(scene->isUpdateTimerRunning());
    EXPECT_GT(stepUntil(30, [&] { return scene->isUpdateTimerRunning(); }), 0);
}

} // namespace
