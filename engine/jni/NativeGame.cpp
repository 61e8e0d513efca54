#include "engine/jni/NativeGame.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/frontend/UserDir.h"
#include "engine/host/HostBridge.h"
#include "engine/jni/JniHost.h"
#include "engine/settings/FileSettingsStore.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsStore.h"

#include <jni.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// Far beyond any screen; a larger size is a host's mistake, not a window.
constexpr int kMaxSide = 1 << 15;

std::mutex surfaceMutex;
std::atomic<bool> running { false };
NativeGame::Launch launchGame;
// Set while this thread is inside a locked surface call, so a call back in from a host method is refused instead
// of deadlocking on the lock it already holds.
thread_local bool insideSurface = false;

// The lock of one surface call; `held()` is false for a call made from inside another.
class SurfaceCall {
public:
    explicit SurfaceCall(const char* what)
    {
        if (insideSurface) {
            Log::line("native: %s called from inside a frame or another native call; refused", what);
            return;
        }
        lock_ = std::unique_lock<std::mutex>(surfaceMutex);
        insideSurface = true;
    }
    ~SurfaceCall()
    {
        if (lock_.owns_lock())
            insideSurface = false;
    }
    SurfaceCall(const SurfaceCall&) = delete;
    SurfaceCall& operator=(const SurfaceCall&) = delete;

    bool held() const { return lock_.owns_lock(); }

private:
    std::unique_lock<std::mutex> lock_;
};

const char* touchName(NativeGame::Touch phase)
{
    switch (phase) {
    case NativeGame::Touch::Down:
        return "touchDown";
    case NativeGame::Touch::Move:
        return "touchMove";
    case NativeGame::Touch::Up:
        return "touchUp";
    }
    return "touch";
}

// A jstring as UTF-8; false when there is none (null, or the VM is out of memory with its exception pending).
bool readString(JNIEnv* env, jstring text, std::string& out)
{
    if (!text)
        return false;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
        return false;
    out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return true;
}

} // namespace

void NativeGame::setLaunch(Launch launch)
{
    SurfaceCall call("setLaunch");
    if (!call.held())
        return;
    launchGame = std::move(launch);
    // The director is made here, at load, before any Java thread can report to it: a host callback makes it under
    // the queue's lock, the frame thread's first use would not, and the two must not race to make it.
    Director::shared();
}

bool NativeGame::start(int width, int height, const std::string& userDir)
{
    SurfaceCall call("start");
    if (!call.held())
        return false;
    if (running) {
        Log::line("native: start while the game runs; stop it first");
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::line("native: start with a window of %d x %d points; not started", width, height);
        return false;
    }
    if (!launchGame) {
        Log::line("native: this library has no game to launch; not started");
        return false;
    }
    std::string error;
    if (userDir.empty() || !UserDir::ensure(userDir, error)) {
        Log::line("native: %s; not started", userDir.empty() ? "start without a user folder" : error.c_str());
        return false;
    }
    Director::shared().setWindowSize({ float(width), float(height) });
    SettingsStore::install(std::make_unique<FileSettingsStore>(userDir));
    JniHost::installBackend();
    launchGame();
    running = true;
    return true;
}

bool NativeGame::step()
{
    SurfaceCall call("step");
    if (!call.held())
        return false;
    if (!running) {
        Log::once("native-step-idle", "native: step while the game does not run; nothing happens");
        return false;
    }
    Director& director = Director::shared();
    if (director.hasEnded())
        return false;
    director.mainLoopStep();
    return !director.hasEnded();
}

void NativeGame::touch(Touch phase, int id, float x, float y)
{
    if (!running) {
        Log::line("native: %s while the game does not run; dropped", touchName(phase));
        return;
    }
    if (id < 0 || !std::isfinite(x) || !std::isfinite(y)) {
        Log::line("native: %s with finger %d at (%g, %g); dropped", touchName(phase), id, double(x), double(y));
        return;
    }
    const Vec2 point { x, y };
    Director::postFromAnyThread([phase, id, point] {
        TouchDispatcher& touches = Director::shared().getTouchDispatcher();
        switch (phase) {
        case Touch::Down:
            touches.touchBegan(id, point);
            break;
        case Touch::Move:
            touches.touchMoved(id, point);
            break;
        case Touch::Up:
            touches.touchEnded(id, point);
            break;
        }
    });
}

