#pragma once

#include "arsenal/WeaponCatalogue.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "foundation/ShopOpener.h"

#include <array>
#include <string>

class AMMaskedSprite;
class PowerShowScene;
class ShopScene;
class WeaponUpgradeScene;

// The arsenal: the catalogue of knives, guns and items in four tabs, a masked list the player drags, the selected
// entry's figures, an action row with the buttons that entry allows, six equip slots and the two currency figures.
// Its buttons buy weapons whole or in four parts, open slots, equip and release, buy bullets and item packs, repair
// the armour and open the upgrade dialog; a first visit walks the player through it in ten guided steps.
//
// One class over several files: WeaponScene.cpp (set-up, enabling, currencies, timers), WeaponScene.List.cpp (tabs,
// list, touches, scrolling), WeaponScene.Panel.cpp (stats panel and action row), WeaponScene.Actions.cpp (the button
// handler and what each button does), WeaponScene.Dialogs.cpp (its dialogs, the store, the new-weapon layer and the
// power gain), WeaponScene.Guide.cpp (the guided first visit).
class WeaponScene : public engine::Layer, public ShopOpener {
public:
    // Menu tags: the case of backCallBack.
    enum ButtonTag : int {
        kTabKnives = 0,
        kTabPistols = 1,
        kTabRifles = 2,
        kTabItems = 3,
        kCoinAdd = 4,
        kDiamondAdd = 5,
        kBack = 6,
        kShop = 7,
        kBulletBuy = 8,
        kBulletMax = 9,
        kUnlock = 10,
        kBuy = 11,
        kEquip = 12,
        kRelease = 13,
        kUpgrade = 14,
        kUpgradeMax = 15,
        kBuyOne = 16,
        kBuyTen = 17,
        kRepair = 18,
        kPartFirst = 19, // 19..22: parts 1..4
        kSlotFirst = 23, // 23: the knife slot; 24..28: gun slots 2..6
        kSlotBuy = 29,
        kSlotCancel = 30,
        kPartBuy = 31,
        kPartCancel = 32,
        kGuideBonus = 33,
        kLastButtonTag = 33,
    };
    // Child tags.
    static constexpr int kSpecLayerTag = 50;
    static constexpr int kUnlockDialogTag = 51;
    static constexpr int kActionRowTag = 53;
    static constexpr int kNewWeaponTag = 54;
    static constexpr int kSlotDialogTag = 55;
    static constexpr int kPartDialogTag = 56;
    static constexpr int kGuideBonusTag = 57;
    static constexpr int kLockTag = 1234;

