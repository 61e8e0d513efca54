/*
 * Reads the selected entry's level and prices once, builds the dialog around them, and sells at
 * most one upgrade before removing itself. init must succeed first: it fills the fields that the
 * pad builders, the price labels and the purchase code all read. A tap goes through backCallBack
 * to one of the two purchase methods, which check the balance, freeze the buttons, store the new
 * level, write the money and close the dialog. When the balance is short they open the store
 * instead, and setMenuFromShop later makes the buttons usable again. Balances come from the
 * globals gPlayerCoin and gPlayerDiamond, but are written through the arsenal when one is set.
 */
#include "arsenal/WeaponUpgradeScene.h"

#include "arsenal/ShopScene.h"
#include "arsenal/WeaponCatalogue.h"
#include "arsenal/WeaponScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/SceneFactory.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

#include <algorithm>

namespace {

constexpr int kSoundButton = 32;
constexpr int kSpinPointsPerUpgrade = 20;
constexpr int kMessageNotice = 1;
constexpr engine::Color3B kTextColour { 131, 46, 75 };
constexpr engine::Color3B kPriceColour { 246, 240, 143 };

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

// Font size and text box both grow with fScaleN. The text is centred in a 400 by 30 box, so
// callers position the middle of the line, whatever its length.
engine::RefPtr<engine::Label> newInfoLabel(const std::string& text, float size)
{
    const float s = fScaleN;
    auto label = engine::Label::create(text, "Arial", size * s, engine::Size { 400 * s, 30 * s },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(kTextColour);
    return label;
}

void addParticles(engine::Node* parent, float x, float y)
{
    auto particles = engine::ParticleNode::create("particle/jifei.plist");
    particles->setScale(fScaleN * fScaleRetina);
    particles->setPosition(x, y);
    parent->addChild(particles, 2);
}

// The price on a button: its currency icon and the figure.
void addPrice(engine::Node* item, const char* icon, int price)
{
    // Icon and figure sit in the button's own coordinates, so unlike the pads' labels nothing here
    // is multiplied by fScaleN.
    auto sprite = engine::Sprite::create(icon);
    sprite->setPosition(28, 29);
    item->addChild(sprite, 1);
    auto label = engine::Label::create(std::to_string(price), "Arial", 24, engine::Size { 200, 30 },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(kPriceColour);
    label->setPosition(70, 30);
    item->addChild(label, 1);
}

} // namespace

engine::RefPtr<WeaponUpgradeScene> WeaponUpgradeScene::create(int kind, int index)
{
    return engine::createLayer<WeaponUpgradeScene>(kind, index);
}

bool WeaponUpgradeScene::init(int kind, int index)
{
    // This has to come before the lookups below, which all take kind and index as a valid pair. A
    // failure leaves the fields at their defaults and the button pointers null.
    if (!WeaponCatalogue::valid(kind, index)) {
        engine::Log::line("WeaponUpgradeScene: no entry %d on tab %d to upgrade", index, kind);
        return false;
    }
    kind_ = kind;
    index_ = index;
    bonus_ = kBonusCoins;
    if (WeaponCatalogue::isWeaponTab(kind)) {
        weaponId_ = WeaponCatalogue::weaponId(kind, index);
        priceType_ = BalanceTables::weaponPriceType(weaponId_);
        levelKey_ = ProgressStore::key(ProgressKey::weaponLevel, weaponId_);
        level_ = ProgressStore::readWeaponLevel(weaponId_);
        // Levels count from 0, so the top one is the count less one: six levels run from 0 to 5.
        maxLevel_ = BalanceTables::weaponLevelCount - 1;
        // The price of the step up from the current level. It is not read again after a purchase,
        // because a success closes the dialog.
        oneLevelPrice_ = BalanceTables::weaponUpgradeCost(weaponId_, level_);
        toMaxPrice_ = BalanceTables::weaponMaxUpgradePrice(weaponId_);
    } else {
        const int itemId = WeaponCatalogue::itemId(kind, index);
        // Items have no weapon id. saveLevel uses weaponId_ only for guns, so the -1 doesn't end
        // up in a settings key.
        weaponId_ = -1;
        priceType_ = BalanceTables::priceTypeDiamonds;
        levelKey_ = ProgressStore::key(ProgressKey::itemLevel, itemId);
        level_ = ProgressStore::readItemLevel(itemId);
        maxLevel_ = BalanceTables::itemLevelCount - 1;
        oneLevelPrice_ = BalanceTables::itemUpgradeCost(itemId, level_);
        toMaxPrice_ = BalanceTables::itemMaxUpgradePrice(itemId);
    }

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = fScaleN * fScaleRetina;
    // The raw pointer outlasts the temporary reference because the sprite is handed this dialog as
    // its parent, which keeps it alive.
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    panel_ = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, this, 1).get();
    auto titleBar = CommonUtiles::newSprite("common/titlebar2.png", w / 2, h / 2 + 200 * s, this, 2);
    auto title = engine::Sprite::create("common/title_upgrade.png");
    title->setPosition(182, 43);
    titleBar->addChild(title);

    // The two pad centres. Each purchase button reuses the x of the pad above it, so moving a pad
    // moves its button too.
    const float left = w / 2 - 194 * s;
    const float right = w / 2 + 165 * s;
    buildLeftPad(left);
    buildRightPad(right);

    auto handler = [this](engine::MenuItem* sender) { backCallBack(sender); };
    // Taken after the panel has been placed, so its corner is in the dialog's coordinates. The
    // close button hangs its own top right corner there, 4 scaled points further right.
    const engine::Rect panelBox = panel_->boundingBox();
    auto close = CommonUtiles::newMenuSprite("button/btn_dlgclose.png", "button/btn_dlgclose.png",
        "button/btn_dlgclose.png", panelBox.maxX() + 4 * s, panelBox.maxY(), sr, kClose, handler);
    close->setAnchorPoint({ 1, 1 });
    auto oneLevel = CommonUtiles::newMenuSprite("button/btn_upgrade1.png", "button/btn_upgrade1.png",
        "button/btn_upgrade1.png", left, h / 2 - 160 * s, sr, kOneLevel, handler);
    addPrice(oneLevel.get(),
        priceType_ == BalanceTables::priceTypeCoins ? "common/icon_coin.png" : "common/icon_diamond.png",
        oneLevelPrice_);
    auto toMax = CommonUtiles::newMenuSprite("button/btn_upgrade3.png", "button/btn_upgrade3.png",
        "button/btn_upgrade3.png", right, h / 2 - 160 * s, sr, kToMax, handler);
    addPrice(toMax.get(), "common/icon_diamond.png", toMaxPrice_);
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(close);
    menu->addChild(oneLevel);
    menu->addChild(toMax);
    addChild(menu, 4);
    // Plain pointers for getMenuItem and setMenuEnabled. The menu owns the items, so they stay
    // valid only as long as it does.
    closeItem_ = close.get();
    oneLevelItem_ = oneLevel.get();
    toMaxItem_ = toMax.get();
    return true;
}

void WeaponUpgradeScene::buildLeftPad(float x)
{
    const float h = winSize.height;
    const float s = fScaleN;
    const std::string picture = WeaponCatalogue::picture(kind_, index_);
    CommonUtiles::newSprite("background/bg_upgradepad_left.png", x, h / 2 + 17 * s, this, 2);
    addParticles(this, x - 20 * s, h / 2 + 47 * s);
    CommonUtiles::newSprite(picture, x - 10 * s, h / 2 + 48 * s, this, 3, true, 1.2f);
    CommonUtiles::newSprite("common/txt_upgrade_left1.png", x + 79 * s, h / 2 + 20 * s, this, 3);
    CommonUtiles::newSprite("common/txt_upgrade_left2.png", x, h / 2 - 32 * s, this, 3);
    // Item texts are numbered from 1 while the selection counts from 0, hence index_ + 1. Knives
    // and guns share one text.
    auto info = newInfoLabel(
        kind_ == WeaponCatalogue::itemTab ? GameTexts::itemUpgradeInfo(index_ + 1) : gMsgLevelUpPower, 20);
    info->setPosition(x, h / 2 - 80 * s);
    addChild(info, 3);
}

// Shows what the top level brings. It reads kind_, index_ and bonus_, so init sets those before
// calling it.
void WeaponUpgradeScene::buildRightPad(float x)
{
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = fScaleN * fScaleRetina;
    const std::string picture = WeaponCatalogue::picture(kind_, index_);
    CommonUtiles::newSprite("background/bg_upgradepad_right.png", x, h / 2 + 17 * s, this, 2);
    addParticles(this, x, h / 2 + 37 * s);
    CommonUtiles::newSprite(picture, x - 75 * s, h / 2 + 70 * s, this, 3, true, 1.2f);
    CommonUtiles::newSprite("common/txt_upgrade_right1.png", x + 11 * s, h / 2 + 34 * s, this, 3);
    // Only guns show the bullet box, matching saveLevel, which gives the endless reserve to guns
    // alone.
    if (isGun())
        CommonUtiles::newSprite("common/gift_bulletbox.png", x - 53 * s, h / 2, this, 3, true, 0.8f);
    CommonUtiles::newSprite("common/gift_icon2.png", x + 90 * s, h / 2 + 90 * s, this, 3, true, 0.8f);
    CommonUtiles::newSprite("common/coin1.png", x + 115 * s, h / 2 + 33 * s, this, 3);
    auto bonus = engine::LabelBMFont::create("x " + std::to_string(bonus_), "fonts/score_font.fnt");
    // Anchored at its left edge, so a longer figure grows to the right and not back over the coin.
    bonus->setAnchorPoint({ 0, 0.5f });
    bonus->setScale(0.6f * sr, 0.7f * sr);
    bonus->setPosition(x + 100 * s, h / 2 - 12 * s);
    addChild(bonus, 3);
    CommonUtiles::newSprite("common/txt_upgrade_right2.png", x + 8 * s, h / 2 - 35 * s, this, 3);
    for (int line = 0; line < GameTexts::maxInfoLineCount; ++line) {
        const char* text = kind_ == WeaponCatalogue::knifeTab ? GameTexts::knifeMaxInfo(line)
            : kind_ == WeaponCatalogue::itemTab               ? GameTexts::itemMaxInfo(index_ + 1, line)
                                                              : GameTexts::gunMaxInfo(line);
        auto label = newInfoLabel(text, 18);
        label->setPosition(x, h / 2 - (line == 0 ? 68 : 92) * s);
        addChild(label, 3);
    }
}

bool WeaponUpgradeScene::isGun() const
{
    return WeaponCatalogue::isGunTab(kind_);
}

engine::MenuItemSprite* WeaponUpgradeScene::getMenuItem(int tag) const
{
    switch (tag) {
    case kClose:
        return closeItem_;
    case kOneLevel:
        return oneLevelItem_;
    case kToMax:
        return toMaxItem_;
    default:
        return nullptr;
    }
}

void WeaponUpgradeScene::setMenuEnabled(bool on)
{
    // The pointers are null until init has built the buttons, so a call before that does nothing.
    for (engine::MenuItemSprite* item : { closeItem_, oneLevelItem_, toMaxItem_ }) {
        if (item)
            item->setEnabled(on);
    }
}

void WeaponUpgradeScene::setMenuFromShop()
{
    // The current globals are passed back through the setters, so that the arsenal receives
    // balances the store may have changed.
    setMenuEnabled(true);
    setCoins(gPlayerCoin);
    setDiamonds(gPlayerDiamond);
}

// Takes the new total, not a difference. With an arsenal set the write goes through it; otherwise
// it goes straight to the progress store.
void WeaponUpgradeScene::setCoins(int value)
{
    if (arsenal_)
        arsenal_->setCoinValue(value);
    else
        ProgressStore::setCoinValue(value);
}

void WeaponUpgradeScene::setDiamonds(int value)
{
    if (arsenal_)
        arsenal_->setDiamondValue(value);
    else
        ProgressStore::setDiamondValue(value);
}

void WeaponUpgradeScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}

