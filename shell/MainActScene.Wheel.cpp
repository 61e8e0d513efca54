// The lucky-wheel sub-page: the ring of ten prizes, the spin that steps a highlight round it and grants the slot it
// stops on, the re-roll that refills the ring, the help picture, and the tutorial steps that walk through them.

#include "shell/MainActScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"
#include "shell/MainMenuScene.h"

#include <climits>
#include <cstdio>

using engine::TextHAlignment;
using engine::Vec2;

namespace {

constexpr int kButtonSound = 31;
constexpr int kOpenSound = 32;
constexpr int kRerollSound = 69;
constexpr int kPrizeSound = 70;
constexpr int kStepSound = 71;
constexpr int kHelpLayerZ = 10;
// The delayed hide and show of a slot during a re-roll, so that a refill can settle them.
constexpr int kRerollFadeActionTag = 7001;
// Seconds between neighbouring slots as the ring empties and fills again.
constexpr float kRerollSlotDelay = 0.12f;

// How a prize's icon looks on the ring.
struct SlotLook {
    // Texture path, handed on unchanged by updateSlotIcon and addSpinLayer.
    std::string image;
    float scale = 1;
    bool raised = false; // drawn 10 points above the slot's centre
};

// Chooses the icon from the prize's reward kind, not from the prize id, so different prizes of one
// kind can share a picture. Kinds are compared as plain integers because the weapon pictures are
// numbered by their offset within a range.
SlotLook lookOf(int prizeId)
{
    const int kind = static_cast<int>(BalanceTables::spinPrizeKind(prizeId));
    auto numbered = [](const char* pattern, int n) {
        char path[64];
        std::snprintf(path, sizeof path, pattern, n);
        return std::string(path);
    };
    if (kind == static_cast<int>(RewardKind::FreeSpin))
        return { "common/txt_spin_again.png", 1.0f, false };
    if (kind == static_cast<int>(RewardKind::Coins))
        return { "common/icon_coin_big.png", 0.8f, true };
    if (kind == static_cast<int>(RewardKind::HpBoxes))
        return { "weapon/weapon_item_2.png", 0.5f, true };
    // The offset turns the kind into a picture number from 1: kind 13 gives weapon_knife_3.png,
    // and in the branches below 18 gives pistol 3 and 21 gives rifle 1.
    if (kind >= 11 && kind <= 15)
        return { numbered("weapon/weapon_knife_%d.png", kind - 10), 0.54f, true };
    if (kind >= 16 && kind <= 20)
        return { numbered("weapon/weapon_pistol_%d.png", kind - 15), 0.54f, true };
    if (kind >= 21 && kind <= 31)
        return { numbered("weapon/weapon_rifle_%d.png", kind - 20), 0.54f, true };
    // Four pictures serve the whole range in turn: by this formula 61 gives part 1, 64 gives part
    // 4 and 65 gives part 1 again.
    if (kind >= static_cast<int>(RewardKind::WeaponPartFirst) && kind <= static_cast<int>(RewardKind::WeaponPartLast))
        return { numbered("weapon/weapon_part%d_s.png", (kind - 61) % 4 + 1), 0.9f, true };
    if (kind >= static_cast<int>(RewardKind::BulletBoxFirst) && kind <= static_cast<int>(RewardKind::BulletBoxLast))
        return { "bullet_box/bullet_box1.png", 0.4f, false };
    // The key holds the kind, so each unmapped kind is reported separately without filling the log
    // at every redraw.
    engine::Log::once("wheel icon " + std::to_string(kind), "MainActScene: no wheel icon for reward kind %d", kind);
    return { "", 1.0f, false };
}

// Stores one tutorial flag. For most steps true means finished, but step 7 runs the other way:
// true means the guide bonus is still owed, and payGuideBonus sets it back to false.
void setGuide(int step, bool done)
{
    engine::SettingsStore::shared().setBool(ProgressStore::key(ProgressKey::mainGuide, step), done);
}

// The item pointers are null when their sub-page is not open, so callers need no test of their
// own.
void enableItem(engine::MenuItemSprite* item, bool enabled)
{
    if (item)
        item->setEnabled(enabled);
}

} // namespace

// The argument is inverted on its way to fill: the first ring is filled with false, a re-roll with
// true.
void MainActScene::changeSpin(bool initial)
{
    wheel.fill(!initial);
}

