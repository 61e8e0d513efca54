/*
 * Books a won level and then plays the result screen. Power and the best grade are settled in init
 * before anything is drawn, so leaving early or cutting the show short cannot lose them. From
 * there a chain of one-shot timers brings in the buttons, the title and three pads; each pad
 * starts its own count on arrival, and the end of the score count triggers the grade stamp. The
 * buttons stay off until that stamp, and for the best grade they go off again while the bonus pick
 * is open.
 */
#include "battle/overlays/GameSuccessScene.h"

#include "battle/overlays/BonusSpinScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/AdsManager.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/LoadingScene.h"
#include "foundation/ProgressStore.h"
#include "foundation/Screens.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

constexpr float kFadeSeconds = 0.5f;
// The stored grade that means no win is booked yet. Grade 1 is the best and larger numbers are
// worse, so this value also compares as worse than the grades 1 to 3.
constexpr int kNeverCleared = 4;

// Brings a 64-bit sum back into int range by stopping at the limits; a plain cast could turn a
// very large power into a negative one.
int clampToInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

// The order matters: the level number is needed by both the advertisement and the booking, and
// bookTheWin fills the figures and the grade that buildLayout prints and uses to pick the stamp's
// picture. setMenuEnabled needs the buttons that buildLayout makes.
bool GameSuccessScene::init()
{
    // The back key is taken and ignored.
    setKeypadEnabled(true);
    currentLevel_ = ProgressStore::readCurrentLevel();
    AdsManager::showLevelEndAd(currentLevel_);
    bookTheWin();
    buildLayout();
    setMenuEnabled(false);
    scheduleOnce(&GameSuccessScene::showBottomBtnTimer, 0.3f);
    return true;
}

// Takes the finished fight's figures from the progress store, works out the power gained and
// writes the results back. It runs once per screen; a second run could add win points again.
void GameSuccessScene::bookTheWin()
{
    engine::SettingsStore& store = engine::SettingsStore::shared();
    values_[kCoinCounter] = ProgressStore::readCount(ProgressKey::levelCoin, 0);
    values_[kTimeCounter] = ProgressStore::readCount(ProgressKey::levelTime, 0);
    values_[kScoreCounter] = ProgressStore::readCount(ProgressKey::levelScore, 0);
    successType_ = ProgressStore::readLevelSuccessType();
    storedSuccessType_ = ProgressStore::readSuccessType(currentLevel_, ProgressDefault::successType);

    // A first clear earns the level's whole power; a better grade later earns a tenth of it for every grade the
    // old one was below the best, whatever the new grade is (3 to 2 and 3 to 1 both earn two tenths).
    const int64_t reward = BalanceTables::levelPowerReward(currentLevel_);
    int64_t gain = 0;
    // With a level power of 50, a first clear gives 50. Going from grade 3 to 1 gives (3 - 1) * 50
    // / 10 = 10, and from 2 to 1 gives 5. The multiplication comes before the integer division, so
    // fractions are dropped just once: a power of 7 improved from grade 3 gives 14 / 10 = 1.
    if (storedSuccessType_ == kNeverCleared)
        gain = reward;
    else if (successType_ < storedSuccessType_)
        gain = (storedSuccessType_ - 1) * reward / 10;
    // The old grade was read above, before this write, since the gain depends on it. An equal or
    // worse result leaves the stored best alone and earns no power.
    if (storedSuccessType_ == kNeverCleared || successType_ < storedSuccessType_)
        store.setInt(ProgressStore::key(ProgressKey::successType, currentLevel_), successType_);
    powerGained_ = clampToInt(gain);
    // The addition is done in 64 bits and clamped afterwards, so a balance near the top of the int
    // range stays at the limit instead of overflowing.
    gPlayerPower = clampToInt(int64_t { gPlayerPower } + gain);
    store.setInt(ProgressKey::power, gPlayerPower);

    addSpinPoints(kWinSpinPoints);
}

