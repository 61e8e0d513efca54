/*
 * Runs the activity page: a row of tabs with badges above one sub-page at a time, either the timed
 * chests, the missions or the lucky wheel. init loads the saved progress, works out the badges and
 * builds the tabs before the first sub-page, which already uses them. Button presses reach their
 * handlers through backCallBack by tag, while tutorial taps go through waitForTap and
 * ccTouchBegan. startSubPage drops the old sub-page and clears the pointers into it before a new
 * one is filled. setBusy ties the wheel's two running flags to the tabs and the main menu.
 */
#include "shell/MainActScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFactory.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"
#include "shell/MainMenuScene.h"

#include <algorithm>

using engine::TextHAlignment;
using engine::Vec2;

namespace {

constexpr int kTabChangeSound = 72;
constexpr int kSubPageZ = 2;

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

} // namespace

engine::RefPtr<MainActScene> MainActScene::create(int tab)
{
    return engine::createLayer<MainActScene>(tab);
}

// Gives null when the page has no parent yet or one of another type, so callers test the result
// before use.
MainMenuScene* MainActScene::parentMenu() const
{
    return dynamic_cast<MainMenuScene*>(getParent());
}

// Loads all state first and builds the nodes afterwards, because the badges and the first sub-page
// are drawn from that state.
bool MainActScene::init(int tab)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    // Taps are not kept from other listeners, so the buttons still work while a tutorial step
    // listens for a tap anywhere.
    setSwallowsTouches(false);

    // An unknown tab is not an error: -1 opens tab 0 and a number too large opens the last tab.
    currentTab = std::clamp(tab, 0, kTabCount - 1);
    if (currentTab != tab)
        engine::Log::line("MainActScene: no activity tab %d; showing tab %d", tab, currentTab);
    // Clockwise from the top left.
    const Vec2 offsets[LuckyWheel::kSlotCount] = { { -240, 110 }, { -79, 110 }, { 91, 110 }, { 234, 110 }, { 234, 2 },
        { 234, -106 }, { 91, -106 }, { -79, -106 }, { -240, -106 }, { -240, 2 } };
    // The index order is also the path of the highlight, since onPlaySpinTimer just adds 1 to the
    // slot.
    for (int slot = 0; slot < LuckyWheel::kSlotCount; ++slot)
        slotCentres[slot] = { w / 2 + offsets[slot].x * s, h / 2 + offsets[slot].y * s };

    badgeCounts.fill(0);
    // Chests count from 0 here and from 1 in the settings keys and balance table. The badge
    // becomes 1 however many chests are waiting.
    for (int chest = 0; chest < kChestCount; ++chest) {
        chestClaimed[chest] = store().getInt(ProgressStore::key(ProgressKey::timelineGet, chest + 1), 0) != 0;
        if (!chestClaimed[chest] && gTimeLineCurrentTime >= BalanceTables::timeLineGiftSeconds(chest + 1))
            badgeCounts[kActivityTabTimeline] = 1;
    }
    freeSpins = ProgressStore::readCount(ProgressKey::spinFreeCount, 0);
    spinCount = ProgressStore::readCount(ProgressKey::spinPlayCount, 0);
    // Badge and free spins start equal and have to be changed together from here on.
    badgeCounts[kActivityTabWheel] = freeSpins;

    // The position in this list is the index into missionCounters, so reordering it changes which
    // counter an index reads.
    const char* counters[kCounterCount] = { ProgressKey::missionKillKnife, ProgressKey::missionKillPistol,
        ProgressKey::missionKillRifle, ProgressKey::missionKillZombie, ProgressKey::weaponUpgradeCount,
        ProgressKey::missionLevelS, ProgressKey::missionLevelAHigh };
    for (int k = 0; k < kCounterCount; ++k)
        missionCounters[k] = ProgressStore::readCount(counters[k], 0);
    // Unlike the time-line badge, this one is a true count: each unclaimed mission that has
    // reached its target adds 1.
    for (int row = 0; row < kMissionCount; ++row) {
        missionIds[row] = ProgressStore::readDailyMissionId(row + 1);
        missionClaimed[row] = store().getInt(ProgressStore::key(ProgressKey::missionGet, row + 1), 0) != 0;
        if (!missionClaimed[row]
            && missionCounter(missionIds[row]) >= BalanceTables::dailyMissionTarget(missionIds[row]))
            ++badgeCounts[kActivityTabMissions];
    }

    // The ring is filled once here, ahead of the sub-page, because addSpinLayer draws whatever the
    // wheel holds.
    changeSpin(true);
    rerollBusy = false;
    spinBusy = false;
    guideBonus = kGuideBonusCoins;

    background = CommonUtiles::newSprite("background/bg_act.png", w / 2, h / 2 + 40 * s, this, 0).get();
    coinIcon = CommonUtiles::newSprite("common/icon_coin.png", w / 2 + 70 * s, h / 2 + 182 * s, this, 1).get();
    diamondIcon = CommonUtiles::newSprite("common/icon_diamond.png", w / 2 + 222 * s, h / 2 + 182 * s, this, 1).get();
    const engine::Size figureBox { 200, 30 };
    // The figures are children of their icons, so their positions are relative to the icon and
    // move with it.
    coinLabel = MenuParts::addLabel(coinIcon, MenuParts::number(gPlayerCoin), "Georgia", 22, figureBox,
        TextHAlignment::Left, { 0, 0.5f }, { 32, 12 })
                    .get();
    diamondLabel = MenuParts::addLabel(diamondIcon, MenuParts::number(gPlayerDiamond), "Georgia", 22, figureBox,
        TextHAlignment::Left, { 0, 0.5f }, { 32, 12 })
                       .get();

    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto tabMenu = engine::Menu::create();
    tabMenu->setPosition(0, 0);
    addChild(tabMenu, 1);
    for (int k = 0; k < kTabCount; ++k) {
        const std::string normal = "button/btn_act_tab" + std::to_string(k + 1) + ".png";
        const std::string selected = "button/bts_act_tab" + std::to_string(k + 1) + ".png";
        // The tag is the tab index itself, which backCallBack relies on, while the picture names
        // count from 1. Tabs stand 86 points apart: -244, -158, -72 and so on.
        auto item = CommonUtiles::newMenuSprite1(
            normal, selected, normal, w / 2 - (244 - 86 * k) * s, h / 2 + 190 * s, s * r, k, handler);
        tabMenu->addChild(item);
        tabItems[k] = item.get();
        badgeMarks[k] = MenuParts::addPicture(item.get(), "common/red_mark.png", 70, 36).get();
        badgeLabels[k] = MenuParts::addLabel(
            badgeMarks[k], "", "Arial", 16, { 100, 30 }, TextHAlignment::Center, { 0.5f, 0.5f }, { 22, 22 })
                             .get();
        // Needs the mark and label of this tab, so it follows their creation.
        setNumMark(k);
    }
    CommonUtiles::newSprite("common/solid_line1.png", w / 2, h / 2 + 156 * s, this, 1);

    // Started before the sub-page, whose tutorial step may stop it again.
    schedule(&MainActScene::onSecondTimer, 1.0f);
    switch (currentTab) {
    case kActivityTabTimeline:
        addTimelineLayer();
        break;
    case kActivityTabWheel:
        addSpinLayer();
        break;
    default:
        addMissionLayer();
        break;
    }
    return true;
}

