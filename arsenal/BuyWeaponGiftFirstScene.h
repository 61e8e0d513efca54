#pragma once

#include "arsenal/GiftOfferScene.h"
#include "engine/scene/SceneFactory.h"

// The first-weapon gift of the title screen, offered until its rifle is owned: the rifle with a full magazine and
// an endless reserve, 5 HP boxes, 5 grenades, 2000 coins and 30 spin points for 285 diamonds. A purchase tells the
// owner (which shows the power the rifle brings) and closes the offer.
class BuyWeaponGiftFirstScene : public GiftOfferScene {
public:
    static constexpr int kPriceDiamonds = 285;
    static constexpr int kShopReturnCode = 5;
    static constexpr int kGiftRifle = 25; // WeaponId of the rifle sold
    static constexpr int kGiftRifleIndex = 4; // its place among the rifles, as the owner is told
    static constexpr int kGiftRifleMagazine = 200;
    static constexpr int kHpBoxes = 5;
    static constexpr int kGrenades = 5;
    static constexpr int kCoins = 2000;
    // Where the offer was opened from; the title screen is the only one.
    static constexpr int kOriginTitle = 0;

    // The opener places it at (0, 0), sets itself as the owner, adds it and pops it in.
    static engine::RefPtr<BuyWeaponGiftFirstScene> create(int origin = kOriginTitle)
    {
        return engine::createLayer<BuyWeaponGiftFirstScene>(origin);
    }

    BuyWeaponGiftFirstScene();
    const char* typeName() const override { return "BuyWeaponGiftFirstScene"; }
    bool init(int origin);
    int getOrigin() const { return origin_; }

protected:
    void deliver() override;
    void tellOwnerClosed(GiftOfferOwner& owner) override;

private:
    int origin_ = kOriginTitle;
    int hpBoxes_ = kHpBoxes;
    int grenades_ = kGrenades;
    int coins_ = kCoins;
};