// Places everything in its state before the show: title and stamp are transparent and oversized,
// the pads wait beyond the left and right edges, and the buttons sit past the bottom corners. The
// timers below move them to their final places, so a start position changed here has to match the
// relative moves there.
void GameSuccessScene::buildLayout()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    const float py = h / 2;

    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0);
    CommonUtiles::newSprite("background/bg_msg.png", w / 2, py, this, 1);
    titleSprite_ = CommonUtiles::newSprite("common/title_win.png", w / 2, py + 154 * s, this, 2, true, 1.5f).get();
    titleSprite_->setOpacity(0);

    addPad("common/win_score1.png", w + 250 * s, py + 31 * s, kCoinCounter);
    addPad("common/win_score2.png", -250 * s, py - 24 * s, kTimeCounter);
    addPad("common/win_score3.png", w + 250 * s, py - 79 * s, kScoreCounter);

    gradeStamp_ = CommonUtiles::newSprite("common/success_type" + std::to_string(successType_) + ".png",
        w / 2 + 244 * s, py - 27 * s, this, 2, true, 1.5f)
                      .get();
    gradeStamp_->setOpacity(0);

    const auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto replay = CommonUtiles::newMenuSprite("button/btn_replay.png", "button/btn_replay.png", "button/btn_replay.png",
        -80 * s, -80 * s, s * r, kReplayTag, handler);
    // The anchor is the button's bottom left corner, and the continue button uses its bottom right
    // one, so their resting positions can be the screen corners themselves.
    replay->setAnchorPoint({ 0, 0 });
    auto next = CommonUtiles::newMenuSprite("button/btn_continue.png", "button/btn_continue.png",
        "button/btn_continue.png", w + 80 * s, -80 * s, s * r, kContinueTag, handler);
    next->setAnchorPoint({ 1, 0 });
    replayButton_ = replay.get();
    continueButton_ = next.get();
    auto menu = engine::Menu::create(replay, next);
    menu->setPosition(0, 0);
    addChild(menu, 2);
}

// Makes one pad and files it, with its number label, under the counter's index; the slide-in
// timers and countUp find them by that same index. The label is a child, so it travels with the
// pad.
engine::Sprite* GameSuccessScene::addPad(const char* file, float x, float y, int counter)
{
    engine::Sprite* pad = CommonUtiles::newSprite(file, x, y, this, 2).get();
    // The final figure shows while the pad slides in; the count then starts again from 0.
    auto label = engine::Label::create(std::to_string(values_[counter]), "Arial", 20, engine::Size { 200, 30 },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor({ 251, 159, 43 });
    label->setPosition(343, 26);
    pad->addChild(label);
    pads_[counter] = pad;
    valueLabels_[counter] = label.get();
    return pad;
}

engine::MenuItemSprite* GameSuccessScene::getButton(int tag) const
{
    return tag == kReplayTag ? replayButton_ : tag == kContinueTag ? continueButton_ : nullptr;
}

void GameSuccessScene::setMenuEnabled(bool enabled)
{
    replayButton_->setEnabled(enabled);
    continueButton_->setEnabled(enabled);
}

// The moves are relative and add up to the corner: the replay button starts at -80, goes up 160 to
// 80, turns once, and drops back 80 to 0 on both axes. The continue button mirrors this from w +
// 80 to w.
void GameSuccessScene::showBottomBtnTimer(float)
{
    const float s = fScaleN;
    replayButton_->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, { 160 * s, 160 * s }),
        engine::RotateBy::create(0.2f, 360), engine::MoveBy::create(0.06f, { -80 * s, -80 * s })));
    continueButton_->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, { -160 * s, 160 * s }),
        engine::RotateBy::create(0.2f, 360), engine::MoveBy::create(0.06f, { 80 * s, -80 * s })));
    scheduleOnce(&GameSuccessScene::showTitleTimer, 0.4f);
}

void GameSuccessScene::showTitleTimer(float)
{
    const float sr = fScaleN * fScaleRetina;
    // Two actions run side by side on the title: a quick fade in, and a bounce of the scale that
    // settles at the normal size.
    titleSprite_->runAction(engine::FadeIn::create(0.1f));
    titleSprite_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, sr * 0.5f),
        engine::ScaleTo::create(0.06f, sr * 1.2f), engine::ScaleTo::create(0.06f, sr * 0.9f),
        engine::ScaleTo::create(0.06f, sr * 1.1f), engine::ScaleTo::create(0.06f, sr)));
    scheduleOnce(&GameSuccessScene::showPad1Timer, 0.4f);
}

// The slide takes 0.3 seconds and the next pad is started after 0.35, so the coin pad has landed
// and begun counting before the time pad moves.
void GameSuccessScene::showPad1Timer(float)
{
    const float s = fScaleN;
    const float py = winSize.height / 2;
    pads_[kCoinCounter]->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.3f, { winSize.width / 2 - 92 * s, py + 31 * s })),
        engine::CallFunc::create([this] { increaseCoinStart(); })));
    scheduleOnce(&GameSuccessScene::showPad2Timer, 0.35f);
}

