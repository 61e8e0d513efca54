// The time-line sub-page: today's play time, its bar and the five chests that pay coins once it is reached.

#include "shell/MainActScene.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <cstdio>

using engine::TextHAlignment;

namespace {

// Sound played when a chest pays out; claimChest plays it only after the claimed test, so a
// repeated press stays silent.
constexpr int kChestSound = 43;

// The bar's breakpoints as the game stores them: 700/43, 1600/43, 2500/43 and 3400/43 percent, and the 900/43
// percent each of the four later chests spans.
constexpr float kFirstChestPercent = 16.27907f;
constexpr float kChestSpanPercent = 20.930233f;
constexpr float kSecondChestPercent = 37.209305f;
constexpr float kThirdChestPercent = 58.139534f;
constexpr float kFourthChestPercent = 79.06977f;

} // namespace

// Maps play time in seconds to bar percent, piecewise and linear between breakpoints, so each
// chest gets its own stretch although the waits grow from 60 to 1800 seconds. At 120 seconds the
// second branch gives 60 * 20.930233 / 120 + 16.27907, about 26.74. Negative time gives 0 and
// anything past 3180 gives 100. The breakpoints are written out here, while chests open by
// BalanceTables::timeLineGiftSeconds, so changing that table does not move the bar.
float MainActScene::timelinePercent(int t)
{
    if (t <= 60)
        return static_cast<float>(std::max(t, 0)) * kFirstChestPercent / 60;
    if (t <= 180)
        return static_cast<float>(t - 60) * kChestSpanPercent / 120 + kFirstChestPercent;
    if (t <= 480)
        return static_cast<float>(t - 180) * kChestSpanPercent / 300 + kSecondChestPercent;
    if (t <= 1380)
        return static_cast<float>(t - 480) * kChestSpanPercent / 900 + kThirdChestPercent;
    if (t <= 3180)
        return static_cast<float>(t - 1380) * kChestSpanPercent / 1800 + kFourthChestPercent;
    return 100;
}

// Minutes are not carried into hours: 3725 seconds reads 62:05. Negative input reads 00:00.
std::string MainActScene::clockText(int seconds)
{
    const int t = std::max(seconds, 0);
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

// Returns the lowest unclaimed index whether or not its time has come, so the caller still has to
// compare the time; -1 means all chests are claimed.
int MainActScene::firstUnclaimedChest() const
{
    for (int chest = 0; chest < kChestCount; ++chest) {
        if (!chestClaimed[chest])
            return chest;
    }
    return -1;
}

// Both pointers are null while another sub-page is open, hence the tests.
void MainActScene::refreshClock()
{
    if (clockLabel)
        clockLabel->setString(clockText(gTimeLineCurrentTime));
    if (timelineBar)
        timelineBar->setPercentage(timelinePercent(gTimeLineCurrentTime));
}

void MainActScene::addTimelineLayer()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    engine::Layer* page = startSubPage(kActivityTabTimeline);

    clockLabel = MenuParts::addLabel(page, "", "Georgia", 24 * s, { 100 * s, 30 * s }, TextHAlignment::Center,
        { 0.5f, 0.5f }, { w / 2, h / 2 + 134 * s })
                     .get();
    timelineFrame = CommonUtiles::newSprite("common/timeline1.png", w / 2 - 25 * s, h / 2 + 100 * s, page, 0).get();
    auto bar = engine::ProgressBar::create("common/timeline2.png");
    CommonUtiles::setAdjustScale(bar.get());
    bar->setType(engine::ProgressBar::Type::Bar);
    // Anchoring at the left edge and changing only along x makes the bar fill from left to right.
    bar->setMidpoint({ 0, 0.5f });
    bar->setBarChangeRate({ 1, 0 });
    bar->setPosition(w / 2 - 25 * s, h / 2 + 100 * s);
    page->addChild(bar, 1);
    timelineBar = bar.get();
    // Fills the empty label and the bar now instead of leaving them blank until the next
    // onSecondTimer tick.
    refreshClock();

    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    for (int chest = 0; chest < kChestCount; ++chest) {
        // The chests stand 107 points apart around the centre: -214, -107, 0, 107 and 214.
        const float x = w / 2 - 214 * s + 107 * chest * s;
        auto box = CommonUtiles::newSprite("common/timebonus_item.png", x, h / 2 - 4 * s, page, 1);
        MenuParts::addLabel(box.get(), MenuParts::number(BalanceTables::timeLineGiftCoins(chest + 1)), "Georgia", 22,
            { 120, 30 }, TextHAlignment::Center, { 0.5f, 0.5f }, { 48, 44 });
        const char* image = chestClaimed[chest] ? "button/btn_got.png" : "button/btn_get.png";
        auto item = CommonUtiles::newMenuSprite(
            image, image, image, x, h / 2 - 118 * s, s * fScaleRetina, kFirstChestTag + chest, handler);
        // A claimed chest keeps a visible but dead button; an unclaimed one stays hidden until its
        // time, when onSecondTimer shows it.
        if (chestClaimed[chest])
            item->setEnabled(false);
        else
            item->setVisible(gTimeLineCurrentTime >= BalanceTables::timeLineGiftSeconds(chest + 1));
        auto menu = engine::Menu::create(item);
        menu->setPosition(0, 0);
        page->addChild(menu, 1);
        chestItems[chest] = item.get();
    }
    finishSubPage(page);
    markTab(kActivityTabTimeline);
    // Has to come last, because it disables the entries of chestItems without testing them for
    // null.
    checkTimelineGuide();
}

// Takes a 0-based index that backCallBack has already range-checked; the balance table and the
// settings keys count from 1.
void MainActScene::claimChest(int chest)
{
    if (chestClaimed[chest])
        return;
    const int coins = BalanceTables::timeLineGiftCoins(chest + 1);
    CommonUtiles::playBtnClkSound(kChestSound);
    char text[48];
    std::snprintf(text, sizeof text, "You got %d coins!", coins);
    showMessage(2, text);
    // The chest is marked before the coin write so that the write's flush keeps both.
    chestClaimed[chest] = 1;
    engine::SettingsStore::shared().setInt(ProgressStore::key(ProgressKey::timelineGet, chest + 1), 1);
    setCoinValue(ProgressStore::saturatedSum(gPlayerCoin, coins));
    if (engine::MenuItemSprite* item = chestItems[chest]) {
        MenuParts::setLooks(item, "button/btn_got.png");
        item->setEnabled(false);
    }
    // This badge is a flag, not a count. If the next chest is already due, the following
    // onSecondTimer tick raises it again.
    badgeCounts[kActivityTabTimeline] = 0;
    setNumMark(kActivityTabTimeline);
}
