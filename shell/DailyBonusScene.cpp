/*
 * Shows one pad for each daily reward, marks the pad of the current login streak slot and pays
 * that slot's reward when the get button is pressed. init reads the slot once, and the marking,
 * the grant and the report to the title screen work from that value. Pads and grant read the same
 * balance table, so the amount shown is the amount paid. A press switches the button off, grants
 * the reward, tells the title screen and then shrinks the dialog away, in that order.
 */
#include "shell/DailyBonusScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "shell/FirstScene.h"

#include <string>

namespace {

struct PadIcon {
    const char* image;
    float scale;
};

PadIcon iconOf(RewardKind kind)
{
    switch (kind) {
    case RewardKind::Diamonds:
        return { "common/diamond2.png", 0.6f };
    case RewardKind::Grenades:
        return { "weapon/weapon_item_1.png", 0.6f };
    case RewardKind::HpBoxes:
        return { "weapon/weapon_item_2.png", 0.6f };
    case RewardKind::Missiles:
        return { "weapon/weapon_item_4.png", 1.0f };
    // Coins have no case of their own and take this picture.
    default:
        return { "common/coin2.png", 0.6f };
    }
}

// The pads' centres: four on the upper row, three on the lower.
engine::Vec2 padCentre(int slot)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    // Offsets from the screen's centre before scaling, 150 apart here and 170 apart in the lower
    // row. Slot 5 reads lowerX[1], so its pad sits 10 * s right of the centre and 73 * s below it.
    static constexpr float upperX[] = { -215, -65, 85, 235 };
    static constexpr float lowerX[] = { -160, 10, 180 };
    if (slot < 4)
        return { w / 2 + upperX[slot] * s, h / 2 + 47 * s };
    return { w / 2 + lowerX[slot - 4] * s, h / 2 - 73 * s };
}

} // namespace

bool DailyBonusScene::init()
{
    setKeypadEnabled(true);
    continueDay_ = engine::SettingsStore::shared().getInt(ProgressKey::continueDay, 0);
    slot_ = ProgressStore::readLoginStreakSlot();

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    // The z order builds the dialog up: mask 0, panel and title bar 1, line, pads and button 2,
    // dates and select box 3.
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    panel_ = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, this, 1, true, 0.9f).get();
    titleBar_ = CommonUtiles::newSprite("common/titlebar1.png", w / 2, h / 2 + 178 * s, this, 1).get();
    auto title = engine::Sprite::create("common/title_dailybonus.png");
    title->setPosition(190, 33);
    titleBar_->addChild(title);
    CommonUtiles::newSprite("common/solid_line1.png", w / 2, h / 2 + 140 * s, this, 2);

    for (int slot = 0; slot < BalanceTables::dailyRewardCount; ++slot) {
        const engine::Vec2 at = padCentre(slot);
        const char* frame = slot == slot_ ? "common/item_selected.png" : "common/item_bar1.png";
        engine::Sprite* pad = CommonUtiles::newSprite(frame, at.x, at.y, this, 2).get();
        pads_[slot] = pad;
        const engine::Size size = pad->getContentSize();
        // Inside the pad, which already carries the screen's scale.
        const PadIcon icon = iconOf(BalanceTables::dailyRewardType(slot));
        auto iconSprite = engine::Sprite::create(icon.image);
        iconSprite->setScale(icon.scale);
        iconSprite->setPosition(size.width / 2, size.height / 2);
        pad->addChild(iconSprite, 0);
        auto amount
            = engine::LabelBMFont::create(std::to_string(BalanceTables::dailyRewardAmount(slot)), "fonts/white.fnt");
        amount->setAnchorPoint({ 0.5f, 0.5f });
        amount->setScale(0.6f);
        amount->setPosition(size.width / 2, size.height / 2 - 6);
        pad->addChild(amount, 1);

        // The date pictures count from 1, so slot 0 takes "common/txt_date1.png". The date is a
        // child of the layer and not of the pad, hence the screen position and the factor s.
        auto date = CommonUtiles::newSprite(
            "common/txt_date" + std::to_string(slot + 1) + ".png", at.x, at.y + 35 * s, this, 3);
        date->setAnchorPoint({ 0.5f, 0 });
    }

    // Created without a picture; the endless animation supplies the frames.
    auto selectBox = engine::Sprite::create();
    selectBox->setPosition(padCentre(slot_));
    selectBox->setScale(1.4f * s * r, s * r);
    selectBox->runAction(engine::RepeatForever::create(engine::Animate::create("selectbox_rotate_anim")));
    addChild(selectBox, 3);

    const std::string get = "button/btn_get.png";
    auto getItem = CommonUtiles::newMenuSprite(
        get, get, get, w / 2, h / 2 - 146 * s, s * r, kGetTag, [this](engine::MenuItem* item) { backCallBack(item); });
    // A plain pointer is enough, as the menu below holds the item.
    getItem_ = getItem.get();
    addChild(engine::Menu::create(getItem), 2);
    return true;
}

engine::Sprite* DailyBonusScene::getPad(int slot) const
{
    // The test keeps -1 or dailyRewardCount from reading outside pads_; both give null.
    return slot >= 0 && slot < BalanceTables::dailyRewardCount ? pads_[slot] : nullptr;
}

void DailyBonusScene::backCallBack(engine::MenuItem* sender)
{
    if (sender->getTag() != kGetTag)
        return;
    CommonUtiles::playBtnClkSound(kClaimSound);
    // Must come before the grant: the dialog is still on screen while it shrinks, and a second
    // press would pay the reward again.
    getItem_->setEnabled(false);
    getDailyBonus();

    mask_->removeFromParent(true);
    // The mask is already out of the tree and may be destroyed, so the pointer must not outlive
    // it.
    mask_ = nullptr;
    // The reward has been granted by now, so without a title screen just the toast and the gift
    // offer that follows are left out.
    if (firstScene_)
        firstScene_->getDailyBonusOk(slot_);
    else
        engine::Log::line("daily bonus: no title screen to tell; the bonus is granted all the same");

    DialogMotion::flyTitleBarAway(titleBar_);
    titleBar_ = nullptr;
    DialogMotion::shrinkAway(this, 0.2f);
}

void DailyBonusScene::getDailyBonus()
{
    // Has to stay ahead of the switch, or the flush of the currency write would come too early to
    // include it.
    engine::SettingsStore::shared().setBool(ProgressKey::isDailyReward, true);
    const RewardKind kind = BalanceTables::dailyRewardType(slot_);
    const int amount = BalanceTables::dailyRewardAmount(slot_);
    // Coins and diamonds through the clamped currency write: its flush also keeps the taken flag.
    switch (kind) {
    case RewardKind::Coins:
        ProgressStore::changeCoins(amount);
        break;
    case RewardKind::Diamonds:
        ProgressStore::changeDiamonds(amount);
        break;
    default:
        ProgressStore::grantReward(kind, amount);
        break;
    }
}
