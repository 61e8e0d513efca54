#pragma once

#include "arsenal/GiftOfferOwner.h"
#include "arsenal/ShopScene.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "foundation/ShopOpener.h"

#include <string>

// What the two gift offers of the title screen share: the dimming mask and panel, one menu with a close and a buy
// button, the price check against the stored diamonds, and the store dialog opened over the offer when they fall
// short. A subclass lays out its own pictures and grants what it sells.
class GiftOfferScene : public engine::Layer, public ShopOpener {
public:
    static constexpr int kCloseTag = 0;
    static constexpr int kBuyTag = 2;
    static constexpr int kStoreZ = 5;

    // The screen told how the offer ended (not owned). With none, the offer tells nobody and still closes.
    void setOwner(GiftOfferOwner* owner) { owner_ = owner; }
    GiftOfferOwner* getOwner() const { return owner_; }

    // The buy and close buttons; the store dialog turns them back on when it closes.
    void setMenuEnabled(bool enabled) override;
    // The toast, over the offer.
    void showMessage(int kind, const std::string& text);
    // The buttons' handler by tag: close, buy; other tags do nothing.
    void backCallBack(engine::MenuItem* sender);

    engine::MenuItemSprite* getBuyItem() const { return buyItem_.get(); }
    engine::MenuItemSprite* getCloseItem() const { return closeItem_.get(); }
    // The store dialog this offer opened last, while it is still open; else nullptr.
    ShopScene* getShop() const;

protected:
    GiftOfferScene(int priceDiamonds, int shopReturnCode);

    // Mask at z 0 and panel at z 1, centred on the window; the title bar above at z 2 with the offer's title at
    // titleOnBar (in the bar's own points).
    void addMaskPanelAndTitle(engine::Vec2 titleOnBar);
    // The close button at the panel's upper right corner (moved right by closeOffsetX) and the buy button; one
    // menu at z 2.
    void addMenu(float closeOffsetX, const std::string& buyImage, float buyY);

    // What the offer hands over once paid for (the diamonds are not yet taken).
    virtual void deliver() = 0;
    // The owner's call when the offer is closed.
    virtual void tellOwnerClosed(GiftOfferOwner& owner) = 0;

    GiftOfferOwner* owner_ = nullptr;

private:
    void buy();
    void close();
    void openShop();

    engine::RefPtr<ShopScene> shop_;
    engine::RefPtr<engine::Sprite> mask_;
    engine::RefPtr<engine::Sprite> panel_;
    engine::RefPtr<engine::MenuItemSprite> buyItem_;
    engine::RefPtr<engine::MenuItemSprite> closeItem_;
    int priceDiamonds_;
    int shopReturnCode_;
};
