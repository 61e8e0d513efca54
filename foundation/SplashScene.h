#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

#include <span>

// The first screen of the process: it loads the switches, preloads the effects, fills the animation cache that
// every later screen takes its animations from, loads the currency and score mirrors, shows the logo for 3 s and
// hands over to the title screen, or on a first start (tutorial not done) to the loading screen.
class SplashScene : public engine::Layer {
public:
    static constexpr float kLogoSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // One named animation: frames "<prefix><n>.png" for n = 1..frames, `delay` seconds each.
    struct NamedAnimation {
        const char* name;
        const char* prefix;
        int frames;
        float delay;
    };
    static std::span<const NamedAnimation> animationCatalogue();
    // The effects preloaded at start-up: every sound id except the bosses' own (3..29), in id order.
    static bool isPreloadedSound(int soundId);

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<SplashScene>(); }
    static engine::RefPtr<SplashScene> create() { return engine::createLayer<SplashScene>(); }

    const char* typeName() const override { return "SplashScene"; }
    bool init();
    void onLoadingEnd();

private:
    static void preloadEffects();
    static void buildAnimations();
    static void loadMirrors();
};
