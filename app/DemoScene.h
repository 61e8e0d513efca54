#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Label;
}

// The engine's own small screen that the executable runs until the game's start-up takes over: a backdrop,
// a spinning and a walking block, a status line and three buttons that write which one was tapped into the
// status line, so a scripted tap shows in --dump-tree. Everything in it is fixed, so its runs repeat exactly.
class DemoScene : public engine::Scene {
public:
    static constexpr int kTagBackground = 1;
    static constexpr int kTagSpinner = 2;
    static constexpr int kTagWalker = 3;
    static constexpr int kTagStatus = 4;
    static constexpr int kTagMenu = 5;

    static engine::RefPtr<engine::Scene> create();

    // A still screen for checking the window's drawing pixel by pixel (`grimtide --demo render-check`). Its
    // pictures live under "check/" and are written by the test with known colours; without them they show as
    // stand-ins.
    struct RenderCheck {
        // Full-window backdrop.
        static constexpr const char* kBackdrop = "check/backdrop.png";
        // 40 x 20: left half red, right half green. Centred on kArrowAt, mirrored (scale x -1) and turned 90
        // degrees clockwise, so the red half ends up below the centre and the green half above it.
        static constexpr const char* kArrow = "check/arrow.png";
        static constexpr float kArrowX = 200, kArrowY = 240;
        static constexpr float kArrowScaleX = -1, kArrowRotation = 90;
        // A 60 x 60 render target centred on kMaskedAt holding a solid picture, erased where the mask picture
        // (opaque left half, clear right half) is opaque.
        static constexpr const char* kMaskedChild = "check/blue.png";
        static constexpr const char* kMask = "check/mask.png";
        static constexpr float kMaskedX = 400, kMaskedY = 240;
        static constexpr int kMaskedSide = 60;
        // A white label in a box centred on kLabelAt.
        static constexpr const char* kLabelText = "Grimtide";
        static constexpr float kLabelX = 620, kLabelY = 240, kLabelWidth = 240, kLabelHeight = 60;
        static constexpr float kLabelSize = 32;
    };
    static engine::RefPtr<engine::Scene> createRenderCheck();

    DemoScene();
    const char* typeName() const override { return "DemoScene"; }

private:
    engine::Label* status_ = nullptr;
};
