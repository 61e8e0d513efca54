#include "level/ZombieFixture.h"

#include "arsenal/ShopScene.h"
#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "battle/overlays/GameSuccessScene.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStrikeSound = 51;

class ReviveTest : public ZombieFixture {
protected:
    void SetUp() override
    {
        ZombieFixture::SetUp();
        openFlatLevel();
    }

    // The hero somewhere below the map, falling: the next frame finds him out of it.
    void dropHeroOutOfTheMap()
    {
        hero()->jumpAction();
        hero()->setState(kPlayerFalling);
        scene->airTime = 1.5f;
        hero()->setPosition(heroAt().x, -150);
        step();
    }

    void tapRevive()
    {
        auto* offer = dynamic_cast<GameSaveMeScene*>(scene->getChildByTag(BattleScene::kTagSaveMe));
        ASSERT_NE(offer, nullptr);
        step(20); // the offer has grown in
        engine::MenuItem* revive = offer->getButton(GameSaveMeScene::kReviveTag);
        engine::Vec2 at = revive->getParent()->convertToWorldSpace(revive->getPosition());
        touchDown(kTapFinger, at);
        step();
        touchUp(kTapFinger, at);
        step();
    }
};

// Falling out of the map opens the revive offer with the HP as it was. The revive, in every mission, puts the hero
// and both maps back where he last stood or ran (40 points behind him), takes 20 diamonds, adds 2 HP boxes and 2
// grenades, fills the HP to 100 and fires a free missile strike that leaves the missiles alone; the driver runs again
// at once, with the survive spawner on a survive level, and an arrive level gets 30 more seconds.
TEST_F(ReviveTest, TheReviveRestoresTheSafePointAndPaysForItself)
{
    struct Case {
        MissionType mission;
        int moreSeconds;
    };
    for (const Case& c : { Case { MissionType::KillZombies, 0 }, Case { MissionType::Survive, 0 },
             Case { MissionType::ReachPoint, 30 } }) {
        SCOPED_TRACE(int(c.mission));
        ZombieFixture::SetUp(); // a new level for each mission
        openFlatLevel();
        scene->missionType = int(c.mission);
        ProgressStore::setDiamondValue(25);
        store->setInt(ProgressKey::missile, 3);
        scene->missileCount = 3;
        const int medicine = scene->medicineCount;
        const int grenades = scene->grenadeCount;

        // Walk on until the map scrolls, then stand: that is where a revive brings him back.
        holdMovePad();
        step(60);
        releaseMovePad();
        step(2);
        const engine::Vec2 stoodAt = heroAt();
        const engine::Vec2 mapAt = levelMapAt();
        const engine::Vec2 backAt = backgroundAt();
        ASSERT_LT(mapAt.x, 0) << "the map has scrolled";
        scene->playerHP = 70;

        dropHeroOutOfTheMap();
        ASSERT_TRUE(offerShown());
        EXPECT_EQ(scene->playerHP, 70) << "a fall out of the map takes no HP";
        EXPECT_FALSE(scene->isUpdateTimerRunning());
        EXPECT_FALSE(scene->isScheduled(&GameScene::surviveCreateHideEnemyTimer));

        audio().clear();
        const int target = scene->targetCount; // the count-downs run while he walks
        tapRevive();
        EXPECT_FALSE(offerShown());
        EXPECT_TRUE(scene->isUpdateTimerRunning());
        EXPECT_EQ(scene->isScheduled(&GameScene::surviveCreateHideEnemyTimer), c.mission == MissionType::Survive);
        EXPECT_TRUE(hero()->isVisible());
        EXPECT_EQ(levelMapAt(), mapAt);
        EXPECT_EQ(backgroundAt(), backAt);
        EXPECT_FLOAT_EQ(heroAt().x, stoodAt.x - 40);
        EXPECT_FLOAT_EQ(heroAt().y, stoodAt.y);
        EXPECT_EQ(gPlayerDiamond, 5);
        EXPECT_EQ(storedInt(ProgressKey::diamond), 5);
        EXPECT_EQ(scene->medicineCount, medicine + 2);
        EXPECT_EQ(storedInt(ProgressKey::medicine), medicine + 2);
        EXPECT_EQ(scene->grenadeCount, grenades + 2);
        EXPECT_EQ(storedInt(ProgressKey::grenade), grenades + 2);
        EXPECT_EQ(scene->targetCount, target + c.moreSeconds);
        EXPECT_EQ(scene->playerHP, 100);
        EXPECT_EQ(storedInt(ProgressKey::playerHp), 100);
        EXPECT_EQ(plays(kStrikeSound), 1);
        EXPECT_EQ(hero()->state, kPlayerMissile);
        EXPECT_EQ(scene->missileCount, 3);
        EXPECT_EQ(storedInt(ProgressKey::missile), 3);
        EXPECT_TRUE(scene->pauseItem->isEnabled());

        EXPECT_GT(stepUntil(200, [&] { return hero()->state == kPlayerNormal; }), 0) << "the strike's pose ends";

        scene->playerHP = 5;
        scene->decreasePlayerHPValue(0);
        EXPECT_TRUE(offerShown()) << "every later death offers the revive again";
    }
}

