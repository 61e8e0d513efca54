#include "level/GuideScene.h"

#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/GuidePrompt.h"
#include "foundation/ProgressStore.h"
#include "foundation/Screens.h"

#include <string>

// The guide script. A prompt is a flag in GuideStep that is set by its event (a tap on the previous prompt, a stop
// marker, a scroll trigger, the weapon pick-up, the right end of the last section) and cleared by its answer (a tap,
// the first touch on the move pad or the fire button, a button). Most prompts stop the driver until answered.

namespace {

constexpr float kBarInSeconds = 0.2f;
constexpr float kFingerSwing = 60;
constexpr float kFingerSwingSeconds = 0.2f;
constexpr float kKnifeFingerRotation = 30;
constexpr float kPickupMarkDrop = 12;
constexpr int kPickupMarkRifle = 5; // "weapon/weapon_rifle_5.png": the rifle lying in the second section
constexpr int kBonusMagazine = 200; // the rifle's rounds once the tutorial is over
constexpr float kFadeSeconds = 0.5f;

// Sounds by SoundId.
constexpr int kCollectSound = 32;

constexpr int kMedicineHeal = 40; // the tutorial's HP box, whatever its level
constexpr int kFullHp = 100;

// Lines of gGuideInfo each prompt shows.
enum GuideLine {
    kLineWelcome = 0,
    kLineGuide = 1,
    kLineMovePad = 2,
    kLineFire = 3,
    kLineJump = 4,
    kLineDoubleJump = 5,
    kLineKnife = 6,
    kLineMedicine = 7,
    kLineGrenade = 8,
    kLineNearExit = 9,
    kLineWeapon = 172,
    kLineTryWeapon = 173,
    kLineReward = 174,
    kLineGoOn = 175,
};

// What a scroll trigger opens: its step and its line.
struct TriggerPrompt {
    int step;
    int line;
};
constexpr TriggerPrompt kTriggerPrompts[GuideScene::kTriggerCount]
    = { { 5, kLineFire }, { 8, kLineKnife }, { 9, kLineGrenade }, { 11, kLineNearExit } };

} // namespace

// --- the driver

void GuideScene::updateTimer(float dt)
{
    checkArriveStopPosition();
    checkShowHideEnemy(dt);
    checkGetLevelWeapon();
    playerShootGun(dt);
    enemyAutoMove(dt);
    checkHitEnemyWithGun(dt);
    checkHitEnemyWithGrenade(dt);
    checkHitPlayer(dt);
    checkGetCoin();
    checkBulletShellMove(dt);
    if (isMoving || jumpCarriesMotion) {
        if (checkGuideTriggers())
            return;
        if (playerMovingDirection)
            runRight(playerRunSpeed, visibleWidth());
        else
            runLeft(playerRunSpeed, visibleWidth());
    }
    verticalStep(dt);
}

bool GuideScene::checkGuideTriggers()
{
    for (int i = 0; i < kTriggerCount; ++i) {
        // A trigger fires once its x has come into the view.
        if (guideTriggerX[i] <= 0 || guideTriggerDone[i]
            || levelMap->getPositionX() >= visibleWidth() - float(guideTriggerX[i]))
            continue;
        guideTriggerDone[i] = true;
        const TriggerPrompt& prompt = kTriggerPrompts[i];
        openPrompt(prompt.step, prompt.line);
        switch (i) {
        case 0:
            fireButton->setVisible(true);
            guideShootingPadMark = addMark("common/guide_shootingpad.png", fireButton->getPosition());
            pointAt(fireButton->getPosition(), fingerScaleX(), 0);
            guideFinger->stopAllActions();
            guideFinger->runAction(engine::RepeatForever::create(engine::Animate::create("guide_finger_anim")));
            break;
        case 1:
            knifeItem->setVisible(true);
            jumpItem->setEnabled(false);
            guideKnifeMark = addMark("button/btn_shoot_knife.png", knifeItem->getPosition());
            pointAt(knifeItem->getPosition(), fingerScaleX(), kKnifeFingerRotation);
            break;
        case 2:
            grenadeItem->setVisible(true);
            for (engine::MenuItemSprite* item : { jumpItem, knifeItem, medicineItem })
                item->setEnabled(false);
            guideGrenadeMark = addMark("button/btn_shoot_grenade.png", grenadeItem->getPosition());
            pointAt(grenadeItem->getPosition(), fScaleN * fScaleRetina, 0);
            break;
        default:
            setItemsEnabled(false);
            break;
        }
        stopUpdateTimer();
        return true;
    }
    return false;
}

