#pragma once

#include "arsenal/GiftOfferScene.h"
#include "engine/scene/SceneFactory.h"

// The item gift of the title screen, offered once the gift rifle is owned: 30 HP boxes, 30 grenades and 888 coins
// for 99 diamonds. It stays open after a purchase, so it can be bought again; only its close button ends it.
class BuyItemGiftScene : public GiftOfferScene {
public:
    static constexpr int kPriceDiamonds = 99;
    static constexpr int kShopReturnCode = 4;
    static constexpr int kHpBoxes = 30;
    static constexpr int kGrenades = 30;
    static constexpr int kCoins = 888;

    // The opener places it at (0, 0), sets itself as the owner, adds it and pops it in.
    static engine::RefPtr<BuyItemGiftScene> create() { return engine::createLayer<BuyItemGiftScene>(); }

    BuyItemGiftScene();
    const char* typeName() const override { return "BuyItemGiftScene"; }
    bool init();

protected:
    void deliver() override;
    void tellOwnerClosed(GiftOfferOwner& owner) override;

private:
    int hpBoxes_ = kHpBoxes;
    int grenades_ = kGrenades;
    int coins_ = kCoins;
};