void WeaponUpgradeScene::showUpgradeEffect()
{
    // The dialog goes either way; without an arsenal there is nobody to show the effect.
    if (arsenal_)
        arsenal_->showWeaponUpgradeEffect(index_);
    // Removal can release the last reference to this dialog, so no member may be touched
    // afterwards. Both purchase methods therefore call this method last.
    removeFromParent(true);
}

void WeaponUpgradeScene::backCallBack(engine::MenuItem* sender)
{
    if (!sender)
        return;
    CommonUtiles::playBtnClkSound(kSoundButton);
    switch (sender->getTag()) {
    case kClose:
        // The arsenal's buttons come back before the removal, because arsenal_ can't be read once
        // the dialog is gone.
        setMenuEnabled(false);
        if (arsenal_)
            arsenal_->setMenuEnabled(true);
        removeFromParent(true);
        break;
    case kOneLevel:
        upgradeOneLevel();
        break;
    case kToMax:
        upgradeToMax();
        break;
    default:
        break;
    }
}

void WeaponUpgradeScene::countUpgrade()
{
    // Freezing comes first, so that a second tap can't pay again while this purchase is being
    // carried out.
    setMenuEnabled(false);
    addSpinPoints(kSpinPointsPerUpgrade);
    ProgressStore::addToCount(ProgressKey::weaponUpgradeCount, 0, 1);
}

