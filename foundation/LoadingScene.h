#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

// Stands before every level: a random tip for 2 s, then a fade to the level battle scene, or to the tutorial
// level while the tutorial is not done (gFirstGuide as it stands now, which the tutorial's end sets).
class LoadingScene : public engine::Layer {
public:
    static constexpr float kTipSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kTipTag = 1;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<LoadingScene>(); }
    static engine::RefPtr<LoadingScene> create() { return engine::createLayer<LoadingScene>(); }

    const char* typeName() const override { return "LoadingScene"; }
    bool init();
    void onLoadingEnd();
};
