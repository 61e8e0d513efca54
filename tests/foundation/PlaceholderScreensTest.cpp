/*
 * Checks that host callbacks are paid out by the screen that is showing. Each test runs a real
 * scene, posts a callback and steps one frame to deliver it.
 */
#include "arsenal/ShopContentScene.h"
#include "arsenal/ShopScene.h"
#include "engine/host/HostBridge.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "shell/FirstScene.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace {

class PlaceholderScreensTest : public GameTestFixture { };

TEST_F(PlaceholderScreensTest, TitleScreenPaysAWatchedVideoOnlyWhileItIsShown)
{
    // Only 100 coins of room are left, so the reward of 500 must stop at the maximum.
    ProgressStore::setCoinValue(kMaxPlayerCoin - 100);
    int flushes = store->flushCount();
    engine::Director::shared().runWithScene(FirstScene::scene());
    engine::HostBridge::postVideoWatched();
    step(1);
    EXPECT_EQ(gPlayerCoin, kMaxPlayerCoin) << "500 coins through the clamped currency write";
    EXPECT_EQ(store->getInt("coin", 0), kMaxPlayerCoin);
    EXPECT_EQ(store->flushCount(), flushes + 1);

    // Starting from zero matters: at the maximum, a reward paid by mistake would be clamped away
    // unseen.
    ProgressStore::setCoinValue(0);
    engine::Director::shared().replaceScene(engine::Scene::create());
    engine::HostBridge::postVideoWatched();
    step(1);
    EXPECT_EQ(gPlayerCoin, 0) << "the title screen withdrew when it left";
}

TEST_F(PlaceholderScreensTest, OpenStorePageCreditsAPurchaseOnce)
{
    auto scene = engine::Scene::create();
    auto shop = ShopScene::create(2);
    scene->addChild(shop.get());
    engine::Director::shared().runWithScene(scene);
    ProgressStore::setCoinValue(0);

    engine::HostBridge::postPurchase(1);
    // Product 9 is no pack. It arrives in the same frame as product 1 and must add nothing.
    engine::HostBridge::postPurchase(9);
    step(1);
    EXPECT_EQ(gPlayerCoin, BalanceTables::shopCoinAmount(1));
    EXPECT_EQ(shop->getShopReturnCode(), 2);
}

} // namespace