void MainActScene::onExit()
{
    // A page taken away in the middle of a spin must not leave the main menu held.
    if (holdingMenu_) {
        holdingMenu_ = false;
        if (MainMenuScene* menu = parentMenu())
            menu->holdForSpin(false);
    }
    engine::Layer::onExit();
}

// Single entry for the buttons of the page and its sub-pages. The range tests also guarantee that
// the index passed on, such as tag - kFirstChestTag, fits its array. A null sender gets kNoTag and
// is meant to end in the log line.
void MainActScene::backCallBack(engine::MenuItem* sender)
{
    const int tag = sender ? sender->getTag() : engine::Node::kNoTag;
    if (tag >= 0 && tag < kTabCount)
        onTabPressed(tag);
    else if (tag >= kFirstChestTag && tag < kFirstChestTag + kChestCount)
        claimChest(tag - kFirstChestTag);
    else if (tag == kRerollTag)
        reroll();
    else if (tag == kSpinTag)
        spin();
    else if (tag == kHelpTag)
        openHelp();
    else if (tag == kHelpCloseTag)
        closeHelp();
    else if (tag >= kFirstMissionTag && tag < kFirstMissionTag + kMissionCount)
        claimMission(tag - kFirstMissionTag);
    else if (tag == kGuideBonusTag)
        payGuideBonus();
    else
        engine::Log::line("MainActScene: no button has tag %d; ignored", tag);
}

// Changes only the look of the tabs; currentTab is set by startSubPage.
void MainActScene::markTab(int tab)
{
    for (int k = 0; k < kTabCount; ++k) {
        if (k == tab)
            tabItems[k]->selected();
        else
            tabItems[k]->unselected();
    }
}

