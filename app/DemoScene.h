#pragma once

#include "engine/Scene.h"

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

    DemoScene();
    const char* typeName() const override { return "DemoScene"; }

private:
    engine::Label* status_ = nullptr;
};
