#pragma once

#include "arsenal/GiftOfferOwner.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class WeaponScene;

// Who opened the power show, and so who is called back when it closes.
namespace PowerShowOrigin {
inline constexpr int title = 0; // FirstScene, after the first-weapon gift: addPowerShowOk()
inline constexpr int arsenal = 1; // WeaponScene, after a weapon is bought, assembled or upgraded: setMenuEnabled(true)
} // namespace PowerShowOrigin

// The short celebration of a power rise: over a dimmed screen a turning light, the power title and a counter that
// counts from the old power (gPlayerPower - gain) up to gPlayerPower in 20 ticks of 0.06 s, holds it for 11 more,
// then shrinks away and calls its opener back. At set-up it saves the player's new rank to "ranking".
//
// The opener adds the gain to gPlayerPower and saves "power" first, then creates the overlay, places it at (0, 0),
// sets the back pointer of its origin, adds it as its child at z 10 and keeps its own menus disabled until the call
// back. The overlay has no buttons, takes no touches and leaves the back key alone.
class PowerShowScene : public engine::Layer {
public:
    static constexpr float kTickSeconds = 0.06f;
    static constexpr int kCountingTicks = 20; // the counter reaches the new power on this tick
    static constexpr int kLastTick = 31; // the tick after this one closes the overlay

    static engine::RefPtr<PowerShowScene> create(int origin, int gain);

    const char* typeName() const override { return "PowerShowScene"; }
    virtual bool init(int origin, int gain);

    // Back pointers, not owned: the opener is the overlay's parent and outlives it.
    void setFirstScene(GiftOfferOwner* firstScene) { firstScene_ = firstScene; }
    void setWeaponScene(WeaponScene* weaponScene) { weaponScene_ = weaponScene; }

    // One counter step, every kTickSeconds.
    void addPowerTimer(float dt);
    // The end: calls the opener of the origin back, then removes the overlay.
    void returnToParent();

    int getOrigin() const { return origin_; }
    int getGain() const { return gain_; }
    int getNewRank() const { return newRank_; }
    int getCounterStep() const { return counterStep_; }
    engine::LabelBMFont* getCounterLabel() const { return powerLabel_; }
    engine::Sprite* getLight() const { return light_; }

private:
    GiftOfferOwner* firstScene_ = nullptr;
    WeaponScene* weaponScene_ = nullptr;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Sprite* powerTitle_ = nullptr;
    engine::LabelBMFont* powerLabel_ = nullptr;
    int origin_ = PowerShowOrigin::title;
    int gain_ = 0;
    int newRank_ = 0;
    int counterStep_ = 0;
};
