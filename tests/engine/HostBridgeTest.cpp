#include "engine/host/HostBridge.h"
#include "support/EngineTestFixture.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/host/SimulatedStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>

using namespace engine;

namespace {

class HostBridgeTest : public EngineTestFixture {
protected:
    // Receivers that record what reached them, and on which frame.
    void listen()
    {
        HostBridge::setVideoReceiver([this] { videoFrames.push_back(Director::shared().getFrameCount()); }, this);
        HostBridge::setPurchaseReceiver(
            [this](int p) {
                products.push_back(p);
                purchaseFrames.push_back(Director::shared().getFrameCount());
            },
            this);
    }
    static void video()
    {
        Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(nullptr, nullptr);
    }
    static void purchase(int p) { Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(nullptr, nullptr, p); }

    std::vector<uint64_t> videoFrames, purchaseFrames;
    std::vector<int> products;
};

} // namespace

TEST_F(HostBridgeTest, CallStaticVoidCallsARegisteredMethodAndOtherwiseDoesNothing)
{
    int rated = 0;
    HostBridge::registerHandler(kHostHelperClass, "showRate", "()V", [&] { ++rated; });

    EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "showRate", "()V"));
    EXPECT_EQ(rated, 1);
    Log::startCapture();
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "showRate", "(I)V"))
        << "the signature is part of the key";
    EXPECT_FALSE(HostBridge::callStaticVoid("other/Class", "showRate", "()V"));
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "showFullAdmob", "()V"));
    EXPECT_EQ(Log::stopCapture(), "") << "a missing method is not reported";
    EXPECT_EQ(rated, 1);

    const auto& calls = HostBridge::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[0].method, "showRate");
    EXPECT_FALSE(calls[3].found);
    EXPECT_EQ(calls[3].method, "showFullAdmob");

    HostBridge::unregisterHandler(kHostHelperClass, "showRate", "()V");
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "showRate", "()V"));
}

TEST_F(HostBridgeTest, CallbacksOnlyEnqueueAndReachTheReceiverAtTheStartOfTheNextFrame)
{
    listen();
    video();
    purchase(3);
    EXPECT_TRUE(videoFrames.empty());
    EXPECT_TRUE(products.empty());
    step();
    EXPECT_EQ(videoFrames, std::vector<uint64_t> { 1 });
    EXPECT_EQ(products, std::vector<int> { 3 });
    step();
    EXPECT_EQ(products.size(), 1u) << "delivered once";
}

TEST_F(HostBridgeTest, AReceiverWithdrawsOnlyItsOwnRegistrationAndIsLookedUpWhenDrained)
{
    int oldScreen = 0, newScreen = 0;
    HostBridge::setVideoReceiver([&] { ++oldScreen; }, &oldScreen);
    HostBridge::setVideoReceiver([&] { ++newScreen; }, &newScreen);
    HostBridge::clearVideoReceiver(&oldScreen); // the old screen leaves after its successor registered
    video();
    step();
    EXPECT_EQ(oldScreen, 0);
    EXPECT_EQ(newScreen, 1);

    // Reported while the screen was open, but it left before the frame began: nobody is credited.
    video();
    HostBridge::clearVideoReceiver(&newScreen);
    Log::startCapture();
    step();
    EXPECT_NE(Log::stopCapture().find("dropped"), std::string::npos);
    EXPECT_EQ(newScreen, 1);

    int store = 0;
    HostBridge::setPurchaseReceiver([&](int) { ++store; }, &store);
    HostBridge::clearPurchaseReceiver(&oldScreen);
    EXPECT_TRUE(HostBridge::hasPurchaseReceiver());
    HostBridge::clearPurchaseReceiver(&store);
    EXPECT_FALSE(HostBridge::hasPurchaseReceiver());
}

TEST_F(HostBridgeTest, APurchaseWithNoStorePageGoesToTheFallbackAndIsDroppedOnlyWithoutOne)
{
    std::vector<int> credited;
    HostBridge::setPurchaseFallback([&](int p) { credited.push_back(p); });
    purchase(6);
    step();
    EXPECT_EQ(credited, std::vector<int> { 6 });

    listen();
    purchase(2);
    step();
    EXPECT_EQ(products, std::vector<int> { 2 }) << "a registered page takes precedence";
    EXPECT_EQ(credited.size(), 1u);

    HostBridge::clearPurchaseReceiver(this);
    HostBridge::setPurchaseFallback(nullptr);
    purchase(1);
    Log::startCapture();
    step();
    EXPECT_NE(Log::stopCapture().find("product 1"), std::string::npos);
}

