#pragma once

#include "support/FrameStepping.h"
#include "support/TempResourceRoot.h"

#include "app/GameScreens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/ImageCache.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameGlobals.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// Every game test starts like a first launch: every engine singleton reset (engine/core/EngineReset.h), a fresh
// in-memory settings store the test can read, fresh game globals, the game's screens installed as the launch
// installs them (app/GameScreens.h), and the wall clock injected so that each frame advances it by exactly 1/60 s. A
// throw-away resource folder (`res`) is there for tests that write pictures or sounds; nothing points at it until the
// test calls res.use().
class GameTestFixture : public ::testing::Test {
protected:
    static constexpr double kClockStart = 1700000000.0;

    void SetUp() override { startFresh(); }
    void TearDown() override { resetAll(); }

    // A first launch again, for a table of cases that each need one: everything SetUp does.
    void startFresh()
    {
        resetAll();
        installScreens();
        engine::Clock::inject(kClockStart);
    }

    static void step(int frames = 1) { stepFrames(frames); }

    // The screen layer of the running scene (its first child), as T; nullptr when it is something else.
    template <class T> static T* runningLayer()
    {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    static engine::NullAudioEngine& audio() { return *engine::NullAudioEngine::current(); }

    // Everything written so far, as key -> stored text.
    std::map<std::string, std::string> written() const
    {
        std::map<std::string, std::string> out;
        for (const auto& [key, text] : store->entries())
            out[key] = text;
        return out;
    }

    // An empty settings store in place of the one the test has written to, as on a first start; the rest stays.
    void freshStore()
    {
        auto memory = std::make_unique<engine::MemorySettingsStore>();
        store = memory.get();
        engine::SettingsStore::install(std::move(memory));
    }

    engine::MemorySettingsStore* store = nullptr;
    TempResourceRoot res;

private:
    void resetAll()
    {
        engine::resetEngineSingletons();
        freshStore();
        GameGlobals::reset();
    }
};
