/*
 * Runs the title screen as a chain of timers, actions and call-backs. init builds the screen with
 * the hero and the menu items outside the view; the end of the hero's slide applies the login
 * rule, which opens the daily bonus or a gift offer. A dialog opens with the menu off, and its
 * closing call switches the menu on and carries the chain on, until the play button and the small
 * items slide in. Play records the guide step, sends the items out and fades to the main menu. The
 * music, sound and power globals are written to the settings store whenever they change here.
 */
#include "shell/FirstScene.h"

#include "arsenal/BuyItemGiftScene.h"
#include "arsenal/BuyWeaponGiftFirstScene.h"
#include "arsenal/PowerShowScene.h"
#include "arsenal/ShopScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/AdsManager.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/GuidePrompt.h"
#include "foundation/HostCalls.h"
#include "foundation/ProgressStore.h"
#include "shell/DailyBonusScene.h"
#include "shell/GameExitScene.h"
#include "shell/MainMenuScene.h"
#include "shell/MoreScene.h"

#include <cstdio>

namespace {

constexpr const char* kTitleMusic = "sound/music_first.mp3";
constexpr int kClickSound = 32;
constexpr int kTitleFlashSound = 73;
constexpr const char* kMusicOn = "button/btn_music_small.png";
constexpr const char* kMusicOff = "button/bts_music_small.png";
constexpr const char* kSoundOn = "button/btn_sound_small.png";
constexpr const char* kSoundOff = "button/bts_sound_small.png";
constexpr float kVideoToastSeconds = 1.5f;

// Toast kinds: the bar picture "common/alim_textbar<kind>.png".
constexpr int kToastPurchased = 1;
constexpr int kToastBonus = 2;
constexpr int kToastVideo = 3;

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

// Where a title item waits off the screen and where it comes to rest.
struct ItemPlace {
    int tag;
    engine::Vec2 start;
    engine::Vec2 rest;
};

ItemPlace itemPlace(int tag)
{
    const float w = winSize.width;
    const float s = fScaleN;
    switch (tag) {
    case TitleMenuTag::play:
        return { tag, { w + 200 * s, 210 * s }, { w - 200 * s, 210 * s } };
    case TitleMenuTag::store:
        return { tag, { w - 60 * s, -100 * s }, { w - 60 * s, 60 * s } };
    case TitleMenuTag::music:
        return { tag, { 60 * s, -50 * s }, { 60 * s, 50 * s } };
    case TitleMenuTag::sound:
        return { tag, { 120 * s, -50 * s }, { 120 * s, 50 * s } };
    case TitleMenuTag::more:
        return { tag, { 200 * s, -50 * s }, { 200 * s, 50 * s } };
    case TitleMenuTag::rate:
        return { tag, { w - 150 * s, -50 * s }, { w - 150 * s, 50 * s } };
    // Stands for the watch-video item; a tag without a case, such as itemGift, gets this place
    // too.
    default:
        return { TitleMenuTag::watchVideo, { w / 2, -50 * s }, { w / 2, 50 * s } };
    }
}

// Four quick nudges of `step` back and forth, each 0.06 s, ending where they began.
engine::RefPtr<engine::Sequence> wobble(engine::Vec2 step)
{
    const engine::Vec2 back { -step.x, -step.y };
    return engine::Sequence::create(engine::MoveBy::create(0.06f, step), engine::MoveBy::create(0.06f, back),
        engine::MoveBy::create(0.06f, step), engine::MoveBy::create(0.06f, back));
}

std::string bonusText(int slot)
{
    // Each format takes exactly one %d, the amount. A kind without a text returns before snprintf,
    // so a null format never gets there, and snprintf cuts a longer text at 63 characters.
    const char* format = nullptr;
    switch (BalanceTables::dailyRewardType(slot)) {
    case RewardKind::Coins:
        format = "You got %d coins!";
        break;
    case RewardKind::Diamonds:
        format = "You got %d diamonds!";
        break;
    case RewardKind::Grenades:
        format = "You got %d grenades!";
        break;
    case RewardKind::HpBoxes:
        format = "You got %d HP-Box!";
        break;
    case RewardKind::Missiles:
        format = "You got %d missiles!";
        break;
    default:
        return "";
    }
    char text[64];
    std::snprintf(text, sizeof text, format, BalanceTables::dailyRewardAmount(slot));
    return text;
}

} // namespace

