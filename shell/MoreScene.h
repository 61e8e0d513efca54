#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

class FirstScene;
class GameExitScene;
class MoreAboutScene;
class MoreHelpScene;

// The title screen's "more" menu: help, about and quit, and a close back to the title. One child dialog at a time:
// its four items stay off while a child is open, and the child turns them back on when it closes. The back key is
// swallowed while it is open.
class MoreScene : public engine::Layer {
public:
    static constexpr int kCloseTag = 0;
    static constexpr int kHelpTag = 2;
    static constexpr int kAboutTag = 3;
    static constexpr int kQuitTag = 4;
    static constexpr int kChildZ = 5;

    // The opener sets itself as the back pointer and disables its menu before adding it.
    static engine::RefPtr<MoreScene> create() { return engine::createLayer<MoreScene>(); }

    MoreScene();
    ~MoreScene() override;
    const char* typeName() const override { return "MoreScene"; }
    bool init();
    void keyBackClicked() override { }

    void setFirstScene(FirstScene* firstScene) { firstScene_ = firstScene; }
    // The four items on or off.
    void setMenuEnabled(bool enabled);
    // The items' handler, by tag.
    void backCallBack(engine::MenuItem* sender);

    engine::MenuItemSprite* getItem(int tag) const;
    // The child dialog of each kind while it is still shown, else nullptr.
    MoreHelpScene* getHelp() const;
    MoreAboutScene* getAbout() const;
    GameExitScene* getExit() const;

private:
    FirstScene* firstScene_ = nullptr; // not owned: the title screen is the menu's parent
    engine::RefPtr<MoreHelpScene> help_;
    engine::RefPtr<MoreAboutScene> about_;
    engine::RefPtr<GameExitScene> exit_;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::MenuItemSprite* closeItem_ = nullptr;
    engine::MenuItemSprite* helpItem_ = nullptr;
    engine::MenuItemSprite* aboutItem_ = nullptr;
    engine::MenuItemSprite* quitItem_ = nullptr;
};