    static constexpr int kSlotCount = 6;
    static constexpr int kListItemCount = WeaponCatalogue::entryCount;
    static constexpr int kGuideBonusCoins = 500;
    // A tap selects only when the finger ends this close to where it went down (times fScaleN).
    static constexpr float kTapTravel = 20;
    static constexpr float kPhaseSeconds = 0.5f;
    static constexpr int kStoreZ = 8;
    static constexpr int kStoreOverDialogZ = 9;
    static constexpr int kPowerShowZ = 10;
    static constexpr int kGuideMaskZ = 10; // the guide's mask, bar, circle and finger at 10..13
    static constexpr int kHighlightZ = 11;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<WeaponScene>(); }
    static engine::RefPtr<WeaponScene> create() { return engine::createLayer<WeaponScene>(); }

    WeaponScene();
    ~WeaponScene() override;
    const char* typeName() const override { return "WeaponScene"; }
    bool init();
    void onExit() override;

    // Set-up phases 2 and 3, 0.5 s and 1.0 s after the screen is made.
    void showInitTabTimer(float dt);
    void showInitContentTimer(float dt);
    void onSecondTimer(float dt);

    // Refreshes (and saves) both figures, then turns touches and every button on or off in a fixed order; a locked
    // weapon's buy and part buttons stay off, and nothing comes on before the last set-up phase has run. Also the
    // store's call for code 1 and the power show's on closing.
    void setMenuEnabled(bool on) override;
    // The shared currency write (clamp, save, flush) and this screen's figure.
    void setCoinValue(int value);
    void setDiamondValue(int value);
    void showMessage(int kind, const std::string& text);

    // The list and its tabs.
    void addKnifeLayer(int selection);
    void addPistolLayer(int selection);
    void addRifleLayer(int selection);
    void addItemLayer(int selection);
    void changeWeaponProperty(int i);
    void changeWeaponName(int i);
    void showWeaponRightSpec(int n);
    void showWeaponMenu(int n);
    void myWeaponListStopActions();

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    // Every button of the screen and its dialogs; a tag outside 0..33 does nothing.
    void backCallBack(engine::MenuItem* sender);

    // Dialogs.
    void showWeaponUnlockLayer(int n);
    void showMyWeaponUnlockBuyLayer();
    void showWeaponPartBuyLayer(int part, int price);
    void showGuideBonusLayer();
    void showNewWeaponEffectLayer(int i);
    // After the upgrade dialog has raised the entry: the refreshed figures, the effect, the toast and, for
    // weapons, the power gain 0.5 s later.
    void showWeaponUpgradeEffect(int index);
    void showUpgradeAddPowerLayer(float dt);
    // The store's calls for codes 11 and 13: the slot or part dialog's buttons back on, figures refreshed.
    void setUnlockMenuFromShop() override;
    void setPartBuyMenuFromShop() override;

    // The guided first visit.
    void showGuideText(const std::string& text);
    void showCircleEffect(engine::Vec2 point);

    // For tests and the guide: what the screen shows and holds.
    int getCurrentTab() const { return currentTab_; }
    int getSelection(int tab) const { return WeaponCatalogue::validTab(tab) ? selection_[tab] : 0; }
    int getEquipSlot(int slot) const { return slot >= 0 && slot < kSlotCount ? equipSlots_[slot] : -1; }
    bool isSlotOpen(int slot) const { return slot >= 0 && slot < kSlotCount && slotOpen_[slot] != 0; }
    int getLockedSlotCount() const { return lockedSlotCount_; }
    bool isEquipMode() const { return equipMode_; }
    int getGuideStep() const { return guideStep_; }
    // The item that fires this tag now (action items of the current row included), or nullptr.
    engine::MenuItemSprite* getMenuItem(int tag) const;
    engine::Sprite* getListItem(int i) const { return i >= 0 && i < kListItemCount ? listItems_[i] : nullptr; }
    AMMaskedSprite* getList() const { return list_; }
    engine::Sprite* getScrollBar() const { return scrollBar_; }
    engine::Sprite* getScrollKnob() const { return scrollKnob_; }
    engine::ProgressBar* getScrollFill() const { return scrollFill_; }
    engine::Sprite* getSlotPicture(int slot) const
    {
        return slot >= 0 && slot < kSlotCount ? slotPictures_[slot] : nullptr;
    }
    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::Label* getDiamondLabel() const { return diamondLabel_; }
    engine::Label* getAmountLabel() const { return amountLabel_; }
    engine::Label* getPowerValueLabel() const { return powerValueLabel_; }
    engine::Label* getRepairPriceLabel() const { return repairPriceLabel_; }
    engine::Sprite* getBigPicture() const { return bigPicture_; }
    engine::Sprite* getNameImage() const { return nameImage_; }
    WeaponUpgradeScene* getUpgradeDialog() const { return upgradeDialog_.get(); }
    ShopScene* getStore() const { return store_.get(); }
    PowerShowScene* getPowerShow() const { return powerShow_.get(); }
    // The list's touch window, in the screen's points.
    engine::Rect getListTouchRect() const { return listTouchRect_; }

