#pragma once

// Placeholder until the main menu is built: a plain screen that shows its class name, so the screens that hand
// over to it can already run.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class MainMenuScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<MainMenuScene> create();

    const char* typeName() const override { return "MainMenuScene"; }
    bool init();
};
