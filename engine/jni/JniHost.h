#pragma once

#include <jni.h>

#include <string>

namespace engine {

// The host bridge over JNI: the Java VM the library was loaded into, and the static void calls into the host's
// helper class.
class JniHost {
public:
    // The JNI version the library asks of the VM.
    static constexpr jint kJniVersion = JNI_VERSION_1_6;

    // From the library's JNI_OnLoad: keeps the VM for as long as the library is loaded. Returns kJniVersion.
    static jint onLoad(JavaVM* vm);
    // From JNI_OnUnload: no VM is kept afterwards, and calls into the host find nothing.
    static void onUnload();
    static JavaVM* vm();

    // Looks the static method up by class path, name and signature and calls it without arguments. Any thread may
    // call: one the VM does not know is attached for the call and detached after it. A missing class or method is
    // not a fault (an older host lacks a method): the VM's exception is cleared, nothing is logged, and the result
    // is false. An exception the method itself throws is logged and cleared, so it never surfaces in the Java code
    // that stepped the frame.
    static bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature);

    // Makes callStaticVoid the host bridge's backend.
    static void installBackend();
};

} // namespace engine