private:
    using Item = engine::MenuItemSprite;

    // Set-up (WeaponScene.cpp).
    void readSlots();
    void buildGuideNodes();
    void buildCurrencyPads();
    void buildSlotBar();
    engine::RefPtr<Item> newItem(const std::string& normal, const std::string& selected, const std::string& disabled,
        float x, float y, float scale, int tag, bool dimSelected = true);
    static void enable(engine::MenuItem* item, bool on);
    // setMenuEnabled without the currency refresh.
    void setControlsEnabled(bool on);

    // List (WeaponScene.List.cpp).
    void buildList();
    void buildScrollIndicator();
    void switchToTab(int tab, int selection);
    void repaintPads(int tab);
    engine::Vec2 basePosition(int i) const;
    int touchedIndex(engine::Vec2 point) const;
    void moveKnobBy(float dy);
    void clampKnob();
    float knobTop() const;
    float knobBottom() const;
    void bounceList();
    void selectTapped(int index);
    void jumpListTo(int tab, int listIndex, int limit);

    // Panel (WeaponScene.Panel.cpp).
    void buildStatsPanel();
    engine::Label* addSpecRow(engine::Node* layer, float y, bool highlighted, const std::string& title,
        const std::string& value, float valueX = 95);
    void buildWeaponRow(engine::Node* row, engine::Menu* shown, int n);
    void buildItemRow(engine::Node* row, engine::Menu* shown, int n);
    void addStars(engine::Node* row, int count, int level, float firstX);
    Item* addActionItem(engine::Menu* menu, const std::string& image, int tag, float x, float y);
    Item* addActionItem(
        engine::Menu* menu, const std::string& normal, const std::string& selected, int tag, float x, float y);
    void clearActionItems();
    static void addPriceLabel(engine::Node* item, int price, float x, float fontSize, engine::TextHAlignment align);

    // Actions (WeaponScene.Actions.cpp).
    void pressTab(int tab, engine::MenuItem* sender);
    void buyBullets();
    void buyWeapon();
    void unlockWeapon();
    void equipSelected();
    void releaseSelected();
    void buyItems(int count);
    void repairArmour();
    void pressPart(int part);
    void buyPart();
    void pressSlot(int slot);
    void buySlot();
    void openUpgradeDialog();
    void refuseRelease();
    void putGunInSlot(int slot, int gun);
    // Whether the button of this tag may act now: an action row's button only when the row was built for the entry
    // shown selected, and only when the player owns that weapon (bullets, equip, upgrade) or does not yet (buy,
    // unlock, parts). Other tags always may.
    bool actionFitsSelection(int tag) const;
    static bool ownsWeapon(int weaponId);
    void equipAnimation(int slot);
    void pulse(engine::Node* label);
    // What the current selection is, in every numbering.
    int selectedListIndex() const { return selection_[currentTab_]; }
    int selectedWeaponId() const { return WeaponCatalogue::weaponId(currentTab_, selectedListIndex()); }
    int selectedGun() const { return WeaponCatalogue::gunIndex(currentTab_, selectedListIndex()); }
    int selectedRow() const { return WeaponCatalogue::tableRow(currentTab_, selectedListIndex()); }
    // Whether the player holds a price in coins (priceType 1) or diamonds; a shortage shows its toast and opens the
    // store with storeCode.
    bool canPay(int priceType, int price, int storeCode);
    // Takes the price through the currency write. Every purchase writes what it bought first, so that this write's
    // flush makes the goods durable together with the money spent on them.
    void charge(int priceType, int price);

    // Dialogs (WeaponScene.Dialogs.cpp).
    void openStore(int code);
    void removeUnlockDialog();
    engine::RefPtr<engine::Layer> newDialogFrame(int tag, const std::string& text, int cancelTag, int buyTag);
    void popIn(engine::Node* layer, float from, float overshoot);
    void removeNewWeaponLayer();
    void openPowerShow(int gain);

    // Guide (WeaponScene.Guide.cpp).
    bool guideRunning() const;
    void guideStep1();
    void guideStep2();
    void guideStep3();
    void guideStep4();
    void guideStep5();
    void guideStep6();
    void guideStep7();
    void guideStep8();
    void guideStep9();
    void guideStep10();
    void pointFingerAt(engine::Vec2 point);
    void hideGuide();
    engine::Sprite* addHighlight(const std::string& image, engine::Vec2 at, engine::Vec2 anchor = { 0.5f, 0.5f });
    void removeHighlight(engine::Sprite*& highlight);

    // Nodes that live as long as the screen.
    AMMaskedSprite* list_ = nullptr;
    engine::RefPtr<WeaponUpgradeScene> upgradeDialog_;
    engine::RefPtr<PowerShowScene> powerShow_;
    engine::RefPtr<ShopScene> store_;

    engine::Sprite* guideMask_ = nullptr;
    engine::Sprite* guideBar_ = nullptr;
    engine::Sprite* guideCircle_ = nullptr;
    engine::Sprite* guideFinger_ = nullptr;
    engine::Label* guideLabel_ = nullptr;
    engine::Sprite* listPadHighlight_ = nullptr;
    engine::Sprite* rifleTabHighlight_ = nullptr;
    engine::Sprite* buyHighlight_ = nullptr;
    engine::Sprite* slotPadHighlight_ = nullptr;
    engine::Sprite* equipHighlight_ = nullptr;
    engine::Sprite* bulletHighlight_ = nullptr;
    engine::Sprite* backHighlight_ = nullptr;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* coinPad_ = nullptr;
    engine::Sprite* diamondPad_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Label* diamondLabel_ = nullptr;
    engine::Sprite* listPad_ = nullptr;
    engine::Sprite* upArrow_ = nullptr;
    engine::Sprite* downArrow_ = nullptr;
    std::array<engine::Sprite*, kListItemCount> listItems_ {};
    engine::Sprite* scrollBar_ = nullptr;
    engine::Sprite* scrollKnob_ = nullptr;
    engine::ProgressBar* scrollFill_ = nullptr;
    engine::Sprite* statsPanel_ = nullptr;
    engine::Sprite* nameBar_ = nullptr;
    engine::Sprite* nameImage_ = nullptr;
    engine::Sprite* bigPicture_ = nullptr;
    std::array<engine::Sprite*, 10> levelStars_ {};
    engine::Sprite* slotBar_ = nullptr;
    std::array<engine::Sprite*, kSlotCount> slotPictures_ {};
    std::array<Item*, kSlotCount> slotPads_ {};
    engine::Label* powerValueLabel_ = nullptr;
    engine::Label* amountLabel_ = nullptr;
    engine::Label* repairPriceLabel_ = nullptr;

    // Fixed buttons.
    std::array<Item*, WeaponCatalogue::tabCount> tabItems_ {};
    Item* coinAddItem_ = nullptr;
    Item* diamondAddItem_ = nullptr;
    Item* backItem_ = nullptr;
    Item* shopItem_ = nullptr;

    // The action row's items; those the selected entry has no use for sit in an off-screen menu, so every field
    // always names an item the enabling rules can reach.
    Item* bulletBuyItem_ = nullptr;
    Item* bulletMaxItem_ = nullptr;
    Item* equipItem_ = nullptr;
    Item* releaseItem_ = nullptr;
    Item* upgradeItem_ = nullptr;
    Item* upgradeMaxItem_ = nullptr;
    Item* unlockItem_ = nullptr;
    Item* buyItem_ = nullptr;
    std::array<Item*, WeaponCatalogue::partCount> partItems_ {};
    Item* buyOneItem_ = nullptr;
    Item* buyTenItem_ = nullptr;
    Item* repairItem_ = nullptr;

    // Dialog buttons.
    Item* slotBuyItem_ = nullptr;
    Item* slotCancelItem_ = nullptr;
    Item* partBuyItem_ = nullptr;
    Item* partCancelItem_ = nullptr;
    Item* guideBonusItem_ = nullptr;

    int currentTab_ = WeaponCatalogue::knifeTab;
    std::array<int, WeaponCatalogue::tabCount> selection_ {};
    std::array<int, kSlotCount> equipSlots_ { 0, 0, -1, -1, -1, -1 };
    std::array<int, kSlotCount> slotOpen_ {};
    int lockedSlotCount_ = 0;
    int dialogSlot_ = -1;
    bool equipMode_ = false;
    int part_ = 0;
    int partPrice_ = 0;
    int guideBonus_ = kGuideBonusCoins;
    int guideStep_ = 0; // the last guide step run, 0 before the guide starts
    // The tab and spec index the action row was last built for.
    int rowTab_ = -1;
    int rowSpec_ = -1;

    engine::Vec2 touchStart_;
    engine::Vec2 touchPrevious_;
    engine::Vec2 touchCurrent_;
    bool dragging_ = false;
    int touchedIndex_ = -1;
    engine::Rect listTouchRect_;
    bool contentReady_ = false;
};