void MainActScene::onTabPressed(int tab)
{
    // Done before the early return, so that pressing the tab already open leaves it drawn as
    // selected without rebuilding its page.
    markTab(tab);
    if (tab == currentTab)
        return;
    CommonUtiles::playBtnClkSound(kTabChangeSound);
    if (tab == kActivityTabTimeline)
        addTimelineLayer();
    else if (tab == kActivityTabWheel)
        addSpinLayer();
    else
        addMissionLayer();
}

// Must be the first call when a sub-page is built, since it clears the pointers the builder then
// fills. A new member pointing into a sub-page has to be cleared here too, or later code would use
// a node that is gone. The returned page belongs to this layer.
engine::Layer* MainActScene::startSubPage(int tab)
{
    removeChildByTag(kSubPageTag);
    removeChildByTag(kHelpLayerTag);
    // Nothing of the old sub-page may be touched once it is gone.
    timelineFrame = nullptr;
    timelineBar = nullptr;
    clockLabel = nullptr;
    chestItems.fill(nullptr);
    slotFrames.fill(nullptr);
    slotIcons.fill(nullptr);
    slotNames.fill(nullptr);
    spinDiamondIcon = nullptr;
    highlightFrame = nullptr;
    spinCostLabel = nullptr;
    rerollItem = nullptr;
    spinItem = nullptr;
    helpItem = nullptr;
    helpCloseItem = nullptr;
    missionStamps.fill(nullptr);
    missionTexts.fill(nullptr);
    missionProgress.fill(nullptr);
    missionRewards.fill(nullptr);
    missionItems.fill(nullptr);
    guideBonusItem = nullptr;
    // Drops a tutorial tap still waiting for the old page; the new page's guide check asks for its
    // own.
    tapStep_ = 0;
    setTouchEnabled(false);

    currentTab = tab;
    auto page = engine::Layer::create();
    page->setPosition(0, 0);
    addChild(page, kSubPageZ, kSubPageTag);
    return page.get();
}

void MainActScene::finishSubPage(engine::Layer* page)
{
    DialogMotion::swellIn(page);
}

// Remembers what was asked for and applies it only when the wheel is idle. A request to enable
// made during a spin takes effect when setBusy clears the flag and calls this again.
void MainActScene::setSubTabsEnabled(bool enabled)
{
    subTabsWanted_ = enabled;
    const bool on = enabled && !rerollBusy && !spinBusy;
    for (engine::MenuItemSprite* item : tabItems)
        item->setEnabled(on);
}

// The flag has to be rerollBusy or spinBusy, because the state is worked out from those two. The
// main menu is told only when that combined state changes, and holdingMenu_ keeps what it was last
// told so that onExit can release it.
void MainActScene::setBusy(bool& flag, bool busy)
{
    flag = busy;
    setSubTabsEnabled(subTabsWanted_);
    const bool running = rerollBusy || spinBusy;
    if (running == holdingMenu_)
        return;
    holdingMenu_ = running;
    if (MainMenuScene* menu = parentMenu())
        menu->holdForSpin(running);
}

void MainActScene::setCoinValue(int value)
{
    ProgressStore::setCoinValue(value);
    // Shows the global after the write rather than the argument, so the label matches what was
    // kept.
    coinLabel->setString(MenuParts::number(gPlayerCoin));
}

void MainActScene::setDiamondValue(int value)
{
    ProgressStore::setDiamondValue(value);
    diamondLabel->setString(MenuParts::number(gPlayerDiamond));
}

// Brings a negative count back to 0 and hides the mark at 0. Code that changes badgeCounts has to
// call this for the change to be seen.
void MainActScene::setNumMark(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    badgeCounts[tab] = std::max(0, badgeCounts[tab]);
    badgeMarks[tab]->setVisible(badgeCounts[tab] > 0);
    badgeLabels[tab]->setString(MenuParts::number(badgeCounts[tab]));
}

void MainActScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}

// Reads the play time but does not advance it. Only the first unclaimed chest is tested, so with
// chests 0 and 1 both due, a tick reveals chest 0, and chest 1 gets its turn once chest 0 is
// claimed.
void MainActScene::onSecondTimer(float)
{
    const int chest = firstUnclaimedChest();
    if (currentTab != kActivityTabTimeline)
        return;
    if (chest >= 0 && gTimeLineCurrentTime >= BalanceTables::timeLineGiftSeconds(chest + 1) && chestItems[chest]) {
        chestItems[chest]->setVisible(true);
        badgeCounts[kActivityTabTimeline] = 1;
        setNumMark(kActivityTabTimeline);
    }
    refreshClock();
}

