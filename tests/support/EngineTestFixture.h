#pragma once

#include "support/FrameStepping.h"
#include "support/TempResourceRoot.h"

#include "engine/core/Director.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Geometry.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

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

// Every engine singleton put back to its first state before and after each test (engine/core/EngineReset.h), so
// no test sees another's scene, caches, registered pixels, key map or once-only log lines; and a throw-away
// resource folder.
class EngineTestFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::resetEngineSingletons(); }
    void TearDown() override { engine::resetEngineSingletons(); }

    // Points the image cache at `res` and runs a fresh scene; call once the test's files are written.
    void runScene()
    {
        res.use();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }

    static void step(int n = 1) { stepFrames(n); }
    static uint64_t frame() { return currentFrame(); }

    static std::string dump(const engine::Node* n)
    {
        std::string out;
        n->describe(out);
        return out;
    }

    TempResourceRoot res;
    engine::RefPtr<engine::Scene> scene;
};
