#include "battle/BattleFixture.h"

#include "arsenal/ShopScene.h"
#include "engine/scene/Label.h"
#include "support/MenuTap.h"

#include <gtest/gtest.h>

namespace {

class PurchaseSceneTest : public BattleFixture {
protected:
    // Level 1 on flat sections, its driver running, with no items and `diamonds`.
    void open(int diamonds)
    {
        for (const char* key : { ProgressKey::grenade, ProgressKey::medicine, ProgressKey::missile })
            store->setInt(key, 0);
        ProgressStore::setDiamondValue(diamonds);
        writeFlatLevel(1);
        openLevel(1);
        stepUntilDriverRuns();
    }
    ShopScene* store_() const
    {
        for (const auto& child : scene->getChildren())
            if (auto* shop = dynamic_cast<ShopScene*>(child.get()))
                return shop;
        return nullptr;
    }
    bool toastShown() const
    {
        for (const auto& child : scene->getChildren())
            if (auto* bar = dynamic_cast<engine::Sprite*>(child.get());
                bar && bar->getImagePath() == "common/alim_textbar1.png")
                return true;
        return false;
    }
    // The gun ran dry: the driver stops and the refill dialog opens, as the gun does it.
    void runDry()
    {
        scene->stopUpdateTimer();
        scene->setMenuEnabled(false);
        scene->showBuyBulletLayer();
    }
};

// Each of the four offers: with 19 diamonds the toast and the store over the dialog, whose buttons wait disabled
// until the store closes; with 20 the goods, no diamonds left, the dialog gone and the HUD back on.
TEST_F(PurchaseSceneTest, EachOfferSellsForTwentyDiamondsAndSendsTheShortToTheStore)
{
    struct Case {
        const char* what;
        int opener; // HUD tag, or -1 for the gun running dry
        int dialogTag;
        int buyTag;
        int storeCode;
    };
    const Case cases[] = {
        { "grenades", BattleScene::kTagGrenade, BattleScene::kTagGrenadeDialog, BattleScene::kTagBuyGrenade, 15 },
        { "HP boxes", BattleScene::kTagMedicine, BattleScene::kTagMedicineDialog, BattleScene::kTagBuyMedicine, 14 },
        { "missiles", BattleScene::kTagMissile, BattleScene::kTagMissileDialog, BattleScene::kTagBuyMissile, 16 },
        { "bullets", -1, BattleScene::kTagBulletDialog, BattleScene::kTagBuyBullet, 17 },
    };
    for (const Case& c : cases) {
        for (int diamonds : { 19, 20 }) {
            SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(diamonds));
            startFresh();
            SetUp();
            open(diamonds);
            if (c.opener >= 0)
                press(c.opener);
            else
                runDry();
            ASSERT_NE(scene->getChildByTag(c.dialogTag), nullptr);
            EXPECT_FALSE(scene->pauseItem->isEnabled());
            step(20);
            engine::MenuItem* buy = hudItem(c.buyTag);
            engine::MenuItem* cancel = hudItem(c.buyTag + 1);
            ASSERT_NE(buy, nullptr);
            ASSERT_NE(cancel, nullptr);
            tapItem(buy);
            step();
            if (diamonds == 19) {
                EXPECT_TRUE(toastShown());
                ShopScene* shop = store_();
                ASSERT_NE(shop, nullptr);
                EXPECT_EQ(shop->getShopReturnCode(), c.storeCode);
                EXPECT_EQ(shop->getZOrder(), BattleScene::kZDialogStore);
                EXPECT_NE(scene->getChildByTag(c.dialogTag), nullptr);
                EXPECT_FALSE(buy->isEnabled());
                EXPECT_FALSE(cancel->isEnabled());
                EXPECT_EQ(gPlayerDiamond, 19);
                EXPECT_EQ(scene->grenadeCount + scene->medicineCount + scene->missileCount, 0);
                step(30);
                tapItem(shop->getCloseItem());
                step();
                EXPECT_TRUE(buy->isEnabled());
                EXPECT_TRUE(cancel->isEnabled());
                EXPECT_FALSE(scene->pauseItem->isEnabled()) << "the HUD waits for the dialog";
                continue;
            }
            EXPECT_EQ(store_(), nullptr);
            EXPECT_EQ(gPlayerDiamond, 0);
            EXPECT_EQ(storedInt(ProgressKey::diamond), 0);
            EXPECT_EQ(scene->getChildByTag(c.dialogTag), nullptr);
            EXPECT_TRUE(scene->pauseItem->isEnabled());
            EXPECT_TRUE(scene->isUpdateTimerRunning());
            EXPECT_EQ(storedInt(ProgressKey::grenade), c.opener == BattleScene::kTagGrenade ? 10 : 0);
            EXPECT_EQ(storedInt(ProgressKey::medicine), c.opener == BattleScene::kTagMedicine ? 10 : 0);
            EXPECT_EQ(storedInt(ProgressKey::missile), c.opener == BattleScene::kTagMissile ? 5 : 0);
            if (c.opener < 0) {
                EXPECT_EQ(scene->magazine + scene->reserve, 999);
            }
            if (c.opener == BattleScene::kTagMissile) {
                // The strike that comes with them uses none of the five.
                EXPECT_EQ(hero()->state, kPlayerMissile);
                EXPECT_EQ(scene->missileCount, 5);
            }
        }
    }
}

