#pragma once

#include "TempResourceRoot.h"

#include "engine/cache/AnimationCache.h"
#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/cache/ImageCache.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/headless/CpuCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Colours the pixel tests paint and expect.
inline constexpr engine::Color4B kRed { 255, 0, 0, 255 };
inline constexpr engine::Color4B kGreen { 0, 255, 0, 255 };
inline constexpr engine::Color4B kBlue { 0, 0, 255, 255 };
inline constexpr engine::Color4B kWhite { 255, 255, 255, 255 };
inline constexpr engine::Color4B kNone { 0, 0, 0, 0 };

// "(r,g,b,a)", so a failed pixel comparison prints the channels instead of raw bytes.
inline std::string show(engine::Color4B c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a)
        + ")";
}

// The engine's singletons put back to their first state before and after every test, so no test sees another's
// scene, cached images, frames, fonts, registered pixels or once-only log lines; and a throw-away resource folder.
class EngineTestFixture : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    // Points the image cache at `res` and runs a fresh scene; call once the test's files are written.
    void runScene()
    {
        res.use();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }

    static void step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::shared().mainLoopStep();
    }

    static uint64_t frame() { return engine::Director::shared().getFrameCount(); }

    static std::string dump(const engine::Node* n)
    {
        std::string out;
        n->describe(out);
        return out;
    }

    TempResourceRoot res;
    engine::RefPtr<engine::Scene> scene;

private:
    static void resetEngine()
    {
        engine::Director::reset();
        engine::ImageCache::reset();
        engine::SpriteFrameCache::reset();
        engine::AnimationCache::reset();
        engine::LabelBMFont::purgeCachedFonts();
        engine::CpuCanvas::clearRegisteredImages();
        engine::Log::resetOnce();
    }
};
