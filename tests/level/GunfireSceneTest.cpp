#include "level/WeaponFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class GunfireSceneTest : public WeaponFixture {
protected:
    void SetUp() override
    {
        WeaponFixture::SetUp();
        openQuietLevel();
        scene->isShooting = true;
    }
    void useGun(int gun, int magazine, int reserve)
    {
        scene->currentGun = gun;
        scene->magazine = magazine;
        scene->reserve = reserve;
        scene->reloading = false;
        scene->fireTimer = BalanceTables::gunFireInterval(gun);
    }
    // Pulls of the trigger a fire interval apart.
    void pull(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            scene->playerShootGun(BalanceTables::gunFireInterval(scene->currentGun));
    }
    void clearShots()
    {
        for (BattleScene::SpriteList* list : { &scene->bullets, &scene->piercingBullets, &scene->explosiveBullets,
                 &scene->homingBullets, &scene->flameBullets, &scene->laserBullets, &scene->shells })
            list->clear();
    }
    bool reloadIndicatorShown() const { return scene->gameLayer->getChildByTag(BattleScene::kTagReloadIndicator); }
};

// Gun 0 holds 60 with an endless reserve: 60 shots empty the magazine, the 61st reloads it and still fires, then the
// gun waits out its one-second reload; the reserve stays 999 and its key is never written.
TEST_F(GunfireSceneTest, AMagazineOfNGivesNPlusOneShotsAndTheEndlessReserveIsNeverWritten)
{
    useGun(0, 60, 999);
    pull(60);
    EXPECT_EQ(scene->bullets.size(), 60u);
    EXPECT_EQ(scene->magazine, 0);
    EXPECT_FALSE(scene->reloading);

    pull();
    EXPECT_EQ(scene->bullets.size(), 61u) << "the pull that reloads fires its own shot";
    EXPECT_EQ(scene->magazine, 60);
    EXPECT_TRUE(scene->reloading);
    EXPECT_TRUE(reloadIndicatorShown());
    pull();
    EXPECT_EQ(scene->bullets.size(), 61u) << "no shot while reloading";

    step(60);
    EXPECT_FALSE(scene->reloading);
    EXPECT_FALSE(reloadIndicatorShown());
    scene->playerShootGun(0);
    EXPECT_EQ(scene->bullets.size(), 62u) << "the time kept growing: the first pull after the reload fires";
    EXPECT_EQ(scene->magazine, 59);
    EXPECT_EQ(storedInt("bullet_equip_count16"), 59);
    EXPECT_EQ(written().count("bullet_stack_count16"), 0u);
}

// A reserve of 10 on the MP5 (magazine 120) still loads a whole magazine and is then empty; with nothing left the
// next pull fires nothing, lets go of both controls, stops the fight and opens the bullet dialog.
TEST_F(GunfireSceneTest, AShortReserveFillsAWholeMagazineAndAnEmptyGunStopsTheFight)
{
    useGun(5, 0, 10);
    pull();
    EXPECT_EQ(scene->bullets.size(), 1u);
    EXPECT_EQ(scene->magazine, 120);
    EXPECT_EQ(scene->reserve, 0);
    EXPECT_EQ(storedInt("bullet_equip_count21"), 120);
    EXPECT_EQ(storedInt("bullet_stack_count21"), 0);

    useGun(5, 0, 0);
    scene->isMoving = true;
    scene->startUpdateTimer();
    pull();
    EXPECT_EQ(scene->bullets.size(), 1u);
    EXPECT_FALSE(scene->isShooting);
    EXPECT_FALSE(scene->isMoving);
    EXPECT_FALSE(scene->isUpdateTimerRunning());
    EXPECT_FALSE(scene->pauseItem->isEnabled());
    EXPECT_NE(scene->getChildByTag(BattleScene::kTagBulletDialog), nullptr) << "the bullet dialog";
}

// Holding fire through a knife swing keeps the gun ready: the first frame after the swing fires at once.
TEST_F(GunfireSceneTest, TheFirstFrameAfterAnActionFires)
{
    useGun(0, 60, 999);
    pull();
    hero()->state = kPlayerKnife;
    scene->playerShootGun(0.01f);
    EXPECT_EQ(scene->bullets.size(), 1u);
    hero()->state = kPlayerNormal;
    scene->playerShootGun(0);
    EXPECT_EQ(scene->bullets.size(), 2u);
}

// Held fire shoots once per fire interval, counted in frames: the laser's second is sixty frames, not sixty-one,
// and an interval that is no whole number of frames waits for the next one.
TEST_F(GunfireSceneTest, HeldFireShootsOncePerFireIntervalInFrames)
{
    const struct {
        int gun;
        const BattleScene::SpriteList BattleScene::*list;
        int frames;
    } cases[] = {
        { 0, &BattleScene::bullets, 18 }, // 0.3 s
        { 5, &BattleScene::bullets, 8 }, // 0.12 s: 7.2 frames
        { 13, &BattleScene::laserBullets, 60 }, // 1.0 s
    };
    for (const auto& c : cases) {
        clearShots();
        useGun(c.gun, 100, 999);
        std::vector<int> shotFrames;
        for (int frame = 1; frame <= 3 * c.frames + 1; ++frame) {
            const size_t before = (scene->*c.list).size();
            scene->playerShootGun(kFrame);
            if ((scene->*c.list).size() > before)
                shotFrames.push_back(frame);
        }
        ASSERT_EQ(shotFrames.size(), 4u) << "gun " << c.gun;
        for (size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], c.frames) << "gun " << c.gun << " shot " << i;
    }
}

