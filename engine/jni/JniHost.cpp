/*
 * Keeps the Java VM pointer and makes static Java calls through it. callStaticVoid reads the kept
 * VM, gets the thread's environment from a ThreadEnv that lives for that one call, then looks up
 * the class and the method. Before onLoad and after onUnload there is no VM, and calls return
 * false.
 */
#include "engine/jni/JniHost.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

#include <atomic>

namespace engine {

namespace {

// Atomic because loading, unloading and calls may happen on different threads.
std::atomic<JavaVM*> keptVm { nullptr };

// The calling thread's environment, attaching the thread when the VM does not know it yet.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm)
        : vm_(vm)
    {
        void* env = nullptr;
        const jint state = vm_->GetEnv(&env, JniHost::kJniVersion);
        if (state == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
            return;
        }
        // Only a detached thread can be helped by attaching; after any other failure env_ stays
        // null and the caller gives up.
        if (state != JNI_EDETACHED) {
            Log::once("jni-getenv", "host: the Java VM refused JNI version 1.6 (%d); host calls do nothing", state);
            return;
        }
        if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            Log::line("host: this thread could not be attached to the Java VM; the host call is skipped");
            return;
        }
        env_ = static_cast<JNIEnv*>(env);
        attached_ = true;
    }
    ~ThreadEnv()
    {
        // Only a thread attached here is detached: detaching the host's own thread would pull it from the VM.
        if (attached_)
            vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

} // namespace

jint JniHost::onLoad(JavaVM* vm)
{
    keptVm.store(vm);
    return kJniVersion;
}

void JniHost::onUnload()
{
    keptVm.store(nullptr);
}

JavaVM* JniHost::vm()
{
    return keptVm.load();
}

bool JniHost::callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature)
{
    JavaVM* vm = keptVm.load();
    if (!vm) {
        Log::once("jni-novm", "host: the library was not loaded by a Java VM; host calls do nothing");
        return false;
    }
    ThreadEnv threadEnv(vm);
    JNIEnv* env = threadEnv.get();
    if (!env)
        return false;

    jclass helper = env->FindClass(classPath.c_str());
    // A failed lookup leaves a Java exception pending, and most JNI functions must not be called
    // until it is cleared.
    if (!helper) {
        env->ExceptionClear();
        return false;
    }
    jmethodID id = env->GetStaticMethodID(helper, method.c_str(), signature.c_str());
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(helper);
        return false;
    }
    env->CallStaticVoidMethod(helper, id);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        Log::line("host: %s.%s%s threw; the exception is cleared and the game goes on", classPath.c_str(),
            method.c_str(), signature.c_str());
    }
    // Released by hand, since a thread that stays attached could otherwise pile up local
    // references over many calls.
    env->DeleteLocalRef(helper);
    // True means the method was found and called, even if it threw.
    return true;
}

void JniHost::installBackend()
{
    HostBridge::setBackend(&JniHost::callStaticVoid);
}

} // namespace engine
