#pragma once

// Placeholder until the main menu is built: a plain screen that shows its class name, so the screens that hand
// over to it can already run.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

class MainMenuScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<MainMenuScene>(); }
    static engine::RefPtr<MainMenuScene> create() { return engine::createLayer<MainMenuScene>(); }

    const char* typeName() const override { return "MainMenuScene"; }
    bool init();
};
