#pragma once

// Placeholder until the tutorial level is built: a plain screen that shows its class name, so the screens that hand
// over to it can already run.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

class GuideScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<GuideScene>(); }
    static engine::RefPtr<GuideScene> create() { return engine::createLayer<GuideScene>(); }

    const char* typeName() const override { return "GuideScene"; }
    bool init();
};
