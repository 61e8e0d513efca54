// The test host's probe library: host calls through the engine's JNI bridge from a thread the Java VM has never
// seen, which the game's own frames (always on the host's frame thread) never make.
#include "engine/jni/JniHost.h"

#include <jni.h>

#include <string>
#include <thread>

namespace {

std::string text(JNIEnv* env, jstring value)
{
    std::string out;
    if (const char* chars = value ? env->GetStringUTFChars(value, nullptr) : nullptr) {
        out = chars;
        env->ReleaseStringUTFChars(value, chars);
    }
    return out;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    return engine::JniHost::onLoad(vm);
}

JNIEXPORT jboolean JNICALL Java_org_grimtide_testhost_ThreadProbe_callFromNativeThread(
    JNIEnv* env, jclass, jstring classPath, jstring method)
{
    const std::string cls = text(env, classPath);
    const std::string name = text(env, method);
    bool found = false;
    std::thread native([&] { found = engine::JniHost::callStaticVoid(cls, name, "()V"); });
    native.join();
    return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_grimtide_testhost_ThreadProbe_callOnThisThread(
    JNIEnv* env, jclass, jstring classPath, jstring method)
{
    return engine::JniHost::callStaticVoid(text(env, classPath), text(env, method), "()V") ? JNI_TRUE : JNI_FALSE;
}
}
