#pragma once

// Placeholder until the arsenal screen is built: a plain screen that shows its class name, so the screens that hand
// over to it can already run.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

class WeaponScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<WeaponScene>(); }
    static engine::RefPtr<WeaponScene> create() { return engine::createLayer<WeaponScene>(); }

    const char* typeName() const override { return "WeaponScene"; }
    bool init();
    // The power show's call-back when it closes (the placeholder has no menus to enable yet).
    void setMenuEnabled(bool enabled) { }
};
