#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

class MoreScene;

// The exit confirmation of the more menu: stay hands the more menu back its items; leave ends the game. It does not
// take the back key (the more menu beneath swallows it).
class GameExitScene : public engine::Layer {
public:
    static constexpr int kStayTag = 0;
    static constexpr int kLeaveTag = 1;

    static engine::RefPtr<GameExitScene> create() { return engine::createLayer<GameExitScene>(); }

    const char* typeName() const override { return "GameExitScene"; }
    bool init();

    void setMoreScene(MoreScene* moreScene) { moreScene_ = moreScene; }
    void backCallBack(engine::MenuItem* sender);

    // Ends the game through the director, the settings flushed first so that nothing written on the way out can
    // be lost with the process. The title screen's back key leaves the same way.
    static void leaveGame();

    engine::MenuItemSprite* getItem(int tag) const { return tag == kStayTag ? stayItem_ : leaveItem_; }
    engine::Sprite* getTitleBar() const { return titleBar_; }

private:
    MoreScene* moreScene_ = nullptr; // not owned: the more menu is the dialog's parent
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* titleBar_ = nullptr;
    engine::MenuItemSprite* stayItem_ = nullptr;
    engine::MenuItemSprite* leaveItem_ = nullptr;
};
