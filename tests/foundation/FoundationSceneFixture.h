#pragma once

#include "ProgressStoreFixture.h"
#include "engine/cache/AnimationCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/host/HostBridge.h"
#include "engine/cache/ImageCache.h"
#include "engine/scene/Layer.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Scene.h"

#include <cstdint>

// A fresh director, audio record, animation cache and host bridge on top of a fresh store and fresh globals, with
// the wall clock injected so that every frame advances it by exactly 1/60 s.
class FoundationSceneFixture : public ProgressStoreFixture {
protected:
    static constexpr double kClockStart = 1700000000.0;

    void SetUp() override
    {
        ProgressStoreFixture::SetUp();
        engine::Director::reset();
        engine::Director::shared().setWindowSize({ 800, 480 });
        engine::AudioEngine::reset();
        engine::AnimationCache::reset();
        engine::HostBridge::reset();
        engine::Rand48::setScript(nullptr);
        engine::Clock::inject(kClockStart);
    }

    void TearDown() override
    {
        engine::Director::reset();
        engine::HostBridge::reset();
        engine::AnimationCache::reset();
        engine::AudioEngine::reset();
        engine::Clock::useSystem();
        ProgressStoreFixture::TearDown();
    }

    static void step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::shared().mainLoopStep();
    }

    // The screen layer of the running scene (its first child), as T; nullptr when it is something else.
    template <class T> static T* runningLayer()
    {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    static engine::NullAudioEngine& audio() { return *engine::NullAudioEngine::current(); }
};
