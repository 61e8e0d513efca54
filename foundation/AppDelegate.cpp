/*
 * Runs the app's life cycle: launch prepares layout, progress and host callbacks before the first
 * scene starts, and later calls pause, resume or shut down animation and music. The settings store
 * must be installed first, since SettingsStore::shared() otherwise hands out an in-memory one.
 */
#include "foundation/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameGlobals.h"
#include "foundation/HostCalls.h"
#include "foundation/ProgressStore.h"
#include "foundation/SplashScene.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    GameGlobals::initLayoutFromDirector();
    // Every launch, before the splash screen reads anything; this includes the launch's one flush.
    GameGlobals::grantLaunchProgress();
    HostCalls::installHostCallbacks();
    engine::Director::shared().runWithScene(SplashScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::shared().stopAnimation();
    // Both switches of state read the stored setting afresh, so a change made during play is
    // respected.
    music = engine::SettingsStore::shared().getBool(ProgressKey::music, ProgressDefault::music);
    if (music)
        engine::AudioEngine::shared().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::shared().startAnimation();
    music = engine::SettingsStore::shared().getBool(ProgressKey::music, ProgressDefault::music);
    if (music)
        engine::AudioEngine::shared().resumeBackgroundMusic();
}

void AppDelegate::applicationWillTerminate()
{
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
    // Comes last because the stops above still go through the shared engine.
    engine::AudioEngine::install(nullptr);
}
