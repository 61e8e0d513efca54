#include "level/ZombieFixture.h"

#include "engine/scene/ProgressBar.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHurtSound = 42;
constexpr int kAlarmSound = 40;

class HeroDamageTest : public ZombieFixture {
protected:
    void SetUp() override
    {
        ZombieFixture::SetUp();
        openFlatLevel();
    }

public:
    // A zombie projectile of each kind, put where it meets the hero in the next frame.
    void throwKnifeAtHero()
    {
        auto knife = engine::Sprite::create("enemy/enemy2_knife.png");
        knife->setPosition(besideHero(0, 50));
        knife->setUserRecord(std::make_unique<KnifeFlight>());
        scene->levelMap->addChild(knife, 10);
        scene->enemyKnives.push_back(knife);
    }
    void shootAtHero()
    {
        auto shot = engine::Sprite::create("enemy/bullet_enemy8.png");
        shot->setPosition(besideHero(-10, 50));
        shot->setTag(1);
        scene->levelMap->addChild(shot, 10);
        scene->enemyBullets.push_back(shot);
    }
    void dropEggOnHero()
    {
        auto egg = engine::Sprite::create("enemy/bomb_egg1.png");
        egg->setPosition(besideHero(-15, 60));
        auto flight = std::make_unique<EggBombFlight>();
        *flight = {};
        flight->vx = 120;
        flight->vy = 666.667f;
        flight->g = 1111.11f;
        flight->t = 0.6f;
        egg->setUserRecord(std::move(flight));
        scene->levelMap->addChild(egg, 10);
        scene->eggBombs.push_back(egg);
    }
    void flyPlaneIntoHero() { addZombie(Enemy::kPlaneType, besideHero(0, 50)); }
    size_t projectilesLeft() const
    {
        size_t planes = std::count_if(scene->enemies.begin(), scene->enemies.end(),
            [](const auto& z) { return z->enemyType == Enemy::kPlaneType; });
        return scene->enemyKnives.size() + scene->enemyBullets.size() + scene->eggBombs.size() + planes;
    }
};