// Only draws the slot; nothing is charged or granted. A negative result means no slot can be won,
// which spin() treats as a refusal.
int MainActScene::getTrueSpinID() const
{
    return wheel.drawWinningSlot();
}

void MainActScene::updateSlotIcon(engine::Sprite* icon, int prizeId) const
{
    const SlotLook look = lookOf(prizeId);
    icon->setTexture(look.image);
    // The scale is set outright rather than multiplied into the current one, so repeated re-rolls
    // do not make the icon grow or shrink.
    icon->setScale(look.scale * fScaleN * fScaleRetina);
}

// Builds the page from the wheel member as it stands and does not refill it, so leaving the tab
// and coming back shows the same prizes and the same highlight.
void MainActScene::addSpinLayer()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    engine::Layer* page = startSubPage(kActivityTabWheel);
    spinPoints = ProgressStore::readSpinTotalPoint();
    // Must run before setSpinFreeCount below, which writes freeSpins to the store and would
    // otherwise overwrite a newer count there.
    syncFreeSpins();

    CommonUtiles::newSprite("common/txt_spin1.png", w / 2, h / 2 + 36 * s, page, 0);
    // Depth orders the parts of a slot: bar 1, highlight 2, icon 3, name 4, so the highlight
    // covers the bar but never the prize.
    for (int slot = 0; slot < LuckyWheel::kSlotCount; ++slot) {
        const Vec2 at = slotCentres[slot];
        slotFrames[slot] = CommonUtiles::newSprite("common/item_bar1.png", at.x, at.y, page, 1).get();
        slotNames[slot] = MenuParts::addLabel(page, GameTexts::spinItemName(wheel.slotPrize(slot)), "Arial", 16 * s,
            { 108 * s, 30 * s }, TextHAlignment::Center, { 0.5f, 0.5f }, { at.x, at.y - 18 * s }, 4)
                              .get();
        const SlotLook look = lookOf(wheel.slotPrize(slot));
        slotIcons[slot]
            = CommonUtiles::newSprite(look.image, at.x, at.y + (look.raised ? 10 * s : 0), page, 3, true, look.scale)
                  .get();
    }
    // The frame stands where the highlight is, which a spin leaves on its winning slot.
    const Vec2 lit = slotCentres[wheel.highlightedSlot];
    highlightFrame = CommonUtiles::newSprite("common/item_selected.png", lit.x, lit.y, page, 2).get();

    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto button = [&](const char* image, float x, float y, int tag) {
        return CommonUtiles::newMenuSprite(image, image, image, x, y, s * r, tag, handler);
    };
    auto reroll = button("button/btn_spin_1.png", w / 2 - 79 * s, h / 2 - 28 * s, kRerollTag);
    MenuParts::addLabel(reroll.get(), MenuParts::number(kRerollCost), "Arial", 20, { 100, 30 }, TextHAlignment::Center,
        { 0.5f, 0.5f }, { 74, 54 });
    auto spin = button("button/btn_spin_2.png", w / 2 + 91 * s, h / 2 - 28 * s, kSpinTag);
    spinDiamondIcon = MenuParts::addPicture(spin.get(), "common/icon_diamond.png", 35, 54).get();
    spinCostLabel = MenuParts::addLabel(
        spin.get(), "", "Arial", 20, { 100, 30 }, TextHAlignment::Center, { 0.5f, 0.5f }, { 74, 54 })
                        .get();
    auto help = button("button/btn_spin_help.png", w / 2 + 324 * s, h / 2 - 110 * s, kHelpTag);
    rerollItem = reroll.get();
    spinItem = spin.get();
    helpItem = help.get();
    auto menu = engine::Menu::create(reroll, spin, help);
    menu->setPosition(0, 0);
    page->addChild(menu, 1);
    // Fills the blank cost label and sets the diamond's visibility, so it needs spinCostLabel and
    // spinDiamondIcon assigned first.
    setSpinFreeCount();

    finishSubPage(page);
    markTab(kActivityTabWheel);
    // Runs last because it switches off buttons that must exist by then, and an open tutorial step
    // has to override their enabled state.
    checkSpinGuide();
}

void MainActScene::syncFreeSpins()
{
    // A purchase credited while its store is closed may have earned a free spin since this page read the count;
    // the page follows the store, so that its next write of the count does not take that spin back.
    const int stored = ProgressStore::readCount(ProgressKey::spinFreeCount, 0);
    if (stored == freeSpins)
        return;
    freeSpins = stored;
    // The wheel badge shows the number of free spins, so both are replaced together.
    badgeCounts[kActivityTabWheel] = stored;
    setNumMark(kActivityTabWheel);
}

