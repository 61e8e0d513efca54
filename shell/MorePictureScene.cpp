/*
 * Builds a modal picture dialog from the image names a subclass passes in, and takes it down again
 * when its close button is pressed. build() has to run before addItem(), which puts its item into
 * the menu made there.
 */
#include "shell/MorePictureScene.h"

#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "shell/MoreScene.h"

namespace {

constexpr int kClickSound = 32;

} // namespace

void MorePictureScene::build(const std::string& titleImage, const std::string& pictureImage, float closeOffsetX)
{
    setKeypadEnabled(true);
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    box_ = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, this, 1, true, 0.9f).get();
    titleBar_ = CommonUtiles::newSprite("common/titlebar1.png", w / 2, h / 2 + 178 * s, this, 1).get();
    auto title = engine::Sprite::create(titleImage);
    title->setPosition(190, 33);
    titleBar_->addChild(title);
    CommonUtiles::newSprite(pictureImage, w / 2, box_->getPositionY() - 10 * s, this, 2);

    const engine::Rect box = box_->boundingBox();
    const std::string close = "button/btn_dlgclose.png";
    auto closeItem = CommonUtiles::newMenuSprite(
        close, close, close, box.maxX() + closeOffsetX * s, box.maxY(), s * fScaleRetina, kCloseTag, handler());
    closeItem->setAnchorPoint({ 1, 1 });
    closeItem_ = closeItem.get();
    auto menu = engine::Menu::create(closeItem);
    // At the origin, so that item positions match the layer's coordinates, in which the box's
    // corner was measured.
    menu->setPosition(0, 0);
    addChild(menu, 2);
    menu_ = menu.get();
}

void MorePictureScene::addItem(const engine::RefPtr<engine::MenuItemSprite>& item)
{
    menu_->addChild(item);
}

engine::MenuItem::Handler MorePictureScene::handler()
{
    return [this](engine::MenuItem* item) { backCallBack(item); };
}

void MorePictureScene::backCallBack(engine::MenuItem* sender)
{
    CommonUtiles::playBtnClkSound(kClickSound);
    if (sender->getTag() != kCloseTag)
        return;
    // The items go off before the shrinking starts, so that a second tap during it can't run the
    // close again with mask_ and titleBar_ already null.
    for (const auto& child : menu_->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child.get()))
            item->setEnabled(false);
    }
    mask_->removeFromParent(true);
    mask_ = nullptr;
    // Null when no opener was set; the dialog then closes without handing anything back.
    if (moreScene_)
        moreScene_->setMenuEnabled(true);
    DialogMotion::flyTitleBarAway(titleBar_);
    titleBar_ = nullptr;
    DialogMotion::shrinkAway(this, 0.2f);
}