// Defined here because the header only declares the dialog classes, while the RefPtr members may
// need the complete types to release what they hold.
FirstScene::FirstScene() = default;

FirstScene::~FirstScene()
{
    // Repeats the withdrawal in onExit for a screen that was initialised but never shown, whose
    // onExit would not run. A handler left behind would point at a destroyed object.
    HostCalls::withdrawVideoReceiver(this);
}

bool FirstScene::init()
{
    // Seeding from the clock keeps Rand48 from repeating the same draws on each visit to the
    // title.
    engine::Rand48::srand48(static_cast<long>(engine::Clock::seconds()));
    setKeypadEnabled(true);
    HostCalls::registerVideoReceiver(this, [this] { onBuyPoints(); });

    CommonUtiles::startScreenMusic(kTitleMusic);

    // Read once for the life of the screen; readyTitleMoveEnd and getDailyBonusOk choose between
    // the two gift offers by it.
    giftRifleOwned_ = store().getInt(ProgressStore::key(ProgressKey::weaponBuy, kGiftRifle), 0) == 1;
    gTimeLineCurrentTime = ProgressStore::readCount(ProgressKey::timelineTime, 0);

    buildScreen();
    buildGuide();

    // This timer runs as long as the screen does. The title flash below it repeats until play is
    // pressed, and the hero's entry fires once after half a second and starts the chain that leads
    // to the dialogs.
    schedule(&FirstScene::onSecondTimer, 1.0f);
    schedule(&FirstScene::onTitleActionTimer, 3.0f);
    scheduleOnce(&FirstScene::onReadyCharacterActionTimer, 0.5f);
    return true;
}

void FirstScene::buildScreen()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;

    CommonUtiles::newBgSprite("background/bg_first.png", w / 2, h / 2, this, 0);
    // backCallBack sets the title back to this same point when play is pressed, so the two
    // positions must be changed together.
    title_ = CommonUtiles::newSprite("background/game_title.png", w / 2 + 100 * s, h - 100 * s, this, 2).get();

    // Waits beyond the left edge until onReadyCharacterActionTimer slides it to 200 * s.
    characterBody_ = CommonUtiles::newSprite("common/character_body.png", -400 * s, 0, this, 1).get();
    // The anchor on the bottom edge keeps the feet in place while the body shrinks to 95 % of its
    // height and grows back.
    characterBody_->setAnchorPoint({ 0.5f, 0 });
    auto breath = engine::ScaleBy::create(1.5f, 1.0f, 0.95f);
    characterBody_->runAction(engine::RepeatForever::create(engine::Sequence::create(breath, breath->reverse())));
    auto head = engine::Sprite::create("common/character_head.png");
    head->setAnchorPoint({ 0.1f, 0.2f });
    head->setPosition(40, 100);
    // Two turns of 1.5 s each match the body's breath, so head and body are both back at their
    // start every 3 s. As a child of the body, the head also follows its slide.
    head->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(1.5f, -4), engine::RotateBy::create(1.5f, 4))));
    characterBody_->addChild(head);
    characterHead_ = head.get();

    auto particle = engine::ParticleNode::create("particle/MainMenuParticle.plist");
    particle->setScale(s * r);
    particle->setPosition(w / 2, h / 2);
    addChild(particle, 0);
    particle_ = particle.get();

    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    // The tag does two jobs: it finds the start place in itemPlace and later selects the case in
    // backCallBack. The one picture serves the normal, selected and disabled states, which is why
    // the toggles have to replace three images.
    auto makeItem = [&](int tag, const std::string& image) {
        const ItemPlace place = itemPlace(tag);
        return CommonUtiles::newMenuSprite(image, image, image, place.start.x, place.start.y, s * r, tag, handler);
    };
    auto play = makeItem(TitleMenuTag::play, "button/btn_play.png");
    auto shop = makeItem(TitleMenuTag::store, "button/btn_shop.png");
    auto musicItem = makeItem(TitleMenuTag::music, music ? kMusicOn : kMusicOff);
    auto soundItem = makeItem(TitleMenuTag::sound, sound_effect ? kSoundOn : kSoundOff);
    auto more = makeItem(TitleMenuTag::more, "button/btn_more.png");
    auto video = makeItem(TitleMenuTag::watchVideo, "button/btn_watchvideo.png");
    auto rate = makeItem(TitleMenuTag::rate, "button/btn_rateus.png");

    auto reward = engine::Label::create(std::to_string(kVideoRewardCoins), "Arial", 20, engine::Size { 270, 100 },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    reward->setColor({ 0, 0, 0 });
    reward->setAnchorPoint({ 0.5f, 0.5f });
    reward->setPosition(140, 20);
    video->addChild(reward);

    // The pointers do not own the items; the two menus added below keep them alive.
    playItem_ = play.get();
    storeItem_ = shop.get();
    musicItem_ = musicItem.get();
    soundItem_ = soundItem.get();
    moreItem_ = more.get();
    videoItem_ = video.get();
    rateItem_ = rate.get();
    addChild(engine::Menu::create(play), 2);
    addChild(engine::Menu::create(shop, musicItem, soundItem, more, video, rate), 2);
}