// Stores the count even when the wheel page is closed, then redraws the price on the spin button.
// With 3 free spins it reads "Free x3" without the diamond; with 0 it shows the diamond and
// kSpinDiamonds.
void MainActScene::setSpinFreeCount()
{
    freeSpins = std::max(0, freeSpins);
    engine::SettingsStore::shared().setInt(ProgressKey::spinFreeCount, freeSpins);
    // The diamond icon is created and cleared together with this label, so one test covers both.
    if (!spinCostLabel)
        return;
    spinDiamondIcon->setVisible(freeSpins == 0);
    if (freeSpins == 0) {
        spinCostLabel->setString(MenuParts::number(kSpinDiamonds));
    } else {
        char text[32];
        std::snprintf(text, sizeof text, "Free x%d", freeSpins);
        spinCostLabel->setString(text);
    }
}

// Raises the count in memory and on the badge only. The caller has to store it with
// setSpinFreeCount, as getBonusValue does.
void MainActScene::addFreeSpin()
{
    // A damaged settings file may start either count at the top of the int range; it stays there.
    if (freeSpins < INT_MAX)
        ++freeSpins;
    if (badgeCounts[kActivityTabWheel] < INT_MAX)
        ++badgeCounts[kActivityTabWheel];
    setNumMark(kActivityTabWheel);
}

// Even with enabled true, the tabs stay off while a spin or re-roll runs, because
// setSubTabsEnabled adds that condition. The three wheel buttons follow the argument directly.
void MainActScene::setSpinMenuEnabled(bool enabled)
{
    setSubTabsEnabled(enabled);
    enableItem(rerollItem, enabled);
    enableItem(spinItem, enabled);
    enableItem(helpItem, enabled);
}

// Tutorial steps lock everything with this first and then enable the single button the player is
// meant to press.
void MainActScene::lockWheel()
{
    setSpinMenuEnabled(false);
}

// Checks, draws and charges at once, then leaves the rest to onPlaySpinTimer. The winner is
// already fixed here; the moving highlight only leads to it, and the prize is granted when it
// arrives.
void MainActScene::spin()
{
    if (rerollBusy || spinBusy)
        return;
    // The stored count may be higher than the one on the page, so it is read before deciding
    // whether diamonds are needed.
    syncFreeSpins();
    if (freeSpins < 1 && gPlayerDiamond < kSpinDiamonds) {
        showMessage(1, gMsgNoEnoughDiamonds);
        return;
    }
    // Drawn before anything is charged: a ring with nothing to win takes no spin.
    const int winning = getTrueSpinID();
    if (winning < 0) {
        engine::Log::line("MainActScene: no slot of the wheel can be won; the spin is not taken");
        return;
    }
    // Free spins are used up before diamonds. Badge and stored count are lowered along with
    // freeSpins so that syncFreeSpins finds them equal next time.
    if (freeSpins >= 1) {
        --freeSpins;
        --badgeCounts[kActivityTabWheel];
        setNumMark(kActivityTabWheel);
        setSpinFreeCount();
    } else {
        setDiamondValue(gPlayerDiamond - kSpinDiamonds);
    }
    if (spinCount < INT_MAX)
        ++spinCount;
    engine::SettingsStore::shared().setInt(ProgressKey::spinPlayCount, spinCount);

    // Turns the tabs off and holds the main menu, so this page is not swapped for another tab
    // while the highlight moves.
    setBusy(spinBusy, true);
    wheel.winningSlot = winning;
    // Counted from the slot the last spin or re-roll left lit, since the highlight does not go
    // back to a fixed start before a spin.
    wheel.stepsLeft = LuckyWheel::stepsBetween(wheel.highlightedSlot, winning);
    schedule(&MainActScene::onPlaySpinTimer, kSpinStepSeconds);
    // The tutorial's spin step counts as done once the spin starts. The button is switched off so
    // that the help button, enabled when the spin ends, is the next one to press.
    if (!MenuParts::guideDone(9)) {
        if (MainMenuScene* menu = parentMenu())
            menu->hideGuide5();
        setGuide(9, true);
        enableItem(spinItem, false);
    }
}

