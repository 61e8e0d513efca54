/*
 * Lays out the item gift and grants its contents. The base class handles the buttons and the price
 * check: it calls deliver once the stored diamonds cover the price, and tellOwnerClosed when the
 * close button is pressed. A purchase leaves the layer and its buttons as they are, so another
 * press goes through the whole check again.
 */
#include "arsenal/BuyItemGiftScene.h"

#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

#include <string>

namespace {

constexpr int purchasedMessageKind = 1;

// x and y are in the parent's own coordinates: labels on the bars use plain numbers, while the one
// on the layer needs window positions scaled by the caller.
void addCountLabel(engine::Node* parent, float x, float y, float scale, int count, int z = 0)
{
    auto label = engine::LabelBMFont::create("x " + std::to_string(count), "fonts/score_font.fnt");
    label->setScale(scale);
    label->setPosition(x, y);
    parent->addChild(label, z);
}

} // namespace

BuyItemGiftScene::BuyItemGiftScene()
    : GiftOfferScene(kPriceDiamonds, kShopReturnCode)
{ }

bool BuyItemGiftScene::init()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    // Must come before addMenu, which places the close button from the panel made here.
    addMaskPanelAndTitle({ 221, 42 });
    CommonUtiles::newSprite("common/txt_gift1.png", w / 2, h / 2 + 100 * s, this, 2);

    auto hpBar = CommonUtiles::newSprite("common/getitem_bar.png", w / 2 - 178 * s, h / 2 - 17 * s, this, 2);
    addCountLabel(hpBar.get(), 76, 23, 0.7f, hpBoxes_);
    auto grenadeBar = CommonUtiles::newSprite("common/getitem_bar.png", w / 2 + 22 * s, h / 2 - 17 * s, this, 2);
    addCountLabel(grenadeBar.get(), 76, 23, 0.7f, grenades_);

    CommonUtiles::newSprite("weapon/weapon_item_2.png", w / 2 - 250 * s, h / 2 - 2 * s, this, 3);
    CommonUtiles::newSprite("weapon/weapon_item_1.png", w / 2 - 30 * s, h / 2 - 2 * s, this, 3);
    CommonUtiles::newSprite("common/coin1.png", w / 2 + 192 * s, h / 2 - 2 * s, this, 3);
    addCountLabel(this, w / 2 + 276 * s, h / 2 - 19 * s, 0.7f * s * fScaleRetina, coins_, 2);
    CommonUtiles::newSprite("common/plus.png", w / 2 - 92 * s, h / 2 - 10 * s, this, 3);
    CommonUtiles::newSprite("common/plus.png", w / 2 + 110 * s, h / 2 - 10 * s, this, 3);

    // The text uses the same constant that the constructor gives the base class for its check, so
    // the shown and charged prices agree.
    auto price = engine::Label::create("Need " + std::to_string(kPriceDiamonds) + " diamonds!", "Georgia", 20 * s,
        engine::Size { 1000 * s, 30 * s }, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    price->setColor({ 255, 255, 255 });
    price->setPosition(w / 2, h / 2 - 90 * s);
    addChild(price, 2);

    addMenu(4 * s, "button/btn_getsoon.png", h / 2 - 164 * s);
    return true;
}

void BuyItemGiftScene::deliver()
{
    showMessage(purchasedMessageKind, gMsgPurchased);
    ProgressStore::addToCount(ProgressKey::medicine, ProgressDefault::medicine, hpBoxes_);
    ProgressStore::addToCount(ProgressKey::grenade, ProgressDefault::grenade, grenades_);
    // Through the clamped currency write, last, so that its flush keeps the items too.
    ProgressStore::changeDiamonds(-kPriceDiamonds);
    ProgressStore::changeCoins(coins_);
}

// Called only when an owner is set, and before the base class removes the layer.
void BuyItemGiftScene::tellOwnerClosed(GiftOfferOwner& owner)
{
    owner.getItemGiftCancel();
}
