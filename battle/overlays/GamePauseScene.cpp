/*
 * Lays out the pause panel and routes its six buttons through one tag-driven handler. Four buttons
 * exist from init on; the confirm and cancel pair exists only while the quit panel made by
 * addReturnLayer is up, and the main four are off for that time. The two switches write straight
 * to the global sound flags and to the settings store, so a change holds whichever way the player
 * leaves. Continue strips the overlay, calls the owner found from the pointer and the owner id,
 * and sends the panel away.
 */
#include "battle/overlays/GamePauseScene.h"

#include "battle/BattleOwner.h"
#include "battle/overlays/OverlayMotion.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "foundation/Screens.h"

namespace {

constexpr float kFadeSeconds = 0.5f;

const char* switchFile(bool on)
{
    return on ? "button/btn_soundon.png" : "button/btn_soundoff.png";
}

} // namespace

// Builds the whole panel before setOwner can have been called on the result of create, so nothing
// in here may use owner_. An owner id that is not a fighting screen is logged and the overlay
// still appears; the id is tested again when continue is pressed.
bool GamePauseScene::init(int ownerSceneId)
{
    // The back key is taken and ignored while the game is paused.
    setKeypadEnabled(true);
    ownerSceneId_ = ownerSceneId;
    if (!BattleOwner::isOwnerSceneId(ownerSceneId))
        engine::Log::line(
            "GamePauseScene: owner id %d is not a fighting screen; continue will call nobody", ownerSceneId);
    currentLevel_ = ProgressStore::readCurrentLevel();

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float panelY = h / 2;

    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    CommonUtiles::newSprite("background/bg_msg.png", w / 2, panelY, this, 1, true, 0.9f);
    // Kept as a member because onContinue later hands this bar to the closing motion; its title is
    // a child and moves with it.
    titleBar_ = CommonUtiles::newSprite("common/titlebar1.png", w / 2, h / 2 + 178 * s, this, 1).get();
    auto title = engine::Sprite::create("common/title_pause.png");
    title->setPosition(190, 33);
    titleBar_->addChild(title);
    CommonUtiles::newSprite("common/txt_music.png", w / 2 - 120 * s, panelY + 95 * s, this, 2);
    CommonUtiles::newSprite("common/txt_sound.png", w / 2 - 120 * s, panelY + 5 * s, this, 2);

    auto target = engine::Label::create(GameTexts::levelTarget(currentLevel_), "Arial", 23 * s,
        engine::Size { 1000 * s, 30 * s }, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    target->setColor({ 255, 255, 255 });
    target->setPosition(w / 2, panelY - 55 * s);
    addChild(target, 2);

    const float scale = s * fScaleRetina;
    auto quit = newMenuSprite("button/btn_back2.png", "button/btn_back2.png", "button/btn_back2.png", w / 2 - 180 * s,
        panelY - 130 * s, scale, kQuitTag);
    auto resume = newMenuSprite("button/btn_continue.png", "button/btn_continue.png", "button/btn_continue.png",
        w / 2 + 180 * s, panelY - 130 * s, scale, kContinueTag);
    // At first a switch shows the same picture in its three states, chosen from the current flag;
    // flipSwitch changes that on the first press.
    const char* musicFile = switchFile(music);
    auto musicSwitch
        = newMenuSprite(musicFile, musicFile, musicFile, w / 2 + 80 * s, panelY + 95 * s, scale, kMusicTag);
    const char* soundFile = switchFile(sound_effect);
    auto soundSwitch = newMenuSprite(soundFile, soundFile, soundFile, w / 2 + 80 * s, panelY + 5 * s, scale, kSoundTag);
    quitButton_ = quit.get();
    continueButton_ = resume.get();
    musicButton_ = musicSwitch.get();
    soundButton_ = soundSwitch.get();
    auto menu = engine::Menu::create(quit, resume, musicSwitch, soundSwitch);
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

engine::RefPtr<engine::MenuItemSprite> GamePauseScene::newMenuSprite(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag)
{
    return CommonUtiles::newMenuSprite(
        normal, selected, disabled, x, y, scale, tag, [this](engine::MenuItem* item) { backCallBack(item); });
}

// The two quit-panel buttons are null unless that panel is open, and an unknown tag gives null
// too.
engine::MenuItemSprite* GamePauseScene::getButton(int tag) const
{
    switch (tag) {
    case kQuitTag:
        return quitButton_;
    case kContinueTag:
        return continueButton_;
    case kMusicTag:
        return musicButton_;
    case kSoundTag:
        return soundButton_;
    case kQuitOkTag:
        return okButton_;
    case kQuitCancelTag:
        return cancelButton_;
    default:
        return nullptr;
    }
}

void GamePauseScene::setMainButtonsEnabled(bool on)
{
    for (engine::MenuItemSprite* button : { quitButton_, continueButton_, musicButton_, soundButton_ })
        button->setEnabled(on);
}

// Skips null pointers, because these two buttons come and go with the quit panel, unlike the main
// four, which init sets once.
void GamePauseScene::setQuitButtonsEnabled(bool on)
{
    for (engine::MenuItemSprite* button : { okButton_, cancelButton_ }) {
        if (button)
            button->setEnabled(on);
    }
}

void GamePauseScene::backCallBack(engine::MenuItem* sender)
{
    // The click comes before a switch flips, so switching the effects on is silent and switching them off is not.
    CommonUtiles::playBtnClkSound(32);
    switch (sender->getTag()) {
    case kQuitTag:
        // The main buttons stay in place under the confirmation panel, so they are switched off
        // before it appears; cancelling turns them on again.
        setMainButtonsEnabled(false);
        addReturnLayer();
        break;
    case kContinueTag:
        onContinue();
        break;
    case kMusicTag:
        // The flag is flipped by reference before it is tested below, so the test sees the new
        // setting: music going from true to false takes the pause branch.
        flipSwitch(musicButton_, music, ProgressKey::music);
        if (music)
            engine::AudioEngine::shared().resumeBackgroundMusic();
        else
            engine::AudioEngine::shared().pauseBackgroundMusic();
        break;
    case kSoundTag:
        flipSwitch(soundButton_, sound_effect, ProgressKey::soundEffect);
        break;
    case kQuitOkTag:
        // Leaving this way books nothing: no result, and the ready boosts stay for the next try.
        setQuitButtonsEnabled(false);
        Screens::show(ScreenId::MainMenu, kFadeSeconds);
        break;
    case kQuitCancelTag:
        setQuitButtonsEnabled(false);
        removeChildByTag(kReturnLayerTag, true);
        // The buttons belong to the panel just removed, so their pointers are cleared with it;
        // getButton then reports null until addReturnLayer fills them again.
        okButton_ = nullptr;
        cancelButton_ = nullptr;
        setMainButtonsEnabled(true);
        break;
    default:
        break;
    }
}

// Takes the mask away at once and calls the owner before the panel starts to leave, so the owner
// gets its menu and timer call without waiting for the motion. If toCall finds no owner, the
// overlay still closes. The buttons go off first, so the departing panel cannot be pressed a
// second time.
void GamePauseScene::onContinue()
{
    setMainButtonsEnabled(false);
    removeNode(mask_);
    mask_ = nullptr;
    if (BattleOwner* owner = BattleOwner::toCall(owner_, ownerSceneId_, "GamePauseScene"))
        owner->setMenuAndTimer();
    OverlayMotion::flyAway(this, titleBar_);
    titleBar_ = nullptr;
}

// Flips the flag, stores it under the key and redraws the button. The selected picture is the
// opposite of the normal one, so a held button previews what a release will give: with music now
// off, the button shows the off picture and, while pressed, the on picture.
void GamePauseScene::flipSwitch(engine::MenuItemSprite* button, bool& state, const char* key)
{
    state = !state;
    engine::SettingsStore::shared().setBool(key, state);
    button->setNormalImage(switchFile(state));
    button->setDisabledImage(switchFile(state));
    button->setSelectedImage(switchFile(!state));
}

// Puts the confirmation in a layer of its own, with its own mask and menu, so that cancel can
// remove the lot by one tag. It sits at kReturnLayerZ, 3, above the main panel's parts, which go
// no higher than 2.
void GamePauseScene::addReturnLayer()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    auto panel = engine::Layer::create();
    panel->setPosition(0, 0);
    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, panel.get(), 0);
    CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, panel.get(), 1, true, 0.9f);
    CommonUtiles::newSprite("common/txt_gamequit.png", w / 2, h / 2 + 50 * s, panel.get(), 2);
    const float scale = s * fScaleRetina;
    auto ok = newMenuSprite("button/btn_ok.png", "button/btn_ok.png", "button/btn_ok.png", w / 2 - 180 * s,
        h / 2 - 120 * s, scale, kQuitOkTag);
    auto cancel = newMenuSprite("button/btn_cancel.png", "button/btn_cancel.png", "button/btn_cancel.png",
        w / 2 + 180 * s, h / 2 - 120 * s, scale, kQuitCancelTag);
    okButton_ = ok.get();
    cancelButton_ = cancel.get();
    auto menu = engine::Menu::create(ok, cancel);
    menu->setPosition(0, 0);
    panel->addChild(menu, 2);
    addChild(panel, kReturnLayerZ, kReturnLayerTag);
    DialogMotion::swellIn(panel.get());
}

// Accepts null, which is what mask_ holds once onContinue has run. Running actions are stopped
// before the node leaves its parent.
void GamePauseScene::removeNode(engine::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeFromParent(true);
}