// Moves the highlight one slot per tick and settles on a tick of its own. With 2 steps left, the
// first two ticks move and the third pays, so the highlight rests on the winner for one interval
// before the prize appears.
void MainActScene::onPlaySpinTimer(float)
{
    if (wheel.stepsLeft >= 1) {
        CommonUtiles::playBtnClkSound(kStepSound);
        // The remainder closes the ring: after slot 9 comes (9 + 1) % 10 = 0.
        wheel.highlightedSlot = (wheel.highlightedSlot + 1) % LuckyWheel::kSlotCount;
        if (highlightFrame)
            highlightFrame->setPosition(slotCentres[wheel.highlightedSlot]);
        --wheel.stepsLeft;
        return;
    }
    // The timer repeats, so without this the prize would be granted again on every further tick.
    unschedule(&MainActScene::onPlaySpinTimer);
    if (highlightFrame) {
        // The pulse grows from the current scale and returns to it, three times 0.2 seconds,
        // leaving the frame at its former size.
        const float scale = highlightFrame->getScale();
        highlightFrame->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, scale * 1.2f), engine::ScaleTo::create(0.1f, scale)),
            3));
    }
    setBusy(spinBusy, false);
    // The ring still holds the prize that was drawn, because reroll() refuses to start while
    // spinBusy is set.
    getBonusValue(wheel.slotPrize(wheel.winningSlot));
    CommonUtiles::playBtnClkSound(kPrizeSound);
    if (!MenuParts::guideDone(10)) {
        if (MainMenuScene* menu = parentMenu())
            menu->showGuide6();
        enableItem(helpItem, true);
    }
}

// Grants the prize by its kind and announces it. Coins, HP boxes, bullet boxes and weapon parts go
// through ProgressStore::grantReward, while a free spin is handled by the wheel's own counters and
// shows no message.
void MainActScene::getBonusValue(int prizeId)
{
    const RewardKind kind = BalanceTables::spinPrizeKind(prizeId);
    const int code = static_cast<int>(kind);
    const int amount = BalanceTables::spinPrizeAmount(prizeId);
    char text[64];
    if (kind == RewardKind::Coins) {
        ProgressStore::grantReward(kind, amount);
        // grantReward does not go through setCoinValue, so the label has to be refreshed here.
        coinLabel->setString(MenuParts::number(gPlayerCoin));
        std::snprintf(text, sizeof text, "You got %d coins!", amount);
        showMessage(1, text);
    } else if (kind == RewardKind::HpBoxes) {
        ProgressStore::grantReward(kind, amount);
        std::snprintf(text, sizeof text, "You got %d HP-Box!", amount);
        showMessage(1, text);
    } else if (kind == RewardKind::FreeSpin) {
        // Adds to the stored count, not to a stale one: if the page holds 0 and the store 1, the
        // sync gives 1, the prize makes it 2, and 2 is written back.
        syncFreeSpins();
        addFreeSpin();
        setSpinFreeCount();
    } else if ((code >= static_cast<int>(RewardKind::BulletBoxFirst)
                   && code <= static_cast<int>(RewardKind::BulletBoxLast))
        || (code >= static_cast<int>(RewardKind::WeaponPartFirst)
            && code <= static_cast<int>(RewardKind::WeaponPartLast))) {
        // A full reserve takes nothing more, but the prize is still announced.
        ProgressStore::grantReward(kind, amount);
        showMessage(2, GameTexts::spinItemName(prizeId));
    }
}