void GuideScene::checkArriveStopPosition()
{
    const engine::Rect hero = heroHitBox();
    const float s = fScaleN * fScaleRetina;
    for (int k = 0; k < kStopMarkerCount - 1; ++k) {
        engine::Sprite* marker = stopMarkers[k];
        if (!marker || !onLayerRect(marker).intersectsRect(hero))
            continue;
        marker->removeFromParent(true);
        stopMarkers[k] = nullptr;
        if (k == 0) {
            // The first marker only talks: the hero stops, the world goes on.
            isMoving = false;
            resetMovePadKnob();
            openPrompt(4, kLineGoOn);
            continue;
        }
        stopUpdateTimer();
        stopHero();
        if (k == 1 || k == 2) {
            openPrompt(k == 1 ? 6 : 7, k == 1 ? kLineJump : kLineDoubleJump);
            jumpItem->setVisible(true);
            pointAt(jumpItem->getPosition(), k == 1 ? -s : s, 0);
            guideJumpMark = addMark("button/btn_jump.png", jumpItem->getPosition());
        } else {
            openPrompt(9, kLineMedicine);
            jumpItem->setEnabled(false);
            knifeItem->setEnabled(false);
            medicineItem->setVisible(true);
            pointAt(medicineItem->getPosition(), -s, 0);
            guideMedicineMark = addMark("button/btn_game_itembar.png", medicineItem->getPosition());
            auto picture = engine::Sprite::create("weapon/weapon_item_2.png");
            picture->setScale(0.5f);
            picture->setPosition(44, 24);
            guideMedicineMark->addChild(picture);
        }
    }
}

void GuideScene::checkGetLevelWeapon()
{
    if (!pickUpLevelWeapon())
        return;
    openPrompt(13, kLineTryWeapon);
    setItemsEnabled(false);
    stopUpdateTimer();
}

// --- the prompts

void GuideScene::onGuide1Timer(float dt)
{
    const float s = fScaleN;
    guideBar1->runAction(engine::Sequence::create(
        engine::MoveTo::create(kBarInSeconds, { winSize.width - s * 60, winSize.height - s * 190 }),
        engine::CallFunc::create([this] { onGuide1End(); })));
}

void GuideScene::onGuide1End()
{
    setTouchEnabled(true);
    GuideStep[0] = true;
}

void GuideScene::showGuideText(const std::string& text)
{
    GuidePrompt::showText(guideBar1, guideText1, text);
}

void GuideScene::showCircleEffect(engine::Vec2 p)
{
    guideCircle->setVisible(true);
    guideCircle->setPosition(p);
}

void GuideScene::showCircleEffectEnd()
{
    guideCircle->setOpacity(255);
    guideCircle->setScale(fScaleN * fScaleRetina);
}

void GuideScene::openPrompt(int step, int line)
{
    player->normalAction();
    guideMask->setVisible(true);
    showGuideText(GameTexts::guideInfo(line));
    GuideStep[step] = true;
}

void GuideScene::closePrompt()
{
    guideMask->setVisible(false);
    guideBar1->setVisible(false);
}

void GuideScene::hideFingerAndRing()
{
    if (guideFinger)
        guideFinger->setVisible(false);
    guideCircle->setVisible(false);
}

void GuideScene::pointAt(engine::Vec2 p, float fingerScaleX, float fingerRotation)
{
    showCircleEffect(p);
    placeFinger(p, fingerScaleX, fingerRotation);
}

