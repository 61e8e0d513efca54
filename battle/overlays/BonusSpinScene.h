#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "foundation/ShopOpener.h"
#include "foundation/StoreDialog.h"

#include <span>
#include <string>
#include <vector>

class GameSuccessScene;

// The bonus card pick the success screen opens after a best grade: a coin row and a diamond row of five prize
// cards, shown face up, turned, gathered and spread face down. The player may pick up to three cards a row, the
// first coin card free and the others at rising prices; each pick draws one of the row's cards still in play by the
// weight of its prize, turns the pressed card to show that prize (the two cards swap prizes) and grants it.
class BonusSpinScene : public engine::Layer, public ShopOpener {
public:
    enum Row { kCoinRow = 0, kDiamondRow = 1, kRowCount = 2 };
    static constexpr int kCloseTag = 0;
    static constexpr int kFirstCardTag[kRowCount] = { 1, 6 };
    static constexpr int kCardCount = 5;
    static constexpr int kPicksPerRow = 3;
    static constexpr int bonusPickCoinPrice[kPicksPerRow] = { 0, 100, 200 };
    static constexpr int bonusPickDiamondPrice[kPicksPerRow] = { 10, 20, 40 };
    static constexpr int kRarityCount = 5;
    static constexpr int kShopReturnCode = 38;
    static constexpr int kShopZ = 10;
    static constexpr float kFlyInInterval = 0.12f;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<BonusSpinScene>(); }
    static engine::RefPtr<BonusSpinScene> create() { return engine::createLayer<BonusSpinScene>(); }

    const char* typeName() const override { return "BonusSpinScene"; }
    bool init();

    // The success screen that opened the pick (not owned: it is the pick's parent); its buttons come back on when
    // the pick closes.
    void setSuccessScene(GameSuccessScene* successScene) { successScene_ = successScene; }

    // The ten cards still in play and the close button; the store calls it with true when it closes.
    void setMenuEnabled(bool enabled) override;
    void getBonusValue(int prizeId);
    void showMessage(int messageKind, const std::string& text);
    void backCallBack(engine::MenuItem* sender);

    // The reveal, and the two halves of a card's turn.
    void spinItemMoveTimer1(float dt);
    void hideAllItemBtn();
    void showAllItemSprite();
    void scaleAddAllItemSprite();
    void moveCenterAllItemSprite();
    void moveSpreadAllItemBtn();
    void showAllItemBtn();
    void hideAllItemSprite();
    void showSpinNode(engine::Node* node);
    void hideSpinNode(engine::Node* node);

    int getPrize(int row, int slot) const { return prizes_[row][slot]; }
    int getPicks(int row) const { return picks_[row]; }
    engine::MenuItemSprite* getCard(int row, int slot) const { return backs_[row][slot]; }
    engine::Sprite* getFace(int row, int slot) const { return faces_[row][slot]; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::Label* getCaption(int row) const { return captions_[row]; }
    engine::Label* getAmount(int row) const { return amounts_[row]; }
    engine::Sprite* getPriceIcon(int row) const { return icons_[row]; }

private:
    void groupPrizesByRarity();
    void dealCards();
    int randomFromRarity(int rarity) const;
    void buildLayout();
    engine::Sprite* newFace(int prizeId, float x, float y);
    float rowY(int row) const;
    float slotX(int slot) const;
    void pickCard(int row, int slot);
    void updatePriceLine(int row);
    void close();

    GameSuccessScene* successScene_ = nullptr;
    engine::RefPtr<StoreDialog> shopLayer_;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* titleBar_ = nullptr;
    engine::Sprite* icons_[kRowCount] = {};
    engine::Sprite* faces_[kRowCount][kCardCount] = {};
    engine::Label* captions_[kRowCount] = {};
    engine::Label* amounts_[kRowCount] = {};
    engine::MenuItemSprite* closeButton_ = nullptr;
    engine::MenuItemSprite* backs_[kRowCount][kCardCount] = {};
    int picks_[kRowCount] = {};
    // A card leaves play the moment its pick goes through, so a second press during its turn cannot draw it again.
    bool picked_[kRowCount][kCardCount] = {};
    int flyInStep_ = 0;
    std::vector<int> rarityIds_[kRarityCount];
    int prizes_[kRowCount][kCardCount] = {};
};
