/*
 * Builds the store dialog and, on closing, tells its opener through one call chosen by a return
 * code. open creates, wires, attaches and optionally animates the dialog; init stores the code and
 * lays out mask, panel, close button and content page. A press on the close button reaches
 * backCallBack, which locks the button, lets callOpener turn the code into a call and then removes
 * the dialog. The opener has to be set before that press, or nobody is called.
 */
#include "arsenal/ShopScene.h"

#include "arsenal/ShopContentScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Menu.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

namespace {

constexpr float panelWidth = 740;
constexpr float panelHeight = 442;
constexpr float contentOffsetY = -40;
constexpr int closeSoundId = 32;

// Codes 14..37 come in fours, one four per fighting screen (the level, then bosses 1..5), each four naming that
// screen's HP-box, grenade, missile and bullet purchase dialogs in that order.
constexpr int firstBuyDialogCode = 14;
constexpr int lastBuyDialogCode = 37;

} // namespace

engine::RefPtr<ShopScene> ShopScene::open(engine::Node* parent, ShopOpener* opener, int code, int z, bool popIn)
{
    auto shop = create(code);
    shop->setPosition(0, 0);
    shop->setOpener(opener);
    if (parent)
        parent->addChild(shop, z);
    else
        engine::Log::line("store for code %d opened with no parent; not shown", code);
    if (popIn)
        shop->popIn();
    return shop;
}

bool ShopScene::init(int shopReturnCode)
{
    if (shopReturnCode < kFirstReturnCode || shopReturnCode > kLastReturnCode)
        engine::Log::line("ShopScene: return code %d outside %d..%d; closing it will call nobody", shopReturnCode,
            kFirstReturnCode, kLastReturnCode);
    shopReturnCode_ = shopReturnCode;

    const float w = winSize.width;
    const float h = winSize.height;
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0);

    panel_ = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, this, 1);
    const engine::Size image = panel_->getContentSize();
    // An image with no size would mean a division by zero, so it keeps the scale it has. Width and
    // height are scaled separately, which may stretch the picture to fill 740 by 442 units.
    if (image.width > 0 && image.height > 0)
        panel_->setScale(
            panelWidth * fScaleN / image.width * fScaleRetina, panelHeight * fScaleN / image.height * fScaleRetina);

    // Read after the scaling, so the button's top right corner lands on the corner of the panel as
    // drawn, 4 units further right.
    const engine::Rect box = panel_->boundingBox();
    const std::string close = "button/btn_dlgclose.png";
    closeItem_ = CommonUtiles::newMenuSprite(close, close, close, box.maxX() + 4 * fScaleN, box.maxY(),
        fScaleN * fScaleRetina, kCloseTag, [this](engine::MenuItem* sender) { backCallBack(sender); });
    closeItem_->setAnchorPoint({ 1, 1 });
    auto menu = engine::Menu::create(closeItem_);
    menu->setPosition(0, 0);
    addChild(menu, 2);

    if (auto content = ShopContentScene::create()) {
        content->setPosition(0, contentOffsetY * fScaleN);
        addChild(content, 2, kContentTag);
    }
    return true;
}

ShopContentScene* ShopScene::getContent() const
{
    return dynamic_cast<ShopContentScene*>(getChildByTag(kContentTag));
}

void ShopScene::popIn()
{
    CommonUtiles::pivotAtCentre(this);
    // Set at once, so the dialog is already enlarged when the action starts; ScaleTo then ends at
    // exactly 1 whatever the start.
    setScale(kPopInScale);
    runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(kPopInSeconds, 1.0f)));
}

void ShopScene::setMenuEnabled(bool enabled)
{
    closeItem_->setEnabled(enabled);
}

void ShopScene::backCallBack(engine::MenuItem* sender)
{
    // A second press while the first one runs (or a call after it) finds the button off and does nothing.
    if (!closeItem_->isEnabled())
        return;
    // The sound plays before the sender is checked, so a null or foreign sender is heard but
    // closes nothing.
    CommonUtiles::playBtnClkSound(closeSoundId);
    if (!sender || sender->getTag() != kCloseTag)
        return;
    setMenuEnabled(false);
    callOpener();
    // Last, because the removal may destroy this dialog, while callOpener still reads its members.
    removeFromParent(true);
}

void ShopScene::callOpener()
{
    const int code = shopReturnCode_;
    if (!opener_) {
        engine::Log::line("ShopScene: closed with no opener for code %d; nothing re-enabled", code);
        return;
    }
    if ((code >= 0 && code <= 10) || code == 38 || code == 39) {
        opener_->setMenuEnabled(true);
    } else if (code == 11) {
        opener_->setUnlockMenuFromShop();
    } else if (code == 12) {
        opener_->setMenuFromShop();
    } else if (code == 13) {
        opener_->setPartBuyMenuFromShop();
    } else if (code >= firstBuyDialogCode && code <= lastBuyDialogCode) {
        // The place inside a group of four picks the call, whatever the screen: code 27 gives 13 %
        // 4 = 1, the grenade dialog.
        switch ((code - firstBuyDialogCode) % 4) {
        case 0:
            opener_->setBuyMedicineMenuFromShop();
            break;
        case 1:
            opener_->setBuyGrenadeMenuFromShop();
            break;
        case 2:
            opener_->setBuyMissileMenuFromShop();
            break;
        default:
            opener_->setBuyBulletMenuFromShop();
            break;
        }
    } else {
        engine::Log::line("ShopScene: closed with unknown code %d; nothing re-enabled", code);
    }
}
