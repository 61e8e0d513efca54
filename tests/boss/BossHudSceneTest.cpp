/*
 * Works a boss fight's buttons as a player would and checks the dialogs, codes, sounds and delays
 * that follow. Stocks and diamonds go into the store before openBoss, and buttons are pressed once
 * the intro is over. The hero is locked from harm where the fight runs on behind a dialog, so that
 * a blow cannot end it midway. Results are read from the fight's children, its fields and the
 * recorded sounds; one test skips the buttons and applies blows directly.
 */
#include "BossFixture.h"

#include "arsenal/ShopScene.h"
#include "battle/overlays/GamePauseScene.h"
#include "support/MenuTap.h"

namespace {

class BossHudSceneTest : public BossFixture {
protected:
    // Returns the store lying directly on the fight, or null once it is closed, so a test can
    // check both its opening and its closing.
    ShopScene* openStoreDialog() const
    {
        for (const auto& child : fight->getChildren())
            if (auto* shop = dynamic_cast<ShopScene*>(child.get()))
                return shop;
        return nullptr;
    }
};

// The controls are the level's; what differs is each fight's own store codes and owner id.
TEST_F(BossHudSceneTest, EachFightOpensTheStoreAndItsPurchaseDialogsStoreWithItsOwnCodes)
{
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(testing::Message() << "boss " << k);
        startFresh();
        SetUp();
        // With no medicine in stock the button opens the purchase dialog, and with 19 diamonds the
        // buy button there leads on to the store.
        store->setInt(ProgressKey::medicine, 0);
        ProgressStore::setDiamondValue(19);
        openBoss(k);
        stepUntilFightStarts();
        fight->playerHurtLock = true;

        press(BattleScene::kTagShop);
        ShopScene* shop = openStoreDialog();
        ASSERT_NE(shop, nullptr);
        // The store opened from the HUD carries codes 6 to 10 for bosses 1 to 5. The one opened
        // from the medicine dialog carries 18, 22, 26, 30 and 34, so the two ways in stay distinct
        // for each boss.
        EXPECT_EQ(shop->getShopReturnCode(), 5 + k);
        EXPECT_EQ(shop->getZOrder(), 10);
        EXPECT_TRUE(fight->isUpdateTimerRunning()) << "the fight goes on behind the store";
        step(30);
        tapItem(shop->getCloseItem());
        step();
        EXPECT_EQ(openStoreDialog(), nullptr);
        EXPECT_TRUE(fight->pauseItem->isEnabled()) << "its close gives the HUD back";

        press(BattleScene::kTagMedicine);
        ASSERT_NE(fight->getChildByTag(BattleScene::kTagMedicineDialog), nullptr);
        step(20);
        tapItem(hudItem(BattleScene::kTagBuyMedicine));
        step();
        shop = openStoreDialog();
        ASSERT_NE(shop, nullptr) << "19 diamonds are too few";
        EXPECT_EQ(shop->getShopReturnCode(), 14 + 4 * k);
        step(30);
        tapItem(shop->getCloseItem());
        step();
        // The purchase dialog stays beneath the store while that is open, and closing the store
        // must make its buttons usable again.
        EXPECT_TRUE(hudItem(BattleScene::kTagBuyMedicine)->isEnabled()) << "the dialog's buttons are back";
    }
}

TEST_F(BossHudSceneTest, PauseStopsTheFightAndTheBossesWalkAndContinueBringsBothBack)
{
    openBoss(2);
    // Puts the hero 300 points left of the boss, which leaves it a way to walk, and towards
    // smaller x; the last check relies on that direction.
    heroAt(480 - 300);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    press(BattleScene::kTagPause);
    auto* pause = dynamic_cast<GamePauseScene*>(fight->pauseLayer.get());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getOwnerSceneId(), 2);
    EXPECT_FALSE(fight->isUpdateTimerRunning());
    const float x = bossActor()->getPositionX();
    // 300 frames are five seconds, long enough for a walk that was not stopped to show.
    step(300);
    EXPECT_EQ(bossActor()->getPositionX(), x) << "the boss does not wander while paused";
    tapItem(pause->getButton(GamePauseScene::kContinueTag));
    EXPECT_EQ(stepUntil(40, [&] { return fight->isUpdateTimerRunning(); }), 18) << "0.3 s after continue";
    step(2);
    EXPECT_LT(bossActor()->getPositionX(), x) << "and walks at the hero again";
}