void FirstScene::buildGuide()
{
    // The layer holds the prompt's nodes and these are plain pointers to them.
    // onReadyPlayActionTimer shows the parts and endGuide hides them.
    const GuidePrompt prompt = GuidePrompt::build(this);
    guideMask_ = prompt.mask;
    guideBar_ = prompt.bar;
    guideLabel_ = prompt.label;
    guideCircle_ = prompt.circle;
    guideFinger_ = prompt.finger;
}

void FirstScene::onExit()
{
    // Withdrawn before the base class takes the layer off, so a video report cannot reach a screen
    // that is leaving.
    HostCalls::withdrawVideoReceiver(this);
    engine::Layer::onExit();
}

void FirstScene::keyBackClicked()
{
    GameExitScene::leaveGame();
}

void FirstScene::setMenuEnabled(bool enabled)
{
    // The items are used without a null test, so buildScreen must have run first.
    for (engine::MenuItemSprite* item :
        { playItem_, storeItem_, musicItem_, soundItem_, moreItem_, videoItem_, rateItem_ })
        item->setEnabled(enabled);
}

engine::MenuItemSprite* FirstScene::getMenuItem(int tag) const
{
    switch (tag) {
    case TitleMenuTag::play:
        return playItem_;
    case TitleMenuTag::store:
        return storeItem_;
    case TitleMenuTag::music:
        return musicItem_;
    case TitleMenuTag::sound:
        return soundItem_;
    case TitleMenuTag::more:
        return moreItem_;
    case TitleMenuTag::rate:
        return rateItem_;
    case TitleMenuTag::watchVideo:
        return videoItem_;
    // itemGift ends here as well, so a caller has to expect null for a tag that TitleMenuTag does
    // define.
    default:
        return nullptr;
    }
}

ShopScene* FirstScene::getShop() const
{
    return DialogMotion::whileShown(shop_);
}

BuyWeaponGiftFirstScene* FirstScene::getFirstWeaponGift() const
{
    return DialogMotion::whileShown(firstWeaponGift_);
}

BuyItemGiftScene* FirstScene::getItemGift() const
{
    return DialogMotion::whileShown(itemGift_);
}

MoreScene* FirstScene::getMore() const
{
    return DialogMotion::whileShown(more_);
}

DailyBonusScene* FirstScene::getDailyBonus() const
{
    return DialogMotion::whileShown(dailyBonus_);
}

PowerShowScene* FirstScene::getPowerShow() const
{
    return DialogMotion::whileShown(powerShow_);
}

void FirstScene::onSecondTimer(float)
{
    timeLineClockTick();
}

