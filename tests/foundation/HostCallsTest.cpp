/*
 * Checks both directions between the game and its host: outgoing advertisement and purchase calls,
 * and incoming video and purchase callbacks. Outgoing calls are read back from the list HostBridge
 * records. Incoming ones enter through the exported JNI functions, wait in a queue and reach a
 * receiver on the next frame, so a test has to run a frame before it looks at the result. A
 * receiver is registered under an owner's address; when no store page is registered, the callbacks
 * installed at start-up credit the purchase instead.
 */
#include "foundation/HostCalls.h"
#include "support/GameTestFixture.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedStore.h"
#include "engine/settings/MemorySettingsStore.h"
#include "foundation/AdsManager.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::HostBridge;

namespace {

// Plays the part of the host. Each helper calls the exported entry point with null JNI arguments,
// so those functions have to work without a Java environment, and then runs one frame to deliver
// the callback.
class HostCallsTest : public GameTestFixture {
protected:
    // The host's callbacks are queued and delivered at the start of the next frame.
    static void video()
    {
        Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(nullptr, nullptr);
        engine::Director::shared().mainLoopStep();
    }
    static void purchase(int product)
    {
        Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(nullptr, nullptr, product);
        engine::Director::shared().mainLoopStep();
    }
    int spinPoints() const { return store->getInt(ProgressKey::spinTotalPoint, 0); }
};

TEST_F(HostCallsTest, EveryHostCallReachesTheHelperClassByItsExactName)
{
    struct Case {
        std::function<void()> call;
        const char* method;
        const char* logged; // nullptr: no line
    };
    const Case cases[] = {
        { AdsManager::showFullAdmob, "showFullAdmob", "show FullScreenAdmob" },
        { AdsManager::showAdBuddiz, "showAdBuddiz", "show AdBuddiz" },
        { AdsManager::showAdBuddizVideo, "showAdBuddizVideo", "show AdBuddiz Video" },
        { AdsManager::showRate, "showRate", nullptr },
        { HostCalls::sendBuyCoin1, "onRecieveBuyCoin1Message", nullptr },
        { HostCalls::sendBuyCoin2, "onRecieveBuyCoin2Message", nullptr },
        { HostCalls::sendBuyCoin3, "onRecieveBuyCoin3Message", nullptr },
        { HostCalls::sendBuyCoin4, "onRecieveBuyCoin4Message", nullptr },
        { HostCalls::sendBuyDiamond1, "onRecieveBuyDiamond1Message", nullptr },
        { HostCalls::sendBuyDiamond2, "onRecieveBuyDiamond2Message", nullptr },
        { HostCalls::sendBuyDiamond3, "onRecieveBuyDiamond3Message", nullptr },
        { HostCalls::sendBuyDiamond4, "onRecieveBuyDiamond4Message", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        int reached = 0;
        // The signature "()V" means no arguments and no result. The handler refers to this round's
        // counter, so it must not outlive the round; clearing the handlers further down removes it
        // in time.
        HostBridge::registerHandler(engine::kHostHelperClass, c.method, "()V", [&] { ++reached; });
        HostBridge::clearCalls();
        engine::Log::startCapture();

        c.call();

        std::string log = engine::Log::stopCapture();
        ASSERT_EQ(HostBridge::calls().size(), 1u);
        EXPECT_EQ(HostBridge::calls()[0].classPath, engine::kHostHelperClass);
        EXPECT_EQ(HostBridge::calls()[0].method, c.method);
        EXPECT_EQ(HostBridge::calls()[0].signature, "()V");
        EXPECT_EQ(reached, 1);
        if (c.logged)
            EXPECT_NE(log.find(std::string(c.logged) + "\n"), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("show "), std::string::npos) << log;

        // A host without the method: the game goes on, nothing else is called and only the debug line is logged.
        HostBridge::clearHandlers();
        // Emptying the list makes the count below cover the second call only. The bridge records a
        // call even when no handler exists, and marks it as not found.
        HostBridge::clearCalls();
        engine::Log::startCapture();
        c.call();
        log = engine::Log::stopCapture();
        ASSERT_EQ(HostBridge::calls().size(), 1u);
        EXPECT_FALSE(HostBridge::calls()[0].found);
        // The whole log is compared here, so an extra warning about the missing method would fail.
        EXPECT_EQ(log, c.logged ? std::string(c.logged) + "\n" : std::string()) << log;
    }
}

TEST_F(HostCallsTest, TheLevelEndAdFollowsTheLevelsParityOneCallEachTime)
{
    struct Case {
        int level;
        const char* method;
    };
    // Odd levels use one advertisement and even levels the other. The first and last levels, 1 and
    // 40, are included, and exactly one call is allowed each time.
    for (const Case& c : { Case { 7, "showAdBuddiz" }, Case { 8, "showFullAdmob" }, Case { 1, "showAdBuddiz" },
             Case { 40, "showFullAdmob" } }) {
        HostBridge::clearCalls();
        AdsManager::showLevelEndAd(c.level);
        ASSERT_EQ(HostBridge::calls().size(), 1u) << c.level;
        EXPECT_EQ(HostBridge::calls()[0].method, c.method) << c.level;
    }
}

TEST_F(HostCallsTest, EveryHostCallAddressesTheClassTheHelperSettingNames)
{
    // The class name has to be looked up at the time of each call, in AdsManager and HostCalls
    // alike, for this change to reach all three calls. No handler is registered for it here; the
    // recorded calls are enough.
    HostBridge::setHelperClass("org/grimtide/shell/OldHelper");
    AdsManager::showRate();
    AdsManager::showFullAdmob();
    HostCalls::sendBuyCoin1();
    ASSERT_EQ(HostBridge::calls().size(), 3u);
    for (const auto& call : HostBridge::calls())
        EXPECT_EQ(call.classPath, "org/grimtide/shell/OldHelper") << call.method;
}

TEST_F(HostCallsTest, BuyingAProductOutsideOneToEightAsksTheHostNothing)
{
    for (int product : { 0, 9, -1, INT_MIN, INT_MAX })
        HostCalls::sendBuyProduct(product);
    EXPECT_TRUE(HostBridge::calls().empty());
    EXPECT_EQ(HostCalls::purchaseMethod(0), nullptr);
    // Products 1 to 4 are the coin packs and 5 to 8 the diamond packs, so 5 maps to the first
    // diamond method.
    EXPECT_STREQ(HostCalls::purchaseMethod(5), "onRecieveBuyDiamond1Message");
}

// The desktop's simulated host knows no names of its own: the game's start-up gives it the eight pack purchases,
// the reward video and the advertisement calls, and each pack comes back as its own product.
TEST_F(HostCallsTest, TheSimulatedHostAnswersTheGamesOwnMethodNames)
{
    HostCalls::installHostCallbacks();
    engine::SimulatedStore::install(engine::SimulatedStore::Mode::Grant);
    std::vector<int> heard;
    int videos = 0;
    HostCalls::registerPurchaseReceiver(this, [&](int product) { heard.push_back(product); });
    HostCalls::registerVideoReceiver(this, [&] { ++videos; });
    // The eight purchases and the video are all requested before a single frame runs. That frame
    // has to deliver the whole queue, with the purchases in the order they were sent.
    for (int product = HostCalls::kFirstProduct; product <= HostCalls::kLastProduct; ++product)
        HostCalls::sendBuyProduct(product);
    AdsManager::showAdBuddizVideo();
    step();
    EXPECT_EQ(heard, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(videos, 1);

    HostBridge::clearCalls();
    AdsManager::showFullAdmob();
    AdsManager::showAdBuddiz();
    AdsManager::showRate();
    for (const auto& call : HostBridge::calls())
        EXPECT_TRUE(call.found) << call.method;
}

TEST_F(HostCallsTest, CallbacksReachOnlyTheRegisteredReceiverAndAReceiverWithdrawsOnlyItself)
{
    int oldTitle = 0, newTitle = 0;
    std::vector<int> oldPage, newPage;
    const int a = 0, b = 0; // two screens, told apart by address

    HostCalls::registerVideoReceiver(&a, [&] { ++oldTitle; });
    HostCalls::registerPurchaseReceiver(&a, [&](int p) { oldPage.push_back(p); });
    // Registering under another owner replaces the receiver instead of adding a second one, which
    // is why the old screen's counters stay at zero below.
    HostCalls::registerVideoReceiver(&b, [&] { ++newTitle; });
    HostCalls::registerPurchaseReceiver(&b, [&](int p) { newPage.push_back(p); });
    // The old screen leaves after its successor registered: that must not unhook the successor.
    HostCalls::withdrawVideoReceiver(&a);
    HostCalls::withdrawPurchaseReceiver(&a);

    video();
    purchase(3);
    EXPECT_EQ(oldTitle, 0);
    EXPECT_EQ(newTitle, 1);
    EXPECT_TRUE(oldPage.empty());
    EXPECT_EQ(newPage, std::vector<int> { 3 });

    HostCalls::withdrawVideoReceiver(&b);
    HostCalls::withdrawPurchaseReceiver(&b);
    // Both receivers are gone, and this test has not called installHostCallbacks(), so the counts
    // must stay as they were.
    video();
    purchase(4);
    EXPECT_EQ(newTitle, 1) << "a video after the title screen left credits nothing";
    EXPECT_EQ(newPage, std::vector<int> { 3 });
    EXPECT_FALSE(HostBridge::hasVideoReceiver());
    EXPECT_FALSE(HostBridge::hasPurchaseReceiver());

    // Coming back and watching again reaches the new registration once.
    HostCalls::registerVideoReceiver(&a, [&] { ++oldTitle; });
    video();
    EXPECT_EQ(oldTitle, 1);
}

TEST_F(HostCallsTest, AStorePageHearsOnlyProductsOneToEight)
{
    HostCalls::installHostCallbacks();
    std::vector<int> heard;
    const int page = 0;
    HostCalls::registerPurchaseReceiver(&page, [&](int p) { heard.push_back(p); });

    // The start-up fallback is installed and the page only records what it hears. A refused number
    // must therefore reach neither of them: the list holds just 1 and 8, and both balances stay at
    // zero.
    for (int product : { 0, 9, -1, INT_MIN, INT_MAX, 1, 8 })
        purchase(product);

    EXPECT_EQ(heard, (std::vector<int> { 1, 8 }));
    EXPECT_EQ(gPlayerCoin, 0) << "the page credits; the bridge itself never does while a page is open";
    EXPECT_EQ(gPlayerDiamond, 0);
}

TEST_F(HostCallsTest, EachProductCreditsItsPackAndSpinPointsThroughTheCurrencyWrite)
{
    struct Case {
        int product;
        int coins;
        int diamonds;
        int spin;
    };
    const Case cases[] = {
        { 1, 60000, 0, 20 },
        { 2, 40000, 0, 20 },
        { 3, 24000, 0, 20 },
        { 4, 10000, 0, 20 },
        { 5, 0, 2000, 50 },
        { 6, 0, 600, 50 },
        { 7, 0, 240, 50 },
        { 8, 0, 100, 50 },
        { 0, 0, 0, 0 },
        { 9, 0, 0, 0 },
        { -1, 0, 0, 0 },
        { INT_MIN, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("product " + std::to_string(c.product));
        ProgressStore::setCoinValue(1000);
        ProgressStore::setDiamondValue(10);
        store->setInt(ProgressKey::spinTotalPoint, 0);
        // Read after the balances are set, so that only flushes made by the credit itself are
        // counted.
        const int flushes = store->flushCount();

        // The result tells whether the number names a pack. Product 1 returns true and leaves 1000
        // + 60000 = 61000 coins, 10 diamonds and 20 spin points; product 9 returns false and
        // changes nothing.
        EXPECT_EQ(HostCalls::creditStorePurchase(c.product), c.coins + c.diamonds > 0);

        EXPECT_EQ(gPlayerCoin, 1000 + c.coins);
        EXPECT_EQ(gPlayerDiamond, 10 + c.diamonds);
        EXPECT_EQ(store->getInt(ProgressKey::coin, -1), 1000 + c.coins);
        EXPECT_EQ(store->getInt(ProgressKey::diamond, -1), 10 + c.diamonds);
        EXPECT_EQ(spinPoints(), c.spin);
        // The currency and the spin points are both written, yet one flush has to cover them; a
        // refused product must not flush at all.
        EXPECT_EQ(store->flushCount() - flushes, c.spin > 0 ? 1 : 0);
    }
}

TEST_F(HostCallsTest, APurchaseWithNoStorePageOpenIsStillCreditedOnceThroughTheClamp)
{
    HostCalls::installHostCallbacks();
    ProgressStore::setCoinValue(9990000);
    ProgressStore::setDiamondValue(99000);

    purchase(5);
    engine::Director::shared().mainLoopStep();
    // 99000 + 2000 would be 101000, so the balance stops at 99999. The clamp would also hide a
    // second credit on the extra frame, but the spin points would then be 100 instead of 50.
    EXPECT_EQ(gPlayerDiamond, 99999);
    EXPECT_EQ(store->getInt(ProgressKey::diamond, -1), 99999);
    EXPECT_EQ(spinPoints(), 50);

    // 9990000 + 60000 would be 10050000 and is held at 9999999, while the spin points still grow
    // in full, from 50 to 70.
    purchase(1);
    EXPECT_EQ(gPlayerCoin, 9999999);
    EXPECT_EQ(store->getInt(ProgressKey::coin, -1), 9999999);
    EXPECT_EQ(spinPoints(), 70);

    // Numbers outside the packs credit nothing here either.
    for (int product : { 0, 9, -1 })
        purchase(product);
    EXPECT_EQ(gPlayerCoin, 9999999);
    EXPECT_EQ(gPlayerDiamond, 99999);
    EXPECT_EQ(spinPoints(), 70);
}

TEST_F(HostCallsTest, WithAStorePageOpenAPurchaseIsCreditedOnlyOnceByThePage)
{
    HostCalls::installHostCallbacks();
    ProgressStore::setCoinValue(0);
    const int page = 0;
    // The page credits through the same function as the fallback. If both ran, product 2 would
    // leave 80000 coins and 40 spin points.
    HostCalls::registerPurchaseReceiver(&page, [](int p) { HostCalls::creditStorePurchase(p); });

    purchase(2);
    EXPECT_EQ(gPlayerCoin, 40000);
    EXPECT_EQ(spinPoints(), 20);

    // The page leaves; the next purchase goes to the start-up fallback instead.
    HostCalls::withdrawPurchaseReceiver(&page);
    // The fallback adds pack 4 to what the page credited: 40000 + 10000 coins and 20 + 20 spin
    // points.
    purchase(4);
    EXPECT_EQ(gPlayerCoin, 50000);
    EXPECT_EQ(spinPoints(), 40);
}

} // namespace
