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

    // Where the fade goes: by the tutorial state (the game's own road), or always to one of the two (a developer
    // opening a screen with --open).
    enum class Next { ByTutorialState, Level, Tutorial };

    static engine::RefPtr<engine::Scene> scene(Next next = Next::ByTutorialState)
    {
        return engine::sceneWith<LoadingScene>(next);
    }
    static engine::RefPtr<LoadingScene> create() { return engine::createLayer<LoadingScene>(); }

    const char* typeName() const override { return "LoadingScene"; }
    bool init(Next next = Next::ByTutorialState);
    void onLoadingEnd();

private:
    Next next_ = Next::ByTutorialState;
};
