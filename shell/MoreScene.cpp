/*
 * Builds the menu's mask, box and four items, and sends their presses to backCallBack(), which
 * acts by tag. Opening a child disables the items, stores the child in help_, about_ or exit_,
 * hands it this menu as its way back and adds it on top. Closing drops the mask, gives the title
 * screen its menu back and shrinks this layer away.
 */
#include "shell/MoreScene.h"

#include "engine/scene/Menu.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "shell/FirstScene.h"
#include "shell/GameExitScene.h"
#include "shell/MoreAboutScene.h"
#include "shell/MoreHelpScene.h"

#include <string>

namespace {

constexpr int kClickSound = 32;

} // namespace

// Defined here and not in the header, which only forward-declares the dialog classes that the
// RefPtr members have to release.
MoreScene::MoreScene() = default;
MoreScene::~MoreScene() = default;

bool MoreScene::init()
{
    setKeypadEnabled(true);
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    // A box as wide as the screen is high, and nine tenths of that high.
    box_ = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, this, 1).get();
    // The scale comes from the picture's own size: with h = 480 and r = 1, a picture 600 wide gets
    // 480 / 600 = 0.8. A picture of zero size keeps its scale, which avoids a division by zero.
    const engine::Size image = box_->getContentSize();
    if (image.width > 0 && image.height > 0)
        box_->setScale(h / image.width * r, 0.9f * h / image.height * r);

    // Measured after the scaling, so that the close button sits at the corner of the box as shown.
    const engine::Rect box = box_->boundingBox();
    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto makeItem = [&](const std::string& image, float x, float y, int tag) {
        return CommonUtiles::newMenuSprite(image, image, image, x, y, s * r, tag, handler);
    };
    auto close = makeItem("button/btn_dlgclose.png", box.maxX() + 4 * s, box.maxY(), kCloseTag);
    close->setAnchorPoint({ 1, 1 });
    auto help = makeItem("button/btn_help.png", w / 2, h / 2 + 105 * s, kHelpTag);
    auto about = makeItem("button/btn_credit.png", w / 2, h / 2 - 15 * s, kAboutTag);
    auto quit = makeItem("button/btn_quit.png", w / 2, h / 2 - 135 * s, kQuitTag);
    closeItem_ = close.get();
    helpItem_ = help.get();
    aboutItem_ = about.get();
    quitItem_ = quit.get();
    auto menu = engine::Menu::create(close, help, about, quit);
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

// The item pointers are used unchecked, so init() must have run.
void MoreScene::setMenuEnabled(bool enabled)
{
    for (engine::MenuItemSprite* item : { closeItem_, helpItem_, aboutItem_, quitItem_ })
        item->setEnabled(enabled);
}

// A tag that no item carries, such as 1, gives nullptr.
engine::MenuItemSprite* MoreScene::getItem(int tag) const
{
    switch (tag) {
    case kCloseTag:
        return closeItem_;
    case kHelpTag:
        return helpItem_;
    case kAboutTag:
        return aboutItem_;
    case kQuitTag:
        return quitItem_;
    default:
        return nullptr;
    }
}

// help_ isn't cleared when the dialog closes, so the pointer alone can't tell whether it is open;
// whileShown() decides that.
MoreHelpScene* MoreScene::getHelp() const
{
    return DialogMotion::whileShown(help_);
}

MoreAboutScene* MoreScene::getAbout() const
{
    return DialogMotion::whileShown(about_);
}

GameExitScene* MoreScene::getExit() const
{
    return DialogMotion::whileShown(exit_);
}

void MoreScene::backCallBack(engine::MenuItem* sender)
{
    CommonUtiles::playBtnClkSound(kClickSound);
    switch (sender->getTag()) {
    case kCloseTag:
        // Off first, so that a tap during the shrinking can neither close twice nor open a child.
        setMenuEnabled(false);
        mask_->removeFromParent(true);
        mask_ = nullptr;
        if (firstScene_)
            firstScene_->setMenuEnabled(true);
        DialogMotion::shrinkAway(this);
        break;
    case kHelpTag:
        setMenuEnabled(false);
        // Each press builds a new dialog, and the assignment lets go of the reference to the
        // previous one.
        help_ = MoreHelpScene::create();
        help_->setMoreScene(this);
        help_->setPosition(0, 0);
        addChild(help_, kChildZ);
        DialogMotion::popIn(help_.get());
        break;
    case kAboutTag:
        setMenuEnabled(false);
        about_ = MoreAboutScene::create();
        about_->setMoreScene(this);
        about_->setPosition(0, 0);
        addChild(about_, kChildZ);
        DialogMotion::popIn(about_.get());
        break;
    case kQuitTag:
        setMenuEnabled(false);
        exit_ = GameExitScene::create();
        exit_->setMoreScene(this);
        exit_->setPosition(0, 0);
        addChild(exit_, kChildZ);
        break;
    default:
        break;
    }
}