void GuideScene::placeFinger(engine::Vec2 p, float fingerScaleX, float fingerRotation)
{
    if (!guideFinger) {
        guideFinger = CommonUtiles::newSprite("animation/finger1.png", p.x, p.y, this, kZPromptFinger).get();
        guideFinger->setAnchorPoint({ 1, 1 });
    }
    guideFinger->setVisible(true);
    guideFinger->setPosition(p);
    guideFinger->setScaleX(fingerScaleX);
    guideFinger->setRotation(fingerRotation);
}

float GuideScene::fingerScaleX() const
{
    return guideFinger ? guideFinger->getScaleX() : fScaleN * fScaleRetina;
}

void GuideScene::setItemsEnabled(bool enabled)
{
    for (engine::MenuItemSprite* item : { jumpItem, grenadeItem, knifeItem, medicineItem })
        item->setEnabled(enabled);
}

void GuideScene::stopHero()
{
    isMoving = false;
    if (isShooting) {
        // The finger may stay on the button; it should not stay drawn pressed.
        fireButton->setScale(fScaleN * fScaleRetina);
        fireButton->setOpacity(255);
    }
    isShooting = false;
    resetMovePadKnob();
}

engine::Sprite* GuideScene::addMark(const std::string& image, engine::Vec2 at)
{
    return CommonUtiles::newSprite(image, at.x, at.y, this, kZPromptMark).get();
}

// A prompt that a later one replaced before its answer keeps its mark on screen: only the mark still named here
// goes.
void GuideScene::removeMark(engine::Sprite*& mark)
{
    if (mark)
        mark->removeFromParent(true);
    mark = nullptr;
}

void GuideScene::answerPointingStep(int step, engine::Sprite*& mark)
{
    GuideStep[step] = false;
    removeMark(mark);
    closePrompt();
    hideFingerAndRing();
    startUpdateTimer();
}

void GuideScene::answerTapStep(int step)
{
    GuideStep[step] = false;
    const float s = fScaleN;
    switch (step) {
    case 0:
        openPrompt(1, kLineGuide);
        break;
    case 1:
        openPrompt(2, kLineMovePad);
        break;
    case 2: {
        engine::Vec2 pad(s * 100, s * 90);
        guideMovingPadMark = addMark("common/guide_movingpad.png", pad);
        placeFinger(pad, fScaleN * fScaleRetina, 0);
        auto there = engine::MoveBy::create(kFingerSwingSeconds, { -kFingerSwing, 0 });
        auto back = engine::MoveBy::create(kFingerSwingSeconds, { kFingerSwing, 0 });
        guideFinger->stopAllActions();
        guideFinger->runAction(
            engine::RepeatForever::create(engine::Sequence::create(there, there->reverse(), back, back->reverse())));
        GuideStep[3] = true;
        break;
    }
    case 4:
        closePrompt();
        break;
    case 11:
    case 13:
        closePrompt();
        setItemsEnabled(true);
        startUpdateTimer();
        break;
    case 12:
        removeMark(guideWeaponPadMark);
        guideCircle->setVisible(false);
        // A finger kept on the pad through the section change can carry the hero to the rifle while this prompt
        // still shows: the new gun's prompt has taken the bar and stopped play, and it stays until its own tap.
        if (GuideStep[13])
            break;
        closePrompt();
        setItemsEnabled(true);
        break;
    case 14: {
        closePrompt();
        auto& store = engine::SettingsStore::shared();
        store.setInt(ProgressStore::key(ProgressKey::bulletEquipCount, kRifleWeaponId), kBonusMagazine);
        store.setInt(ProgressStore::key(ProgressKey::bulletStackCount, kRifleWeaponId), kBonusMagazine);
        setMenuEnabled(false);
        showBonusLayer();
        break;
    }
    default:
        break;
    }
}