void NativeGame::backKey()
{
    if (!running) {
        Log::line("native: back key while the game does not run; dropped");
        return;
    }
    Director::postFromAnyThread([] { Director::shared().getTouchDispatcher().backKey(); });
}

namespace {
void lifecycleEvent(const char* what, void (*event)())
{
    SurfaceCall call(what);
    if (!call.held())
        return;
    if (!running) {
        Log::line("native: %s while the game does not run; nothing happens", what);
        return;
    }
    event();
}
} // namespace

void NativeGame::enterBackground()
{
    lifecycleEvent("enterBackground", &AppLifecycle::enterBackground);
}

void NativeGame::enterForeground()
{
    lifecycleEvent("enterForeground", &AppLifecycle::enterForeground);
}

void NativeGame::stop()
{
    SurfaceCall call("stop");
    if (!call.held() || !running)
        return;
    // As the desktop ends a run: what the host reported since the last frame reaches the screens it was meant
    // for, the game's own end, then the scenes leave, so what they save on the way out is in the store before it
    // is compacted. A purchase reported while the run ends is still credited, with no page open.
    HostBridge::deliverPendingReports();
    AppLifecycle::terminate();
    Director::reset();
    HostBridge::deliverPendingReports();
    SettingsStore::shared().flush();
    SettingsStore::install(std::make_unique<MemorySettingsStore>());
    HostBridge::setBackend(nullptr);
    running = false;
}

bool NativeGame::setHelperClass(const std::string& classPath)
{
    SurfaceCall call("setHelperClass");
    if (!call.held())
        return false;
    // The bridge refuses a malformed path with its own log line and keeps the current class.
    return HostBridge::setHelperClass(classPath);
}

bool NativeGame::isRunning()
{
    return running;
}

} // namespace engine

// The Java half: org.grimtide.engine.NativeGame's static native methods.
extern "C" {

JNIEXPORT jboolean JNICALL Java_org_grimtide_engine_NativeGame_start(
    JNIEnv* env, jclass, jint width, jint height, jstring userDir)
{
    std::string dir;
    if (!engine::readString(env, userDir, dir) && env->ExceptionCheck())
        return JNI_FALSE;
    return engine::NativeGame::start(width, height, dir) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_grimtide_engine_NativeGame_step(JNIEnv*, jclass)
{
    return engine::NativeGame::step() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_grimtide_engine_NativeGame_touchDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    engine::NativeGame::touch(engine::NativeGame::Touch::Down, id, x, y);
}

JNIEXPORT void JNICALL Java_org_grimtide_engine_NativeGame_touchMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    engine::NativeGame::touch(engine::NativeGame::Touch::Move, id, x, y);
}

JNIEXPORT void JNICALL Java_org_grimtide_engine_NativeGame_touchUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    engine::NativeGame::touch(engine::NativeGame::Touch::Up, id, x, y);
}

JNIEXPORT void JNICALL Java_org_grimtide_engine_NativeGame_backKey(JNIEnv*, jclass)
{
    engine::NativeGame::backKey();
}

JNIEXPORT void JNICALL Java_org_grimtide_engine_NativeGame_enterBackground(JNIEnv*, jclass)
{
    engine::NativeGame::enterBackground();
}

JNIEXPORT void JNICALL Java_org_grimtide_engine_NativeGame_enterForeground(JNIEnv*, jclass)
{
    engine::NativeGame::enterForeground();
}

JNIEXPORT void JNICALL Java_org_grimtide_engine_NativeGame_stop(JNIEnv*, jclass)
{
    engine::NativeGame::stop();
}

JNIEXPORT jboolean JNICALL Java_org_grimtide_engine_NativeGame_setHelperClass(JNIEnv* env, jclass, jstring classPath)
{
    std::string path;
    if (!engine::readString(env, classPath, path) && env->ExceptionCheck())
        return JNI_FALSE;
    return engine::NativeGame::setHelperClass(path) ? JNI_TRUE : JNI_FALSE;
}
}
