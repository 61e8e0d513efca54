#include "engine/host/HostBridge.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <map>
#include <tuple>

namespace engine {

namespace {
using Key = std::tuple<std::string, std::string, std::string>;

template <typename Fn> struct Slot {
    Fn fn;
    const void* owner = nullptr;
};

struct State {
    std::map<Key, HostBridge::Handler> handlers;
    std::vector<HostBridge::Call> calls;
    Slot<std::function<void()>> video;
    Slot<std::function<void(int)>> purchase;
    std::function<void(int)> purchaseFallback;
};

State& state()
{
    static State s;
    return s;
}

void deliverVideo()
{
    // A copy: the receiver may withdraw or replace itself while it runs.
    std::function<void()> receiver = state().video.fn;
    if (!receiver) {
        Log::line("host: reward video reported with no screen to receive it; dropped");
        return;
    }
    receiver();
}

void deliverPurchase(int product)
{
    std::function<void(int)> receiver = state().purchase.fn;
    if (receiver) {
        receiver(product);
        return;
    }
    std::function<void(int)> fallback = state().purchaseFallback;
    if (fallback) {
        fallback(product);
        return;
    }
    Log::line("host: purchase of product %d reported with no receiver and no fallback; dropped", product);
}
} // namespace

bool HostBridge::callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature)
{
    State& s = state();
    auto it = s.handlers.find(Key { classPath, method, signature });
    const bool found = it != s.handlers.end();
    s.calls.push_back({ classPath, method, signature, found, Director::shared().getFrameCount() });
    // A host that lacks a method (an older shell, a build without ads) is normal, not a fault: nothing is said and
    // nothing retried; the call record above keeps it visible to tests and scripted runs.
    if (!found)
        return false;
    // A copy: a handler may unregister itself or register others.
    Handler handler = it->second;
    if (handler)
        handler();
    return true;
}

void HostBridge::registerHandler(
    const std::string& classPath, const std::string& method, const std::string& signature, Handler handler)
{
    if (!handler) {
        Log::line(
            "host: empty handler for %s.%s%s not registered", classPath.c_str(), method.c_str(), signature.c_str());
        return;
    }
    state().handlers[Key { classPath, method, signature }] = std::move(handler);
}

void HostBridge::unregisterHandler(
    const std::string& classPath, const std::string& method, const std::string& signature)
{
    state().handlers.erase(Key { classPath, method, signature });
}

bool HostBridge::hasHandler(const std::string& classPath, const std::string& method, const std::string& signature)
{
    return state().handlers.count(Key { classPath, method, signature }) != 0;
}

void HostBridge::clearHandlers()
{
    state().handlers.clear();
}

void HostBridge::setVideoReceiver(std::function<void()> receiver, const void* owner)
{
    state().video = { std::move(receiver), owner };
}

void HostBridge::clearVideoReceiver(const void* owner)
{
    if (state().video.owner == owner)
        state().video = {};
}

void HostBridge::setPurchaseReceiver(std::function<void(int)> receiver, const void* owner)
{
    state().purchase = { std::move(receiver), owner };
}

void HostBridge::clearPurchaseReceiver(const void* owner)
{
    if (state().purchase.owner == owner)
        state().purchase = {};
}

void HostBridge::setPurchaseFallback(std::function<void(int)> fallback)
{
    state().purchaseFallback = std::move(fallback);
}

bool HostBridge::hasVideoReceiver()
{
    return static_cast<bool>(state().video.fn);
}

bool HostBridge::hasPurchaseReceiver()
{
    return static_cast<bool>(state().purchase.fn);
}

void HostBridge::postVideoWatched()
{
    Director::shared().post([] { deliverVideo(); });
}

void HostBridge::postPurchase(int product)
{
    Director::shared().post([product] { deliverPurchase(product); });
}

const std::vector<HostBridge::Call>& HostBridge::calls()
{
    return state().calls;
}

void HostBridge::clearCalls()
{
    state().calls.clear();
}

void HostBridge::reset()
{
    state() = State {};
}

} // namespace engine

extern "C" {
void Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(void* /*env*/, void* /*object*/)
{
    engine::HostBridge::postVideoWatched();
}

void Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(void* /*env*/, void* /*object*/, int product)
{
    engine::HostBridge::postPurchase(product);
}
}