// Takes the coins first, then works in two halves: the slots hide one by one, onChangeSpinTimer1
// refills the hidden ring and shows it again, and onChangeSpinTimer2 releases the controls.
void MainActScene::reroll()
{
    if (rerollBusy || spinBusy)
        return;
    if (gPlayerCoin < kRerollCost) {
        showMessage(1, gMsgNoEnoughGold);
        return;
    }
    CommonUtiles::playBtnClkSound(kRerollSound);
    setCoinValue(gPlayerCoin - kRerollCost);
    setBusy(rerollBusy, true);
    auto hideAfter = [](engine::Node* node, float delay) {
        if (!node)
            return;
        auto hide = engine::Sequence::create(engine::DelayTime::create(delay), engine::Hide::create());
        // The tag lets onChangeSpinTimer1 stop a hide that has not run yet.
        hide->setTag(kRerollFadeActionTag);
        node->runAction(hide);
    };
    for (int slot = 0; slot < LuckyWheel::kSlotCount; ++slot) {
        // The ring empties from the last slot to the first: slot 9 hides after 0.12 seconds, slot
        // 0 after 1.2.
        const float delay = (LuckyWheel::kSlotCount - slot) * kRerollSlotDelay;
        hideAfter(slotIcons[slot], delay);
        hideAfter(slotNames[slot], delay);
    }
    // The frame vanishes together with the slot it stands on; on slot 4 that is (10 - 4) * 0.12 =
    // 0.72 seconds.
    hideAfter(highlightFrame, (LuckyWheel::kSlotCount - wheel.highlightedSlot) * kRerollSlotDelay);
    scheduleOnce(&MainActScene::onChangeSpinTimer1, kRerollHalfSeconds);
    // Marks the tutorial's re-roll step as done and blocks a second one; onChangeSpinTimer2 then
    // enables the spin button for the next step.
    if (!MenuParts::guideDone(8)) {
        if (MainMenuScene* menu = parentMenu())
            menu->hideGuide4();
        setGuide(8, true);
        enableItem(rerollItem, false);
    }
}

// Halfway point of a re-roll. The prizes are exchanged while everything is hidden, so the player
// does not see a picture change in place.
void MainActScene::onChangeSpinTimer1(float)
{
    // Slot 0 (and the frame on it) fall due to hide in this same moment; they are hidden first, so that the
    // refilled ring always shows again.
    auto settleHidden = [](engine::Node* node) {
        if (!node)
            return;
        node->stopActionByTag(kRerollFadeActionTag);
        node->setVisible(false);
    };
    for (int slot = 0; slot < LuckyWheel::kSlotCount; ++slot) {
        settleHidden(slotIcons[slot]);
        settleHidden(slotNames[slot]);
    }
    settleHidden(highlightFrame);

    changeSpin(false);
    for (int slot = 0; slot < LuckyWheel::kSlotCount; ++slot) {
        // The icon and the name of a slot are created and cleared together, so this test covers
        // the name as well.
        if (!slotIcons[slot])
            continue;
        updateSlotIcon(slotIcons[slot], wheel.slotPrize(slot));
        slotNames[slot]->setString(GameTexts::spinItemName(wheel.slotPrize(slot)));
        for (engine::Node* node :
            { static_cast<engine::Node*>(slotIcons[slot]), static_cast<engine::Node*>(slotNames[slot]) }) {
            // Slot 0 returns without a delay, and the others follow in index order, slot 9 after 9
            // * 0.12 = 1.08 seconds.
            if (slot == 0) {
                node->setVisible(true);
                continue;
            }
            auto show
                = engine::Sequence::create(engine::DelayTime::create(slot * kRerollSlotDelay), engine::Show::create());
            // The shows carry the same tag as the hides, so the next refill can also stop a show
            // that is still pending.
            show->setTag(kRerollFadeActionTag);
            node->runAction(show);
        }
    }
    if (highlightFrame) {
        highlightFrame->setPosition(slotCentres[0]);
        highlightFrame->setVisible(true);
    }
    scheduleOnce(&MainActScene::onChangeSpinTimer2, kRerollHalfSeconds);
}

// Ends the re-roll by giving back the tabs and the main menu. If the tutorial's spin step is still
// open, the spin button is the next one enabled.
void MainActScene::onChangeSpinTimer2(float)
{
    setBusy(rerollBusy, false);
    if (!MenuParts::guideDone(9)) {
        if (MainMenuScene* menu = parentMenu())
            menu->showGuide5();
        enableItem(spinItem, true);
    }
}

void MainActScene::openHelp()
{
    CommonUtiles::playBtnClkSound(kOpenSound);
    // The page and the main menu stay enabled beneath the picture unless switched off; closeHelp
    // turns both on again.
    setSpinMenuEnabled(false);
    MainMenuScene* menu = parentMenu();
    if (menu)
        menu->setMenuEnabled(false);
    // Has to precede the tutorial block, which disables the close button this call creates.
    addSpinHelpLayer();
    if (!MenuParts::guideDone(10)) {
        if (menu) {
            menu->hideGuide6();
            menu->showGuide7();
        }
        setGuide(10, true);
        enableItem(helpItem, false);
        enableItem(helpCloseItem, false);
        setTouchEnabled(true);
    }
    // Step 11 waits for a tap, after which ccTouchBegan enables the close button and stores the
    // step.
    if (!MenuParts::guideDone(11))
        waitForTap(11);
}

