/*
 * Runs the purchase flow of a gift offer. A press arrives in backCallBack, which picks close or
 * buy by the button's tag. buy compares the stored diamonds with the price and either calls the
 * subclass's deliver or switches both buttons off and opens the shop over the offer. A subclass
 * must call addMaskPanelAndTitle before addMenu, because the close button is placed from the
 * panel's box.
 */
#include "arsenal/GiftOfferScene.h"

#include "arsenal/ShopScene.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

namespace {

constexpr int closeSoundId = 32;
constexpr int shortSoundId = 32;
constexpr int boughtSoundId = 43;
constexpr int shortMessageKind = 1;

} // namespace

GiftOfferScene::GiftOfferScene(int priceDiamonds, int shopReturnCode)
    : priceDiamonds_(priceDiamonds)
    , shopReturnCode_(shopReturnCode)
{ }

void GiftOfferScene::addMaskPanelAndTitle(engine::Vec2 titleOnBar)
{
    const float w = winSize.width;
    const float h = winSize.height;
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0);
    panel_ = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, this, 1);
    auto titleBar = CommonUtiles::newSprite("common/titlebar2.png", w / 2, h / 2 + 200 * fScaleN, this, 2);
    auto title = engine::Sprite::create("common/title_gift_firstweapon.png");
    title->setPosition(titleOnBar);
    titleBar->addChild(title);
}

void GiftOfferScene::addMenu(float closeOffsetX, const std::string& buyImage, float buyY)
{
    const float itemScale = fScaleN * fScaleRetina;
    auto handler = [this](engine::MenuItem* sender) { backCallBack(sender); };
    const engine::Rect box = panel_->boundingBox();
    const std::string close = "button/btn_dlgclose.png";
    closeItem_ = CommonUtiles::newMenuSprite(
        close, close, close, box.maxX() + closeOffsetX, box.maxY(), itemScale, kCloseTag, handler);
    // Anchored at its own upper right corner, so with an offset of 0 the button's corner meets the
    // panel's corner exactly.
    closeItem_->setAnchorPoint({ 1, 1 });
    buyItem_ = CommonUtiles::newMenuSprite(
        buyImage, buyImage, buyImage, winSize.width / 2, buyY, itemScale, kBuyTag, handler);
    auto menu = engine::Menu::create(closeItem_, buyItem_);
    // With the menu at the origin, the item positions above count as positions in the layer.
    menu->setPosition(0, 0);
    addChild(menu, 2);
}

// Needs addMenu to have run, since both items are used without a check.
void GiftOfferScene::setMenuEnabled(bool enabled)
{
    buyItem_->setEnabled(enabled);
    closeItem_->setEnabled(enabled);
}

void GiftOfferScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}

ShopScene* GiftOfferScene::getShop() const
{
    // The reference is kept after the dialog has closed, so a set pointer does not prove it is
    // open; its parent does.
    return shop_ && shop_->getParent() == this ? shop_.get() : nullptr;
}

void GiftOfferScene::backCallBack(engine::MenuItem* sender)
{
    // The buttons are off while the store is open over the offer and once it is closing; a press that still
    // arrives then (a second one queued in the same frame) does nothing.
    if (!sender || !sender->isEnabled())
        return;
    switch (sender->getTag()) {
    case kCloseTag:
        close();
        break;
    case kBuyTag:
        buy();
        break;
    default:
        break;
    }
}

void GiftOfferScene::buy()
{
    // The stored balance decides, whatever the global says.
    gPlayerDiamond = ProgressStore::readCount(ProgressKey::diamond, ProgressDefault::diamond);
    // An exact balance is enough: at a price of 99, 99 diamonds buy and 98 open the shop.
    if (gPlayerDiamond < priceDiamonds_) {
        CommonUtiles::playBtnClkSound(shortSoundId);
        showMessage(shortMessageKind, gMsgNoEnoughDiamonds);
        setMenuEnabled(false);
        openShop();
        return;
    }
    CommonUtiles::playBtnClkSound(boughtSoundId);
    // Nothing may touch this object after the call, because a subclass may remove the layer in it.
    deliver();
}

void GiftOfferScene::openShop()
{
    shop_ = ShopScene::open(this, this, shopReturnCode_, kStoreZ, false);
}

void GiftOfferScene::close()
{
    CommonUtiles::playBtnClkSound(closeSoundId);
    // Switched off first, so a second press queued in the same frame cannot close the offer twice.
    setMenuEnabled(false);
    if (owner_)
        tellOwnerClosed(*owner_);
    removeFromParent(true);
}
