#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "foundation/ShopOpener.h"
#include "foundation/StoreDialog.h"

class ShopContentScene;

// The modal store dialog: a dimming mask, a panel, a close button and the store's content page with the currency
// packs. Whoever finds the player short of money freezes its own menus and opens it with open (create(code), at
// (0, 0), the opener set, added at its z, popped in; the gift offers skip the pop-in); the screens below the arsenal
// open it through StoreDialog::open, which the launch points at open.
// The close makes the one call on the opener that the return code names (see ShopOpener) and removes the dialog
// at once; it is the dialog's only way out.
class ShopScene : public StoreDialog {
public:
    static constexpr int kCloseTag = 0;
    static constexpr int kContentTag = 2;
    static constexpr int kFirstReturnCode = 0;
    static constexpr int kLastReturnCode = 39;

    // shopReturnCode names the opener (0..39); another value is logged and kept, and its close calls nothing.
    static engine::RefPtr<ShopScene> create(int shopReturnCode)
    {
        return engine::createLayer<ShopScene>(shopReturnCode);
    }

    // How an opener shows the store, once it has frozen the buttons it wants back: the dialog for `code` at (0, 0)
    // with `opener` as its opener, added to `parent` at `z` and popped in unless `popIn` is false (the gift offers
    // show it at once). The dialog is returned for the opener to keep; the parent owns it.
    static engine::RefPtr<ShopScene> open(engine::Node* parent, ShopOpener* opener, int code, int z, bool popIn = true);

    const char* typeName() const override { return "ShopScene"; }
    bool init(int shopReturnCode);
    int getShopReturnCode() const { return shopReturnCode_; }
    ShopContentScene* getContent() const;
    // The opener the close calls back by the return code (see ShopOpener); not owned. With none, the close calls
    // nothing and still removes the dialog.
    void setOpener(ShopOpener* opener) { opener_ = opener; }
    ShopOpener* getOpener() const { return opener_; }

    // The openers' entrance, once the dialog is placed: from 1.2 times the size down to full size over 0.3 s, easing
    // back in and out, about the window's centre.
    void popIn();
    static constexpr float kPopInScale = 1.2f;
    static constexpr float kPopInSeconds = 0.3f;

    // The close button on or off.
    void setMenuEnabled(bool enabled);
    // The close button's handler: acts for the close button only, and only once.
    void backCallBack(engine::MenuItem* sender);
    engine::MenuItemSprite* getCloseItem() const { return closeItem_.get(); }

private:
    void callOpener();

    int shopReturnCode_ = 0;
    ShopOpener* opener_ = nullptr;
    engine::RefPtr<engine::Sprite> mask_;
    engine::RefPtr<engine::Sprite> panel_;
    engine::RefPtr<engine::MenuItemSprite> closeItem_;
};