void GuideScene::openWeaponPickupPrompt()
{
    if (!weaponPickup) {
        // Nothing lies here to point at, so there is nothing to say about it either.
        engine::Log::line("tutorial: section %d has no weapon pick-up; its prompt is skipped", sectionIndex + 1);
        return;
    }
    engine::Vec2 p = TruePos(weaponPickup->getPosition());
    engine::Vec2 at(fScaleY * p.x, fScaleY * (p.y - kPickupMarkDrop));
    guideWeaponPadMark
        = CommonUtiles::newSprite("common/guide_weaponpad.png", at.x, at.y, this, kZPromptMark, true, fScaleY / fScaleN)
              .get();
    guideWeaponPadMark->setAnchorPoint({ 0.5f, 0 });
    const float middle = guideWeaponPadMark->getContentSize().width / 2;
    auto glow = engine::Sprite::create("animation/newweapon_effect1.png");
    glow->setAnchorPoint({ 0.5f, 0 });
    glow->setPosition(middle, 0);
    glow->runAction(engine::RepeatForever::create(engine::Animate::create("newweapon_eff_anim")));
    guideWeaponPadMark->addChild(glow);
    auto rifle = engine::Sprite::create("weapon/weapon_rifle_" + std::to_string(kPickupMarkRifle) + ".png");
    rifle->setScale(0.7f);
    rifle->setRotation(20);
    rifle->setPosition(middle, 40);
    guideWeaponPadMark->addChild(rifle);
    showCircleEffect(at);
    openPrompt(12, kLineWeapon);
    setItemsEnabled(false);
}

// --- input

bool GuideScene::guideTakesTouches(const std::vector<engine::Touch*>& touches)
{
    // While a tap prompt waits, a touch does nothing but answer it: one touch, one prompt.
    for (int step : { 0, 1, 2, 4, 11, 12, 13, 14 }) {
        if (GuideStep[step]) {
            answerTapStep(step);
            return true;
        }
    }
    return false;
}

bool GuideScene::movePadHeldBack() const
{
    return GuideStep[5] || GuideStep[6] || GuideStep[7] || GuideStep[8];
}

bool GuideScene::fireButtonHeldBack() const
{
    return !fireButton->isVisible() || GuideStep[6] || GuideStep[7] || GuideStep[8];
}

void GuideScene::movePadTouched()
{
    if (!GuideStep[3])
        return;
    GuideStep[3] = false;
    removeMark(guideMovingPadMark);
    closePrompt();
    if (guideFinger) {
        guideFinger->stopAllActions();
        guideFinger->setVisible(false);
    }
    startUpdateTimer();
}

void GuideScene::fireButtonTouched()
{
    if (GuideStep[5])
        answerPointingStep(5, guideShootingPadMark);
}

void GuideScene::backCallBack(engine::MenuItem* sender)
{
    if (!sender)
        return;
    switch (sender->getTag()) {
    case kGuideJump:
        for (int step : { 6, 7 })
            if (GuideStep[step])
                answerPointingStep(step, guideJumpMark);
        playerJump();
        break;
    case kGuideKnife:
        if (GuideStep[8]) {
            answerPointingStep(8, guideKnifeMark);
            jumpItem->setEnabled(true);
        }
        swingKnife();
        break;
    case kGuideGrenade:
        // Either button answers the ninth prompt, whichever of its two setters opened it.
        if (GuideStep[9]) {
            answerPointingStep(9, guideGrenadeMark);
            for (engine::MenuItemSprite* item : { jumpItem, knifeItem, medicineItem })
                item->setEnabled(true);
        }
        // Throws are unlimited here and nothing is counted, but a hero who moves, shoots or acts throws nothing.
        if (!busyWithAnItem() && !isShooting && !isMoving)
            startGrenadeThrow();
        break;
    case kGuideMedicine:
        if (GuideStep[9]) {
            answerPointingStep(9, guideMedicineMark);
            jumpItem->setEnabled(true);
            knifeItem->setEnabled(true);
        }
        // No count and no pose test: only a full bar keeps the box.
        if (playerHP < kFullHp)
            useMedicineBox(kMedicineHeal);
        break;
    case kGuideCollect:
        collectBonus();
        break;
    default:
        break;
    }
}

bool GuideScene::busyWithAnItem() const
{
    const int state = player->state;
    return state == kPlayerKnife || state == kPlayerGrenade || state == kPlayerMissile;
}

// --- the end bonus

