#pragma once

#include "shell/LuckyWheel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <string>

class MainMenuScene;

// The sub-pages of the activities page.
enum ActivityTab : int {
    kActivityTabTimeline = 0,
    kActivityTabWheel = 1,
    kActivityTabMissions = 2,
};

// The main menu's activities page: a header with the player's coins and diamonds, three sub-tabs with red badges
// counting what waits there, and one sub-page at a time: the play-time chests, the lucky wheel, the daily missions.
// It also runs the activities part of the menu tutorial (guide steps 5 to 12) through the main menu's prompts and
// pays the one-time guide bonus. The play-time clock is advanced by the main menu's tick; this page only shows it.
class MainActScene : public engine::Layer {
public:
    static constexpr int kTabCount = 3;
    static constexpr int kChestCount = 5;
    static constexpr int kMissionCount = 3;
    static constexpr int kCounterCount = 7;
    // Menu tags.
    static constexpr int kFirstChestTag = 4;
    static constexpr int kRerollTag = 9;
    static constexpr int kSpinTag = 10;
    static constexpr int kHelpTag = 11;
    static constexpr int kHelpCloseTag = 12;
    static constexpr int kFirstMissionTag = 13;
    static constexpr int kGuideBonusTag = 16;
    // Children by tag.
    static constexpr int kSubPageTag = 60;
    static constexpr int kHelpLayerTag = 61;

    static constexpr int kRerollCost = 200;
    static constexpr int kSpinDiamonds = 10;
    static constexpr int kAllMissionsDiamonds = 20;
    static constexpr int kMissionSpinPoints = 10;
    static constexpr int kGuideBonusCoins = 500;
    static constexpr float kSpinStepSeconds = 0.06f;
    static constexpr float kRerollHalfSeconds = 1.2f;

    static engine::RefPtr<MainActScene> create(int tab);

    // The play-time bar's fill for a play time in whole seconds, in single precision: each chest sits at a
    // breakpoint, the first after 700/43 percent, the others 900/43 percent apart.
    static float timelinePercent(int seconds);
    // "mm:ss" of a play time.
    static std::string clockText(int seconds);
    // The saved counter behind a daily mission id 0..17.
    static const char* missionCounterKey(int missionId);

    const char* typeName() const override { return "MainActScene"; }
    bool init(int tab);
    void onExit() override;

    void backCallBack(engine::MenuItem* sender);
    void addTimelineLayer();
    void addMissionLayer();
    void addSpinLayer();
    void addSpinHelpLayer();
    void changeSpin(bool initial);
    int getTrueSpinID() const;
    void getBonusValue(int prizeId);
    void setSpinFreeCount();
    // One more free spin for the page and the wheel's badge (a prize won, or a mission's spin points).
    void addFreeSpin();
    void setSpinMenuEnabled(bool enabled);
    void setCoinValue(int value);
    void setDiamondValue(int value);
    void setNumMark(int tab);
    void setDailyMission();
    void showMessage(int kind, const std::string& text);

    void onSecondTimer(float dt);
    void onPlaySpinTimer(float dt);
    void onChangeSpinTimer1(float dt);
    void onChangeSpinTimer2(float dt);

    bool ccTouchBegan(engine::Touch* touch) override;

    int getCurrentTab() const { return currentTab; }
    int getBadgeCount(int tab) const { return tab >= 0 && tab < kTabCount ? badgeCounts[tab] : 0; }
    int getFreeSpins() const { return freeSpins; }
    bool isRerollBusy() const { return rerollBusy; }
    bool isSpinBusy() const { return spinBusy; }
    const LuckyWheel& getWheel() const { return wheel; }
    int getMissionId(int row) const { return row >= 0 && row < kMissionCount ? missionIds[row] : 0; }
    engine::MenuItemSprite* getTabItem(int tab) const { return tab >= 0 && tab < kTabCount ? tabItems[tab] : nullptr; }
    engine::Sprite* getBadge(int tab) const { return tab >= 0 && tab < kTabCount ? badgeMarks[tab] : nullptr; }
    engine::Label* getCoinLabel() const { return coinLabel; }
    engine::Label* getDiamondLabel() const { return diamondLabel; }
    engine::Label* getClockLabel() const { return clockLabel; }
    engine::ProgressBar* getTimelineBar() const { return timelineBar; }
    engine::MenuItemSprite* getChestItem(int chest) const
    {
        return chest >= 0 && chest < kChestCount ? chestItems[chest] : nullptr;
    }
    engine::MenuItemSprite* getMissionItem(int row) const
    {
        return row >= 0 && row < kMissionCount ? missionItems[row] : nullptr;
    }
    engine::Label* getMissionText(int row) const
    {
        return row >= 0 && row < kMissionCount ? missionTexts[row] : nullptr;
    }
    engine::Label* getMissionProgress(int row) const
    {
        return row >= 0 && row < kMissionCount ? missionProgress[row] : nullptr;
    }
    engine::Sprite* getMissionStamp(int row) const
    {
        return row >= 0 && row < kMissionCount ? missionStamps[row] : nullptr;
    }
    engine::MenuItemSprite* getRerollItem() const { return rerollItem; }
    engine::MenuItemSprite* getSpinItem() const { return spinItem; }
    engine::MenuItemSprite* getHelpItem() const { return helpItem; }
    engine::MenuItemSprite* getHelpCloseItem() const { return helpCloseItem; }
    engine::MenuItemSprite* getGuideBonusItem() const { return guideBonusItem; }
    engine::Sprite* getSlotIcon(int slot) const
    {
        return slot >= 0 && slot < LuckyWheel::kSlotCount ? slotIcons[slot] : nullptr;
    }
    engine::Label* getSlotName(int slot) const
    {
        return slot >= 0 && slot < LuckyWheel::kSlotCount ? slotNames[slot] : nullptr;
    }
    engine::Sprite* getHighlight() const { return highlightFrame; }
    engine::Sprite* getSpinDiamondIcon() const { return spinDiamondIcon; }
    engine::Label* getSpinCostLabel() const { return spinCostLabel; }
    engine::Vec2 getSlotCentre(int slot) const
    {
        return slot >= 0 && slot < LuckyWheel::kSlotCount ? slotCentres[slot] : engine::Vec2 {};
    }

private:
    MainMenuScene* parentMenu() const;
    engine::Layer* startSubPage(int tab);
    void finishSubPage(engine::Layer* page);
    void markTab(int tab);
    void onTabPressed(int tab);
    void setSubTabsEnabled(bool enabled);
    void setBusy(bool& flag, bool busy);