// The tutorial steps that wait for a tap anywhere on the page.

void MainActScene::waitForTap(int step)
{
    // Holds a single step; a later call replaces the one waiting.
    tapStep_ = step;
    setTouchEnabled(true);
}

// Finishes the tutorial step that was waiting: it stores the step's flag and undoes the lock its
// check method set. With no step waiting it just stops listening.
bool MainActScene::ccTouchBegan(engine::Touch*)
{
    MainMenuScene* menu = parentMenu();
    const int step = tapStep_;
    // Cleared before the switch so that a second tap does not repeat the step; step 6 sets it
    // again by waiting for 7.
    tapStep_ = 0;
    switch (step) {
    case 5:
        store().setBool(ProgressStore::key(ProgressKey::mainGuide, 5), true);
        setTouchEnabled(false);
        setSubTabsEnabled(true);
        for (int chest = 0; chest < kChestCount; ++chest) {
            // A claimed chest keeps its disabled "got" button.
            if (chestItems[chest] && !chestClaimed[chest])
                chestItems[chest]->setEnabled(true);
        }
        markTab(kActivityTabTimeline);
        // Restarts the timer that checkTimelineGuide stopped.
        schedule(&MainActScene::onSecondTimer, 1.0f);
        if (menu) {
            menu->setMenuEnabled(true);
            menu->hideGuide2();
        }
        break;
    case 6:
        if (menu)
            menu->showGuide3();
        store().setBool(ProgressStore::key(ProgressKey::mainGuide, 6), true);
        // Records that the bonus is owed, not that it was taken, so checkSpinGuide can offer it
        // again later.
        store().setBool(ProgressStore::key(ProgressKey::mainGuide, 7), true);
        waitForTap(7);
        break;
    // The tap only brings up the bonus button. The coins come when it is pressed, and flag 7 stays
    // set until then.
    case 7: {
        const float s = fScaleN;
        const char* image = "button/btn_getsoon.png";
        auto bonus = CommonUtiles::newMenuSprite(image, image, image, winSize.width / 2, winSize.height / 2 - 190 * s,
            s * fScaleRetina, kGuideBonusTag, [this](engine::MenuItem* item) { backCallBack(item); });
        guideBonusItem = bonus.get();
        auto bonusMenu = engine::Menu::create(bonus);
        bonusMenu->setPosition(0, 0);
        // Hung on the sub-page so that it disappears with it, which matches startSubPage clearing
        // guideBonusItem.
        if (engine::Node* page = getChildByTag(kSubPageTag))
            page->addChild(bonusMenu, 100);
        if (menu) {
            menu->showGuideBonusLayer();
            menu->hideGuide3();
        }
        setTouchEnabled(false);
        break;
    }
    case 11:
        if (helpCloseItem)
            helpCloseItem->setEnabled(true);
        if (menu)
            menu->hideGuide7();
        setTouchEnabled(false);
        store().setBool(ProgressStore::key(ProgressKey::mainGuide, 11), true);
        break;
    case 12:
        if (menu)
            menu->hideGuide8();
        setTouchEnabled(false);
        setSubTabsEnabled(true);
        markTab(kActivityTabMissions);
        store().setBool(ProgressStore::key(ProgressKey::mainGuide, 12), true);
        break;
    default:
        setTouchEnabled(false);
        break;
    }
    return true;
}

// Freezes the page for step 5: tabs and chest buttons are off until the tap in ccTouchBegan turns
// them on again. All chest buttons must already exist.
void MainActScene::checkTimelineGuide()
{
    if (MenuParts::guideDone(5))
        return;
    waitForTap(5);
    setSubTabsEnabled(false);
    for (engine::MenuItemSprite* chest : chestItems)
        chest->setEnabled(false);
    markTab(kActivityTabTimeline);
    // With the timer stopped, the clock stands still and no chest appears during the explanation.
    unschedule(&MainActScene::onSecondTimer);
}

// Only the tabs are locked here; the tap of step 12 unlocks them and stores the step.
void MainActScene::checkMissionGuide()
{
    if (MenuParts::guideDone(12))
        return;
    waitForTap(12);
    setSubTabsEnabled(false);
    markTab(kActivityTabMissions);
    if (MainMenuScene* menu = parentMenu())
        menu->showGuide8();
}