void GuideScene::showBonusLayer()
{
    const float s = fScaleN;
    const float w = winSize.width;
    const float h = winSize.height;
    auto layer = engine::Layer::create();
    layer->setPosition(0, 0);
    addChild(layer, kZBonus, kBonusLayerTag);
    engine::Node* bonus = layer.get();

    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, bonus, 0);
    CommonUtiles::newSprite("background/bg_gift_guide.png", w / 2, h / 2, bonus, 1);
    auto title = CommonUtiles::newSprite("common/titlebar.png", w / 2, h, bonus, 2);
    title->setAnchorPoint({ 0.5f, 1 });
    auto titleText = engine::Sprite::create("common/title_guide_bonus.png");
    titleText->setPosition(221, 42);
    title->addChild(titleText);

    // One bar with its count and the picture beside it, by bonus amount.
    struct Entry {
        int amount;
        engine::Vec2 bar;
        const char* picture;
        engine::Vec2 at;
        float pictureScale;
    };
    const Entry entries[] = {
        { 0, { w / 2 - s * 88, h / 2 + s * 60 }, "weapon/weapon_item_2.png", { w / 2 - s * 160, h / 2 + s * 75 }, 1 },
        { 1, { w / 2 + s * 118, h / 2 + s * 60 }, "weapon/weapon_item_1.png", { w / 2 + s * 66, h / 2 + s * 75 }, 1 },
        { 3, { w / 2 - s * 180, h / 2 - s * 70 }, "common/start_item2.png", { w / 2 - s * 232, h / 2 - s * 55 }, 2 },
        { 4, { w / 2 + s * 30, h / 2 - s * 70 }, "common/start_item3.png", { w / 2 - s * 42, h / 2 - s * 55 }, 2 },
    };
    for (const Entry& e : entries) {
        auto bar = CommonUtiles::newSprite("common/getitem_bar.png", e.bar.x, e.bar.y, bonus, 2);
        auto count
            = engine::LabelBMFont::create("x " + std::to_string(guideBonusAmounts[e.amount]), "fonts/score_font.fnt");
        count->setScale(0.7f);
        count->setPosition(76, 23);
        bar->addChild(count);
        CommonUtiles::newSprite(e.picture, e.at.x, e.at.y, bonus, 3, true, e.pictureScale);
    }
    auto coins = engine::LabelBMFont::create("x " + std::to_string(guideBonusAmounts[2]), "fonts/score_font.fnt");
    CommonUtiles::setAdjustScale(coins);
    coins->setScale(coins->getScaleX() * 0.7f);
    coins->setPosition(w / 2 + s * 276, h / 2 - s * 70);
    bonus->addChild(coins, 2);
    CommonUtiles::newSprite("common/coin1.png", w / 2 + s * 192, h / 2 - s * 55, bonus, 3);

    auto collect = newMenuSprite("button/btn_getsoon.png", "button/btn_getsoon.png", "button/btn_getsoon.png", w / 2,
        h / 2 - s * 190, s * fScaleRetina, kGuideCollect);
    bonusCollectItem = collect;
    auto menu = engine::Menu::create(collect);
    menu->setPosition(0, 0);
    bonus->addChild(menu, 2);

    // It pops in about the window's centre, not towards the corner the layer sits by.
    DialogMotion::growIn(layer.get(), 0.3f, 0.1f);
}

void GuideScene::collectBonus()
{
    CommonUtiles::playBtnClkSound(kCollectSound);
    removeChildByTag(kBonusLayerTag);
    bonusCollectItem = nullptr;

    auto& store = engine::SettingsStore::shared();
    // The supplies are set, not added: a new player starts with one of each, so both end at six.
    store.setInt(ProgressKey::medicine, guideBonusAmounts[0] + 1);
    store.setInt(ProgressKey::grenade, guideBonusAmounts[1] + 1);
    ProgressStore::grantCoins(guideBonusAmounts[2]);
    store.setInt(ProgressStore::key(ProgressKey::startItem, 2), guideBonusAmounts[3]);
    store.setInt(ProgressStore::key(ProgressKey::startItem, 3), guideBonusAmounts[4]);
    gFirstGuide = true;
    store.setBool(ProgressKey::firstGuide, true);
    Screens::show(ScreenId::Title, kFadeSeconds);
}
