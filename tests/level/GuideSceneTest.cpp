#include "level/GuideFixture.h"

#include "battle/Enemy.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"

namespace {

class GuideSceneTest : public GuideFixture {
protected:
    // A live zombie of type 1 standing on the road at map x.
    Enemy* zombieAt(float x)
    {
        for (const auto& zombie : guide->enemies)
            if (zombie->getPositionX() == x)
                return zombie.get();
        return nullptr;
    }
    static int halfWidth() { return BalanceTables::enemyBodyWidth(1) / 2; }
};

// The tutorial always starts with the first pistol and the first knife, whatever was saved, loaded from that
// pistol's keys; only the pads, the move pad and the hero show until the prompts bring in the other controls.
TEST_F(GuideSceneTest, TheSetUpArmsTheFirstPistolAndHidesTheButtons)
{
    writePlainTutorial();
    store->setInt(ProgressKey::currentGun, 7);
    store->setInt(ProgressKey::currentKnife, 3);
    store->setInt("bullet_equip_count16", 11);
    openTutorial();
    EXPECT_EQ(storedInt(ProgressKey::currentGun), 0);
    EXPECT_EQ(storedInt(ProgressKey::currentKnife), 0);
    EXPECT_EQ(guide->currentGun, 0);
    EXPECT_EQ(guide->magazine, 11);
    EXPECT_EQ(guide->reserve, BalanceTables::gunStackSize(0));
    EXPECT_EQ(guide->bulletLabel->getString(), "11/---");
    EXPECT_EQ(guide->playerHP, 100);
    EXPECT_FLOAT_EQ(guide->hpBar->getPercentage(), 100);
    for (engine::Node* hidden : std::initializer_list<engine::Node*> {
             guide->fireButton, guide->jumpItem, guide->grenadeItem, guide->knifeItem, guide->medicineItem })
        EXPECT_FALSE(hidden->isVisible());
    for (engine::Node* shown : std::initializer_list<engine::Node*> {
             guide->hpPad, guide->armourPad, guide->bulletPad, guide->movePad, guide->movePadKnob, guide->player })
        EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(guide->jumpItem->getTag(), GuideScene::kGuideJump);
    EXPECT_EQ(guide->medicineItem->getTag(), GuideScene::kGuideMedicine);
    EXPECT_EQ(
        audio().filesOf(engine::AudioCall::Kind::MusicPlay), std::vector<std::string> { "sound/music_play3.mp3" });
    EXPECT_FALSE(guide->isTouchEnabled());
    EXPECT_FALSE(guide->isUpdateTimerRunning()) << "the guide script starts the driver";
}

// A section reads its boxes (id 2 only), the GO sign, the pick-up, its first five stop markers and the four triggers
// from "obstacles", its zombies from "monster3" alone (each noticing the hero at 100 and chasing him), hidden
// zombies below id 110, and walks every road as flat.
TEST_F(GuideSceneTest, ASectionPlacesWhatTheScriptNeeds)
{
    FixtureMap first(100);
    first.road(0, 0, 1600, kTop).road(1600, 0, 400, kTop + 40, 2).road(2000, 0, 1200, kTop);
    first.obstacle(400, kTop, { { "id", 2 } })
        .obstacle(500, kTop, { { "id", 3 } })
        .obstacle(600, kTop, { { "id", 4 } });
    first.obstacle(3000, kTop + 116, { { "id", 34 } });
    first.obstacle(900, kTop, { { "id", 30 }, { "gun", 10 } });
    for (int k = 0; k < 6; ++k)
        first.obstacle(1000 + 100 * k, kTop + 16, { { "id", 44 } });
    for (int k = 0; k < 4; ++k)
        first.obstacle(2000 + 100 * k, kTop, { { "stop", 101 + k } });
    first.zombie("monster3", 700, kTop + 16, { { "id", 12 }, { "warnRep", 999 } });
    first.zombie("monster4", 750, kTop + 16, { { "id", 12 } });
    first.zombie("monster1", 800, kTop + 16, { { "id", 31 }, { "appear", 1 }, { "end", 1 }, { "warnRep", 300 } });
    first.zombie("monster1", 850, kTop + 16, { { "id", 110 }, { "appear", 1 }, { "end", 1 }, { "warnRep", 300 } });
    writeTutorial(first, plainSection(), plainSection());
    openTutorial();

    ASSERT_EQ(guide->obstacles.size(), 1u);
    EXPECT_EQ(guide->obstacles[0]->getTag(), GuideScene::kTagBox);
    ASSERT_NE(guide->weaponPickup, nullptr);
    EXPECT_EQ(guide->weaponPickup->getTag(), 10);
    for (int k = 0; k < GuideScene::kStopMarkerCount; ++k) {
        ASSERT_NE(guide->stopMarkers[k], nullptr) << k;
        EXPECT_EQ(guide->stopMarkers[k]->getPositionX(), 1000 + 100 * k);
    }
    EXPECT_EQ(guide->stopMarkers[0]->getPositionY(), kTop);
    for (int k = 0; k < GuideScene::kTriggerCount; ++k)
        EXPECT_EQ(guide->guideTriggerX[k], 2000 + 100 * k);
    ASSERT_EQ(guide->enemies.size(), 1u);
    EXPECT_EQ(guide->enemies[0]->enemyType, 1);
    EXPECT_EQ(guide->enemies[0]->warnRange, 100);
    EXPECT_TRUE(guide->enemies[0]->autoFollow);
    EXPECT_EQ(guide->hiddenEnemies[0].id, 31);
    EXPECT_EQ(guide->hiddenEnemies[1].id, 0) << "id 110 and above wait for no one";
    EXPECT_EQ(guide->roadCount, 3);
    EXPECT_EQ(guide->roadTypes[1], 0) << "no slopes in the tutorial";
    EXPECT_EQ(guide->mapWidth, 3200);
    EXPECT_EQ(guide->backgroundWidth, FixtureMap(80).width());
}

// The damage of a hit goes off the bar; one that would leave fewer than 20 HP refills it to 100 instead.
TEST_F(GuideSceneTest, TheHeroCannotDie)
{
    writePlainTutorial();
    openTutorial();
    struct Case {
        int hp;
        int kind;
        int after;
    };
    for (const Case& c : { Case { 40, 17, 100 }, Case { 50, 17, 20 } }) {
        SCOPED_TRACE(c.hp);
        guide->playerHP = c.hp;
        guide->hpBar->setPercentage(float(c.hp));
        guide->decreasePlayerHPValue(c.kind);
        EXPECT_EQ(guide->playerHP, c.after);
        step(13);
        EXPECT_FLOAT_EQ(guide->hpBar->getPercentage(), float(c.after));
    }
}

// A landing 2g + 0.2 s after the take-off costs 10 HP here, where the level would take nothing.
TEST_F(GuideSceneTest, ALongFallHurts)
{
    writePlainTutorial();
    openTutorial();
    guide->player->setState(kPlayerFalling);
    guide->player->setPositionY(kTop + 1);
    guide->airTime = 2 * gJumpCenterTime + 0.2f - 1.0f / 60;
    guide->verticalStep(1.0f / 60);
    EXPECT_EQ(guide->playerHP, 90);
    EXPECT_EQ(guide->player->state, kPlayerNormal);
}

// The knife reaches 50 points behind the hero's feet to 150 in front, 20 to 80 above them, whichever way he faces:
// every box in it breaks with a coin and every zombie in it takes 25 x the random factor, doubled on a critical roll
// of 0.2 or less, then the knife boost; a survivor is pushed 15 points away, a zombie at or below 0 dies by the knife
// without a coin.
TEST_F(GuideSceneTest, TheKnifeHitsEverythingInItsRectangle)
{
    const float hx = 150;
    const int w2 = halfWidth();
    const float front = hx + 150 + float(w2); // its box touches the knife's far edge
    const float behind = hx - 50 - float(w2);
    FixtureMap first = plainSection();
    for (float x : { front, front + 1, behind, behind - 1, hx + 60 })
        first.zombie("monster3", int(x), kTop + 16, { { "id", 10 } });
    first.obstacle(int(hx + 50), kTop, { { "id", 2 } });
    writeTutorial(first, plainSection(), plainSection());
    store->setInt(ProgressKey::readyKnifeAttackAdd, 50);
    openTutorial();
    ASSERT_EQ(guide->player->getPositionX(), hx);
    const int hp = 1000;
    for (const auto& zombie : guide->enemies) {
        zombie->maxHP = hp;
        zombie->setHPValue(hp);
    }
    zombieAt(hx + 60)->setHPValue(30);

    // Draws in list order: front (factor, critical), behind, and the one in the middle.
    queueRandom({ 0, 50, 3999, 20, 0, 99 });
    guide->checkHitEnemyWithKnife();
    ASSERT_EQ(guide->enemies.size(), 4u);
    EXPECT_EQ(zombieAt(front)->getHPValue(), hp - 30) << "25 x 0.8 = 20, +50 %";
    EXPECT_EQ(zombieAt(front + 1)->getHPValue(), hp) << "just out of reach";
    EXPECT_EQ(zombieAt(behind)->getHPValue(), hp - 87) << "25 x 1.1999 = 29, critical 58, +50 %";
    EXPECT_EQ(zombieAt(behind - 1)->getHPValue(), hp);
    Enemy* killed = zombieAt(hx + 60);
    EXPECT_EQ(killed, nullptr) << "the killed zombie left the list";
    EXPECT_TRUE(guide->obstacles.empty()) << "the box broke in the same swing";
    EXPECT_EQ(guide->coins.size(), 1u) << "the box's coin; the knife's kill drops none";

    step(7);
    ASSERT_NE(zombieAt(front + 15), nullptr) << "pushed away from the hero";
    EXPECT_EQ(zombieAt(front + 15)->getHPValue(), hp - 30);
    EXPECT_NE(zombieAt(behind - 15), nullptr);
}

// A tutorial zombie strikes at any height: a knife thrower on a ledge 100 points above the hero, within its reach,
// turns to him and throws, where a level's would wait for him to come level.
TEST_F(GuideSceneTest, ZombiesStrikeAHeroAboveOrBelowThem)
{
    FixtureMap first(60);
    first.road(0, 0, 300, kTop).road(300, 0, 300, kTop + 100).road(600, 0, first.width() - 600, kTop);
    first.zombie("monster3", 350, kTop + 100 + 16, { { "id", 20 } });
    writeTutorial(first, plainSection(), plainSection());
    openTutorial();
    playPastTheOpening();
    ASSERT_GT(stepUntil(30, [this] { return !guide->enemyKnives.empty(); }), 0);
    EXPECT_EQ(guide->enemies[0]->state, kEnemyAttack);
    EXPECT_TRUE(guide->enemies[0]->isFacingLeft);
}

// The tutorial's gun draws on its magazine and reserve as every gun does, but a dry gun only stays silent: no refill
// dialog, and the driver runs on. Only the pistol and the rifle shoot; any other gun takes its round and shoots
// nothing.
TEST_F(GuideSceneTest, TheGunDrawsOnItsMagazineAndADryGunStaysSilent)
{
    const int rifle = GuideScene::kRifleGunIndex;
    const int rifleMagazine = BalanceTables::gunMagazineSize(rifle);
    struct Case {
        const char* what;
        int gun, magazine, reserve;
        bool fires;
        int magazineAfter, reserveAfter;
    };
    for (const Case& c : { Case { "a round from the magazine", rifle, 5, 3, true, 4, 3 },
             Case { "the endless pistol reloads", 0, 0, 999, true, BalanceTables::gunMagazineSize(0), 999 },
             Case { "a short reserve still fills the magazine", rifle, 0, 10, true, rifleMagazine, 0 },
             Case { "dry", rifle, 0, 0, false, 0, 0 }, Case { "a plain rifle of the level", 5, 5, 3, false, 4, 3 },
             Case { "the laser", 13, 5, 3, false, 4, 3 } }) {
        SCOPED_TRACE(c.what);
        SetUp();
        writePlainTutorial();
        openTutorial();
        playPastTheOpening();
        guide->currentGun = c.gun;
        guide->magazine = c.magazine;
        guide->reserve = c.reserve;
        guide->isShooting = true;
        guide->fireTimer = BalanceTables::gunFireInterval(c.gun);
        guide->playerShootGun(0);
        EXPECT_EQ(guide->bullets.size(), c.fires ? 1u : 0u);
        for (const auto* list : { &guide->piercingBullets, &guide->explosiveBullets, &guide->homingBullets,
                 &guide->flameBullets, &guide->laserBullets })
            EXPECT_TRUE(list->empty());
        EXPECT_EQ(guide->magazine, c.magazineAfter);
        EXPECT_EQ(guide->reserve, c.reserveAfter);
        const std::string id = std::to_string(c.gun + 16);
        if (c.fires) {
            EXPECT_EQ(storedInt(("bullet_equip_count" + id).c_str()), c.magazineAfter);
        }
        EXPECT_EQ(guide->getChildByTag(BattleScene::kTagBulletDialog), nullptr);
        EXPECT_TRUE(guide->isUpdateTimerRunning());
        EXPECT_TRUE(guide->isShooting);
    }
}

// Two grenades that reach the road in the same frame burst one a frame; a burst breaks the boxes in its reach (each
// with its coin) and kills without counting anything: no kill or grenade keys, no score.
TEST_F(GuideSceneTest, OneGrenadeBurstsAFrameAndCountsNothing)
{
    FixtureMap first = plainSection();
    // Thrown standing from x 150, a grenade comes down on the road near x 300.
    first.obstacle(320, kTop, { { "id", 2 } });
    first.zombie("monster3", 350, kTop + 16, { { "id", 10 } });
    writeTutorial(first, plainSection(), plainSection());
    openTutorial();
    playPastTheOpening();
    guide->enemies[0]->setHPValue(1);
    guide->playerShootGrenadeShow();
    guide->playerShootGrenadeShow();
    ASSERT_EQ(guide->grenades.size(), 2u);
    int frames = stepUntil(60, [this] { return guide->grenades.size() < 2; });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(guide->grenades.size(), 1u) << "the second waits for the next frame";
    step();
    EXPECT_TRUE(guide->grenades.empty());
    EXPECT_TRUE(guide->obstacles.empty());
    EXPECT_TRUE(guide->enemies.empty());
    EXPECT_EQ(guide->coins.size(), 2u) << "the box's coin and the kill's";
    for (const char* key : { ProgressKey::useGrenade, ProgressKey::missionKillZombie, ProgressKey::killPistol })
        EXPECT_EQ(storedInt(key), -12345) << key;
    EXPECT_EQ(guide->levelScore, 0);
}

// The HP box heals 40 up to 100, with no count and no pose test; at full HP it does nothing.
TEST_F(GuideSceneTest, TheHpBoxHealsFortyUpToAFullBar)
{
    writePlainTutorial();
    openTutorial();
    stepUntilFirstPrompt();
    guide->GuideStep[0] = false;
    guide->medicineItem->setVisible(true);
    const int cases[][2] = { { 30, 70 }, { 80, 100 }, { 100, 100 } };
    for (const auto& [before, after] : cases) {
        guide->playerHP = before;
        press(GuideScene::kGuideMedicine);
        EXPECT_EQ(guide->playerHP, after) << before;
    }
}

} // namespace
