// The guided first visit: ten steps that lead the player from the list to the rifle tab, buy a rifle, open a slot
// for it, equip it, buy it bullets, take a bonus and go back. While it runs only the control it points at works;
// its flags are written only at the last step, so a visit left halfway starts the guide again next time.

#include "arsenal/WeaponScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/GuidePrompt.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// These two number entries under the mainGuide key in the store. They are not values of
// guideStep_, which counts 1 to 10 inside this one guide.
constexpr int kArsenalGuideStep = 2;
constexpr int kPendingPromptStep = 3;
constexpr int kGuideSlot = 2; // slot pad 3
constexpr int kMessageNotice = 1;
constexpr int kMessageDone = 2;

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

} // namespace

// Asks about the whole guide by its number and does not look at guideStep_. A caller that cares
// about one particular step tests guideStep_ as well, as ccTouchBegan does before it calls
// guideStep2.
bool WeaponScene::guideRunning() const
{
    return !MenuParts::guideDone(kArsenalGuideStep);
}

// The returned pointer is borrowed: the scene is the highlight's parent and holds it until
// removeHighlight detaches it.
engine::Sprite* WeaponScene::addHighlight(const std::string& image, engine::Vec2 at, engine::Vec2 anchor)
{
    auto highlight = CommonUtiles::newSprite(image, at.x, at.y, this, kHighlightZ);
    highlight->setAnchorPoint(anchor);
    return highlight.get();
}

// Takes the field by reference so that it is nulled together with the sprite. A second call, or
// one for a highlight that was never made, then does nothing.
void WeaponScene::removeHighlight(engine::Sprite*& highlight)
{
    if (highlight)
        highlight->removeFromParent();
    highlight = nullptr;
}

void WeaponScene::showGuideText(const std::string& text)
{
    GuidePrompt::showText(guideBar_, guideLabel_, text);
}

void WeaponScene::showCircleEffect(engine::Vec2 point)
{
    guideCircle_->setVisible(true);
    guideCircle_->setPosition(point);
}

void WeaponScene::pointFingerAt(engine::Vec2 point)
{
    guideFinger_->setVisible(true);
    guideFinger_->setPosition(point);
}

void WeaponScene::hideGuide()
{
    guideMask_->setVisible(false);
    guideBar_->setVisible(false);
    guideFinger_->setVisible(false);
    guideCircle_->setVisible(false);
}

// Turns the menu off and touches on, so the way forward is a touch on the list, which ccTouchBegan
// answers with guideStep2.
void WeaponScene::guideStep1()
{
    const float s = fScaleN;
    const float h = winSize.height;
    guideStep_ = 1;
    guideMask_->setVisible(true);
    showGuideText(GameTexts::guideInfo(12));
    listPadHighlight_ = addHighlight("common/guide_weapon_leftpad.png", { 110 * s, 0.487f * h });
    guideFinger_->stopAllActions();
    pointFingerAt({ 60 * s, 0.48f * h });
    // The two moves cancel out, 80 up and 80 down, so repeating them for ever does not make the
    // finger drift.
    guideFinger_->runAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.4f, { 0, 80 * s }),
            engine::DelayTime::create(0.4f), engine::MoveBy::create(0.06f, { 0, -80 * s }))));
    setMenuEnabled(false);
    setTouchEnabled(true);
}

void WeaponScene::guideStep2()
{
    const float s = fScaleN;
    guideStep_ = 2;
    showGuideText(GameTexts::guideInfo(14));
    removeHighlight(listPadHighlight_);
    Item* rifleTab = tabItems_[WeaponCatalogue::rifleTab];
    const engine::Vec2 tab = rifleTab ? rifleTab->getPosition() : engine::Vec2 {};
    // The endless drag motion of step 1 must stop before the finger is placed, or it would carry
    // the finger off the tab. The animation started below is left running, since the later steps
    // only move, show or hide the finger.
    guideFinger_->stopAllActions();
    pointFingerAt({ tab.x, tab.y + 26 * s });
    guideFinger_->runAction(engine::RepeatForever::create(engine::Animate::create("guide_finger_anim")));
    showCircleEffect({ tab.x, tab.y + 20 * s });
    // The list has served its purpose; with touches off it can no longer be dragged while the tab
    // is being pointed at.
    setTouchEnabled(false);
    enable(rifleTab, true);
    rifleTabHighlight_ = addHighlight("button/btn_weapon_tab3.png", tab, { 0.5f, 0 });
}

void WeaponScene::guideStep3()
{
    const float s = fScaleN;
    guideStep_ = 3;
    showGuideText(GameTexts::guideInfo(15));
    removeHighlight(rifleTabHighlight_);
    const engine::Vec2 buy = buyItem_ ? buyItem_->getPosition() : engine::Vec2 {};
    pointFingerAt({ buy.x, buy.y + 10 * s });
    showCircleEffect(buy);
    // The tab that led here and the part buttons are switched off, so that neither can take the
    // player away from the buy button.
    enable(tabItems_[WeaponCatalogue::rifleTab], false);
    for (Item* part : partItems_)
        enable(part, false);
    buyHighlight_ = addHighlight("common/guide_weaponbuybtn.png", buy);
}

// Takes every guide piece off the screen and points at nothing. Because hideGuide also hides the
// mask, guideStep5 has to show it again.
void WeaponScene::guideStep4()
{
    guideStep_ = 4;
    hideGuide();
    removeHighlight(buyHighlight_);
}

