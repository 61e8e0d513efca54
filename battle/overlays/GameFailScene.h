#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

#include <string>

// The end of a failed attempt, laid over the fighting screen at z 10 and grown in by its opener: back to the main
// menu, the same level again through the loading screen, or the arsenal. It never closes by itself.
class GameFailScene : public engine::Layer {
public:
    enum Tag { kMainMenuTag = 0, kReplayTag = 1, kArsenalTag = 2 };

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<GameFailScene>(); }
    static engine::RefPtr<GameFailScene> create() { return engine::createLayer<GameFailScene>(); }

    const char* typeName() const override { return "GameFailScene"; }
    bool init();

    void setMenuEnabled(bool enabled);
    void backCallBack(engine::MenuItem* sender);

    engine::MenuItemSprite* getButton(int tag) const;

private:
    engine::RefPtr<engine::MenuItemSprite> newMenuSprite(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag);

    engine::MenuItemSprite* mainMenuButton_ = nullptr;
    engine::MenuItemSprite* replayButton_ = nullptr;
    engine::MenuItemSprite* arsenalButton_ = nullptr;
};
