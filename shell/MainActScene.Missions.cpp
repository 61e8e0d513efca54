// The daily-mission sub-page: three missions drawn each day, each paying coins once its counter reaches its goal,
// and 20 diamonds with a fresh draw once all three are claimed.

#include "shell/MainActScene.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"

#include <cstdio>

using engine::TextHAlignment;

namespace {

constexpr int kClaimSound = 31;

// Which of the page's seven counter copies stands behind each mission id; -1 is the spin count.
constexpr int kSpinCountCounter = -1;
// Indexed by mission id, so its order follows the mission table: ids 0 and 1 read counter 0, ids
// 12 to 14 counter 4, and ids 15 to 17 the spin count.
constexpr int kCounterOfMission[BalanceTables::dailyMissionCount]
    = { 0, 0, 1, 1, 2, 2, 3, 3, 5, 5, 6, 6, 4, 4, 4, kSpinCountCounter, kSpinCountCounter, kSpinCountCounter };
// The order must match the counter numbers above and the slots of missionCounters. Mission 12 has
// counter 4, so its saved value is under weaponUpgradeCount.
constexpr const char* kCounterKeys[MainActScene::kCounterCount] = { ProgressKey::missionKillKnife,
    ProgressKey::missionKillPistol, ProgressKey::missionKillRifle, ProgressKey::missionKillZombie,
    ProgressKey::weaponUpgradeCount, ProgressKey::missionLevelS, ProgressKey::missionLevelAHigh };

int counterOf(int missionId)
{
    // Falling back to counter 0 keeps the array lookups here and in the callers within bounds when
    // an id is out of range.
    if (missionId < 0 || missionId >= BalanceTables::dailyMissionCount) {
        engine::Log::once("mission counter " + std::to_string(missionId),
            "MainActScene: no daily mission %d; using the counter of mission 0", missionId);
        return 0;
    }
    return kCounterOfMission[missionId];
}

std::string progressText(int counter, int goal)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%d/%d)", counter, goal);
    return text;
}

} // namespace

const char* MainActScene::missionCounterKey(int missionId)
{
    const int counter = counterOf(missionId);
    // The spin count is -1 and has no array slot, so it must be told apart before the lookup.
    return counter == kSpinCountCounter ? ProgressKey::spinPlayCount : kCounterKeys[counter];
}

int MainActScene::missionCounter(int missionId) const
{
    const int counter = counterOf(missionId);
    return counter == kSpinCountCounter ? spinCount : missionCounters[counter];
}

void MainActScene::setMissionCounter(int missionId, int value)
{
    // Changes the page's copy only; the stored counter keeps its value.
    const int counter = counterOf(missionId);
    if (counter == kSpinCountCounter)
        spinCount = value;
    else
        missionCounters[counter] = value;
}

void MainActScene::addMissionLayer()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    engine::Layer* page = startSubPage(kActivityTabMissions);
    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };

    for (int row = 0; row < kMissionCount; ++row) {
        // At scale 1 the three rows sit 100, 20 and -60 from the middle of the screen.
        const float y = h / 2 + (100 - 80 * row) * s;
        auto bar = CommonUtiles::newSprite("common/rank_bar2.png", w / 2 - 120 * s, y, page, 0, true, 1.1f);
        bar->setScaleX(bar->getScaleX() * 1.15f);
        missionTexts[row] = MenuParts::addLabel(
            bar.get(), "", "Arial", 20, { 400, 30 }, TextHAlignment::Center, { 0.5f, 0.5f }, { 140, 36 })
                                .get();
        missionTexts[row]->setScaleX(0.86f);
        missionProgress[row] = MenuParts::addLabel(
            bar.get(), "", "Arial", 18, { 200, 30 }, TextHAlignment::Center, { 0.5f, 0.5f }, { 140, 14 })
                                   .get();
        auto stamp = MenuParts::addPicture(bar.get(), "common/txt_gotalready.png", -6, 62);
        stamp->setAnchorPoint({ 0, 1 });
        stamp->setScale(0.7f, 0.8f);
        missionStamps[row] = stamp.get();

        auto reward = CommonUtiles::newSprite("common/rank_bar1.png", w / 2 + 123 * s, y, page, 0, true, 1.1f);
        MenuParts::addPicture(reward.get(), "common/icon_coin.png", 26, 26);
        missionRewards[row] = MenuParts::addLabel(
            reward.get(), "", "Arial", 22, { 100, 30 }, TextHAlignment::Left, { 0, 0.5f }, { 42, 26 })
                                  .get();

        const char* image = "button/btn_achi_no.png";
        auto item = CommonUtiles::newMenuSprite(
            image, image, image, w / 2 + 250 * s, y, s * fScaleRetina, kFirstMissionTag + row, handler);
        auto menu = engine::Menu::create(item);
        menu->setPosition(0, 0);
        page->addChild(menu, 1);
        // showMissionRow uses the row's texts, stamp, reward label and item, so all of them must
        // be stored before it is called.
        missionItems[row] = item.get();
        showMissionRow(row);
    }
    auto allThree = CommonUtiles::newSprite("common/achi_var4.png", w / 2, h / 2 - 120 * s, page, 1);
    MenuParts::addLabel(allThree.get(), MenuParts::number(kAllMissionsDiamonds), "Arial", 20, { 100, 30 },
        TextHAlignment::Left, { 0, 0.5f }, { 250, 21 });

    finishSubPage(page);
    markTab(kActivityTabMissions);
    checkMissionGuide();
}

