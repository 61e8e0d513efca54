#pragma once

// Placeholder until the title screen is built: a plain screen that shows its class name. It already takes the
// reward video, so a watched video pays out while the real screen is missing.

#include "arsenal/GiftOfferOwner.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

class FirstScene : public engine::Layer, public GiftOfferOwner {
public:
    static constexpr int kNameLabelTag = 1;
    static constexpr int kVideoRewardCoins = 500;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<FirstScene>(); }
    static engine::RefPtr<FirstScene> create() { return engine::createLayer<FirstScene>(); }

    FirstScene();
    ~FirstScene() override;
    const char* typeName() const override { return "FirstScene"; }
    bool init();
    void onExit() override;

    // The reward-video grant: 500 coins through the clamped currency write.
    void onBuyPoints();

    // How the gift offers ended.
    void getItemGiftCancel() override;
    void getFirstWeaponGiftOk(int rifleIndex) override;
    void getFirstWeaponGiftCancel() override;
    // The power show's call-back when it closes.
    void addPowerShowOk() { }
};
