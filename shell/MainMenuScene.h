#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <string>

class MainMapScene;
class MainShopScene;
class MainAchievementScene;
class MainActScene;

// The pages of the main menu, in the order of the tab bar.
enum MainMenuTab : int {
    kMainMenuTabMap = 0,
    kMainMenuTabShop = 1,
    kMainMenuTabAct = 2,
    kMainMenuTabRank = 3,
};

// The hub between the title screen and the levels: a tab bar at the bottom swaps one of four pages in place (level
// map, store page, activities, achievements), and two corner buttons lead back to the title and into the arsenal.
// It also carries the menu tutorial: it sends a new player into the arsenal first, locks itself while a step is
// pending elsewhere, and offers the guide prompts that the level map and the activities page show on it.
class MainMenuScene : public engine::Layer {
public:
    static constexpr int kTabCount = 4;
    // Menu tags: 0..3 the tabs (MainMenuTab), then the two corner buttons.
    static constexpr int kBackTag = 4;
    static constexpr int kArsenalTag = 5;
    // Children by tag.
    static constexpr int kGuideBonusTag = 6;
    static constexpr int kReadyScreenZ = 10;
    static constexpr float kFadeSeconds = 0.5f;
    // The coins the arsenal tutorial starts from: a new player can afford what the tutorial asks to buy.
    static constexpr int kArsenalTutorialCoins = 3500;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<MainMenuScene>(); }
    static engine::RefPtr<MainMenuScene> create() { return engine::createLayer<MainMenuScene>(); }

    const char* typeName() const override { return "MainMenuScene"; }
    bool init();

    // Tabs, back and arsenal on or off; enabling marks the current tab. While a lucky-wheel spin holds the menu
    // (holdForSpin) the wish is kept and applied when the hold ends; once the ready screen is open nothing enables.
    void setMenuEnabled(bool enabled);
    void showMessage(int kind, const std::string& text);

    // The level map's prompt (1) and the activities page's (2 to 8), with the guide bonus picture.
    void showGuide1();
    void showGuide2();
    void showGuide3();
    void showGuide4();
    void showGuide5();
    void showGuide6();
    void showGuide7();
    void showGuide8();
    void hideGuide1();
    void hideGuide2();
    void hideGuide3();
    void hideGuide4();
    void hideGuide5();
    void hideGuide6();
    void hideGuide7();
    void hideGuide8();
    void showGuideBonusLayer();

    // A lucky-wheel spin or re-roll runs on the activities page: every button of the main menu is disabled until
    // it ends, so a paid spin always stays on screen to deliver its prize. Calls nest.
    void holdForSpin(bool hold);

    // The ready screen over the main menu, as the level map opens it once a level is chosen: the map and the main
    // menu are disabled for good (the ready screen never hands back; it leaves to a new main menu or a level), the
    // map's prompt is hidden, and the ready screen is added at z 10. Also the start of `--open ready:N`.
    void openReadyScreen();
    bool isReadyScreenOpen() const { return readyScreenOpen_; }

    void backCallBack(engine::MenuItem* sender);

    // The opening, by its timers.
    void onSecondTimer(float dt);
    void showBottomPadAction(float dt);
    void showMapAction(float dt);
    void setInitMenuEnable(float dt);
    void showNextLayer(float dt);

    int getCurrentTab() const { return currentTab; }
    bool isChangingTab() const { return changingTab_; }
    MainMapScene* getMapLayer() const { return mapLayer; }
    MainShopScene* getShopLayer() const { return shopLayer; }
    MainActScene* getActLayer() const { return actLayer; }
    MainAchievementScene* getRankLayer() const { return rankLayer; }
    engine::MenuItemSprite* getTabItem(int tab) const;
    engine::MenuItemSprite* getBackItem() const { return backItem; }
    engine::MenuItemSprite* getArsenalItem() const { return arsenalItem; }
    engine::Sprite* getGuideMask() const { return guideMask; }
    engine::Sprite* getUpperGuideBar() const { return guideBar; }
    engine::Sprite* getLowerGuideBar() const { return guideBar2; }
    engine::Label* getUpperGuideLabel() const { return guideLabel; }
    engine::Label* getLowerGuideLabel() const { return guideLabel2; }
    engine::Sprite* getGuideFinger() const { return guideFinger; }
    engine::Sprite* getGuideCircle() const { return guideCircle; }

private:
    void startMusic();
    void buildGuideNodes();
    void addInitMapLayer();
    void changeTab(int tab);
    void addMapLayer() { changeTab(kMainMenuTabMap); }
    void addShopLayer() { changeTab(kMainMenuTabShop); }
    void addActLayer() { changeTab(kMainMenuTabAct); }
    void addRankLayer() { changeTab(kMainMenuTabRank); }
    void removePages();
    void showActGuidePrompt();
    void markTab(int tab);
    void goBack();
    void goArsenal();

    // Every enabling of the six buttons goes through here, so a spin's hold and the ready screen keep them off.
    void setItemEnabled(int tag, bool enabled);
    void applyItemStates();
    engine::MenuItemSprite* itemByTag(int tag) const;
    void setTabsEnabled(bool enabled);
    void lockTabs();
    void unlockTabs();

    void showGuideText(int line);
    void showGuideText2(int line);
    void showCircleEffect(engine::Vec2 p);
    void pointFingerAt(engine::Vec2 p);
    void hideFingerAndCircle();
    void hideUpperGuide();
    // Guide steps 4 to 6: the text, the finger at a wheel button and a copy of that button over the mask.
    void showWheelGuide(int line, engine::Vec2 p, engine::Sprite*& copy, const char* image);
    void addCostLabel(engine::Node* button, int cost);
    void removeCopy(engine::Sprite*& copy);

    // The four pages, each null while not shown.
    MainMapScene* mapLayer = nullptr;
    MainShopScene* shopLayer = nullptr;
    MainActScene* actLayer = nullptr;
    MainAchievementScene* rankLayer = nullptr;

    // Guide nodes.
    engine::Sprite* guideMask = nullptr;
    engine::Sprite* guideBar = nullptr;
    engine::Sprite* guideCircle = nullptr;
    engine::Sprite* guideFinger = nullptr;
    engine::Label* guideLabel = nullptr;
    engine::Sprite* weaponButtonCopy = nullptr;
    engine::Sprite* guideBar2 = nullptr;
    engine::Label* guideLabel2 = nullptr;
    engine::Sprite* spinButtonCopy1 = nullptr;
    engine::Sprite* spinButtonCopy2 = nullptr;
    engine::Sprite* spinHelpCopy = nullptr;

    engine::Sprite* background = nullptr;
    engine::Sprite* tabBar = nullptr;
    std::array<engine::MenuItemSprite*, kTabCount> tabItems {};
    engine::MenuItemSprite* backItem = nullptr;
    engine::MenuItemSprite* arsenalItem = nullptr;

    int currentTab = kMainMenuTabMap;

    // From a tab press until the new page has scaled in; presses meanwhile are ignored.
    bool changingTab_ = false;
    int spinHolds_ = 0;
    // What the six buttons should be once a spin's hold ends.
    std::array<bool, kTabCount + 2> wantedEnabled_ {};
    bool readyScreenOpen_ = false;
};
