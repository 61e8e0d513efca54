/*
 * Turns fingers and HUD buttons into the hero's actions. ccTouchesBegan gives a finger the move or
 * fire role in touchRoleMap, and its later moves and lift act by that role, keeping isMoving and
 * isShooting up to date. Buttons arrive in backCallBack and are sorted by tag; the item methods
 * check the hero's state, then the stock, and either open a buy dialog or spend one piece and
 * start its effect. setMenuEnabled switches touch and buttons together, and switching off also
 * lets go of the fingers being followed.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "battle/overlays/GamePauseScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "foundation/StoreDialog.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kMovePadRadius = 85;
constexpr float kFireButtonRadius = 60;
constexpr float kKnobReturnSeconds = 0.2f;
constexpr float kWeaponPadSeconds = 0.2f;
constexpr float kSpinSeconds = 0.6f;
constexpr float kKeyPadOffset = 40; // where the left and right keys hold the move pad, from its middle
constexpr int kJumpSound = 45;
constexpr int kClickSound = 31;
constexpr int kWeaponPadSound = 34;
constexpr int kWeaponSlotSound = 35;
constexpr int kMedicineSound = 41;
constexpr int kKnifeSound = 74;
constexpr float kGrenadeThrowSeconds = 0.2f; // from the throw pose to the grenade leaving the hand
constexpr float kGrenadeRecoverSeconds = 0.5f;
constexpr float kKnifeHitSeconds = 0.15f; // from the swing to its hit test
constexpr int kMedicineItem = 2; // ItemId of the HP box
constexpr int kFullHP = 100;
// The same number as BattleRules::kFirstGunWeaponId, held here as a constant of its own; the two
// must change together.
constexpr int kFirstGunWeaponId = 16;

bool busyWithAnItem(int state)
{
    return state == kPlayerKnife || state == kPlayerGrenade || state == kPlayerMissile;
}

} // namespace

// The side of the pad the finger is on is the way the hero faces.
void BattleScene::turnHeroToward(engine::Vec2 finger)
{
    // Only the sideways distance from the pad's middle counts, and a finger exactly on the middle
    // line keeps the present facing. The picture's scale and playerMovingDirection must change
    // together, since a thrown grenade takes its side from the flag.
    float dx = finger.x - initMovePadPos.x;
    if (dx < 0) {
        player->setScaleX(-1);
        playerMovingDirection = false;
    } else if (dx > 0) {
        player->setScaleX(1);
        playerMovingDirection = true;
    }
}

void BattleScene::ccTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    // A batch the guide takes gets no roles, so the later moves and lifts of those fingers are
    // ignored as well.
    if (guideTakesTouches(touches))
        return;
    const float s = fScaleN;
    // A touch anywhere closes an open weapon pad, and still counts as a move or fire touch below.
    if (weaponPad && weaponPad->getPositionY() > 0) {
        setMenuEnabled(true);
        moveWeaponPad(false);
    }
    for (engine::Touch* touch : touches) {
        touchPoint = convertTouchToNodeSpace(touch);
        float toPad = touchPoint.distance(initMovePadPos);
        float toFire = touchPoint.distance(fireButton->getPosition());
        // The pad is tried first, but a pad that refuses the touch still leaves it to the fire
        // button. Both radii grow with the screen scale, as do the offsets of the key points.
        if (toPad < s * kMovePadRadius && movePadTakesTouch()) {
            movePadTouched();
            isMoving = true;
            // A knob still gliding home from the last lift would pull against the new glide, so
            // its actions are stopped first.
            movePadKnob->stopAllActions();
            movePadKnob->runAction(engine::MoveTo::create(kKnobReturnSeconds, touchPoint));
            // Only a standing hero breaks into a run. In any other state the pose is left alone
            // and isMoving alone records that the pad is held.
            if (player->state == kPlayerNormal)
                player->runningAction();
            turnHeroToward(touchPoint);
            touchRoleMap[touch->id] = TouchRole::MovingKey;
        } else if (toFire < s * kFireButtonRadius && fireButtonTakesTouch()) {
            fireButtonTouched();
            isShooting = true;
            fireButton->setScale(s * fScaleRetina * 1.05f);
            fireButton->setOpacity(200);
            touchRoleMap[touch->id] = TouchRole::ShootingKey;
        }
    }
}

bool BattleScene::movePadTakesTouch() const
{
    return !busyWithAnItem(player->state) && !movePadHeldBack();
}

// Less strict than the move pad: a knife swing or a grenade throw blocks moving but not firing,
// and only the missile pose blocks both.
bool BattleScene::fireButtonTakesTouch() const
{
    return player->state != kPlayerMissile && !fireButtonHeldBack();
}

// Answers for the control names set in setControlKeyPoints, with the same tests ccTouchesBegan
// uses, so the two cannot disagree. Names other than fire, left and right are accepted whenever
// there is a hero.
bool BattleScene::takesControlTouch(const std::string& control) const
{
    if (!player)
        return false;
    if (control == "fire")
        return fireButton && fireButtonTakesTouch();
    if (control == "left" || control == "right")
        return movePadTakesTouch();
    return true;
}

void BattleScene::ccTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    const float s = fScaleN;
    for (engine::Touch* touch : touches) {
        lastMovePoint = convertTouchToNodeSpace(touch);
        auto role = touchRoleMap.find(touch->id);
        if (role == touchRoleMap.end())
            continue;
        if (role->second == TouchRole::MovingKey && isMoving) {
            if (lastMovePoint.distance(initMovePadPos) > s * kMovePadRadius) {
                // Held outside the ring, the knob rides the rim in the finger's direction, in whole degrees.
                float a = float(BattleRules::getAngleBetweenPoints(initMovePadPos, lastMovePoint)) * 3.141592f / 180;
                // With a scale of 1, a finger 200 points to the right of the middle leaves the
                // knob 85 points to the right.
                movePadKnob->setPosition(
                    initMovePadPos + engine::Vec2(std::cos(a), std::sin(a)) * (s * kMovePadRadius));
            } else {
                movePadKnob->setPosition(lastMovePoint);
            }
            // The facing follows the finger itself, not the knob.
            turnHeroToward(lastMovePoint);
        } else if (role->second == TouchRole::ShootingKey && isShooting) {
            // Sliding off the button stops the fire; sliding back does not start it again.
            if (lastMovePoint.distance(fireButton->getPosition()) > s * kFireButtonRadius
                || player->state == kPlayerMissile) {
                // The finger keeps its fire role until it lifts, but the role does nothing while
                // isShooting is false, and only a new touch sets that again.
                fireButton->setScale(s * fScaleRetina);
                fireButton->setOpacity(255);
                isShooting = false;
            }
        }
    }
}

void BattleScene::ccTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    for (engine::Touch* touch : touches) {
        lastMovePoint = convertTouchToNodeSpace(touch);
        auto role = touchRoleMap.find(touch->id);
        if (role == touchRoleMap.end())
            continue;
        if (role->second == TouchRole::MovingKey && isMoving) {
            // A hero in the air or busy with an item keeps that pose; only a run is ended by the
            // lift.
            if (player->state == kPlayerRunning)
                player->normalAction();
            resetMovePadKnob();
            isMoving = false;
        } else if (role->second == TouchRole::ShootingKey && isShooting) {
            fireButton->setScale(fScaleN * fScaleRetina);
            fireButton->setOpacity(255);
            isShooting = false;
        }
        touchRoleMap.erase(role);
    }
}

void BattleScene::ccTouchesCancelled(const std::vector<engine::Touch*>& touches)
{
    // A touch the system takes away counts as a lift, so the hero cannot be left running or firing
    // with no finger down.
    ccTouchesEnded(touches);
}

void BattleScene::resetMovePadKnob()
{
    if (!movePadKnob)
        return;
    movePadKnob->stopAllActions();
    movePadKnob->runAction(engine::MoveTo::create(kKnobReturnSeconds, initMovePadPos));
}

void BattleScene::onExit()
{
    clearControlKeyPoints();
    engine::Layer::onExit();
}

// Switching off always goes through; only switching on can be refused. Callers therefore cannot
// count on the HUD being awake after passing true.
void BattleScene::setMenuEnabled(bool enabled)
{
    // A closing store or dialog, a late continue or a purchase must not wake the HUD over a finished fight or
    // under the revive offer.
    if (enabled && fightIsOver())
        return;
    setTouchEnabled(enabled);
    // Held desktop keys go down on the controls again once they take touches (engine/input/HeldKeys.h).
    engine::KeyTouchMap::setAccepting(this, enabled);
    if (!enabled) {
        // With touch off this screen hears no more lifts, so the fingers it follows count as lifted now: nothing
        // stays held under a dialog or a curtain.
        isMoving = false;
        resetMovePadKnob();
        if (isShooting && fireButton) {
            fireButton->setScale(fScaleN * fScaleRetina);
            fireButton->setOpacity(255);
        }
        isShooting = false;
        if (player && player->state == kPlayerRunning)
            player->normalAction();
        // A finger still down when touch comes back has no role any more, so it does nothing until
        // it is lifted and put down again.
        touchRoleMap.clear();
    }
    for (engine::MenuItemSprite* item :
        { pauseItem, shopItem, medicineItem, missileItem, jumpItem, grenadeItem, knifeItem, weaponChangeItem })
        if (item)
            item->setEnabled(enabled);
    for (engine::MenuItemSprite* slot : weaponSlotItems)
        if (slot)
            slot->setEnabled(enabled);
}

// Every button made here reports to backCallBack, so its tag needs a case there or must lie in the
// weapon slot range; otherwise a press does nothing.
engine::RefPtr<engine::MenuItemSprite> BattleScene::newMenuSprite(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag)
{
    return CommonUtiles::newMenuSprite(
        normal, selected, disabled, x, y, scale, tag, [this](engine::MenuItem* item) { backCallBack(item); });
}

engine::RefPtr<engine::MenuItemSprite> BattleScene::newMenuSprite1(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag)
{
    return CommonUtiles::newMenuSprite1(
        normal, selected, disabled, x, y, scale, tag, [this](engine::MenuItem* item) { backCallBack(item); });
}

void BattleScene::setControlKeyPoints()
{
    const float s = fScaleN;
    keyPoints.clear();
    // 40 points lies well inside the pad's radius of 85, so a key's touch is taken by the pad, and
    // it is off the middle, so turnHeroToward gets a side to face.
    keyPoints["left"] = initMovePadPos - engine::Vec2(s * kKeyPadOffset, 0);
    keyPoints["right"] = initMovePadPos + engine::Vec2(s * kKeyPadOffset, 0);
    if (fireButton)
        keyPoints["fire"] = fireButton->getPosition();
    const std::pair<const char*, engine::Node*> items[] = { { "jump", jumpItem }, { "knife", knifeItem },
        { "grenade", grenadeItem }, { "hp", medicineItem }, { "missile", missileItem }, { "pause", pauseItem } };
    for (const auto& [name, item] : items)
        if (item)
            keyPoints[name] = item->getPosition();
    // The points are copies made at this moment: a control that moves later needs this method run
    // again. clearControlKeyPoints compares these same copies with the registered points to tell
    // which are still ours, so keyPoints must not be changed in between.
    for (const auto& [name, point] : keyPoints)
        engine::KeyTouchMap::set(name, point, this);
}

void BattleScene::clearControlKeyPoints()
{
    // The next screen may already have named its own points; only ours are taken back.
    for (const auto& [name, point] : keyPoints) {
        std::optional<engine::Vec2> now = engine::KeyTouchMap::find(name);
        if (now && *now == point)
            engine::KeyTouchMap::clear(name);
    }
    keyPoints.clear();
}

void BattleScene::backCallBack(engine::MenuItem* sender)
{
    if (!sender)
        return;
    const int tag = sender->getTag();
    switch (tag) {
    case kTagPause:
        pauseGame();
        break;
    case kTagShop:
        openStoreFromHud();
        break;
    case kTagJump:
        playerJump();
        break;
    case kTagGrenade:
        throwGrenade();
        break;
    case kTagKnife:
        swingKnife();
        break;
    case kTagMedicine:
        useMedicine();
        break;
    case kTagMissile:
        useMissile();
        break;
    case kTagBuyGrenade:
    case kTagBuyMedicine:
    case kTagBuyMissile:
    case kTagBuyBullet:
        buyFromDialog(tag);
        break;
    case kTagCancelGrenade:
    case kTagCancelMedicine:
    case kTagCancelMissile:
    case kTagCancelBullet:
        cancelDialog(tag);
        break;
    case kTagWeaponChange:
        toggleWeaponPad();
        break;
    // Relies on the slot tags being consecutive and ending at kTagLast. The tag kTagWeaponSlot1 +
    // 2 means slot 3; slots count from 1 because entry 0 of equippedGuns is the gun in hand.
    default:
        if (tag >= kTagWeaponSlot1 && tag <= kTagLast)
            chooseWeaponSlot(tag - kTagWeaponSlot1 + 1);
        break;
    }
}

void BattleScene::pauseGame()
{
    CommonUtiles::playBtnClkSound(kClickSound);
    // This comes before the world stops and also drops the held fingers, so the hero does not come
    // out of the pause still running or firing.
    setMenuEnabled(false);
    pauseWorld();
    stopUpdateTimer();
    // A start still pending (a section's curtain has just gone) would run the fight under the overlay; its continue
    // schedules the start again.
    cancelDelayedStart();
    auto pause = GamePauseScene::create(variant.ownerSceneId);
    pause->setPosition(0, 0);
    pause->setOwner(this);
    addChild(pause, kZOverlay);
    DialogMotion::popIn(pause.get());
    pauseLayer = pause;
}

void BattleScene::openStoreFromHud()
{
    CommonUtiles::playBtnClkSound(kClickSound);
    setMenuEnabled(false);
    // The fight goes on behind the store.
    shopLayer = StoreDialog::open(this, this, variant.storeReturnCode, variant.storeZ);
}

void BattleScene::throwGrenade()
{
    // A refused press is silent, as this test comes before the click. The hero's jump does not
    // block a throw, but a held pad or fire button does.
    if (busyWithAnItem(player->state) || isShooting || isMoving)
        return;
    if (variant.itemButtonsClick)
        CommonUtiles::playBtnClkSound(kClickSound);
    if (grenadeCount < 1) {
        setMenuEnabled(false);
        showBuyGrenadeLayer();
        return;
    }
    // The grenade is spent at the press, although it leaves the hand only 0.2 s later.
    setGrenadeCount(--grenadeCount);
    useGrenade = ProgressStore::addToCount(ProgressKey::useGrenade, 0, 1);
    startGrenadeThrow();
}

// Takes nothing from the stock, so counting is up to the caller. The grenade appears at 0.2 s and
// playerUseGrenadeOver follows at 0.7 s.
void BattleScene::startGrenadeThrow()
{
    player->grenadeAction();
    player->runAction(engine::Sequence::create(engine::DelayTime::create(kGrenadeThrowSeconds),
        engine::CallFunc::create([this] { playerShootGrenadeShow(); }),
        engine::DelayTime::create(kGrenadeRecoverSeconds),
        engine::CallFunc::create([this] { playerUseGrenadeOver(); })));
}

void BattleScene::swingKnife()
{
    const int state = player->state;
    // knifeBusy is tested besides the state, so a second swing stays blocked even if the hero's
    // state has changed since the first. Running, jumping and firing do not prevent a swing.
    if (busyWithAnItem(state) || knifeBusy)
        return;
    CommonUtiles::playBtnClkSound(kKnifeSound);
    knifeBusy = true;
    player->knifeAction();
    player->runAction(engine::Sequence::create(engine::DelayTime::create(kKnifeHitSeconds),
        engine::CallFunc::create([this] { checkHitEnemyWithKnife(); }),
        engine::DelayTime::create(variant.knifeFreeDelay), engine::CallFunc::create([this] { playerUseKnifeOver(); })));
}

void BattleScene::useMedicine()
{
    if (player->state != kPlayerNormal || isShooting || isMoving)
        return;
    // The stock is tested before the health, so with no box left the buy dialog opens even at full
    // health.
    if (medicineCount < 1) {
        if (variant.itemButtonsClick)
            CommonUtiles::playBtnClkSound(kClickSound);
        setMenuEnabled(false);
        showBuyMedicineLayer();
        return;
    }
    // At 99 HP a box is still used; at 100 it is not.
    if (playerHP > kFullHP - 1)
        return; // a box at full health is kept
    setMedicineCount(--medicineCount);
    useMedicineBox(BalanceTables::itemEffectByLevel(kMedicineItem, ProgressStore::readItemLevel(kMedicineItem)));
}

// Heals at once, without waiting for the animation, and takes no box from the stock. The charge
// picture belongs to gameLayer, so it stays where the hero stood.
void BattleScene::useMedicineBox(int heal)
{
    CommonUtiles::playBtnClkSound(kMedicineSound);
    auto charge = engine::Sprite::create();
    charge->setAnchorPoint({ 0.5f, 0 });
    charge->setScale(0.7f);
    charge->setPosition(player->getPosition());
    gameLayer->addChild(charge, kZFlash);
    charge->runAction(engine::Sequence::create(engine::Animate::create("hp_charge_anim"),
        engine::CallFuncN::create([this](engine::Node* node) { removeNode(node); })));
    addPlayerHPValue(heal);
}

void BattleScene::useMissile()
{
    if (player->state != kPlayerNormal || isShooting || isMoving)
        return;
    if (missileCount < 1) {
        if (variant.itemButtonsClick)
            CommonUtiles::playBtnClkSound(kClickSound);
        setMenuEnabled(false);
        showBuyMissileLayer();
        return;
    }
    setMissileCount(--missileCount);
    playerShootMissile();
}

void BattleScene::moveWeaponPad(bool up)
{
    if (!weaponPad)
        return;
    const float s = fScaleN;
    weaponPad->stopAllActions();
    // The sign of the pad's height is its open or closed state: ccTouchesBegan and toggleWeaponPad
    // read it, so the two end heights must stay on opposite sides of 0. During a slide the height
    // of that moment decides.
    weaponPad->runAction(engine::EaseBackInOut::create(
        engine::MoveTo::create(kWeaponPadSeconds, { winSize.width / 2 - s * 18, up ? s * 120 : -s * 120 })));
}

void BattleScene::toggleWeaponPad()
{
    CommonUtiles::playBtnClkSound(kWeaponPadSound);
    if (player->state != kPlayerNormal)
        return;
    if (weaponPad->getPositionY() < 0) {
        // While the pad is up only its own button and its slots work, and a touch anywhere closes it.
        setMenuEnabled(false);
        // These must follow setMenuEnabled(false), which has just switched off touch and every
        // button; the other way round it would undo them.
        weaponChangeItem->setEnabled(true);
        setTouchEnabled(true);
        for (engine::MenuItemSprite* slot : weaponSlotItems)
            if (slot)
                slot->setEnabled(true);
        moveWeaponPad(true);
    } else {
        setMenuEnabled(true);
        moveWeaponPad(false);
    }
    guideAfterWeaponPad();
}

void BattleScene::chooseWeaponSlot(int slot)
{
    CommonUtiles::playBtnClkSound(kWeaponSlotSound);
    // The range is tested before the array is read. A negative entry means the slot is empty, and
    // slot 0 is refused because it is the gun already in hand.
    if (slot < 1 || slot > kWeaponPadSlots || equippedGuns[slot] < 0) {
        engine::Log::line("battle: weapon pad slot %d holds no gun", slot);
        return;
    }
    // Kept for the pad's picture, as the swap overwrites currentGun. With guns 2, 5 and 7
    // equipped, choosing slot 2 leaves 7, 5 and 2: gun 7 is in hand and the second pad icon shows
    // gun 2.
    const int given = currentGun;
    std::swap(equippedGuns[0], equippedGuns[slot]);
    currentGun = equippedGuns[0];
    auto& store = engine::SettingsStore::shared();
    store.setInt(ProgressKey::currentGun, currentGun);
    if (weaponIcon)
        weaponIcon->setImage(gunPicture(currentGun));
    if (weaponPadIcons[slot - 1])
        weaponPadIcons[slot - 1]->setImage(gunPicture(given));
    setMenuEnabled(true);
    moveWeaponPad(false);
    player->normalAction();
    // Must come after currentGun has changed: gun 7 reads the rounds of weapon 23. The old gun's
    // rounds are not written here, so the store has to hold them before a swap.
    const int weaponId = currentGun + kFirstGunWeaponId;
    magazine = ProgressStore::readLoadedRounds(weaponId);
    reserve = ProgressStore::readReserveRounds(weaponId);
    setBulletCount(magazine, reserve);
    guideAfterWeaponSlot();
}

void BattleScene::playerJump()
{
    int state = player->state;
    // A falling hero may jump as well as one on the ground. The second branch gives one spin in
    // mid-jump, and in any other state the button does nothing.
    if (state == kPlayerNormal || state == kPlayerRunning || state == kPlayerFalling) {
        CommonUtiles::playBtnClkSound(kJumpSound);
        jumpCarriesMotion = isMoving;
        player->jumpAction();
        airTime = 0;
    } else if (state == kPlayerJump && !doubleJumpUsed) {
        CommonUtiles::playBtnClkSound(kJumpSound);
        player->stopAllActions();
        player->rotateAction();
        // The jump arc is worked out from the air time, so without this reset the spin would begin
        // partway along the first jump's arc.
        airTime = 0;
        doubleJumpUsed = true;
        // Runs on this layer rather than on the player, so stopping the player's actions during
        // the spin does not lose the call to playerRotateOver.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kSpinSeconds), engine::CallFunc::create([this] { playerRotateOver(); })));
    }
}
