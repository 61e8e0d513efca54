#include "StoreTestFixture.h"

#include "arsenal/MainShopScene.h"
#include "arsenal/ShopContentScene.h"
#include "arsenal/ShopScene.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/MenuItemSprite.h"
#include "foundation/ProgressStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShopContentSceneTest : public StoreTestFixture {
protected:
    ShopContentScene* addPage()
    {
        auto page = ShopContentScene::create();
        screen->addChild(page, 2);
        return page.get();
    }

    // The eight pads in tag order.
    static std::vector<engine::MenuItemSprite*> pads(ShopContentScene* page)
    {
        std::vector<engine::MenuItemSprite*> found(ShopContentScene::kPadCount, nullptr);
        for (const auto& menu : page->getPackLayer()->getChildren())
            for (const auto& child : menu->getChildren())
                if (auto pad = dynamic_cast<engine::MenuItemSprite*>(child.get()))
                    found.at(pad->getTag()) = pad;
        return found;
    }

    int spinPoints() const { return store->getInt(ProgressKey::spinTotalPoint, 0); }
    int freeSpins() const { return store->getInt(ProgressKey::spinFreeCount, 0); }
};

TEST_F(ShopContentSceneTest, AReportedPurchaseGrantsItsPackAndSpinPointsShowsTheNewFiguresAndToastsOnce)
{
    struct Case {
        int product;
        int coinsBefore, diamondsBefore;
        int coinsAfter, diamondsAfter;
        int spinPoints;
    };
    const Case cases[] = {
        { 1, 1000, 10, 61000, 10, 20 },
        { 2, 1000, 10, 41000, 10, 20 },
        { 3, 1000, 10, 25000, 10, 20 },
        { 4, 1000, 10, 11000, 10, 20 },
        { 5, 1000, 10, 1000, 2010, 50 },
        { 6, 1000, 10, 1000, 610, 50 },
        { 7, 1000, 10, 1000, 250, 50 },
        { 8, 1000, 10, 1000, 110, 50 },
        { 3, 9990000, 10, 9999999, 10, 20 }, // clamped at the coin bound
        { 8, 1000, 99950, 1000, 99999, 50 }, // and at the diamond bound
        { 0, 1000, 10, 1000, 10, 0 },
        { 9, 1000, 10, 1000, 10, 0 },
        { -1, 1000, 10, 1000, 10, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("product " + std::to_string(c.product));
        ProgressStore::setCoinValue(c.coinsBefore);
        ProgressStore::setDiamondValue(c.diamondsBefore);
        store->setInt(ProgressKey::spinTotalPoint, 0);
        ShopContentScene* page = addPage();
        step(1);

        engine::HostBridge::postPurchase(c.product);
        step(1);

        const bool granted = c.spinPoints > 0;
        EXPECT_EQ(gPlayerCoin, c.coinsAfter);
        EXPECT_EQ(gPlayerDiamond, c.diamondsAfter);
        EXPECT_EQ(store->getInt(ProgressKey::coin, -1), c.coinsAfter);
        EXPECT_EQ(store->getInt(ProgressKey::diamond, -1), c.diamondsAfter);
        EXPECT_EQ(spinPoints(), c.spinPoints);
        EXPECT_EQ(page->getCoinLabel()->getString(), std::to_string(c.coinsAfter));
        EXPECT_EQ(page->getDiamondLabel()->getString(), std::to_string(c.diamondsAfter));
        EXPECT_EQ(labels(page, "Purchased!").size(), granted ? 1u : 0u);
        if (granted) {
            step(54);
            EXPECT_EQ(labels(page, "Purchased!").size(), 0u) << "the toast is gone after 0.9 s";
        }
        page->removeFromParent();
    }
}

TEST_F(ShopContentSceneTest, ADiamondPackAddsAFreeSpinWhenItCrossesAHundredBelowTheCap)
{
    for (auto [before, after, spins] : { std::tuple { 590, 600, 1 }, std::tuple { 600, 600, 0 } }) {
        SCOPED_TRACE("spin points " + std::to_string(before));
        store->setInt(ProgressKey::spinTotalPoint, before);
        store->setInt(ProgressKey::spinFreeCount, 0);
        ShopContentScene* page = addPage();
        page->onBuyPoints(6);
        EXPECT_EQ(spinPoints(), after);
        EXPECT_EQ(freeSpins(), spins);
        page->removeFromParent();
    }
}

TEST_F(ShopContentSceneTest, EachPadAsksTheHostForItsPackOncePerTapAndCreditsNothingItself)
{
    const char* methods[] = { "onRecieveBuyCoin1Message", "onRecieveBuyCoin2Message", "onRecieveBuyCoin3Message",
        "onRecieveBuyCoin4Message", "onRecieveBuyDiamond1Message", "onRecieveBuyDiamond2Message",
        "onRecieveBuyDiamond3Message", "onRecieveBuyDiamond4Message" };
    ProgressStore::setCoinValue(100);
    ProgressStore::setDiamondValue(5);
    ShopContentScene* page = addPage();
    step(18); // the pack layer has slid in
    ASSERT_FLOAT_EQ(page->getPackLayer()->getPosition().x, 0);
    engine::HostBridge::clearCalls();

    for (engine::MenuItemSprite* pad : pads(page)) {
        ASSERT_NE(pad, nullptr);
        tap(pad);
        tap(pad);
        step(1);
    }

    const auto& calls = engine::HostBridge::calls();
    ASSERT_EQ(calls.size(), 16u);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, methods[i / 2]);
        EXPECT_EQ(calls[i].signature, "()V");
        EXPECT_EQ(calls[i].classPath, engine::kHostHelperClass);
    }
    EXPECT_EQ(gPlayerCoin, 100);
    EXPECT_EQ(gPlayerDiamond, 5);
    EXPECT_TRUE(labels(page, "Purchased!").empty());
    for (engine::MenuItemSprite* pad : pads(page))
        EXPECT_TRUE(pad->isEnabled());
}