TEST_F(HostBridgeTest, AReportMadeBeforeARunEndsIsDeliveredAtTheEndOnceThoughTheFrameQueueIsGone)
{
    listen();
    purchase(5);
    video();
    HostBridge::deliverPendingReports(); // the run's end, while its screens are still there
    EXPECT_EQ(products, std::vector<int> { 5 });
    EXPECT_EQ(videoFrames.size(), 1u);
    purchase(2);
    Director::reset(); // the director goes, and its queue with it
    HostBridge::deliverPendingReports();
    EXPECT_EQ(products, (std::vector<int> { 5, 2 }));
    purchase(7);
    step();
    step();
    EXPECT_EQ(products, (std::vector<int> { 5, 2, 7 })) << "and a later frame applies only the newer report";
    EXPECT_EQ(videoFrames.size(), 1u);

    // Reports racing the ends of runs: each is applied once, by a frame or by the end that followed it.
    products.clear();
    std::atomic<bool> done { false };
    std::atomic<int> sent { 0 };
    std::thread host([&] {
        while (!done) {
            purchase(1);
            ++sent;
        }
    });
    for (int i = 0; i < 200; ++i) {
        step();
        Director::reset();
        HostBridge::deliverPendingReports();
    }
    done = true;
    host.join();
    step();
    EXPECT_EQ(products.size(), size_t(sent.load()));
}

TEST_F(HostBridgeTest, ProductNumbersOutsideOneToEightArePassedOnUnchanged)
{
    listen();
    const std::vector<int> sent = { 0, 9, -1, INT_MIN, INT_MAX };
    for (int p : sent)
        purchase(p);
    step();
    EXPECT_EQ(products, sent);
}

// The names are the game's to give; these stand for them.
const SimulatedStore::Methods kMethods = {
    { "buyPack1", "buyPack2", "buyPack3" },
    "watchVideo",
    { "showAd", "rateUs" },
};

TEST_F(HostBridgeTest, SimulatedStoreGrantReportsEachPackOnTheFollowingFrame)
{
    SimulatedStore::setMethods(kMethods);
    SimulatedStore::install(SimulatedStore::Mode::Grant);
    listen();
    // The store's buttons call from inside a frame (touch handling); the answer must wait for the next one.
    Director::shared().post([] {
        for (const std::string& method : kMethods.purchases)
            EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, method, "()V")) << method;
        EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "watchVideo", "()V"));
    });
    step();
    EXPECT_TRUE(products.empty());
    EXPECT_TRUE(videoFrames.empty());
    step();
    EXPECT_EQ(products, (std::vector<int> { 1, 2, 3 })) << "product n is the n-th purchase method";
    EXPECT_EQ(purchaseFrames.front(), 2u);
    EXPECT_EQ(videoFrames, std::vector<uint64_t> { 2 });
}

TEST_F(HostBridgeTest, SimulatedStoreDeclineLogsOnlyAndNoneLeavesThePurchaseMethodsOut)
{
    listen();
    SimulatedStore::setMethods(kMethods);
    SimulatedStore::install(SimulatedStore::Mode::Decline);
    Log::startCapture();
    EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "buyPack3", "()V"));
    EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "watchVideo", "()V"));
    step();
    step();
    EXPECT_NE(Log::stopCapture().find("declined"), std::string::npos);
    EXPECT_TRUE(products.empty());
    EXPECT_TRUE(videoFrames.empty());

    SimulatedStore::install(SimulatedStore::Mode::None);
    for (const std::string& method : kMethods.purchases)
        EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, method, "()V")) << method;
    for (const char* method : { "showAd", "rateUs", "watchVideo" })
        EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, method, "()V")) << method;
    step();
    EXPECT_TRUE(products.empty());

    EXPECT_EQ(SimulatedStore::parseMode("grant"), SimulatedStore::Mode::Grant);
    EXPECT_EQ(SimulatedStore::parseMode("none"), SimulatedStore::Mode::None);
    EXPECT_EQ(SimulatedStore::parseMode("yes"), std::nullopt);
}

TEST_F(HostBridgeTest, SimulatedStoreAnswersTheNamesGivenBeforeOrAfterItsInstallAndOnlyThose)
{
    listen();
    SimulatedStore::install(SimulatedStore::Mode::Grant);
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "buyPack1", "()V")) << "no names given yet";
    SimulatedStore::setMethods(kMethods);
    EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "buyPack1", "()V"));

    SimulatedStore::setMethods({ { "buyGold" }, "", {} });
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "buyPack2", "()V")) << "the old names are gone";
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "watchVideo", "()V"));
    EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "buyGold", "()V"));
    step();
    EXPECT_EQ(products, (std::vector<int> { 1, 1 }));

    SimulatedStore::uninstall();
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "buyGold", "()V"));
}

