#pragma once

#include "arsenal/GiftOfferOwner.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "foundation/ShopOpener.h"
#include "shell/LoginRule.h"

#include <string>

class BuyItemGiftScene;
class BuyWeaponGiftFirstScene;
class DailyBonusScene;
class MoreScene;
class PowerShowScene;
class ShopScene;

// The tag of each title menu item, and the case of FirstScene::backCallBack.
namespace TitleMenuTag {
inline constexpr int play = 0;
inline constexpr int store = 1;
inline constexpr int music = 2;
inline constexpr int sound = 3;
inline constexpr int more = 4;
inline constexpr int itemGift = 5; // no item carries it
inline constexpr int rate = 6;
inline constexpr int watchVideo = 7;
} // namespace TitleMenuTag

// The title screen. It plays the title music, flashes the title, lets the hero slide in and then runs the daily
// login rule: the daily bonus, or once today's bonus is taken a gift offer (the first-weapon gift until its rifle is
// owned, the item gift after). Only when the offer, or the power show after a bought rifle, has closed does the play
// button slide in, then the small buttons. Play leads to the main menu; the back key ends the game. While it is
// shown it is the receiver of the host's watched-video report, which pays 500 coins.
class FirstScene : public engine::Layer, public ShopOpener, public GiftOfferOwner {
public:
    static constexpr int kVideoRewardCoins = 500;
    static constexpr int kGiftRifle = 25; // WeaponId of the first-weapon gift
    static constexpr int kGuideStep = 1; // "main_guide" + 1: the prompt at the play button
    static constexpr int kGuideTextLine = 10;
    static constexpr int kDialogZ = 3;
    static constexpr int kStoreCode = 0; // the store's return code for the title
    static constexpr int kPowerShowZ = 10;
    static constexpr float kFadeSeconds = 0.5f;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<FirstScene>(); }
    static engine::RefPtr<FirstScene> create() { return engine::createLayer<FirstScene>(); }

    FirstScene();
    ~FirstScene() override;
    const char* typeName() const override { return "FirstScene"; }
    bool init();
    void onExit() override;
    // The back key on the title screen ends the game.
    void keyBackClicked() override;

    // The seven items on or off; the store and the more menu call it with true when they close.
    void setMenuEnabled(bool enabled) override;
    // The menu handler, by TitleMenuTag.
    void backCallBack(engine::MenuItem* sender);

    // The daily bonus dialog's call after its grant: a toast of what was got, then a gift offer.
    void getDailyBonusOk(int slot);
    // How the gift offers ended.
    void getFirstWeaponGiftOk(int rifleIndex) override;
    void getFirstWeaponGiftCancel() override;
    void getItemGiftCancel() override;
    // The power show's call-back when it closes.
    void addPowerShowOk() override;

    // The reward-video grant: 500 coins through the clamped currency write, with its toast.
    void onBuyPoints();
    // The toast over the title screen.
    void showMessage(int kind, const std::string& text, float staySeconds = 0.8f);
    // A new draw of the three daily missions.
    void setDailyMission();

    // Timers and steps of the title's life, in the order they come.
    void onSecondTimer(float dt);
    void onTitleActionTimer(float dt);
    void onReadyCharacterActionTimer(float dt);
    void readyTitleMoveEnd();
    void onReadyPlayActionTimer(float dt);
    void goMainMenu(float dt);

    // Dialog openers: the title menu off, the dialog popped in at z 3 with the title as its back pointer.
    void showDailyReward();
    void showFirstWeaponGift();
    void showItemGift();

    engine::MenuItemSprite* getMenuItem(int tag) const;
    ShopScene* getShop() const;
    BuyWeaponGiftFirstScene* getFirstWeaponGift() const;
    BuyItemGiftScene* getItemGift() const;
    MoreScene* getMore() const;
    DailyBonusScene* getDailyBonus() const;
    PowerShowScene* getPowerShow() const;
    engine::Sprite* getTitle() const { return title_; }
    engine::Sprite* getGuideMask() const { return guideMask_; }
    engine::Sprite* getGuidePlayCopy() const { return guidePlay_; }
    const LoginRule::Result& getLoginResult() const { return login_; }

private:
    void buildScreen();
    void buildGuide();
    void showGuideText(const std::string& text);
    void endGuide();
    void popIn(engine::Node* dialog);
    void runSmallItemsIn();
    void toggleMusic();
    void toggleSound();
    bool guideStepDone() const;

    // The dialogs it opened last, each holding the title as its back pointer. Held, so that a dialog that has
    // removed itself is never a dangling pointer; the getters answer only while it is still shown.
    engine::RefPtr<ShopScene> shop_;
    engine::RefPtr<BuyWeaponGiftFirstScene> firstWeaponGift_;
    engine::RefPtr<BuyItemGiftScene> itemGift_;
    engine::RefPtr<MoreScene> more_;
    engine::RefPtr<DailyBonusScene> dailyBonus_;
    engine::RefPtr<PowerShowScene> powerShow_;

    int64_t clockSeconds_ = 0;

    engine::Sprite* guideMask_ = nullptr;
    engine::Sprite* guideBar_ = nullptr;
    engine::Sprite* guideCircle_ = nullptr;
    engine::Sprite* guideFinger_ = nullptr;
    engine::Label* guideLabel_ = nullptr;
    engine::Sprite* guidePlay_ = nullptr;

    engine::Sprite* title_ = nullptr;
    engine::Sprite* characterBody_ = nullptr;
    engine::Sprite* characterHead_ = nullptr;
    engine::ParticleNode* particle_ = nullptr;

    engine::MenuItemSprite* playItem_ = nullptr;
    engine::MenuItemSprite* storeItem_ = nullptr;
    engine::MenuItemSprite* musicItem_ = nullptr;
    engine::MenuItemSprite* soundItem_ = nullptr;
    engine::MenuItemSprite* moreItem_ = nullptr;
    engine::MenuItemSprite* videoItem_ = nullptr;
    engine::MenuItemSprite* rateItem_ = nullptr;

    LoginRule::Result login_;
    int loginDay_ = 0;
    bool giftRifleOwned_ = false;
};
