#pragma once

// Placeholder until the battle against boss 5 is built: a plain screen that shows its class name, so the screens that
// hand over to it can already run.

#include "battle/BattleOwner.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

class Boss5BattleScene : public engine::Layer, public BattleOwner {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<Boss5BattleScene>(); }
    static engine::RefPtr<Boss5BattleScene> create() { return engine::createLayer<Boss5BattleScene>(); }

    const char* typeName() const override { return "Boss5BattleScene"; }
    bool init();

    // The pause overlay's continue, the save-me overlay's revive and its decline; nothing to resume, revive or
    // fail here yet, so each only logs.
    void setMenuAndTimer() override;
    void saveMeGame() override;
    void showGameFail() override;
};
