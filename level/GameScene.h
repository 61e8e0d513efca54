#pragma once

// Placeholder until the level battle scene is built: a plain screen that shows its class name, so the screens that hand
// over to it can already run.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

class GameScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<GameScene>(); }
    static engine::RefPtr<GameScene> create() { return engine::createLayer<GameScene>(); }

    const char* typeName() const override { return "GameScene"; }
    bool init();
};