TEST_F(ShopContentSceneTest, APurchaseReachesThePageRegisteredWhenTheHostReportsIt)
{
    ProgressStore::setCoinValue(0);
    auto tab = MainShopScene::create();
    screen->addChild(tab);
    ShopContentScene* tabPage = tab->getContent();
    step(1);
    engine::HostBridge::postPurchase(2);
    step(60); // its toast has come and gone
    EXPECT_EQ(tabPage->getCoinLabel()->getString(), "40000") << "the store tab's page takes reports as a dialog's does";
    ProgressStore::setCoinValue(0);

    // A store dialog set up after the tab's page takes the reports; the tab's page hears nothing.
    auto shop = ShopScene::create(1);
    shop->setOpener(screen.get());
    screen->addChild(shop, 10);
    engine::HostBridge::postPurchase(4);
    step(1);
    EXPECT_EQ(gPlayerCoin, 10000);
    EXPECT_EQ(shop->getContent()->getCoinLabel()->getString(), "10000");
    EXPECT_EQ(tabPage->getCoinLabel()->getString(), "40000");

    // Closed between the tap and the report: the page is gone, the coins still arrive, once and without a toast.
    engine::HostBridge::postPurchase(4);
    tap(shop->getCloseItem());
    step(1);
    EXPECT_EQ(gPlayerCoin, 20000);
    EXPECT_EQ(store->getInt(ProgressKey::coin, -1), 20000);
    EXPECT_EQ(tabPage->getCoinLabel()->getString(), "40000");
    EXPECT_TRUE(labels(scene, "Purchased!").empty());

    // A page set up again registers again.
    auto again = ShopScene::create(1);
    screen->addChild(again, 10);
    engine::HostBridge::postPurchase(1);
    step(1);
    EXPECT_EQ(gPlayerCoin, 80000);
    EXPECT_EQ(again->getContent()->getCoinLabel()->getString(), "80000");
    EXPECT_EQ(labels(again, "Purchased!").size(), 1u);
}

TEST_F(ShopContentSceneTest, APageThatLeavesAfterItsSuccessorRegisteredLeavesTheSuccessorRegistered)
{
    ShopContentScene* first = addPage();
    ShopContentScene* second = addPage();
    step(1);
    first->removeFromParent();
    ProgressStore::setDiamondValue(0);

    engine::HostBridge::postPurchase(8);
    step(1);

    EXPECT_EQ(gPlayerDiamond, 100);
    EXPECT_EQ(second->getDiamondLabel()->getString(), "100");
    EXPECT_EQ(labels(second, "Purchased!").size(), 1u);
}

} // namespace