// Against the level, the world's share of a boss's blow goes up to 4, and the boss fight never writes the HP.
TEST_F(BossHudSceneTest, ABossesBlowGrowsWithTheWorldUpToFourAndTheHpStaysInTheFight)
{
    // The blow is 10 times the world, capped at 4: world 3 costs 30, world 8 costs 40. A minus of
    // 30 takes off 30 %, so 30 becomes 21. The hero starts with 90, more than any of these losses,
    // so no case ends in the revive offer.
    struct Case {
        int world;
        int boss;
        int minus;
        int lost;
    };
    for (const Case c : { Case { 1, 1, 0, 10 }, { 3, 3, 0, 30 }, { 3, 3, 30, 21 }, { 4, 4, 0, 40 }, { 8, 5, 0, 40 } }) {
        SCOPED_TRACE(testing::Message() << "world " << c.world);
        startFresh();
        SetUp();
        store->setInt(ProgressKey::readyEnemyAttackMinus, c.minus);
        store->setInt(ProgressKey::playerHp, 90);
        openBoss(c.boss, c.world);
        stepUntilFightStarts();
        fight->applyPlayerHit(9 + c.boss);
        EXPECT_EQ(fight->playerHP, 90 - c.lost);
        EXPECT_EQ(storedInt(ProgressKey::playerHp), 90);
    }
}

// Where a boss fight's buttons sound and time apart from the level's: the item buttons click before their purchase
// dialog, a purchase plays its own sound and no click, and the knife is free 0.15 s after its hit test.
TEST_F(BossHudSceneTest, TheItemButtonsClickAPurchaseSoundsItsOwnAndTheKnifeIsFreeSoonerThanInALevel)
{
    // Empty stocks make all three item buttons open their purchase dialogs instead of using an
    // item.
    store->setInt(ProgressKey::medicine, 0);
    store->setInt(ProgressKey::grenade, 0);
    store->setInt(ProgressKey::missile, 0);
    ProgressStore::setDiamondValue(40);
    openBoss(2);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    // Counts the clicks recorded so far, so the checks below compare against a count taken just
    // before the press.
    auto clicks = [&] { return soundFrames(31).size(); };

    // Each dialog is left by the button named: the grenades' is cancelled, the other two are bought from.
    struct Case {
        int button, dialog, leave;
        bool bought;
    };
    for (const Case c :
        { Case { BattleScene::kTagGrenade, BattleScene::kTagGrenadeDialog, BattleScene::kTagCancelGrenade, false },
            { BattleScene::kTagMedicine, BattleScene::kTagMedicineDialog, BattleScene::kTagBuyMedicine, true },
            { BattleScene::kTagMissile, BattleScene::kTagMissileDialog, BattleScene::kTagBuyMissile, true } }) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        const size_t before = clicks();
        press(c.button);
        ASSERT_NE(fight->getChildByTag(c.dialog), nullptr);
        EXPECT_EQ(clicks(), before + 1) << "a click before the dialog";
        const size_t bought = soundFrames(47).size();
        tapItem(hudItem(c.leave));
        step();
        EXPECT_EQ(fight->getChildByTag(c.dialog), nullptr);
        // The sound checks below concern a purchase, so the cancelled dialog is done here.
        if (!c.bought)
            continue;
        EXPECT_EQ(clicks(), before + 1) << "no click on a buy with diamonds enough";
        EXPECT_EQ(soundFrames(47).size(), bought + 1);
    }
    // The medicine and the missile together use up the 40 diamonds; cancelling the grenades cost
    // nothing.
    EXPECT_EQ(gPlayerDiamond, 0);

    // The bought missile is launched at once and keeps the hero out of his normal state, so the
    // knife has to wait until the strike has ended.
    ASSERT_GT(stepUntil(300, [&] { return fight->player->state == kPlayerNormal; }), 0) << "the strike is over";
    press(BattleScene::kTagKnife);
    // Checked first, because the wait below would otherwise be met without a knife blow. The 18
    // frames are 9 up to the hit test and 9 after it.
    ASSERT_TRUE(fight->knifeBusy);
    EXPECT_EQ(stepUntil(60, [&] { return !fight->knifeBusy; }), 18) << "0.15 s to the hit test, 0.15 s more";
}

} // namespace