TEST_F(HostBridgeTest, CallStaticVoidAsksTheBackendForWhatNoHandlerTakesAndRecordsItsAnswer)
{
    std::vector<std::string> asked;
    HostBridge::setBackend([&](const std::string& classPath, const std::string& method, const std::string& signature) {
        asked.push_back(classPath + "." + method + signature);
        return method == "showRate";
    });
    int handled = 0;
    HostBridge::registerHandler(kHostHelperClass, "showAdBuddiz", "()V", [&] { ++handled; });

    EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "showAdBuddiz", "()V"));
    EXPECT_TRUE(HostBridge::callStaticVoid(kHostHelperClass, "showRate", "()V"));
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "showFullAdmob", "()V"));
    EXPECT_EQ(handled, 1);
    const std::string helper = kHostHelperClass;
    EXPECT_EQ(asked, (std::vector<std::string> { helper + ".showRate()V", helper + ".showFullAdmob()V" }))
        << "a registered handler takes precedence";
    ASSERT_EQ(HostBridge::calls().size(), 3u);
    EXPECT_TRUE(HostBridge::calls()[1].found);
    EXPECT_FALSE(HostBridge::calls()[2].found);

    HostBridge::setBackend(nullptr);
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "showRate", "()V"));
    HostBridge::setBackend([](const std::string&, const std::string&, const std::string&) { return true; });
    HostBridge::reset();
    EXPECT_FALSE(HostBridge::callStaticVoid(kHostHelperClass, "showRate", "()V")) << "a reset drops the backend";
}

TEST_F(HostBridgeTest, TheHelperClassIsASettingThatRefusesWhatIsNotAClassPathAndResetsToItsDefault)
{
    EXPECT_EQ(HostBridge::helperClass(), "org/grimtide/engine/HostHelper");
    EXPECT_TRUE(HostBridge::setHelperClass("org/grimtide/shell/OldHelper"));
    EXPECT_TRUE(HostBridge::setHelperClass("Helper")) << "a class in no package";
    EXPECT_TRUE(HostBridge::setHelperClass("org/grimtide/shell/OldHelper"));
    for (const char* bad : { "", "org.grimtide.shell.Helper", "Lorg/grimtide/shell/Helper;", "[Lorg/Helper;",
             "/org/Helper", "org/Helper/", "org//Helper" }) {
        Log::startCapture();
        EXPECT_FALSE(HostBridge::setHelperClass(bad)) << bad;
        EXPECT_NE(Log::stopCapture().find("refused"), std::string::npos) << bad;
        EXPECT_EQ(HostBridge::helperClass(), "org/grimtide/shell/OldHelper") << bad;
    }

    SimulatedStore::setMethods(kMethods);
    SimulatedStore::install(SimulatedStore::Mode::Grant);
    EXPECT_TRUE(HostBridge::callStaticVoid("org/grimtide/shell/OldHelper", "rateUs", "()V"))
        << "the desktop's stand-in answers on the class the setting names";
    HostBridge::reset();
    EXPECT_EQ(HostBridge::helperClass(), kHostHelperClass);
}

TEST_F(HostBridgeTest, ACallbackFromAnotherThreadIsAppliedOnTheFrameThreadInTheNextFrameOnce)
{
    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    HostBridge::setPurchaseReceiver([&](int) { ranOn.push_back(std::this_thread::get_id()); }, this);
    HostBridge::setVideoReceiver([&] { ranOn.push_back(std::this_thread::get_id()); }, this);

    std::thread host([] {
        purchase(4);
        video();
    });
    host.join();
    EXPECT_TRUE(ranOn.empty()) << "nothing runs on the host's thread";
    step();
    EXPECT_EQ(ranOn, (std::vector<std::thread::id> { frameThread, frameThread }));
    step();
    EXPECT_EQ(ranOn.size(), 2u) << "applied once";
}

TEST_F(HostBridgeTest, CallbacksFromThreadsRacingTheFramesAreEachAppliedOnceInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kReports = 500;
    listen();
    std::atomic<int> running { kThreads };
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([t, &running] {
            for (int i = 0; i < kReports; ++i)
                purchase(t * kReports + i);
            --running;
        });
    }
    while (running > 0)
        step();
    for (auto& host : hosts)
        host.join();
    step();

    ASSERT_EQ(products.size(), size_t(kThreads * kReports));
    std::vector<int> last(kThreads, -1);
    for (int p : products) {
        const int t = p / kReports;
        EXPECT_GT(p, last[t]) << "one thread's reports arrive in the order it sent them";
        last[t] = p;
    }
}

TEST_F(HostBridgeTest, ACallbackRacingADirectorResetNeverReachesAGoneDirector)
{
    // Every report is applied, across the resets too: a silent fallback keeps the race from drowning in log lines.
    HostBridge::setPurchaseFallback([](int) {});
    std::atomic<bool> done { false };
    std::thread host([&] {
        while (!done)
            purchase(1);
    });
    for (int i = 0; i < 200; ++i) {
        step();
        Director::reset();
    }
    done = true;
    host.join();
}