void MainActScene::showMissionRow(int row)
{
    const int id = missionIds[row];
    const int goal = BalanceTables::dailyMissionTarget(id);
    // A counter past its goal shows the goal.
    if (missionCounter(id) > goal)
        setMissionCounter(id, goal);
    const int counter = missionCounter(id);
    missionTexts[row]->setString(GameTexts::dailyMissionInfo(id));
    missionProgress[row]->setString(progressText(counter, goal));
    missionRewards[row]->setString(MenuParts::number(BalanceTables::dailyMissionRewardCoins(id)));
    missionStamps[row]->setVisible(missionClaimed[row]);

    const char* image = missionClaimed[row] ? "button/btn_got.png"
        : counter >= goal                   ? "button/btn_get.png"
                                            : "button/btn_achi_no.png";
    engine::MenuItemSprite* item = missionItems[row];
    MenuParts::setLooks(item, image);
    // The button works in the get state alone: unclaimed at 5 of 5 it is enabled, at 4 of 5 or
    // once claimed it is not.
    item->setEnabled(!missionClaimed[row] && counter >= goal);
}

void MainActScene::claimMission(int row)
{
    const int id = missionIds[row];
    const int reward = BalanceTables::dailyMissionRewardCoins(id);
    // Checked here as well as in the button's state, so a call for a claimed row or one short of
    // its goal pays nothing.
    if (missionClaimed[row] || missionCounter(id) < BalanceTables::dailyMissionTarget(id))
        return;
    CommonUtiles::playBtnClkSound(kClaimSound);
    char text[48];
    std::snprintf(text, sizeof text, "You got %d coins!", reward);
    showMessage(2, text);

    engine::SettingsStore& store = engine::SettingsStore::shared();
    // addSpinPoints may raise the stored number of free spins. Comparing it before and after tells
    // the page whether to call addFreeSpin, which happens at most once per claim.
    const int freeBefore = store.getInt(ProgressKey::spinFreeCount, 0);
    addSpinPoints(kMissionSpinPoints);
    if (store.getInt(ProgressKey::spinFreeCount, 0) > freeBefore)
        addFreeSpin();
    // One row fewer waits to be claimed; setNumMark follows the change so that it finds the new
    // count.
    --badgeCounts[kActivityTabMissions];
    setNumMark(kActivityTabMissions);

    store.setInt(ProgressStore::key(ProgressKey::missionGet, row + 1), 1);
    setCoinValue(ProgressStore::saturatedSum(gPlayerCoin, reward));
    // Set before showMissionRow, which reads it to show the stamp and the got picture and to
    // disable the button.
    missionClaimed[row] = 1;
    showMissionRow(row);

    // Goes on only when no row is left unclaimed; after the first or second claim of a draw the
    // method ends here.
    for (int k = 0; k < kMissionCount; ++k) {
        if (!missionClaimed[k])
            return;
    }
    // The new draw goes in before the diamond write, whose flush then keeps it with the diamonds.
    setDailyMission();
    setDiamondValue(ProgressStore::saturatedSum(gPlayerDiamond, kAllMissionsDiamonds));
    // The draw replaced ids, flags and counters but not what the widgets show, so all rows are
    // refreshed; the row just claimed now shows its new mission.
    for (int k = 0; k < kMissionCount; ++k)
        showMissionRow(k);
}

void MainActScene::setDailyMission()
{
    // Has to run first, because the loop below reads the newly drawn ids back from the store.
    drawDailyMissions();
    engine::SettingsStore& store = engine::SettingsStore::shared();
    for (int row = 0; row < kMissionCount; ++row) {
        missionIds[row] = ProgressStore::readDailyMissionId(row + 1);
        missionClaimed[row] = 0;
    }
    // The page's copies and the stored counters are cleared together; if only one side were, old
    // progress could count towards the new missions.
    spinCount = 0;
    missionCounters.fill(0);
    for (const char* counter : ProgressKey::dailyMissionCounters)
        store.setInt(counter, 0);
}