// Keeps level_ and the stored value in step. levelKey_ already names either a weapon or an item,
// so one write serves both.
void WeaponUpgradeScene::saveLevel(int level)
{
    level_ = level;
    store().setInt(levelKey_, level);
    // A gun at the top level never runs dry.
    if (level == maxLevel_ && isGun())
        store().setInt(ProgressStore::key(ProgressKey::bulletStackCount, weaponId_), kEndlessReserve);
}

void WeaponUpgradeScene::upgradeOneLevel()
{
    const bool coins = priceType_ == BalanceTables::priceTypeCoins;
    // An exact balance is enough: 300 coins against a price of 300 passes and leaves 0. Nothing
    // has been counted, saved or spent when this branch returns.
    if ((coins ? gPlayerCoin : gPlayerDiamond) < oneLevelPrice_) {
        showMessage(kMessageNotice, coins ? gMsgNoEnoughGold : gMsgNoEnoughDiamonds);
        openStore();
        return;
    }
    countUpgrade();
    // The level first: the currency write's flush then keeps it with the money paid for it.
    saveLevel(std::min(level_ + 1, maxLevel_));
    if (coins)
        setCoins(gPlayerCoin - oneLevelPrice_);
    else
        setDiamonds(gPlayerDiamond - oneLevelPrice_);
    showUpgradeEffect();
}

void WeaponUpgradeScene::upgradeToMax()
{
    // Always paid in diamonds, even for a weapon whose single levels cost coins.
    if (gPlayerDiamond < toMaxPrice_) {
        showMessage(kMessageNotice, gMsgNoEnoughDiamonds);
        openStore();
        return;
    }
    countUpgrade();
    // Written before the money, in the same order as in upgradeOneLevel.
    saveLevel(maxLevel_);
    setDiamonds(gPlayerDiamond - toMaxPrice_);
    // The bonus is added with a saturating sum, so a balance near the top of the range can't wrap
    // to a negative one. Usually it is plain addition: 500 coins become 2500.
    setCoins(ProgressStore::saturatedSum(gPlayerCoin, bonus_));
    showUpgradeEffect();
}

void WeaponUpgradeScene::openStore()
{
    // The buttons stay off while the store lies on top. This dialog is passed both as the parent
    // and as the opener to call back, and store_ keeps a reference for getStore.
    setMenuEnabled(false);
    store_ = ShopScene::open(this, this, kStoreCode, kStoreZ);
}
