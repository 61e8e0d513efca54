#pragma once

#include <functional>

// The store's side of the host shell: the eight pack purchases, the two callback receivers and the credit of a
// finished purchase.
//
// A purchase is only requested here; the host reports it back later through the exported purchase callback, which
// reaches the registered store page (it credits through creditStorePurchase and refreshes its figures) or, with no
// page registered, the fallback that installHostCallbacks sets: a paid pack is credited either way, exactly once.
// The reward video has no fallback: with no title screen registered its callback is dropped.
class HostCalls {
public:
    static constexpr int kFirstProduct = 1; // coin packs 1..4 are products 1..4
    static constexpr int kFirstDiamondProduct = 5; // diamond packs 1..4 are products 5..8
    static constexpr int kLastProduct = 8;

    // The store page's pack buttons; each only asks the host, the credit arrives with the callback.
    static void sendBuyCoin1();
    static void sendBuyCoin2();
    static void sendBuyCoin3();
    static void sendBuyCoin4();
    static void sendBuyDiamond1();
    static void sendBuyDiamond2();
    static void sendBuyDiamond3();
    static void sendBuyDiamond4();
    // The same by product number 1..8; any other number asks for nothing.
    static void sendBuyProduct(int product);
    // The host method that buys a product, or nullptr outside 1..8.
    static const char* purchaseMethod(int product);

    // The title screen and the store page register with their own address at set-up, and withdraw when they leave
    // and in their destructor. A withdrawal only takes effect while the registration still names the owner, so a
    // screen leaving after its successor registered does not unhook the successor.
    static void registerVideoReceiver(const void* owner, std::function<void()> onVideoWatched);
    static void withdrawVideoReceiver(const void* owner);
    // Only products 1..8 reach the receiver; another number is logged and goes nowhere.
    static void registerPurchaseReceiver(const void* owner, std::function<void(int)> onPurchase);
    static void withdrawPurchaseReceiver(const void* owner);

    // The grant of a finished purchase: coin packs add their coins and the coin pack's spin points, diamond packs
    // their diamonds and the diamond pack's spin points, through the clamped currency write. Returns whether
    // anything was credited (false, with a log line, outside 1..8), so the store page knows whether to toast.
    static bool creditStorePurchase(int product);

    // At start-up: a purchase reported while no store page is open is still credited; and the simulated host (the
    // desktop's and the scripted runs' stand-in for the host shell) learns the game's method names.
    static void installHostCallbacks();
};
