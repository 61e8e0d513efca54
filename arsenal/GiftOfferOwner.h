#pragma once

// The screen that shows a gift offer (the title screen) and hears how it ended, and how the power show after a bought
// rifle ended. The offer and the power show keep it as a plain reference: the owner is their parent and outlives
// them.
class GiftOfferOwner {
public:
    virtual ~GiftOfferOwner() = default;

    // The item gift was closed.
    virtual void getItemGiftCancel() { }
    // The first-weapon gift was bought; rifleIndex is the gift rifle's place among the rifles (4).
    virtual void getFirstWeaponGiftOk(int rifleIndex) { }
    // The first-weapon gift was closed without buying.
    virtual void getFirstWeaponGiftCancel() { }
    // The power show opened from the title has closed.
    virtual void addPowerShowOk() { }
};
