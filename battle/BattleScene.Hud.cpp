/*
 * Builds the battle's on-screen controls and gauges as child nodes of the scene, then keeps their
 * numbers current. buildHud lays everything out through the small addBar, addChildSprite and
 * addLabel helpers and leaves pointers to the parts that change later in scene members. The node
 * tree holds those parts, so a pointer is good only while its node stays in the tree. The count
 * setters clamp a number, save it under its progress key and show it, while setBulletCount only
 * shows. Both cope with a label that has not been built yet.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <string>

namespace {

// Gun indices 0 to 4 are pistols; higher ones are rifles.
constexpr int kLastPistol = 4;
constexpr float kPadBarX = 129;

// The mission icons of the target bar, by MissionType 1 to 6.
constexpr const char* kMissionIcons[] = {
    "common/icon_target_zombie.png",
    "common/icon_target_survive.png",
    "common/icon_target_arrive.png",
    "common/icon_target_box.png",
    "common/icon_target_spec.png",
    "common/icon_target_boss.png",
};

constexpr engine::Color3B kWhite { 255, 255, 255 };
constexpr engine::Color3B kBlack { 0, 0, 0 };
constexpr engine::Color3B kRed { 255, 0, 0 };

} // namespace

// The midpoint at the left edge and a change rate in x only make the bar grow from left to right
// at full height. The percentage runs from 0 to 100. The pad holds the bar, so the returned
// pointer owns nothing.
engine::ProgressBar* BattleScene::addBar(engine::Node* pad, const std::string& image, float y, float percent)
{
    auto bar = engine::ProgressBar::create(image);
    bar->setType(engine::ProgressBar::Type::Bar);
    bar->setMidpoint({ 0, 0.5f });
    bar->setBarChangeRate({ 1, 0 });
    bar->setPercentage(percent);
    bar->setPosition(kPadBarX, y);
    pad->addChild(bar);
    return bar;
}

engine::Sprite* BattleScene::addChildSprite(
    engine::Node* parent, const std::string& image, engine::Vec2 at, float scale)
{
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

engine::Label* BattleScene::addLabel(engine::Node* parent, const std::string& text, float size, engine::Size box,
    engine::TextHAlignment align, engine::Vec2 at, engine::Color3B colour, engine::Vec2 anchor)
{
    auto label = engine::Label::create(text, "Arial", size, box, align, engine::TextVAlignment::Center);
    label->setAnchorPoint(anchor);
    label->setColor(colour);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// Pictures are numbered from 1 within each family: index 0 gives weapon_pistol_1, 4 gives
// weapon_pistol_5 and 5 gives weapon_rifle_1. An empty slot's negative index has no picture, so
// callers test for it first.
std::string BattleScene::gunPicture(int gunIndex)
{
    if (gunIndex <= kLastPistol)
        return "weapon/weapon_pistol_" + std::to_string(gunIndex + 1) + ".png";
    return "weapon/weapon_rifle_" + std::to_string(gunIndex - kLastPistol) + ".png";
}

// Pad positions are measured down from the top edge in scaled points, while bars, icons and labels
// use the coordinates of their own pad. Without the armour bar its pad is still made and armourBar
// keeps its former value.
void BattleScene::buildStatusPads(bool withArmourBar)
{
    const float s = fScaleN;
    const float h = winSize.height;
    hpPad = CommonUtiles::newSprite("common/hp_pad.png", s * 110, h - s * 22, this, kZHudPads).get();
    hpBar = addBar(hpPad, "common/hp_bar.png", 25, 100);
    armourPad = CommonUtiles::newSprite("common/hp2_pad.png", s * 110, h - s * 66, this, kZHudPads).get();
    if (withArmourBar)
        armourBar = addBar(armourPad, "common/hp2_bar.png", 25, BattleRules::armourPercent(armour, maxArmour));

    bulletPad = CommonUtiles::newSprite("common/bullet_pad.png", s * 135, h - s * 94, this, kZHudPads).get();
    addChildSprite(bulletPad, "common/bulletcount_icon.png", { 14, 13 });
    bulletLabel
        = addLabel(bulletPad, "", 20, { 200, 30 }, engine::TextHAlignment::Left, { 32, 12 }, kBlack, { 0, 0.5f });
    // The label starts empty and gets its text here, so the format lives in one place. This must
    // follow the assignment of bulletLabel, as setBulletCount does nothing while that is null.
    setBulletCount(magazine, reserve);
}

// Reads the level, mission type, item counts and equipped guns as they stand, so these must be set
// before the call. Later changes reach the screen only through the stored pointers.
void BattleScene::buildHud(int targetValue)
{
    const float s = fScaleN;
    const float r = fScaleRetina;
    const float w = winSize.width;
    const float h = winSize.height;

    buildStatusPads(true);

    targetBar = CommonUtiles::newSprite("common/targetbar.png", w / 2, h - s * 30, this, kZHudPads).get();
    // The clamp keeps the index inside the six icons: a mission type of 0 shows the first and one
    // of 9 shows the last.
    int icon = std::clamp(missionType, 1, 6) - 1;
    addChildSprite(targetBar, kMissionIcons[icon], { 40, 31 });
    addLabel(
        targetBar, std::to_string(currentLevel), 18, { 200, 30 }, engine::TextHAlignment::Center, { 130, 40 }, kWhite);
    targetProgress = addBar(targetBar, "common/target_progress.png", 23, 0);
    // A boss level shows a red "BOSS" in place of the target number.
    bool bossLevel = missionType == int(MissionType::Boss);
    targetLabel = addLabel(targetBar, bossLevel ? "BOSS" : std::to_string(targetValue), 16, { 200, 30 },
        engine::TextHAlignment::Center, { 130, 23 }, bossLevel ? kRed : kWhite);

    auto shop = newMenuSprite("button/btn_shop.png", "button/btn_shop.png", "button/btn_shop.png", w - s * 45,
        h - s * 45, s * r * 0.8f, kTagShop);
    auto pause = newMenuSprite("button/btn_pause.png", "button/btn_pause.png", "button/btn_pause.png", w - s * 145,
        h - s * 45, s * r * 0.8f, kTagPause);
    shopItem = shop;
    pauseItem = pause;
    addChild(engine::Menu::create(shop, pause), kZHudControls);

    // The two item buttons carry their picture and a count bar.
    auto itemButton
        = [&](float y, int tag, const char* picture, float pictureScale, engine::Label*& countLabel, int count) {
              auto item = newMenuSprite("button/btn_game_itembar.png", "button/btn_game_itembar.png",
                  "button/btn_game_itembar.png", s * 52, h - s * y, s * r, tag);
              addChildSprite(item, picture, { 44, 24 }, pictureScale);
              engine::Sprite* bar = addChildSprite(item, "common/gameitem_countbar.png", { 80, 7 });
              // countLabel refers to the scene member passed in, so this assignment is what lets
              // the count setters find the label later.
              countLabel = addLabel(
                  bar, std::to_string(count), 14, { 200, 30 }, engine::TextHAlignment::Center, { 15, 8 }, kWhite);
              return item;
          };
    auto medicine = itemButton(161, kTagMedicine, "weapon/weapon_item_2.png", 0.5f, medicineLabel, medicineCount);
    auto missile = itemButton(234, kTagMissile, "weapon/weapon_item_4.png", 1, missileLabel, missileCount);
    medicineItem = medicine;
    missileItem = missile;
    addChild(engine::Menu::create(medicine, missile), kZHudControls);

    // The knob is a sibling of its pad, not a child, so both are placed in scene coordinates.
    movePad = CommonUtiles::newSprite("common/moving_pad.png", s * 100, s * 90, this, kZHudControls).get();
    movePadKnob = CommonUtiles::newSprite("common/moving_point.png", s * 102, s * 90, this, kZHudControls).get();
    fireButton = CommonUtiles::newSprite("button/btn_shoot_gun.png", w - s * 80, s * 70, this, kZHudControls).get();

    auto jump = newMenuSprite(
        "button/btn_jump.png", "button/btn_jump.png", "button/btn_jump.png", w - s * 62, s * 200, s * r, kTagJump);
    auto knife = newMenuSprite("button/btn_shoot_knife.png", "button/btn_shoot_knife.png", "button/btn_shoot_knife.png",
        w - s * 217, s * 47, s * r, kTagKnife);
    auto grenade = newMenuSprite("button/btn_shoot_grenade.png", "button/btn_shoot_grenade.png",
        "button/btn_shoot_grenade.png", w - s * 185, s * 166, s * r, kTagGrenade);
    grenadeLabel = addLabel(
        grenade, std::to_string(grenadeCount), 14, { 100, 30 }, engine::TextHAlignment::Center, { 62, 16 }, kWhite);
    jumpItem = jump;
    knifeItem = knife;
    grenadeItem = grenade;
    addChild(engine::Menu::create(jump, grenade, knife), kZHudControls);

    auto change = newMenuSprite1("button/btn_changeweapon.png", "button/bts_changeweapon.png",
        "button/btn_changeweapon.png", w / 2 - s * 18, 0, s * r, kTagWeaponChange);
    // With its anchor at the bottom centre and y at 0, the button stands on the lower screen edge.
    change->setAnchorPoint({ 0.5f, 0 });
    weaponIcon = addChildSprite(change, gunPicture(currentGun), { 70, 36 }, 0.5f);
    weaponChangeItem = change;
    addChild(engine::Menu::create(change), kZHudControls);

    // The pad's middle starts 120 scaled points below the lower screen edge.
    weaponPad
        = CommonUtiles::newSprite("common/weapon_changepad.png", w / 2 - s * 18, -s * 120, this, kZHudControls).get();
    engine::Size pad = weaponPad->getContentSize();
    auto slots = engine::Menu::create();
    // The menu sits at the pad's origin, so the slot positions below count in the pad's own
    // coordinates.
    slots->setPosition(0, 0);
    // With three guns equipped the two visible slots land at -50 and +50 from the middle; with two
    // guns the single one lands at 0.
    for (int i = 0; i < kWeaponPadSlots; ++i) {
        // The visible slots (every equipped gun but the one in hand) sit 100 points apart around the middle.
        float x = pad.width / 2 + ((2 - equippedGunCount) / 2.0f + float(i)) * 100;
        auto slot = newMenuSprite1("button/btn_weaponpad.png", "button/bts_weaponpad2.png", "button/btn_weaponpad.png",
            x, pad.height / 2, 1.0f, kTagWeaponSlot1 + i);
        // Unused slots are built too but hidden, so tags and weaponSlotItems cover the whole pad.
        slot->setVisible(i < equippedGunCount - 1);
        // Entry 0 is the gun in hand, hence the shift by one; equippedGuns needs one entry more
        // than the pad has slots. A negative entry is an empty place and gets no icon.
        if (equippedGuns[i + 1] >= 0)
            weaponPadIcons[i] = addChildSprite(slot, gunPicture(equippedGuns[i + 1]), { 52, 40 }, 0.6f);
        weaponSlotItems[i] = slot;
        slots->addChild(slot);
    }
    weaponPad->addChild(slots);

    bloodOverlay = CommonUtiles::newBgSprite("background/bg_blood.png", w / 2, h / 2, this, kZBloodOverlay).get();
    // The overlay is in place from the start but fully transparent; raising its opacity is enough
    // to show it.
    bloodOverlay->setOpacity(0);
}

// Changes the text only; saving the two numbers is up to the caller. Negative values show as 0,
// and a reserve equal to kEndlessReserve shows as dashes: 30 and 90 give "30/90", 30 and the
// endless reserve give "30/---".
void BattleScene::setBulletCount(int loaded, int reserveCount)
{
    if (!bulletLabel)
        return;
    std::string text = std::to_string(std::max(loaded, 0)) + "/";
    text += reserveCount == kEndlessReserve ? "---" : std::to_string(std::max(reserveCount, 0));
    bulletLabel->setString(text);
}

namespace {
void showCount(engine::Label* label, const char* key, int n)
{
    n = std::max(n, 0);
    // Saved before the label is looked at, so the count is kept even when there is nothing to show
    // it on.
    engine::SettingsStore::shared().setInt(key, n);
    if (label)
        label->setString(std::to_string(n));
}
} // namespace

// Takes the new total and leaves the missileCount member alone; a caller must update that itself,
// as buyFromDialog does. The medicine and grenade setters work the same way.
void BattleScene::setMissileCount(int n)
{
    showCount(missileLabel, ProgressKey::missile, n);
}

void BattleScene::setMedicineCount(int n)
{
    showCount(medicineLabel, ProgressKey::medicine, n);
}

void BattleScene::setGrenadeCount(int n)
{
    showCount(grenadeLabel, ProgressKey::grenade, n);
}

void BattleScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}

// Expects the whole new purse, not the gain: removeEffCoin adds the coin's worth before calling.
void BattleScene::setCoinValue(int value)
{
    ProgressStore::setCoinValue(value);
}

// Also a new total; buyFromDialog checks that the balance covers the price before it subtracts.
void BattleScene::setPlayerDiamond(int value)
{
    ProgressStore::setDiamondValue(value);
}
