#include "engine/host/HostBridge.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <map>
#include <mutex>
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
    HostBridge::Backend backend;
    std::string helperClass = kHostHelperClass;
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

// Reports made and not yet applied, in arrival order. They live outside the director's queue, which a run's end
// discards with the director: a paid purchase or a watched video reported just before the host stops the game is
// still credited. Function-local statics, so they outlive the bridge's state and any thread still reporting.
struct Report {
    bool video = false;
    int product = 0;
};

std::mutex& pendingMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Report>& pendingReports()
{
    static std::vector<Report> reports;
    return reports;
}

void postReport(Report report)
{
    {
        std::lock_guard<std::mutex> lock(pendingMutex());
        pendingReports().push_back(report);
    }
    // Whichever posted delivery runs first applies every report waiting by then; the later ones find none.
    Director::postFromAnyThread([] { HostBridge::deliverPendingReports(); });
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
    // A host that lacks a method (an older shell, a build without ads) is normal, not a fault: nothing is said and
    // nothing retried; the call record keeps it visible to tests and scripted runs.
    if (it == s.handlers.end()) {
        // A copy: the backend calls into the host, which may call back into the bridge.
        Backend backend = s.backend;
        const bool found = backend && backend(classPath, method, signature);
        s.calls.push_back({ classPath, method, signature, found, Director::shared().getFrameCount() });
        return found;
    }
    s.calls.push_back({ classPath, method, signature, true, Director::shared().getFrameCount() });
    // A copy: a handler may unregister itself or register others.
    Handler handler = it->second;
    if (handler)
        handler();
    return true;
}

void HostBridge::setBackend(Backend backend)
{
    state().backend = std::move(backend);
}

bool HostBridge::isClassPath(const std::string& classPath)
{
    // Package names joined by slashes, as the VM looks a class up: a dotted name, a descriptor ("Lpkg/Name;"),
    // an array or an empty segment finds nothing on one VM and stops the process on another.
    if (classPath.empty() || classPath.front() == '/' || classPath.back() == '/')
        return false;
    if (classPath.find("//") != std::string::npos)
        return false;
    return classPath.find_first_of(".;[") == std::string::npos;
}

bool HostBridge::setHelperClass(const std::string& classPath)
{
    if (!isClassPath(classPath)) {
        Log::line("host: helper class path \"%s\" refused (package names joined by slashes, as in %s); calls still "
                  "go to %s",
            classPath.c_str(), kHostHelperClass, state().helperClass.c_str());
        return false;
    }
    state().helperClass = classPath;
    return true;
}

std::string HostBridge::helperClass()
{
    return state().helperClass;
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
    postReport({ true, 0 });
}

void HostBridge::postPurchase(int product)
{
    postReport({ false, product });
}

void HostBridge::deliverPendingReports()
{
    std::vector<Report> reports;
    {
        std::lock_guard<std::mutex> lock(pendingMutex());
        reports.swap(pendingReports());
    }
    for (const Report& report : reports) {
        if (report.video)
            deliverVideo();
        else
            deliverPurchase(report.product);
    }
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
    {
        std::lock_guard<std::mutex> lock(pendingMutex());
        pendingReports().clear();
    }
    state() = State {};
}

} // namespace engine

extern "C" {
void Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(
    engine::hostabi::Env* /*env*/, engine::hostabi::Object /*object*/)
{
    engine::HostBridge::postVideoWatched();
}

void Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(
    engine::hostabi::Env* /*env*/, engine::hostabi::Object /*object*/, engine::hostabi::Int product)
{
    engine::HostBridge::postPurchase(product);
}
}
