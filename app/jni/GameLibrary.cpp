// The game as the shared library a Java host loads (libgrimtide.so): the library's counterpart of main().
#include "app/GameLaunch.h"
#include "engine/jni/JniHost.h"
#include "engine/jni/NativeGame.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::NativeGame::setLaunch(launchGame);
    return engine::JniHost::onLoad(vm);
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*)
{
    engine::NativeGame::stop();
    engine::JniHost::onUnload();
}
}
