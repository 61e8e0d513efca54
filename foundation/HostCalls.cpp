/*
 * Splits a store purchase into a request and a later credit that share nothing but the product
 * number. The sendBuy calls turn that number into a host method name and return without a result.
 * The report comes back through HostBridge, either to the registered receiver, which has to call
 * creditStorePurchase itself, or to the fallback, which calls it directly. installHostCallbacks
 * has to run before a report can arrive with no receiver registered.
 */
#include "foundation/HostCalls.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedStore.h"
#include "foundation/AdsManager.h"
#include "foundation/BalanceTables.h"
#include "foundation/ProgressStore.h"

#include <utility>

namespace {

// Indexed by product - 1, so the order is part of the contract: product 6 takes entry 5, the
// second diamond pack. The strings are the names the host is called by, so their spelling must
// match its methods exactly.
constexpr const char* purchaseMethods[HostCalls::kLastProduct] = {
    "onRecieveBuyCoin1Message",
    "onRecieveBuyCoin2Message",
    "onRecieveBuyCoin3Message",
    "onRecieveBuyCoin4Message",
    "onRecieveBuyDiamond1Message",
    "onRecieveBuyDiamond2Message",
    "onRecieveBuyDiamond3Message",
    "onRecieveBuyDiamond4Message",
};

// Entries of spinPointsByAction for the store's packs.
constexpr int diamondPackSpinEntry = 6;
constexpr int coinPackSpinEntry = 7;

bool isProduct(int product)
{
    return product >= HostCalls::kFirstProduct && product <= HostCalls::kLastProduct;
}

} // namespace

void HostCalls::sendBuyCoin1()
{
    sendBuyProduct(1);
}

void HostCalls::sendBuyCoin2()
{
    sendBuyProduct(2);
}

void HostCalls::sendBuyCoin3()
{
    sendBuyProduct(3);
}

void HostCalls::sendBuyCoin4()
{
    sendBuyProduct(4);
}

void HostCalls::sendBuyDiamond1()
{
    sendBuyProduct(5);
}

void HostCalls::sendBuyDiamond2()
{
    sendBuyProduct(6);
}

void HostCalls::sendBuyDiamond3()
{
    sendBuyProduct(7);
}

void HostCalls::sendBuyDiamond4()
{
    sendBuyProduct(8);
}

void HostCalls::sendBuyProduct(int product)
{
    const char* method = purchaseMethod(product);
    if (!method) {
        engine::Log::line("store: no pack for product %d; nothing asked of the host", product);
        return;
    }
    // "()V" is the JNI signature of a method without arguments or result, so success or failure of
    // the purchase can't be read here.
    engine::HostBridge::callStaticVoid(engine::HostBridge::helperClass(), method, "()V");
}

const char* HostCalls::purchaseMethod(int product)
{
    return isProduct(product) ? purchaseMethods[product - kFirstProduct] : nullptr;
}

void HostCalls::registerVideoReceiver(const void* owner, std::function<void()> onVideoWatched)
{
    // The owner is the key for withdrawal, and withdrawVideoReceiver ignores null, so a receiver
    // stored without one could not be withdrawn. A refused call leaves any earlier registration in
    // place.
    if (!owner || !onVideoWatched) {
        engine::Log::line("host: reward-video receiver without an owner or a handler; not registered");
        return;
    }
    engine::HostBridge::setVideoReceiver(std::move(onVideoWatched), owner);
}

void HostCalls::withdrawVideoReceiver(const void* owner)
{
    if (owner)
        engine::HostBridge::clearVideoReceiver(owner);
}

void HostCalls::registerPurchaseReceiver(const void* owner, std::function<void(int)> onPurchase)
{
    if (!owner || !onPurchase) {
        engine::Log::line("host: purchase receiver without an owner or a handler; not registered");
        return;
    }
    // The page's handler is moved into a wrapper that checks the number first, so the page can use
    // it without a range check of its own. The wrapper credits nothing.
    engine::HostBridge::setPurchaseReceiver(
        [onPurchase = std::move(onPurchase)](int product) {
            if (!isProduct(product)) {
                engine::Log::line("host: purchase of unknown product %d ignored", product);
                return;
            }
            onPurchase(product);
        },
        owner);
}

void HostCalls::withdrawPurchaseReceiver(const void* owner)
{
    if (owner)
        engine::HostBridge::clearPurchaseReceiver(owner);
}

// Product 3 adds coin amount 3 with the coin pack's spin points; product 6 adds diamond amount 6 -
// 5 + 1 = 2 with the diamond pack's. No record of handled purchases is kept, so each call grants
// again and callers must call it once per report.
bool HostCalls::creditStorePurchase(int product)
{
    if (!isProduct(product)) {
        engine::Log::line("store: purchase of unknown product %d credits nothing", product);
        return false;
    }
    // Spin points first: they are not flushed on their own, and the currency write's flush then keeps both.
    if (product < kFirstDiamondProduct) {
        addSpinPoints(BalanceTables::spinPointsByAction(coinPackSpinEntry));
        ProgressStore::changeCoins(BalanceTables::shopCoinAmount(product));
    } else {
        addSpinPoints(BalanceTables::spinPointsByAction(diamondPackSpinEntry));
        ProgressStore::changeDiamonds(BalanceTables::shopDiamondAmount(product - kFirstDiamondProduct + 1));
    }
    return true;
}

void HostCalls::installHostCallbacks()
{
    // The desktop and the scripted runs stand in for the host with the engine's simulated store; it answers the
    // game's own method names.
    engine::SimulatedStore::Methods methods;
    // Names are pushed in product order, so entry 0 belongs to product 1. Taking them from
    // purchaseMethod keeps the simulated store on the same names that sendBuyProduct uses.
    for (int product = kFirstProduct; product <= kLastProduct; ++product)
        methods.purchases.push_back(purchaseMethod(product));
    methods.video = AdsManager::kAdBuddizVideoMethod;
    methods.logged = { AdsManager::kFullAdmobMethod, AdsManager::kAdBuddizMethod, AdsManager::kRateMethod };
    engine::SimulatedStore::setMethods(std::move(methods));

    // This path bypasses the wrapper of registerPurchaseReceiver, so the range check inside
    // creditStorePurchase is what rejects an unknown number here. That check already logs the
    // refusal, which is why only a success is logged below.
    engine::HostBridge::setPurchaseFallback([](int product) {
        if (HostCalls::creditStorePurchase(product))
            engine::Log::line("store: product %d credited with no store page open", product);
    });
}
