#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

// The nodes of a menu tutorial prompt, as the title, the main menu and the arsenal show it, all hidden at first:
// a full-window mask (z 4), the upper guide bar with the guide girl and its white text (z 5), a pulsing circle
// (z 6) and the animated finger (z 7). The screen keeps the pointers; the parent owns the nodes.
struct GuidePrompt {
    static constexpr int kMaskZ = 4;
    static constexpr int kBarZ = 5;
    static constexpr int kCircleZ = 6;
    static constexpr int kFingerZ = 7;

    engine::Sprite* mask = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Label* label = nullptr;
    engine::Sprite* circle = nullptr;
    engine::Sprite* finger = nullptr;

    // The four nodes go at maskZ and the three z orders above it (the arsenal puts its prompt over its panels).
    static GuidePrompt build(engine::Node* parent, int maskZ = kMaskZ);
    // Shows a guide bar with its text; the bar nudges sideways by `nudge` points in 0.1 s and back.
    static void showText(engine::Sprite* bar, engine::Label* label, const std::string& text, float nudge = -30);

    // The tutorial's bonus picture, as the main menu and the arsenal show it: over a full-window mask the gift
    // background, the title bar, "x <coins>" and a big coin, on a layer added to `parent` at z with tag that pops in
    // from a fifth of its size. The screen puts its get button (or its picture) at bonusGetPlace() on the layer.
    static engine::Layer* showBonusLayer(engine::Node* parent, int z, int tag, int coins);
    static engine::Vec2 bonusGetPlace();
};
