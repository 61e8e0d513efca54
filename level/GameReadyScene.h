#pragma once

#include "arsenal/ShopScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "foundation/ShopOpener.h"

#include <string>

// The screen between the level map and a level, laid over the main menu at z 10: the player's coins and diamonds,
// the lucky box and five ready items that boost the next level, HP boxes and grenades in packs, the armour repair,
// and the way on (play, through the loading screen) or back (the main menu). Everything it sells is saved at once;
// the boosts wait in the "ready_" keys and the items in "start_item" until play uses one of each.
class GameReadyScene : public engine::Layer, public ShopOpener {
public:
    enum Tag {
        kCoinAddTag = 0,
        kDiamondAddTag = 1,
        kBackTag = 2,
        kPlayTag = 3,
        kLuckyBoxTag = 4, // ready item k is bought with tag k + 3
        kMedicinePackTag = 10,
        kGrenadePackTag = 11,
        kArmourTag = 12,
        kButtonCount = 13,
    };
    static constexpr int kReadyItemCount = 6;
    static constexpr int kLuckyBoxPrice = 500;
    static constexpr int kPackPrice = 10;
    static constexpr int kPackSize = 5;
    static constexpr int kShopReturnCode = 3;
    static constexpr int kShopZ = 10;
    static constexpr int kGuideStep = 3;
    static constexpr int kGuideCoins = 5000;
    static constexpr int kStarTagFirst = 12390;
    static constexpr int kStarCount = 10;
    static constexpr float kFadeSeconds = 0.5f;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<GameReadyScene>(); }
    static engine::RefPtr<GameReadyScene> create() { return engine::createLayer<GameReadyScene>(); }

    const char* typeName() const override { return "GameReadyScene"; }
    bool init();

    // Refreshes the coin and diamond figures (through the currency write), then turns all thirteen buttons on or
    // off; the store calls it with true when it closes.
    void setMenuEnabled(bool enabled) override;
    void setCoinValue(int n);
    void setDiamondValue(int n);
    void showMessage(int messageKind, const std::string& text);
    void showGuideText(const std::string& text);
    void showCircleEffect(engine::Vec2 p);
    void showCircleEffectEnd();
    void readyBoxIconHide();
    void removeNode(engine::Node* node);
    void backCallBack(engine::MenuItem* sender);

    int getItemCount(int readyItem) const { return itemCounts_[readyItem - 1]; }
    int getArmourPrice() const { return armourPrice_; }
    engine::MenuItemSprite* getButton(int tag) const;
    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::Label* getDiamondLabel() const { return diamondLabel_; }
    engine::Label* getArmourPriceLabel() const { return armourPriceLabel_; }
    engine::Label* getLuckyBoxLabel() const { return luckyBoxLabel_; }
    engine::Label* getCountLabel(int readyItem) const { return countLabels_[readyItem - 1]; }
    engine::Sprite* getRedMark(int readyItem) const { return redMarks_[readyItem - 1]; }
    engine::Sprite* getGuideBar() const { return guideBar_; }
    engine::Sprite* getFinger() const { return finger_; }
    engine::Sprite* getGuideCircle() const { return guideCircle_; }
    ShopScene* getShop() const { return shopLayer_.get(); }

private:
    engine::RefPtr<engine::MenuItemSprite> newMenuSprite(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag);
    engine::RefPtr<engine::MenuItemSprite> newMenuSprite1(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag);

    // Set-up, GameReadyScene.cpp.
    void addCurrencyPad(float x, bool diamonds);
    void addItemRow(int readyItem);
    void addItemBars();
    void addGuide();
    static bool guidePending();

    // What the buttons do, GameReadyScene.Shop.cpp.
    void openShop();
    void startLevel();
    void drawLuckyBox();
    void buyReadyItem(int readyItem);
    void buyPack(const char* key, int defaultCount);
    void repairArmour();
    void bounceIcon(int readyItem);
    void flyLuckyBox();

    int itemCounts_[kReadyItemCount] = {};
    int armourPrice_ = 0;
    int armourLevel_ = 0;
    engine::Label* coinLabel_ = nullptr;
    engine::Label* diamondLabel_ = nullptr;
    engine::Sprite* itemIcons_[kReadyItemCount] = {};
    engine::Sprite* redMarks_[kReadyItemCount] = {};
    engine::Label* countLabels_[kReadyItemCount] = {};
    engine::MenuItemSprite* buttons_[kButtonCount] = {};
    engine::Label* armourPriceLabel_ = nullptr;
    engine::Label* luckyBoxLabel_ = nullptr;
    engine::Sprite* readyBoxIcon_ = nullptr;
    engine::Sprite* guideBar_ = nullptr;
    engine::Label* guideLabel_ = nullptr;
    engine::Sprite* guideCircle_ = nullptr;
    engine::Sprite* finger_ = nullptr;
    engine::RefPtr<ShopScene> shopLayer_;
};