// Full bullets are as many whole magazines as fit under 999 in reserve and the rest loaded, saved under the gun's
// keys.
TEST_F(PurchaseSceneTest, FullBulletsFillTheReserveWithWholeMagazines)
{
    struct Case {
        int gun;
        int loaded;
        int reserve;
        const char* label;
    };
    for (const Case& c : { Case { 9, 199, 800, "199/800" }, Case { 13, 19, 980, "19/980" } }) {
        SCOPED_TRACE(c.gun);
        startFresh();
        SetUp();
        store->setInt(ProgressStore::key(ProgressKey::equipWeapon, 2), c.gun);
        store->setInt(ProgressKey::currentGun, c.gun);
        open(25);
        ASSERT_EQ(BalanceTables::gunMagazineSize(c.gun), c.loaded + 1);
        runDry();
        step(20);
        tapItem(hudItem(BattleScene::kTagBuyBullet));
        EXPECT_EQ(scene->magazine, c.loaded);
        EXPECT_EQ(scene->reserve, c.reserve);
        EXPECT_EQ(storedInt(ProgressStore::key(ProgressKey::bulletEquipCount, c.gun + 16).c_str()), c.loaded);
        EXPECT_EQ(storedInt(ProgressStore::key(ProgressKey::bulletStackCount, c.gun + 16).c_str()), c.reserve);
        EXPECT_EQ(scene->bulletLabel->getString(), c.label);
        EXPECT_EQ(gPlayerDiamond, 5);
    }
}

// Cancelling a dialog buys nothing and brings the HUD back; the refill dialog's cancel also restarts the driver.
TEST_F(PurchaseSceneTest, CancelBuysNothing)
{
    open(50);
    press(BattleScene::kTagGrenade);
    step(20);
    tapItem(hudItem(BattleScene::kTagCancelGrenade));
    EXPECT_EQ(scene->getChildByTag(BattleScene::kTagGrenadeDialog), nullptr);
    EXPECT_EQ(gPlayerDiamond, 50);
    EXPECT_TRUE(scene->grenadeItem->isEnabled());

    runDry();
    step(20);
    tapItem(hudItem(BattleScene::kTagCancelBullet));
    EXPECT_EQ(scene->getChildByTag(BattleScene::kTagBulletDialog), nullptr);
    EXPECT_TRUE(scene->isUpdateTimerRunning());
}

// A level won while the store waits over a purchase dialog stays won: closing the store turns on neither the
// dialog's buttons nor the HUD, and nothing restarts the driver.
TEST_F(PurchaseSceneTest, TheStoreClosingOverAWonLevelWakesNothing)
{
    open(10);
    press(BattleScene::kTagMedicine);
    step(20);
    engine::MenuItem* buy = hudItem(BattleScene::kTagBuyMedicine);
    tapItem(buy);
    ShopScene* shop = store_();
    ASSERT_NE(shop, nullptr);
    scene->showGameSuccessEffect();
    step(30);
    tapItem(shop->getCloseItem());
    step();
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_FALSE(scene->pauseItem->isEnabled());
    EXPECT_FALSE(scene->isUpdateTimerRunning());
}

} // namespace
