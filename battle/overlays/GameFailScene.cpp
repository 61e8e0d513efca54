/*
 * Builds the failed-attempt panel and turns a button press into a half-second fade to another
 * scene. init makes the three buttons through newMenuSprite, which ties them to backCallBack; that
 * handler reads the sender's tag to choose the scene, switches the buttons off and hands the scene
 * to the director. setMenuEnabled uses the button pointers without testing them, so init has to
 * run first.
 */
#include "battle/overlays/GameFailScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/LoadingScene.h"
#include "foundation/Screens.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}

bool GameFailScene::init()
{
    // The back key is taken and ignored: the player leaves through one of the three buttons.
    setKeypadEnabled(true);
    CommonUtiles::playBtnClkSound(38);

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0);
    auto panel = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, this, 1);
    CommonUtiles::newSprite("common/title_fail.png", w / 2, panel->getPositionY() + 85 * s, this, 2);

    const float scale = s * fScaleRetina;
    auto mainMenu = newMenuSprite("button/btn_back2.png", "button/btn_back2.png", "button/btn_back2.png",
        w / 2 - 200 * s, h / 2 - 100 * s, scale, kMainMenuTag);
    auto replay = newMenuSprite("button/btn_replay.png", "button/btn_replay.png", "button/btn_replay.png",
        w / 2 + 200 * s, h / 2 - 100 * s, scale, kReplayTag);
    auto arsenal = newMenuSprite("button/btn_weapon.png", "button/btn_weapon.png", "button/btn_weapon.png", w / 2,
        h / 2 - 80 * s, scale, kArsenalTag);
    // Plain pointers are enough here: the buttons live in the menu, which is a child of this
    // layer.
    mainMenuButton_ = mainMenu.get();
    replayButton_ = replay.get();
    arsenalButton_ = arsenal.get();
    auto menu = engine::Menu::create(mainMenu, replay, arsenal);
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

engine::RefPtr<engine::MenuItemSprite> GameFailScene::newMenuSprite(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag)
{
    return CommonUtiles::newMenuSprite(
        normal, selected, disabled, x, y, scale, tag, [this](engine::MenuItem* item) { backCallBack(item); });
}

// An unknown tag gives null, so a caller has to test the result before using it.
engine::MenuItemSprite* GameFailScene::getButton(int tag) const
{
    switch (tag) {
    case kMainMenuTag:
        return mainMenuButton_;
    case kReplayTag:
        return replayButton_;
    case kArsenalTag:
        return arsenalButton_;
    default:
        return nullptr;
    }
}

void GameFailScene::setMenuEnabled(bool enabled)
{
    mainMenuButton_->setEnabled(enabled);
    replayButton_->setEnabled(enabled);
    arsenalButton_->setEnabled(enabled);
}

// The target scene is built first and the buttons go off afterwards, so a tag that matches no case
// returns with the buttons still usable.
void GameFailScene::backCallBack(engine::MenuItem* sender)
{
    CommonUtiles::playBtnClkSound(32);
    engine::RefPtr<engine::Scene> next;
    switch (sender->getTag()) {
    case kMainMenuTag:
        next = Screens::scene(ScreenId::MainMenu);
        break;
    case kReplayTag:
        // The loading screen always opens the level battle scene, so a failed boss fight replays its whole level.
        next = LoadingScene::scene();
        break;
    case kArsenalTag:
        next = Screens::scene(ScreenId::Arsenal);
        break;
    default:
        return;
    }
    // The old scene is still there during the fade; with the buttons off, a second press cannot
    // start another replacement.
    setMenuEnabled(false);
    engine::Director::shared().replaceScene(next, kFadeSeconds);
}
