#pragma once

// Placeholder until the ready screen is built: a plain screen that shows its class name, so the screens that hand
// over to it can already run.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class GameReadyScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<GameReadyScene> create();

    const char* typeName() const override { return "GameReadyScene"; }
    bool init();
};