void FirstScene::onTitleActionTimer(float)
{
    const float s = fScaleN;
    CommonUtiles::playBtnClkSound(kTitleFlashSound);
    // The moves add up to zero, 30 - 50 + 20, and the wobble ends where it began, so the title
    // does not creep sideways from flash to flash. One run takes 0.1 + 0.15 + 0.24 + 0.1 = 0.59 s,
    // well under the 3 s between two calls.
    title_->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, { 30 * s, 0 }),
        engine::MoveBy::create(0.15f, { -50 * s, 0 }), wobble({ 20 * s, 0 }),
        engine::MoveBy::create(0.1f, { 20 * s, 0 })));
    auto light = engine::Sprite::create();
    light->setPosition(title_->getPosition());
    light->setScale(0.8f * s * fScaleRetina);
    // The light removes itself after its animation; otherwise another sprite would be left on the
    // layer every 3 s.
    light->runAction(
        engine::Sequence::create(engine::Animate::create("title_light_anim"), engine::RemoveSelf::create()));
    addChild(light, 2);
}

void FirstScene::onReadyCharacterActionTimer(float)
{
    const float s = fScaleN;
    // The login rule waits for the end of this sequence. If the body's actions were stopped
    // earlier, no dialog would open and the play button would not slide in. The breathing runs on
    // beside it, since one changes the position and the other the scale.
    characterBody_->runAction(engine::Sequence::create(engine::MoveTo::create(0.15f, { 200 * s, 0 }),
        wobble({ -20 * s, 0 }), engine::CallFunc::create([this] { readyTitleMoveEnd(); })));
}

void FirstScene::readyTitleMoveEnd()
{
    clockSeconds_ = engine::Clock::seconds();
    loginDay_ = LoginRule::loginDay(clockSeconds_);
    login_ = LoginRule::apply(loginDay_);
    // One dialog opens at a time: after a daily bonus the gift offer waits for getDailyBonusOk,
    // otherwise it comes at once.
    if (login_.opens == LoginRule::Opens::DailyBonus)
        showDailyReward();
    else if (giftRifleOwned_)
        showItemGift();
    else
        showFirstWeaponGift();
}

void FirstScene::setDailyMission()
{
    drawDailyMissions();
}

void FirstScene::popIn(engine::Node* dialog)
{
    dialog->setPosition(0, 0);
    // At z 3 the dialog lies over the menus at z 2 and under the power show at z 10.
    addChild(dialog, kDialogZ);
    DialogMotion::popIn(dialog);
}

void FirstScene::showDailyReward()
{
    // Stays off until the dialog reports back; a dialog that closes without its call would leave
    // the title without a working menu.
    setMenuEnabled(false);
    dailyBonus_ = DailyBonusScene::create();
    // Set before the dialog is shown, because its claim handler reaches getDailyBonusOk through
    // this pointer; without it no gift offer would follow.
    dailyBonus_->setFirstScene(this);
    popIn(dailyBonus_.get());
}

void FirstScene::showFirstWeaponGift()
{
    setMenuEnabled(false);
    firstWeaponGift_ = BuyWeaponGiftFirstScene::create(BuyWeaponGiftFirstScene::kOriginTitle);
    firstWeaponGift_->setOwner(this);
    popIn(firstWeaponGift_.get());
}

void FirstScene::showItemGift()
{
    setMenuEnabled(false);
    itemGift_ = BuyItemGiftScene::create();
    itemGift_->setOwner(this);
    popIn(itemGift_.get());
}

void FirstScene::getDailyBonusOk(int slot)
{
    // The gift offer opened below switches the menu off again within this same call, so the player
    // cannot use it between the two dialogs.
    setMenuEnabled(true);
    showMessage(kToastBonus, bonusText(slot));
    if (giftRifleOwned_)
        showItemGift();
    else
        showFirstWeaponGift();
}

