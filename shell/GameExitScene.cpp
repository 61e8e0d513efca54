/*
 * Asks the player to stay or leave: init places the pictures and two menu items, both wired to
 * backCallBack, which tells them apart by tag. Staying gives the more menu its items back and
 * removes the dialog; leaving goes to leaveGame, which is static and so works without a dialog.
 * setMoreScene has to be called before the stay button is pressed, or the more menu's items are
 * left as they are.
 */
#include "shell/GameExitScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "shell/MoreScene.h"

#include <string>

namespace {

constexpr int kClickSound = 32;

} // namespace

bool GameExitScene::init()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    // Drops in from above the screen; its top edge settles 20 points below the screen's.
    titleBar_ = CommonUtiles::newSprite("common/titlebar.png", w / 2, h + 80 * s, this, 1).get();
    titleBar_->setAnchorPoint({ 0.5f, 1 });
    auto title = engine::Sprite::create("common/title_exit.png");
    title->setPosition(221, 42);
    titleBar_->addChild(title);
    titleBar_->runAction(engine::EaseBackInOut::create(engine::MoveBy::create(0.6f, { 0, -100 * s })));
    auto girl = CommonUtiles::newSprite("common/girl2.png", w / 2 - 200 * s, 30 * s, this, 2);
    girl->setAnchorPoint({ 0.5f, 0 });
    CommonUtiles::newSprite("common/txt_exit1.png", w / 2 + 143 * s, h / 2 + 120 * s, this, 2);
    CommonUtiles::newSprite("common/exit_content.png", w / 2 + 140 * s, h / 2 + 3 * s, this, 2);

    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    const std::string stay = "button/btn_exitno.png";
    const std::string leave = "button/btn_exitok.png";
    auto stayItem
        = CommonUtiles::newMenuSprite(stay, stay, stay, w / 2 + 246 * s, h / 2 - 155 * s, s * r, kStayTag, handler);
    auto leaveItem
        = CommonUtiles::newMenuSprite(leave, leave, leave, w / 2, h / 2 - 155 * s, s * r, kLeaveTag, handler);
    // Plain pointers are enough for getItem: the menu made below holds both items, and the dialog
    // holds the menu.
    stayItem_ = stayItem.get();
    leaveItem_ = leaveItem.get();
    auto menu = engine::Menu::create(stayItem, leaveItem);
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

void GameExitScene::backCallBack(engine::MenuItem* sender)
{
    CommonUtiles::playBtnClkSound(kClickSound);
    switch (sender->getTag()) {
    case kStayTag:
        if (moreScene_)
            moreScene_->setMenuEnabled(true);
        // Removal comes last because it may drop the last reference to the dialog; moreScene_ is a
        // member and must be read before that.
        removeFromParent(true);
        break;
    case kLeaveTag:
        leaveGame();
        break;
    default:
        break;
    }
}

void GameExitScene::leaveGame()
{
    engine::SettingsStore::shared().flush();
    engine::Director::shared().end();
}
