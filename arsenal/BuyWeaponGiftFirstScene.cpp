/*
 * Lays out the first-weapon offer and grants the rifle, its ammunition, the items, the spin points
 * and the coins when it is bought. The base class checks the price before it calls deliver. The
 * offer ends in one of two ways: deliver tells the owner and removes the layer itself, while the
 * close button goes through the base class, which calls tellOwnerClosed and then removes it.
 * Either way the owner is told only if the origin is the title screen.
 */
#include "arsenal/BuyWeaponGiftFirstScene.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <string>

namespace {

// The spin points of a weapon bought, unlocked or gifted.
constexpr int weaponSpinEntry = 0;
constexpr engine::Color3B priceColour { 131, 46, 75 };
// One higher than kGiftRifleIndex, which is 4; selling another rifle means changing this number,
// that index and the weapon id together.
constexpr int giftRiflePicture = 5; // weapon/weapon_rifle_5.png

// The text is centred in its box, so x is the middle of the text; this lets the callers place the
// word and the number on either side of the diamond icon.
engine::RefPtr<engine::Label> addPriceLabel(engine::Node* parent, const std::string& text, float x, float y)
{
    const float s = fScaleN;
    auto label = engine::Label::create(text, "Georgia", 20 * s, engine::Size { 200 * s, 30 * s },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(priceColour);
    label->setPosition(x, y);
    parent->addChild(label, 2);
    return label;
}

} // namespace

BuyWeaponGiftFirstScene::BuyWeaponGiftFirstScene()
    : GiftOfferScene(kPriceDiamonds, kShopReturnCode)
{ }

bool BuyWeaponGiftFirstScene::init(int origin)
{
    origin_ = origin;
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    addMaskPanelAndTitle({ 182, 43 });
    CommonUtiles::newSprite("common/gift_title1.png", w / 2 - 100 * s, h / 2 + 100 * s, this, 4);

    const float showX = w / 2 + 220 * s;
    const float showY = h / 2 + 80 * s;
    CommonUtiles::newSprite("common/activity_detail_bg.png", showX, showY, this, 2);
    auto glow = CommonUtiles::newSprite("common/eff_4.png", showX, showY, this, 2, true, 1.6f);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360)));
    CommonUtiles::newSprite("weapon/weapon_rifle_" + std::to_string(giftRiflePicture) + ".png", showX, showY, this, 4);
    CommonUtiles::newSprite("common/gift_bulletbox.png", w / 2 + 270 * s, h / 2 + 10 * s, this, 4);

    auto pad = CommonUtiles::newSprite("common/gift_item_pad.png", w / 2, h / 2 - 65 * s, this, 2);
    // Positions in the pad's own coordinates, paired by index with the counts: HP boxes at 115,
    // grenades at 240, coins at 400. The loop's bound must match both arrays.
    const float countX[] = { 115, 240, 400 };
    const int counts[] = { hpBoxes_, grenades_, coins_ };
    for (int i = 0; i < 3; ++i) {
        auto label = engine::LabelBMFont::create("x " + std::to_string(counts[i]), "fonts/score_font.fnt");
        label->setScale(0.7f);
        label->setPosition(countX[i], 28);
        pad->addChild(label);
    }

    addPriceLabel(this, "Need :", w / 2 - 50 * s, h / 2 - 130 * s);
    CommonUtiles::newSprite("common/icon_diamond.png", w / 2 + 10 * s, h / 2 - 130 * s, this, 2, true, 0.9f);
    addPriceLabel(this, std::to_string(kPriceDiamonds), w / 2 + 50 * s, h / 2 - 130 * s);

    addMenu(0, "button/btn_buy2.png", h / 2 - 185 * s);
    return true;
}

void BuyWeaponGiftFirstScene::deliver()
{
    auto& store = engine::SettingsStore::shared();
    addSpinPoints(BalanceTables::spinPointsByAction(weaponSpinEntry));
    ProgressStore::addToCount(ProgressKey::medicine, ProgressDefault::medicine, hpBoxes_);
    ProgressStore::addToCount(ProgressKey::grenade, ProgressDefault::grenade, grenades_);
    // Unlocked and bought are separate saved flags, each under a key made for this weapon's id, so
    // both are set.
    store.setInt(ProgressStore::key(ProgressKey::weaponUnlock, kGiftRifle), 1);
    store.setInt(ProgressStore::key(ProgressKey::weaponBuy, kGiftRifle), 1);
    store.setInt(ProgressStore::key(ProgressKey::bulletEquipCount, kGiftRifle), kGiftRifleMagazine);
    store.setInt(ProgressStore::key(ProgressKey::bulletStackCount, kGiftRifle), kEndlessReserve);
    // Through the clamped currency write, last, so that its flush keeps the rifle and the items too.
    ProgressStore::changeDiamonds(-kPriceDiamonds);
    ProgressStore::changeCoins(coins_);

    // The owner is told while the layer is still in place. Removal comes last because it may
    // release the last reference to this object, after which no member may be read.
    if (owner_ && origin_ == kOriginTitle)
        owner_->getFirstWeaponGiftOk(kGiftRifleIndex);
    removeFromParent(true);
}

// With any other origin nobody is told, but the base class still removes the layer.
void BuyWeaponGiftFirstScene::tellOwnerClosed(GiftOfferOwner& owner)
{
    if (origin_ == kOriginTitle)
        owner.getFirstWeaponGiftCancel();
}