void FirstScene::getFirstWeaponGiftOk(int)
{
    setMenuEnabled(true);
    showMessage(kToastPurchased, gMsgPurchased);
    const int gain = BalanceTables::weaponPowerOnGet(kGiftRifle);
    // The global takes the new total first and the store then gets that same value, so the two
    // agree.
    gPlayerPower = ProgressStore::saturatedSum(gPlayerPower, gain);
    store().setInt(ProgressKey::power, gPlayerPower);
    // The chain pauses here: the power show calls addPowerShowOk when it closes, and that
    // schedules the play button.
    powerShow_ = PowerShowScene::create(PowerShowOrigin::title, gain);
    powerShow_->setPosition(0, 0);
    powerShow_->setFirstScene(this);
    addChild(powerShow_, kPowerShowZ);
}

void FirstScene::getFirstWeaponGiftCancel()
{
    // A declined offer has no power gain to show, so it joins the chain at the step after the
    // power show.
    addPowerShowOk();
}

void FirstScene::getItemGiftCancel()
{
    addPowerShowOk();
}

void FirstScene::addPowerShowOk()
{
    setMenuEnabled(true);
    // Bought or declined, the gift offers come together here, and the play button follows a second
    // later.
    scheduleOnce(&FirstScene::onReadyPlayActionTimer, 1.0f);
}

bool FirstScene::guideStepDone() const
{
    // A key that was never written reads as false, so a new player gets the guide.
    return store().getBool(ProgressStore::key(ProgressKey::mainGuide, kGuideStep), false);
}

void FirstScene::showGuideText(const std::string& text)
{
    GuidePrompt::showText(guideBar_, guideLabel_, text);
}

void FirstScene::onReadyPlayActionTimer(float)
{
    const float s = fScaleN;
    const ItemPlace play = itemPlace(TitleMenuTag::play);
    if (!guideStepDone()) {
        guideMask_->setVisible(true);
        showGuideText(GameTexts::guideInfo(kGuideTextLine));
        // This step runs again whenever another gift offer closes, so the copy is made only when
        // there is none. It is a plain picture at z 5; the press is taken by the real play item,
        // which comes to rest at the same point.
        if (!guidePlay_)
            guidePlay_ = CommonUtiles::newSprite("button/btn_play.png", play.rest.x, play.rest.y, this, 5).get();
        guideFinger_->setPosition(play.rest.x, play.rest.y + 10 * s);
        guideFinger_->setVisible(true);
        guideCircle_->setPosition(play.rest);
        guideCircle_->setVisible(true);
        // Only the way forward stays open: play, and rating or a video, which leave the screen as it is.
        for (engine::MenuItemSprite* item : { storeItem_, musicItem_, soundItem_, moreItem_ })
            item->setEnabled(false);
    }
    // The target is a fixed point, so a repeated run still ends at w - 200 * s. The small items
    // follow after 0.13 + 0.24 + 0.1 = 0.47 s.
    playItem_->runAction(engine::Sequence::create(engine::MoveTo::create(0.13f, play.rest), wobble({ 20 * s, 0 }),
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { runSmallItemsIn(); })));
}

void FirstScene::runSmallItemsIn()
{
    const float s = fScaleN;
    for (engine::MenuItemSprite* item : { storeItem_, musicItem_, soundItem_, moreItem_, videoItem_, rateItem_ }) {
        // The place is looked up again by the item's own tag, so start and rest both come from
        // itemPlace. Play is left out, as it has already moved in.
        const ItemPlace place = itemPlace(item->getTag());
        item->runAction(engine::Sequence::create(engine::MoveTo::create(0.1f, place.rest), wobble({ 0, 20 * s })));
    }
}

void FirstScene::endGuide()
{
    guideMask_->setVisible(false);
    guideBar_->setVisible(false);
    guideFinger_->setVisible(false);
    guideCircle_->setVisible(false);
    // Null when the guide was not shown. Clearing the pointer after the removal also lets
    // onReadyPlayActionTimer build a new copy.
    if (guidePlay_) {
        guidePlay_->removeFromParent(true);
        guidePlay_ = nullptr;
    }
}

