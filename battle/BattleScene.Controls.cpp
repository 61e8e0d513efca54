#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

#include <cmath>

namespace {

constexpr float kMovePadRadius = 85;
constexpr float kFireButtonRadius = 60;
constexpr float kKnobReturnSeconds = 0.2f;
constexpr float kWeaponPadSeconds = 0.2f;
constexpr float kSpinSeconds = 0.6f;
constexpr float kKeyPadOffset = 40; // where the left and right keys hold the move pad, from its middle
constexpr int kJumpSound = 45;

bool busyWithAnItem(int state)
{
    return state == kPlayerKnife || state == kPlayerGrenade || state == kPlayerMissile;
}

} // namespace

// The side of the pad the finger is on is the way the hero faces.
void BattleScene::turnHeroToward(engine::Vec2 finger)
{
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
    if (guideTakesTouches(touches))
        return;
    const float s = fScaleN;
    if (weaponPad && weaponPad->getPositionY() > 0) {
        setMenuEnabled(true);
        weaponPad->stopAllActions();
        weaponPad->runAction(engine::EaseBackInOut::create(
            engine::MoveTo::create(kWeaponPadSeconds, { winSize.width / 2 - s * 18, -s * 120 })));
    }
    for (engine::Touch* touch : touches) {
        touchPoint = convertTouchToNodeSpace(touch);
        float toPad = touchPoint.distance(initMovePadPos);
        float toFire = touchPoint.distance(fireButton->getPosition());
        if (toPad < s * kMovePadRadius && !busyWithAnItem(player->state)) {
            isMoving = true;
            movePadKnob->stopAllActions();
            movePadKnob->runAction(engine::MoveTo::create(kKnobReturnSeconds, touchPoint));
            if (player->state == kPlayerNormal)
                player->runningAction();
            turnHeroToward(touchPoint);
            touchRoleMap[touch->id] = TouchRole::MovingKey;
        } else if (toFire < s * kFireButtonRadius && player->state != kPlayerMissile) {
            isShooting = true;
            fireButton->setScale(s * fScaleRetina * 1.05f);
            fireButton->setOpacity(200);
            touchRoleMap[touch->id] = TouchRole::ShootingKey;
        }
    }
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
                movePadKnob->setPosition(
                    initMovePadPos + engine::Vec2(std::cos(a), std::sin(a)) * (s * kMovePadRadius));
            } else {
                movePadKnob->setPosition(lastMovePoint);
            }
            turnHeroToward(lastMovePoint);
        } else if (role->second == TouchRole::ShootingKey && isShooting) {
            // Sliding off the button stops the fire; sliding back does not start it again.
            if (lastMovePoint.distance(fireButton->getPosition()) > s * kFireButtonRadius
                || player->state == kPlayerMissile) {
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

void BattleScene::setMenuEnabled(bool enabled)
{
    setTouchEnabled(enabled);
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
    keyPoints["left"] = initMovePadPos - engine::Vec2(s * kKeyPadOffset, 0);
    keyPoints["right"] = initMovePadPos + engine::Vec2(s * kKeyPadOffset, 0);
    if (fireButton)
        keyPoints["fire"] = fireButton->getPosition();
    const std::pair<const char*, engine::Node*> items[] = { { "jump", jumpItem }, { "knife", knifeItem },
        { "grenade", grenadeItem }, { "hp", medicineItem }, { "missile", missileItem }, { "pause", pauseItem } };
    for (const auto& [name, item] : items)
        if (item)
            keyPoints[name] = item->getPosition();
    for (const auto& [name, point] : keyPoints)
        engine::KeyTouchMap::set(name, point);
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
    switch (sender->getTag()) {
    case kTagJump:
        playerJump();
        break;
    default:
        break;
    }
}

void BattleScene::playerJump()
{
    int state = player->state;
    if (state == kPlayerNormal || state == kPlayerRunning || state == kPlayerFalling) {
        CommonUtiles::playBtnClkSound(kJumpSound);
        jumpCarriesMotion = isMoving;
        player->jumpAction();
        airTime = 0;
    } else if (state == kPlayerJump && !doubleJumpUsed) {
        CommonUtiles::playBtnClkSound(kJumpSound);
        player->stopAllActions();
        player->rotateAction();
        airTime = 0;
        doubleJumpUsed = true;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kSpinSeconds), engine::CallFunc::create([this] { playerRotateOver(); })));
    }
}