// A hit goes to the armour first: 8 armour and a 15-point hit leave no armour and cost 7 HP; 20 armour holds it all
// (5 left) and the HP, its bar and "player_hp" stay as they were; "bodyarmor" is saved and flushed whenever the
// armour changes. The damage grows with the world and shrinks with the ready boost.
TEST_F(HeroDamageTest, ArmourTakesTheHitFirst)
{
    struct Case {
        const char* what;
        int world, minus, armour;
        int armourAfter, hpAfter;
        bool hpSaved;
    };
    const Case cases[] = {
        { "8 armour, a 15 hit", 3, 0, 8, 0, 93, true },
        { "20 armour, a 15 hit", 3, 0, 20, 5, 100, false },
        { "no armour, world 1", 1, 0, 0, 0, 95, true },
        { "no armour, world 2", 2, 0, 0, 0, 90, true },
        { "no armour, world 7 is capped at 3", 7, 0, 0, 0, 85, true },
        { "a minus boost of 20 turns 15 into 12", 3, 20, 0, 0, 88, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->selectedMap = c.world;
        store->setInt(ProgressKey::readyEnemyAttackMinus, c.minus);
        store->setInt(ProgressKey::playerHp, -1);
        store->setInt(ProgressKey::bodyarmor, c.armour);
        scene->playerHP = 100;
        scene->hpBar->setPercentage(100);
        scene->armour = c.armour;
        scene->maxArmour = 20;
        const int flushes = store->flushCount();

        scene->decreasePlayerHPValue(0);
        step(13); // the bars take 0.2 s

        EXPECT_EQ(scene->armour, c.armourAfter);
        EXPECT_EQ(scene->playerHP, c.hpAfter);
        EXPECT_EQ(storedInt(ProgressKey::playerHp), c.hpSaved ? c.hpAfter : -1);
        EXPECT_FLOAT_EQ(scene->hpBar->getPercentage(), float(c.hpAfter));
        EXPECT_EQ(storedInt(ProgressKey::bodyarmor), c.armourAfter);
        EXPECT_EQ(store->flushCount() - flushes, c.armour > 0 ? 1 : 0);
        if (c.armour > 0) {
            EXPECT_FLOAT_EQ(scene->armourBar->getPercentage(), float(c.armourAfter * 100 / 20));
        }
    }
}

// A blow that lands under the revive offer (an arrive level's time ran out with the hero's armour on), a long fall
// that ends in that frame, and a knife that reaches him in the frame he won cost nothing: the armour, its saved key
// and the HP stay as they were.
TEST_F(HeroDamageTest, AHitArrivingOnceTheFightIsOverCostsNothing)
{
    scene->armour = scene->maxArmour = 20;
    store->setInt(ProgressKey::bodyarmor, 20);
    Enemy* zombie = addZombie(1, besideHero(30));
    scene->targetCount = 1;
    scene->arriveShowTargetTime(1.0f); // the last second runs out
    ASSERT_NE(scene->getChildByTag(BattleScene::kTagSaveMe), nullptr);
    scene->enemyShootBody(zombie);
    EXPECT_FALSE(scene->playerHurtLock) << "under the offer";
    // The rest of that frame: a hero falling as the time ran out lands after his longest fall.
    hero()->setPosition(heroAt().x, heroAt().y + 20);
    hero()->jumpAction();
    hero()->setState(kPlayerFalling);
    scene->airTime = 2 * gJumpCenterTime + 1.0f;
    for (int i = 0; i < 30 && hero()->state != kPlayerNormal; ++i)
        scene->updateTimer(1.0f / 60);
    ASSERT_EQ(hero()->state, kPlayerNormal) << "he landed";

    scene->closeSaveMeOffer();
    scene->levelEnded = true;
    throwKnifeAtHero();
    scene->checkHitPlayer(1.0f / 60);
    EXPECT_TRUE(scene->enemyKnives.empty()) << "the knife is still used up";
    EXPECT_FALSE(scene->playerHurtLock) << "after the win";

    EXPECT_EQ(scene->armour, 20);
    EXPECT_EQ(storedInt(ProgressKey::bodyarmor), 20);
    EXPECT_EQ(scene->playerHP, 100);
}

// Each kind of zombie projectile hurts the hero once by its kind's damage; a second one arriving while the first
// hit's blood text still shows (about 0.34 s) is used up and does nothing. Once the text ends the next one hurts.
TEST_F(HeroDamageTest, TheHurtLockSwallowsASecondHitButUsesItUp)
{
    struct Case {
        const char* what;
        void (HeroDamageTest::*launch)();
        int damage; // in world 1
    };
    const Case cases[] = {
        { "thrown knives", &HeroDamageTest::throwKnifeAtHero, 5 },
        { "gun shots", &HeroDamageTest::shootAtHero, 6 },
        { "egg bombs", &HeroDamageTest::dropEggOnHero, 5 },
        { "planes", &HeroDamageTest::flyPlaneIntoHero, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        step(30); // any earlier lock has ended
        scene->enemies.clear();
        scene->playerHP = 100;
        audio().clear();
        (this->*c.launch)();
        (this->*c.launch)();
        step();
        EXPECT_EQ(scene->playerHP, 100 - c.damage);
        EXPECT_TRUE(scene->playerHurtLock);
        EXPECT_EQ(projectilesLeft(), 1u) << "the first one is used up, and the check ends there";
        step();
        EXPECT_EQ(projectilesLeft(), 0u);
        EXPECT_EQ(scene->playerHP, 100 - c.damage) << "the second is swallowed by the lock";
        EXPECT_EQ(plays(kHurtSound), 1);
    }

    const int frames = stepUntil(60, [&] { return !scene->playerHurtLock; });
    EXPECT_EQ(frames, 20) << "the lock ends with the blood text, 21 frames after the hit";
    const int hp = scene->playerHP;
    throwKnifeAtHero();
    step();
    EXPECT_EQ(scene->playerHP, hp - 5);
}

// The hit that first leaves 1 to 20 HP starts the pulsing flash and the alarm (sound 40 every second), once; a hit
// while an earlier flash still plays does not start them. A heal above 20 stops both. The hit that leaves 0 stops
// the alarm and opens the revive offer, once, with the driver stopped, the HUD off and the hero hidden.
TEST_F(HeroDamageTest, LowHpStartsTheAlarmOnceAndNoHpOpensTheOfferOnce)
{
    scene->playerHP = 26;
    scene->decreasePlayerHPValue(0); // 21: one flash
    EXPECT_EQ(scene->bloodOverlay->getOpacity(), 255);
    EXPECT_FALSE(alertHPTimerStartStatus);
    scene->decreasePlayerHPValue(0); // 16, while the flash plays
    EXPECT_FALSE(alertHPTimerStartStatus);
    step(20);
    EXPECT_EQ(scene->bloodOverlay->numberOfRunningActions(), 0u) << "one flash, then nothing";

    audio().clear();
    scene->decreasePlayerHPValue(0); // 11
    EXPECT_TRUE(alertHPTimerStartStatus);
    scene->decreasePlayerHPValue(0); // 6
    step(180);
    EXPECT_EQ(plays(kAlarmSound), 3) << "one alarm, however many low hits";
    EXPECT_GT(scene->bloodOverlay->numberOfRunningActions(), 0u) << "the flash pulses";

    scene->addPlayerHPValue(40);
    EXPECT_EQ(scene->playerHP, 46);
    EXPECT_EQ(scene->bloodOverlay->getOpacity(), 0);
    EXPECT_FALSE(alertHPTimerStartStatus);
    audio().clear();
    step(120);
    EXPECT_EQ(plays(kAlarmSound), 0);

    scene->playerHP = 11;
    scene->decreasePlayerHPValue(0); // 6: the alarm again
    ASSERT_TRUE(alertHPTimerStartStatus);
    scene->decreasePlayerHPValue(0); // 1
    scene->decreasePlayerHPValue(0); // 0
    EXPECT_EQ(scene->playerHP, 0);
    EXPECT_EQ(storedInt(ProgressKey::playerHp), 0);
    EXPECT_FALSE(alertHPTimerStartStatus);
    EXPECT_EQ(offersShown(), 1);
    EXPECT_FALSE(scene->isUpdateTimerRunning());
    EXPECT_FALSE(hero()->isVisible());
    EXPECT_FALSE(scene->pauseItem->isEnabled());
    EXPECT_EQ(scene->bloodOverlay->getOpacity(), 0);
    scene->decreasePlayerHPValue(0);
    step(60);
    EXPECT_EQ(offersShown(), 1) << "a second fall while the offer is up opens nothing";
    audio().clear();
    step(120);
    EXPECT_EQ(plays(kAlarmSound), 0);
}

// A landing after a long fall costs HP by its air time whatever the hurt lock says, and leaves the lock as it was;
// a short one costs nothing.
TEST_F(HeroDamageTest, LongFallsHurtThroughTheLock)
{
    struct Case {
        float height; // above the road, falling from the top of an arc
        int damage;
    };
    for (const Case& c : { Case { 150, 0 }, Case { 1500, 50 } }) {
        SCOPED_TRACE(c.height);
        scene->playerHP = 100;
        scene->playerHurtLock = true;
        hero()->setPosition(heroAt().x, heroAt().y + c.height);
        hero()->jumpAction();
        hero()->setState(kPlayerFalling);
        scene->airTime = gJumpCenterTime;
        ASSERT_GT(stepUntil(300, [&] { return hero()->state == kPlayerNormal; }), 0);
        EXPECT_EQ(scene->playerHP, 100 - c.damage);
        EXPECT_TRUE(scene->playerHurtLock);
        step(30);
        scene->playerHurtLock = false;
    }
}

// On a survive level the hero loses 5 HP every 2 s of play; a drain tick that falls inside another hit's lock is
// lost, not put off.
TEST_F(HeroDamageTest, TheSurviveDrainTakesFiveEveryTwoSecondsUnlessLocked)
{
    scene->playerHP = 100;
    for (int frame = 1; frame <= 119; ++frame)
        scene->checkSurviveDecreaseHP(kFrame);
    EXPECT_EQ(scene->playerHP, 100);
    scene->checkSurviveDecreaseHP(kFrame);
    EXPECT_EQ(scene->playerHP, 95) << "at 2 s";
    EXPECT_TRUE(scene->playerHurtLock);
    for (int frame = 1; frame <= 120; ++frame)
        scene->checkSurviveDecreaseHP(kFrame);
    EXPECT_EQ(scene->playerHP, 95) << "the tick met the lock of the first";
    EXPECT_EQ(scene->surviveDrainTimer, 0);
    scene->playerHurtLock = false;
    for (int frame = 1; frame <= 120; ++frame)
        scene->checkSurviveDecreaseHP(kFrame);
    EXPECT_EQ(scene->playerHP, 90);
}

} // namespace