// Once the level is won or failed the hero's fall or death opens no offer; and an offer that opens closes any
// purchase dialog and store, so nothing can be bought under it.
TEST_F(ReviveTest, TheOfferNeverOpensOverAnEndedLevelAndClosesWhatWasOpen)
{
    scene->levelEnded = true;
    scene->playerHP = 5;
    scene->decreasePlayerHPValue(0);
    EXPECT_FALSE(offerShown());
    scene->levelEnded = false;

    auto dialog = engine::Layer::create();
    auto buy = engine::MenuItemSprite::create(engine::Sprite::create("button/btn_buy.png"), nullptr);
    dialog->addChild(engine::Menu::create(buy));
    scene->addChild(dialog, BattleScene::kZOverlay, BattleScene::kTagMedicineDialog);
    scene->buyMedicineItem = buy;
    auto shop = ShopScene::create(14);
    scene->addChild(shop, BattleScene::kZDialogStore);
    scene->playerHP = 5;
    scene->decreasePlayerHPValue(0);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(scene->getChildByTag(BattleScene::kTagMedicineDialog), nullptr);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(scene->buyMedicineItem, nullptr);
}

// The revive's free strike is a whole missile strike: 0.4 s after the revive every zombie on screen takes its hit,
// though the hero holds no missile and none is spent.
TEST_F(ReviveTest, TheFreeStrikeHitsTheZombiesOnScreen)
{
    ProgressStore::setDiamondValue(20);
    scene->missileCount = 0;
    engine::RefPtr<Enemy> zombie = addZombie(1, besideHero(400));
    scene->playerHP = 5;
    scene->decreasePlayerHPValue(0);
    tapRevive();
    const int frames = stepUntil(60, [&] { return zombie->state == kEnemyDead; });
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 24) << "the strike's hit lands 0.4 s after the revive";
    EXPECT_EQ(scene->killCount, 1);
    EXPECT_EQ(scene->missileCount, 0);
    EXPECT_EQ(storedInt(ProgressKey::missile, 0), 0);
}

// A kill that lands while the offer is open, from a strike already under way, wins the level: the offer goes, the
// victory runs and the success screen follows; no defeat can come after it.
TEST_F(ReviveTest, AKillDuringTheOfferWinsTheLevel)
{
    scene->targetCount = 1;
    scene->missileCount = 1;
    addZombie(1, besideHero(400));
    press(BattleScene::kTagMissile);
    ASSERT_EQ(hero()->state, kPlayerMissile);
    scene->playerHP = 5;
    scene->decreasePlayerHPValue(0);
    ASSERT_TRUE(offerShown());

    ASSERT_GT(stepUntil(60, [&] { return scene->levelEnded; }), 0);
    EXPECT_FALSE(offerShown());
    scene->showGameFail();
    step(240);
    int successes = 0, fails = 0;
    for (const auto& child : scene->getChildren()) {
        successes += dynamic_cast<GameSuccessScene*>(child.get()) != nullptr;
        fails += dynamic_cast<GameFailScene*>(child.get()) != nullptr;
    }
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
}

} // namespace
