#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "foundation/ShopOpener.h"

#include <string>

class ShopScene;
class WeaponScene;

// The arsenal's upgrade dialog for the selected knife, gun or item: one level for the next level's price (in the
// weapon's currency; items in diamonds), or straight to the top level for a fixed diamond price plus 2000 coins.
// Guns reaching the top get an endless reserve. A success hands back to the arsenal, which shows the effect and the
// power gain; a shortage opens the store (code 12) and spends nothing.
class WeaponUpgradeScene : public engine::Layer, public ShopOpener {
public:
    enum ButtonTag : int { kClose = 0, kOneLevel = 2, kToMax = 3 };
    static constexpr int kBonusCoins = 2000;
    static constexpr int kStoreCode = 12;
    static constexpr int kStoreZ = 10;

    // kind is the arsenal's tab (0 knife, 1 pistol, 2 rifle, 3 item) and index its selection (a rifle's list
    // index); an entry outside the catalogue gives nullptr.
    static engine::RefPtr<WeaponUpgradeScene> create(int kind, int index);

    const char* typeName() const override { return "WeaponUpgradeScene"; }
    bool init(int kind, int index);

    // The arsenal the dialog pays through and hands back to; not owned (it is the dialog's parent).
    void setArsenal(WeaponScene* arsenal) { arsenal_ = arsenal; }
    WeaponScene* getArsenal() const { return arsenal_; }

    void setMenuEnabled(bool on) override;
    // The store's call for code 12: only this dialog's buttons come back; the arsenal under it stays frozen.
    void setMenuFromShop() override;
    void showUpgradeEffect();
    void showMessage(int kind, const std::string& text);
    void backCallBack(engine::MenuItem* sender);

    int getKind() const { return kind_; }
    int getIndex() const { return index_; }
    int getPriceType() const { return priceType_; }
    int getOneLevelPrice() const { return oneLevelPrice_; }
    int getToMaxPrice() const { return toMaxPrice_; }
    int getLevel() const { return level_; }
    int getMaxLevel() const { return maxLevel_; }
    engine::MenuItemSprite* getMenuItem(int tag) const;
    ShopScene* getStore() const { return store_.get(); }

private:
    void buildLeftPad(float x);
    void buildRightPad(float x);
    void upgradeOneLevel();
    void upgradeToMax();
    void openStore();
    // The spending step every success shares: the menus freeze, 20 spin points, one more upgrade for the day.
    void countUpgrade();
    void saveLevel(int level);
    void setCoins(int value);
    void setDiamonds(int value);
    bool isGun() const;

    WeaponScene* arsenal_ = nullptr;
    engine::RefPtr<ShopScene> store_;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::MenuItemSprite* oneLevelItem_ = nullptr;
    engine::MenuItemSprite* toMaxItem_ = nullptr;
    engine::MenuItemSprite* closeItem_ = nullptr;
    int kind_ = 0;
    int index_ = 0;
    int bonus_ = kBonusCoins;
    int priceType_ = 1;
    int oneLevelPrice_ = 0;
    int toMaxPrice_ = 0;
    int level_ = 0;
    int maxLevel_ = 5;
    int weaponId_ = -1; // -1 for items
    std::string levelKey_;
};
