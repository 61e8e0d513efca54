#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

class FirstScene;

// The seven-day login bonus over the title screen: seven day pads with today's marked, and one get button. Taking
// it marks today's bonus as taken, grants the slot's reward, tells the title screen (which toasts and opens a gift
// offer) and shrinks the dialog away. The back key is swallowed while it is open.
class DailyBonusScene : public engine::Layer {
public:
    static constexpr int kGetTag = 0;
    static constexpr int kClaimSound = 43;

    // The opener sets itself as the back pointer, then adds and pops in the dialog.
    static engine::RefPtr<DailyBonusScene> create() { return engine::createLayer<DailyBonusScene>(); }

    const char* typeName() const override { return "DailyBonusScene"; }
    bool init();
    void keyBackClicked() override { }

    void setFirstScene(FirstScene* firstScene) { firstScene_ = firstScene; }
    // The get button's handler; other tags do nothing.
    void backCallBack(engine::MenuItem* sender);
    // The grant of today's slot: "is_daily_reward" set, the reward added by its kind.
    void getDailyBonus();

    int getContinueDay() const { return continueDay_; }
    // Today's pad, 0..6: the streak day less one, from the seventh day on always the last.
    int getSlot() const { return slot_; }
    engine::MenuItemSprite* getGetItem() const { return getItem_; }
    engine::Sprite* getPad(int slot) const;

private:
    FirstScene* firstScene_ = nullptr; // not owned: the title screen is the dialog's parent
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* titleBar_ = nullptr;
    engine::MenuItemSprite* getItem_ = nullptr;
    engine::Sprite* pads_[7] = {};
    int continueDay_ = 0;
    int slot_ = 0;
};