void GameSuccessScene::showPad2Timer(float)
{
    const float s = fScaleN;
    const float w = winSize.width;
    const float y = winSize.height / 2 - 24 * s;
    // The pad shoots past its place and swings around it in shrinking steps, coming to rest 71
    // units left of centre. The five moves take 0.33 seconds together, less than the 0.4 before
    // the third pad.
    pads_[kTimeCounter]->runAction(engine::Sequence::create(engine::MoveTo::create(0.12f, { w / 2 + 100 * s, y }),
        engine::MoveTo::create(0.06f, { w / 2 - 110 * s, y }), engine::MoveTo::create(0.06f, { w / 2 - 50 * s, y }),
        engine::MoveTo::create(0.05f, { w / 2 - 90 * s, y }), engine::MoveTo::create(0.04f, { w / 2 - 71 * s, y }),
        engine::CallFunc::create([this] { increaseTimeStart(); })));
    scheduleOnce(&GameSuccessScene::showPad3Timer, 0.4f);
}

void GameSuccessScene::showPad3Timer(float)
{
    const float s = fScaleN;
    const float py = winSize.height / 2;
    // No further timer is set here: the rest of the show hangs on the score count, which this
    // callback starts once the pad has arrived.
    pads_[kScoreCounter]->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.3f, { winSize.width / 2 - 92 * s, py - 79 * s })),
        engine::CallFunc::create([this] { increaseScoreStart(); })));
}

void GameSuccessScene::increaseCoinStart()
{
    schedule(&GameSuccessScene::increaseCoinTimer, kCounterInterval);
}

void GameSuccessScene::increaseTimeStart()
{
    schedule(&GameSuccessScene::increaseTimeTimer, kCounterInterval);
}

void GameSuccessScene::increaseScoreStart()
{
    schedule(&GameSuccessScene::increaseScoreTimer, kCounterInterval);
}

// Shows one step of a count and returns true when it is over. Steps run from 0 to kCounterSteps
// inclusive, so the last one shows the exact figure; true comes on the tick after that. With 20
// steps and a value of 50, step 7 would show 350 / 20 = 17. The product is 64-bit so that large
// scores do not overflow.
bool GameSuccessScene::countUp(int counter)
{
    int& step = counterSteps_[counter];
    if (step > kCounterSteps)
        return true;
    const int64_t shown = int64_t { step } * values_[counter] / kCounterSteps;
    valueLabels_[counter]->setString(std::to_string(shown));
    ++step;
    return false;
}

// Each counter keeps its own step, so the three counts can overlap. The coin and time counts
// simply stop; the score count is the one that moves the show on.
void GameSuccessScene::increaseCoinTimer(float)
{
    if (countUp(kCoinCounter))
        unschedule(&GameSuccessScene::increaseCoinTimer);
}

void GameSuccessScene::increaseTimeTimer(float)
{
    if (countUp(kTimeCounter))
        unschedule(&GameSuccessScene::increaseTimeTimer);
}

void GameSuccessScene::increaseScoreTimer(float)
{
    if (!countUp(kScoreCounter))
        return;
    // The repeating timer is stopped before the stamp is scheduled; otherwise later ticks would
    // find the count finished and ask for the stamp again.
    unschedule(&GameSuccessScene::increaseScoreTimer);
    scheduleOnce(&GameSuccessScene::showSuccessTypeTimer, kStampDelay);
}

void GameSuccessScene::showSuccessTypeTimer(float)
{
    const float sr = fScaleN * fScaleRetina;
    CommonUtiles::playBtnClkSound(48);
    gradeStamp_->runAction(engine::FadeIn::create(0.06f));
    gradeStamp_->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, sr * 0.6f), engine::ScaleTo::create(0.06f, sr)));
    setMenuEnabled(true);
    showAddPowerEnd();
}

// Decides what follows the stamp. Grades other than 1 leave the buttons on; grade 1 switches them
// off again within the same call and opens the bonus pick above this screen. If the pick cannot be
// created, the buttons come back, so the player is not stuck here.
void GameSuccessScene::showAddPowerEnd()
{
    if (successType_ != 1) {
        setMenuEnabled(true);
        return;
    }
    setMenuEnabled(false);
    auto bonus = BonusSpinScene::create();
    if (!bonus) {
        setMenuEnabled(true);
        return;
    }
    bonus->setPosition(0, 0);
    // Gives the pick the screen whose buttons it must turn on when it closes; without it, the
    // player would return to a screen with its buttons off.
    bonus->setSuccessScene(this);
    addChild(bonus, kBonusZ);
}

void GameSuccessScene::backCallBack(engine::MenuItem* sender)
{
    CommonUtiles::playBtnClkSound(32);
    engine::RefPtr<engine::Scene> next;
    switch (sender->getTag()) {
    case kReplayTag:
        next = LoadingScene::scene();
        break;
    case kContinueTag:
        next = Screens::scene(ScreenId::MainMenu);
        break;
    default:
        return;
    }
    // As the fade lasts half a second, the buttons go off first to keep a second press from
    // replacing the scene twice. An unknown tag has already returned above and leaves them as they
    // were.
    setMenuEnabled(false);
    engine::Director::shared().replaceScene(next, kFadeSeconds);
}
