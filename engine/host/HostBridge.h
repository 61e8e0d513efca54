#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#ifdef GRIMTIDE_WITH_JNI
#include <jni.h>
#endif

namespace engine {

// Both directions of the contract with the host shell.
//
// Calls into the host: static void methods of one helper class (helperClass(), a setting), looked up by class,
// name and signature in a registry of handlers, then in the backend when one is set. Inside a Java host the JNI
// backend (engine/jni) finds the real methods; the desktop registers logging and simulated ones (SimulatedStore);
// a method that neither has is simply not there, and the call does nothing.
//
// Calls from the host: the two exported callbacks at the bottom of this file. They may come from any thread and
// only enqueue onto the director's locked queue; the receiver is looked up, on the frame thread, when the queue is
// drained at the start of the next frame, so a screen that left in the meantime is not called.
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
    // Asked for a method no handler takes; returns whether the method was there (and so was called).
    using Backend
        = std::function<bool(const std::string& classPath, const std::string& method, const std::string& signature)>;

    // Returns whether the method was there (and so was called).
    static bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature);
    // Replaces the backend; an empty one removes it.
    static void setBackend(Backend backend);

    // The class every call into the host addresses (kHostHelperClass until a host names its own). A path that is
    // not a class path (empty, dotted, a descriptor) is refused with a log line and the current one kept.
    static bool setHelperClass(const std::string& classPath);
    static bool isClassPath(const std::string& classPath);
    static std::string helperClass();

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
    // Applies now, on the frame thread, every report made and not yet applied; for a run that ends before its next
    // frame.
    static void deliverPendingReports();

    // Every callStaticVoid, in order, found or not.
    static const std::vector<Call>& calls();
    static void clearCalls();

    // Tests: no handlers, backend, receivers, fallback, recorded calls or pending reports; the default helper
    // class.
    static void reset();
};

// The default of the helper-class setting: the host shell's helper class that every call into the host addresses.
inline constexpr const char* kHostHelperClass = "org/grimtide/engine/HostHelper";

// The parameter types of the exported callbacks: JNI's own when the engine is built against a JDK, and the same
// C shape (two pointers and a 32-bit int) without one, so the desktop and the tests call the very same functions.
namespace hostabi {
#ifdef GRIMTIDE_WITH_JNI
using Env = JNIEnv;
using Object = jobject;
using Int = jint;
#else
using Env = void;
using Object = void*;
using Int = int32_t;
#endif
} // namespace hostabi

} // namespace engine

// The native methods the host shell binds by name. The environment and object are the host's and unused here.
extern "C" {
__attribute__((visibility("default"))) void Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(
    engine::hostabi::Env* env, engine::hostabi::Object object);
__attribute__((visibility("default"))) void Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(
    engine::hostabi::Env* env, engine::hostabi::Object object, engine::hostabi::Int product);
}
