#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

#include <string>

class MoreScene;

// What the help and about dialogs of the more menu share: a picture in a message box under a title bar, and a close
// button at the box's upper right corner that hands the more menu back its items at once and lets the dialog shrink
// away. The back key is swallowed while one is open.
class MorePictureScene : public engine::Layer {
public:
    static constexpr int kCloseTag = 0;

    void keyBackClicked() override { }

    void setMoreScene(MoreScene* moreScene) { moreScene_ = moreScene; }
    // The items' handler: close on tag 0; the others do nothing but click.
    void backCallBack(engine::MenuItem* sender);

    engine::MenuItemSprite* getCloseItem() const { return closeItem_; }

protected:
    // The mask, the box, the title bar holding `titleImage`, the picture and the close item, `closeOffsetX`
    // points (times the screen's scale) right of the box's edge.
    void build(const std::string& titleImage, const std::string& pictureImage, float closeOffsetX);
    // An extra item in the dialog's menu.
    void addItem(const engine::RefPtr<engine::MenuItemSprite>& item);
    engine::MenuItem::Handler handler();

private:
    MoreScene* moreScene_ = nullptr; // not owned: the more menu is the dialog's parent
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* titleBar_ = nullptr;
    engine::MenuItemSprite* closeItem_ = nullptr;
    engine::Menu* menu_ = nullptr;
};