void WeaponScene::guideStep5()
{
    const float w = winSize.width;
    const float s = fScaleN;
    guideStep_ = 5;
    setTouchEnabled(false);
    guideMask_->setVisible(true);
    showGuideText(GameTexts::guideInfo(16));
    // The place is written out rather than read from the pad, so a pad that moves needs these
    // numbers changed too.
    pointFingerAt({ w / 2 - 42 * s, 70 * s });
    showCircleEffect({ w / 2 - 42 * s, 60 * s });
    enable(slotPads_[kGuideSlot], true);
    slotPadHighlight_ = addHighlight("button/btd_weaponpad.png", { w / 2 - 42 * s, 60 * s });
}

void WeaponScene::guideStep6()
{
    const float h = winSize.height;
    const float s = fScaleN;
    guideStep_ = 6;
    showGuideText(GameTexts::guideInfo(17));
    removeHighlight(slotPadHighlight_);
    const engine::Vec2 equip = equipItem_ ? equipItem_->getPosition() : engine::Vec2 {};
    pointFingerAt({ equip.x, equip.y + 10 * s });
    showCircleEffect(equip);
    Item* pad = slotPads_[kGuideSlot];
    enable(pad, false);
    // The guide's slot is on the house.
    if (!slotOpen_[kGuideSlot]) {
        slotOpen_[kGuideSlot] = 1;
        --lockedSlotCount_;
    }
    // Slots are numbered from 1 in the store, so index 2 is written as 3. The write happens here
    // and not in guideStep10, so the open slot outlasts a guide that is left halfway.
    store().setInt(ProgressStore::key(ProgressKey::myweaponUnlock, kGuideSlot + 1), 1);
    if (pad) {
        pad->setNormalImage("button/btn_weaponpad.png");
        pad->setSelectedImage("button/bts_weaponpad.png");
        pad->setDisabledImage("button/btn_weaponpad.png");
    }
    showMessage(kMessageDone, gMsgSlotOpened);
    enable(equipItem_, true);
    // This is where buildWeaponRow puts a gun's equip button, x 544 and 110 below the middle. The
    // two places have to change together.
    equipHighlight_ = addHighlight("button/btn_equip.png", { 544 * s, h / 2 - 110 * s });
}

void WeaponScene::guideStep7()
{
    const float h = winSize.height;
    const float s = fScaleN;
    guideStep_ = 7;
    showGuideText(GameTexts::guideInfo(18));
    removeHighlight(equipHighlight_);
    const engine::Vec2 bullet = bulletBuyItem_ ? bulletBuyItem_->getPosition() : engine::Vec2 {};
    pointFingerAt({ bullet.x, bullet.y + 10 * s });
    showCircleEffect(bullet);
    // Release shares its place in the row with equip; switching it off keeps the player from
    // undoing the step just taken.
    enable(releaseItem_, false);
    enable(bulletBuyItem_, true);
    bulletHighlight_ = addHighlight("button/btn_bulletbuy.png", { 360 * s, h / 2 - 110 * s });
    // The highlight is a bare picture lying over the button, so the coin and price are added again
    // at the offsets buildWeaponRow uses, 20 and 40 across and 22 up.
    auto icon = engine::Sprite::create("common/icon_coin.png");
    icon->setPosition(20, 22);
    bulletHighlight_->addChild(icon);
    // A negative selectedGun() is raised to 0, so the price lookup gets a usable index.
    auto price = engine::Label::create(std::to_string(BalanceTables::gunClipPrice(std::max(selectedGun(), 0))), "Arial",
        18, engine::Size { 200, 30 }, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    price->setAnchorPoint({ 0, 0.5f });
    price->setColor({ 229, 222, 133 });
    price->setPosition(40, 22);
    bulletHighlight_->addChild(price);
}

void WeaponScene::guideStep8()
{
    guideStep_ = 8;
    hideGuide();
    removeHighlight(bulletHighlight_);
    enable(bulletBuyItem_, false);
    showGuideBonusLayer();
}

void WeaponScene::guideStep9()
{
    const float s = fScaleN;
    guideStep_ = 9;
    // The bonus layer goes first and its item pointer is cleared with it, so nothing is left
    // pointing into a removed layer.
    removeChildByTag(kGuideBonusTag);
    guideBonusItem_ = nullptr;
    // The sum is made in 64 bits and capped before it is narrowed. With 2147483000 coins and a
    // bonus of 1000 the player ends on 2147483647 instead of overflowing int.
    setCoinValue(int(std::min<int64_t>(int64_t { gPlayerCoin } + guideBonus_, INT_MAX)));
    showMessage(kMessageNotice, gMsgSuccess);
    guideMask_->setVisible(true);
    showGuideText(GameTexts::guideInfo(19));
    pointFingerAt({ 50 * s, 50 * s });
    showCircleEffect({ 50 * s, 40 * s });
    backHighlight_ = addHighlight("button/btn_back.png", { 50 * s, 40 * s });
    enable(backItem_, true);
}

void WeaponScene::guideStep10()
{
    guideStep_ = 10;
    // Two entries are marked done at once: this guide's own and the one numbered
    // kPendingPromptStep.
    store().setBool(ProgressStore::key(ProgressKey::mainGuide, kArsenalGuideStep), true);
    store().setBool(ProgressStore::key(ProgressKey::mainGuide, kPendingPromptStep), true);
}