// Every third shot of the single-shot guns and of the two murder rifles kicks out a casing; the others never do.
TEST_F(GunfireSceneTest, SixtyShotsEjectTwentyCasingsFromTheGunsThatHaveThem)
{
    const struct {
        int gun;
        size_t casings;
    } cases[] = { { 0, 20 }, { 11, 0 }, { 14, 20 }, { 7, 0 }, { 5, 20 } };
    for (const auto& c : cases) {
        clearShots();
        scene->shellCounter = 0;
        useGun(c.gun, 1000, 999);
        pull(60);
        EXPECT_EQ(scene->shells.size(), c.casings) << "gun " << c.gun;
    }
}

// Each gun puts its shot's bullets in its own list, tagged with its WeaponId: spreads fan out from one point,
// rotated by aim + spread (less 360 when above 0) facing right and -180 - aim + spread facing left; the pistols that
// fire three put them 80 apart along the aim; the beam and the flame go straight ahead whatever the aim.
TEST_F(GunfireSceneTest, EachPatternPutsItsBulletsInItsList)
{
    struct Case {
        int gun;
        bool right;
        BattleScene::SpriteList GameScene::*list;
        std::vector<float> rotations;
        float spacing; // between consecutive bullets, along the aim
    };
    const Case cases[] = {
        { 0, true, &GameScene::bullets, { -2 }, 0 },
        { 1, true, &GameScene::piercingBullets, { -2 }, 0 },
        { 2, true, &GameScene::explosiveBullets, { -2 }, 0 },
        { 3, true, &GameScene::bullets, { -2, -2, -2 }, 80 },
        { 4, false, &GameScene::piercingBullets, { -178, -178, -178 }, 80 },
        { 7, true, &GameScene::bullets, { -354, -358, -2, -6, -10 }, 0 },
        { 7, false, &GameScene::bullets, { -170, -174, -178, -182, -186 }, 0 },
        { 8, true, &GameScene::flameBullets, { 0 }, 0 },
        { 10, true, &GameScene::homingBullets, { -352, -2, -12 }, 0 },
        { 11, true, &GameScene::explosiveBullets, { -2 }, 0 },
        { 13, false, &GameScene::laserBullets, { 0 }, 0 },
    };
    for (const Case& c : cases) {
        clearShots();
        playerMovingDirection = c.right;
        hero()->setShootingRotation(-2);
        useGun(c.gun, 10, 999);
        pull();
        const BattleScene::SpriteList& shots = scene->*c.list;
        ASSERT_EQ(shots.size(), c.rotations.size()) << "gun " << c.gun;
        const int tag = c.gun == 8 ? 24 : c.gun == 13 ? 29 : c.gun + 16;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->getTag(), tag) << "gun " << c.gun;
            EXPECT_FLOAT_EQ(shots[i]->getRotation(), c.rotations[i]) << "gun " << c.gun << " bullet " << i;
            if (i > 0) {
                EXPECT_NEAR(shots[i]->getPosition().distance(shots[i - 1]->getPosition()), c.spacing, 1e-3)
                    << "gun " << c.gun;
            }
        }
    }
}

// Gun 0 turns its arm to a zombie a little above; the laser and the flame keep the arm where it is.
TEST_F(GunfireSceneTest, AutoAimTurnsTheArmButNotForTheLaserOrTheFlame)
{
    addZombie(1, 500);
    for (int gun : { 0, 8, 13 }) {
        hero()->setShootingRotation(5);
        scene->currentGun = gun;
        scene->checkHitEnemyWithGun(kFrame);
        if (gun == 0)
            EXPECT_LT(hero()->getShootingRotation(), 0) << "aimed up at the zombie's chest";
        else
            EXPECT_EQ(hero()->getShootingRotation(), 5) << "gun " << gun;
    }
}

// A casing falls behind the hero and bounces twice, each time with half its upward speed, and goes at its third
// landing; on two overlapping roads each landing counts twice, so it goes at its second.
TEST_F(GunfireSceneTest, CasingsBounceTwiceAndCountEveryRoadTheyLandOn)
{
    for (bool doubled : { false, true }) {
        FixtureMap map = flatSection();
        if (doubled)
            map.road(0, 0, 400, kRoadTop);
        openQuietLevel(map);
        playerMovingDirection = true;
        scene->showBulletShell();
        ASSERT_EQ(scene->shells.size(), 1u);
        engine::RefPtr<engine::Sprite> casing = scene->shells[0];
        EXPECT_LT(casing->getPositionX(), heroAt().x + hero()->getShootingPos().x) << "it leaves backwards";
        int landings = 0;
        float vy = casing->userRecord<ShellFlight>()->vy;
        for (int frame = 0; frame < 600 && !scene->shells.empty(); ++frame) {
            scene->checkBulletShellMove(kFrame);
            if (scene->shells.empty())
                break;
            float now = casing->userRecord<ShellFlight>()->vy;
            if (now != vy) {
                ++landings;
                EXPECT_FLOAT_EQ(now, vy / (doubled ? 4 : 2));
                vy = now;
            }
        }
        EXPECT_TRUE(scene->shells.empty());
        EXPECT_EQ(landings, doubled ? 1 : 2) << (doubled ? "two roads" : "one road");
        EXPECT_EQ(casing->getParent(), nullptr);
    }
}

} // namespace