void MainActScene::addSpinHelpLayer()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    // Keeps at most one help layer under this tag.
    removeChildByTag(kHelpLayerTag);
    auto layer = engine::Layer::create();
    layer->setPosition(0, 0);
    addChild(layer, kHelpLayerZ, kHelpLayerTag);
    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, layer.get(), 0);
    auto panel = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2 + 40 * s, layer.get(), 1, true, 0.9f);
    // Narrows the panel after creation and must stay ahead of boundingBox below, because the close
    // button is placed from the panel's final right edge.
    panel->setScaleX(0.6f * s * r);
    CommonUtiles::newSprite("common/spin_help.png", w / 2, h / 2 + 40 * s, layer.get(), 2);
    MenuParts::addLabel(layer.get(), MenuParts::number(spinPoints), "Arial", 24 * s, { 100 * s, 30 * s },
        TextHAlignment::Center, { 0.5f, 0.5f }, { w / 2 + 50 * s, h / 2 + 148 * s }, 2);
    const engine::Rect box = panel->boundingBox();
    const char* image = "button/btn_dlgclose.png";
    auto close = CommonUtiles::newMenuSprite(image, image, image, box.maxX() - 30 * s, box.maxY() - 30 * s,
        1.2f * s * r, kHelpCloseTag, [this](engine::MenuItem* item) { backCallBack(item); });
    helpCloseItem = close.get();
    auto menu = engine::Menu::create(close);
    menu->setPosition(0, 0);
    layer->addChild(menu, 2);
    DialogMotion::swellIn(layer.get());
}

// Reverses openHelp. A waiting step 11 is dropped without being stored, so it comes up again when
// the help is next opened.
void MainActScene::closeHelp()
{
    CommonUtiles::playBtnClkSound(kButtonSound);
    setSpinMenuEnabled(true);
    markTab(kActivityTabWheel);
    if (MainMenuScene* menu = parentMenu())
        menu->setMenuEnabled(true);
    removeChildByTag(kHelpLayerTag);
    // The button went with the layer, so the pointer must not outlive it.
    helpCloseItem = nullptr;
    tapStep_ = 0;
    setTouchEnabled(false);
}

void MainActScene::payGuideBonus()
{
    // Visibility doubles as the paid mark: the button is hidden below before any coins move, so a
    // second press returns here.
    if (!guideBonusItem || !guideBonusItem->isVisible())
        return;
    guideBonusItem->setVisible(false);
    guideBonusItem->setEnabled(false);
    // The bonus is closed before the coin write, so that its flush never keeps the coins with the bonus still owed.
    setGuide(7, false);
    setCoinValue(ProgressStore::saturatedSum(gPlayerCoin, guideBonus));
    MainMenuScene* menu = parentMenu();
    if (menu) {
        menu->showGuide4();
        menu->showMessage(1, gMsgSuccess);
    }
    // Opens the next tutorial step, the re-roll, while the other wheel controls stay locked by
    // checkSpinGuide.
    enableItem(rerollItem, true);
}

// Resumes the wheel tutorial at the first open step, testing the stored flags in order, so a
// player who left halfway continues there. When steps 6 and 8 to 10 are done and no bonus is owed,
// nothing is locked.
void MainActScene::checkSpinGuide()
{
    MainMenuScene* menu = parentMenu();
    if (!MenuParts::guideDone(6)) {
        waitForTap(6);
        lockWheel();
        markTab(kActivityTabWheel);
        if (menu)
            menu->showGuide2();
    } else if (MenuParts::guideDone(7)) {
        // Flag 7 set means the bonus is owed: the tap of step 6 sets it and payGuideBonus clears
        // it. A player who left without collecting is therefore offered the bonus again.
        waitForTap(7);
        lockWheel();
        if (menu)
            menu->showGuide3();
    } else if (!MenuParts::guideDone(8)) {
        lockWheel();
        enableItem(rerollItem, true);
        if (menu)
            menu->showGuide4();
    } else if (!MenuParts::guideDone(9)) {
        lockWheel();
        enableItem(spinItem, true);
        if (menu)
            menu->showGuide5();
    } else if (!MenuParts::guideDone(10)) {
        lockWheel();
        enableItem(helpItem, true);
        if (menu)
            menu->showGuide6();
    }
}