void FirstScene::backCallBack(engine::MenuItem* sender)
{
    CommonUtiles::playBtnClkSound(kClickSound);
    const float s = fScaleN;
    switch (sender->getTag()) {
    case TitleMenuTag::play: {
        // Off at once, so that a second press cannot add another exit move or schedule the change
        // of scene again.
        setMenuEnabled(false);
        if (!guideStepDone()) {
            // Recorded at the press and not on arrival in the main menu, so the guide does not
            // return on the next visit.
            store().setBool(ProgressStore::key(ProgressKey::mainGuide, kGuideStep), true);
            endGuide();
        }
        // The timer goes before the actions; left running, it would flash the title again during
        // the exit.
        unschedule(&FirstScene::onTitleActionTimer);
        title_->stopAllActions();
        // A flash may have been stopped halfway, which leaves the title off its place.
        title_->setPosition(winSize.width / 2 + 100 * s, winSize.height - 100 * s);
        characterBody_->stopAllActions();
        characterHead_->stopAllActions();
        // From rest at w - 200 * s the button backs up to w - 240 * s, then runs to w + 200 * s,
        // the start place that itemPlace gives it.
        playItem_->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.06f, { -40 * s, 0 }), engine::MoveBy::create(0.2f, { 440 * s, 0 })));
        // The store rests at 60 * s and ends at -140 * s; the others go from 50 * s to -150 * s.
        for (engine::MenuItemSprite* item : { storeItem_, musicItem_, soundItem_, moreItem_, videoItem_, rateItem_ })
            item->runAction(engine::MoveBy::create(0.2f, { 0, -200 * s }));
        // The exit moves take at most 0.26 s, so they are over before the fade begins.
        scheduleOnce(&FirstScene::goMainMenu, 1.0f);
        break;
    }
    case TitleMenuTag::store:
        setMenuEnabled(false);
        shop_ = ShopScene::open(this, this, kStoreCode, kDialogZ);
        break;
    case TitleMenuTag::music:
        toggleMusic();
        break;
    case TitleMenuTag::sound:
        toggleSound();
        break;
    case TitleMenuTag::more:
        setMenuEnabled(false);
        more_ = MoreScene::create();
        more_->setFirstScene(this);
        popIn(more_.get());
        break;
    case TitleMenuTag::itemGift:
        showItemGift();
        break;
    case TitleMenuTag::rate:
        AdsManager::showRate();
        break;
    case TitleMenuTag::watchVideo:
        AdsManager::showAdBuddizVideo();
        break;
    default:
        break;
    }
}

void FirstScene::toggleMusic()
{
    // The global is flipped first, and the stored flag, the playback and the picture all follow
    // from it. Flipping it later would leave them one press behind.
    music = !music;
    store().setBool(ProgressKey::music, music);
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (music)
        audio.resumeBackgroundMusic();
    else
        audio.pauseBackgroundMusic();
    const char* image = music ? kMusicOn : kMusicOff;
    // A state left with the old picture would show the wrong setting as soon as the item is
    // pressed or switched off.
    musicItem_->setNormalImage(image);
    musicItem_->setSelectedImage(image);
    musicItem_->setDisabledImage(image);
}

void FirstScene::toggleSound()
{
    sound_effect = !sound_effect;
    store().setBool(ProgressKey::soundEffect, sound_effect);
    const char* image = sound_effect ? kSoundOn : kSoundOff;
    soundItem_->setNormalImage(image);
    soundItem_->setSelectedImage(image);
    soundItem_->setDisabledImage(image);
}

void FirstScene::goMainMenu(float)
{
    // Replacing the scene brings this layer to onExit, which ends its time as the video receiver.
    engine::Director::shared().replaceScene(MainMenuScene::scene(), kFadeSeconds);
}

// Called by the host through the handler from init, at whatever point the title has reached, so it
// leaves the menu and any open dialog as they are.
void FirstScene::onBuyPoints()
{
    // The amount is written out in the text, so it must be changed together with
    // kVideoRewardCoins.
    showMessage(kToastVideo, "Congrats! You've received 500 coins!", kVideoToastSeconds);
    ProgressStore::changeCoins(kVideoRewardCoins);
}

void FirstScene::showMessage(int kind, const std::string& text, float staySeconds)
{
    CommonUtiles::showMessage(this, kind, text, staySeconds);
}
