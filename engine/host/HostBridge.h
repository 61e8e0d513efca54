#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Both directions of the contract with the host shell.
//
// Calls into the host: static void methods of one helper class, looked up by class, name and signature in a
// registry of handlers. On a phone the host side registers the real methods; the desktop registers logging and
// simulated ones (SimulatedStore); a method nobody registered is simply not there, and the call does nothing.
//
// Calls from the host: the two exported callbacks at the bottom of this file. They run on the frame thread between
// frames and only enqueue onto the director's queue; the receiver is looked up when the queue is drained at the
// start of the next frame, so a screen that left in the meantime is not called.
//
// Receivers: one slot for the reward video and one for purchases. The screens register themselves with their own
// address as owner and withdraw with it; a withdrawal by anyone else is ignored, so a screen that leaves after its
// successor registered does not unhook the successor.
//
// Purchases: a paid purchase must never be lost, so when no purchase receiver is registered the fallback (set by
// the game) gets it; only with neither is it dropped, with a log line. The product number is passed on exactly as
// the host sent it, also outside 1..8: the game checks it before it indexes anything.
class HostBridge {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        bool found = false;
        uint64_t frame = 0;
    };

    using Handler = std::function<void()>;

    // Returns whether the method was there (and so was called).
    static bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature);

    // Replaces any handler for the same class, method and signature.
    static void registerHandler(
        const std::string& classPath, const std::string& method, const std::string& signature, Handler handler);
    static void unregisterHandler(
        const std::string& classPath, const std::string& method, const std::string& signature);
    static bool hasHandler(const std::string& classPath, const std::string& method, const std::string& signature);
    // Drops every handler (receivers and the fallback stay).
    static void clearHandlers();

    static void setVideoReceiver(std::function<void()> receiver, const void* owner);
    static void clearVideoReceiver(const void* owner);
    static void setPurchaseReceiver(std::function<void(int)> receiver, const void* owner);
    static void clearPurchaseReceiver(const void* owner);
    static void setPurchaseFallback(std::function<void(int)> fallback);
    static bool hasVideoReceiver();
    static bool hasPurchaseReceiver();

    // What the exported callbacks do, also used by the desktop's keys and scripted runs.
    static void postVideoWatched();
    static void postPurchase(int product);

    // Every callStaticVoid, in order, found or not.
    static const std::vector<Call>& calls();
    static void clearCalls();

    // Tests: no handlers, receivers, fallback or recorded calls.
    static void reset();
};

// The host shell's helper class that every call into the host addresses.
inline constexpr const char* kHostHelperClass = "com/quellowbarnfieldworks/grimtidecaller/Grimtidecaller";

} // namespace engine

// The native methods the host shell binds by name. The environment and object are the host's and unused here.
extern "C" {
__attribute__((visibility("default"))) void Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(
    void* env, void* object);
__attribute__((visibility("default"))) void Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(
    void* env, void* object, int product);
}