    // Time-line chests.
    int firstUnclaimedChest() const;
    void claimChest(int chest);
    void refreshClock();

    // Daily missions.
    int missionCounter(int missionId) const;
    void setMissionCounter(int missionId, int value);
    void claimMission(int row);
    void showMissionRow(int row);

    // The wheel.
    void spin();
    void reroll();
    void openHelp();
    void closeHelp();
    void showSlotPrize(int slot);
    void updateSlotIcon(engine::Sprite* icon, int prizeId) const;
    void payGuideBonus();
    void syncFreeSpins();

    // Tutorial.
    void checkTimelineGuide();
    void checkSpinGuide();
    void checkMissionGuide();
    void waitForTap(int step);
    void lockWheel();

    // Header.
    engine::Sprite* background = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Sprite* diamondIcon = nullptr;
    std::array<engine::Sprite*, kTabCount> badgeMarks {};
    // Time-line page.
    engine::Sprite* timelineFrame = nullptr;
    engine::ProgressBar* timelineBar = nullptr;
    // Wheel page.
    std::array<engine::Sprite*, LuckyWheel::kSlotCount> slotFrames {};
    std::array<engine::Sprite*, LuckyWheel::kSlotCount> slotIcons {};
    engine::Sprite* spinDiamondIcon = nullptr;
    engine::Sprite* highlightFrame = nullptr;
    // Mission page.
    std::array<engine::Sprite*, kMissionCount> missionStamps {};
    // Labels.
    engine::Label* coinLabel = nullptr;
    engine::Label* diamondLabel = nullptr;
    std::array<engine::Label*, kTabCount> badgeLabels {};
    engine::Label* clockLabel = nullptr;
    std::array<engine::Label*, LuckyWheel::kSlotCount> slotNames {};
    engine::Label* spinCostLabel = nullptr;
    std::array<engine::Label*, kMissionCount> missionTexts {};
    std::array<engine::Label*, kMissionCount> missionProgress {};
    std::array<engine::Label*, kMissionCount> missionRewards {};
    // Menu items.
    std::array<engine::MenuItemSprite*, kTabCount> tabItems {};
    std::array<engine::MenuItemSprite*, kChestCount> chestItems {};
    engine::MenuItemSprite* rerollItem = nullptr;
    engine::MenuItemSprite* spinItem = nullptr;
    engine::MenuItemSprite* helpItem = nullptr;
    engine::MenuItemSprite* helpCloseItem = nullptr;
    std::array<engine::MenuItemSprite*, kMissionCount> missionItems {};
    engine::MenuItemSprite* guideBonusItem = nullptr;

    int currentTab = kActivityTabTimeline;
    std::array<int, kTabCount> badgeCounts {};
    std::array<int, kChestCount> chestClaimed {};
    std::array<engine::Vec2, LuckyWheel::kSlotCount> slotCentres {};
    int freeSpins = 0;
    int spinCount = 0;
    int spinPoints = 0;
    LuckyWheel wheel;
    bool rerollBusy = false;
    bool spinBusy = false;
    std::array<int, kMissionCount> missionIds {};
    std::array<int, kMissionCount> missionClaimed {};
    // "mission_kill_knife", "mission_kill_pistol", "mission_kill_rifle", "mission_kill_zombie",
    // "weapon_upgrade_count", "mission_level_s", "mission_level_a_high".
    std::array<int, kCounterCount> missionCounters {};
    int guideBonus = kGuideBonusCoins;

    // What the sub-tabs should be once a spin or re-roll ends; they stay off while one runs.
    bool subTabsWanted_ = true;
    bool holdingMenu_ = false;
    // The tutorial step that waits for a tap on the page (5, 6, 7, 11 or 12), 0 for none.
    int tapStep_ = 0;
};
