/*
 * Decides whether the second boss strikes, fires or walks, and flies its shots. bossAutoMove()
 * starts an attack only within reach and after the interval; three in four lead to a delayed hand
 * strike, the fourth to a chain of boss actions that rises, calls bossAttackSpreadStart() and from
 * there bossAttackSpread(). Each launch clears its hit flag and checkHitPlayer() sets it, so a
 * strike does not hurt again on every frame it touches. The launch steps check bossAlive() again
 * because the boss can die while they wait.
 */
#include "boss/Boss2BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

#include <cmath>

namespace {
constexpr int kVolleySound = 8;
constexpr int kHandSound = 9;
constexpr int kHurtKind = BattleRules::hurtKindOf(Boss2::kType);
constexpr float kReach = 150;
constexpr int kAttacksPerVolley = 4; // the fourth of every four
constexpr float kHandDelay = 0.75f;
constexpr float kShotSpeed = 16; // points a frame
constexpr float kShotMargin = 100; // a shot lives this far past the screen's edges
constexpr engine::Vec2 kShotBoxInset { 30, 25 };
constexpr int kShotZ = 5;
} // namespace

void Boss2BattleScene::bossAutoMove(float dt)
{
    if (!bossAlive())
        return;
    const float d = distanceToHero();
    boss->attackTime += dt;
    if (boss->state == kBossAttack)
        return;
    if (d < kReach) {
        setBossMovingDirection();
        boss->stateTime = 0;
        if (boss->attackTime < BalanceTables::enemyAttackInterval(boss->enemyType))
            return;
        boss->state = kBossAttack;
        // The count is read before it goes up: 0, 1 and 2 give the hand, 3 the volley, 4 the hand
        // again.
        if (bossAttackCount % kAttacksPerVolley == kAttacksPerVolley - 1) {
            // Up into the air first; the volley pose starts once it hangs there.
            boss->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, { 0, 100 }),
                engine::MoveBy::create(0.3f, { 0, -30 }),
                engine::CallFunc::create([this] { bossAttackSpreadStart(); })));
        } else {
            boss2()->attackHandAction();
            afterOnBoss(kHandDelay, [this] { bossAttackHand(boss); });
        }
        ++bossAttackCount;
        boss->attackTime = 0;
        return;
    }
    chaseHero();
}

void Boss2BattleScene::bossAttackHand(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kHandSound);
    handHit = false;
    handSprite = throwHand("boss/boss2_attack_effect.png", [this](engine::Node* node) { removeHand(node); });
}

void Boss2BattleScene::removeHand(engine::Node* node)
{
    handSprite = nullptr;
    removeNode(node);
}

void Boss2BattleScene::bossAttackSpreadStart()
{
    if (!bossAlive())
        return;
    boss2()->attackSpreadAction();
    // The boss returns to its old height: 100 up and 30 down before the volley, 70 down after it,
    // 100 - 30 - 70 = 0.
    boss->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
        engine::CallFuncN::create([this](engine::Node* node) { bossAttackSpread(node); }),
        engine::DelayTime::create(0.5f), engine::MoveBy::create(0.3f, { 0, -70 })));
}

void Boss2BattleScene::bossAttackSpread(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kVolleySound);
    spreadHit = false;
    const bool left = boss->isFacingLeft;
    // The shots hang on gameLayer, so the boss's map position is converted first.
    const engine::Vec2 at { TruePosX(boss->getPositionX()) + (left ? -30.0f : 30.0f),
        TruePosY(boss->getPositionY()) + 150 };
    for (int i = 0; i < kVolleyShots; ++i) {
        auto shot = engine::Sprite::create("boss/boss2_attack_effect2.png");
        shot->setPosition(at);
        // Facing left gives -45, -30 and -15, facing right -135, -150 and -165. checkHitPlayer()
        // steers by this rotation alone: at -45 a frame takes about 11.3 off both x and y, at -135
        // it adds 11.3 to x instead.
        shot->setRotation(left ? -45.0f + 15.0f * float(i) : -135.0f - 15.0f * float(i));
        gameLayer->addChild(shot, kShotZ);
        spreadShots.push_back(shot);
    }
}

void Boss2BattleScene::checkHitPlayer(float)
{
    const engine::Rect hero = heroHitBox();
    if (handSprite && !handHit && boxOnGameLayer(handSprite).intersectsRect(hero)) {
        applyPlayerHit(kHurtKind);
        handHit = true;
    }
    // The volley hurts once until one of its shots leaves the screen; a walk ends at the shot that leaves or hurts.
    const float layerY = gameLayer->getPositionY();
    for (size_t i = 0; i < spreadShots.size(); ++i) {
        engine::Sprite* shot = spreadShots[i].get();
        if (!shot)
            continue;
        const double r = double(shot->getRotation()) * 3.14159 / 180;
        engine::Vec2 p = shot->getPosition();
        p.x = float(p.x - kShotSpeed * std::cos(r));
        p.y = float(p.y + kShotSpeed * std::sin(r));
        shot->setPosition(p);
        // Shots move in the layer's coordinates, so the screen's edges shift by layerY: at -50 the
        // lower limit is -100 + 50 = -50 and the upper one height + 150.
        if (p.x > winSize.width + kShotMargin || p.x < -kShotMargin || p.y > winSize.height + kShotMargin - layerY
            || p.y < -kShotMargin - layerY) {
            shot->removeFromParent(true);
            spreadShots.erase(spreadShots.begin() + long(i));
            spreadHit = false;
            return;
        }
        // Comes after the move, so a volley that has already hurt still flies on to the edge.
        if (spreadHit)
            continue;
        const engine::Rect b = shot->boundingBox();
        // Trims 30 from each side and 25 from top and bottom, so a 100 x 80 box is tested as 40 x
        // 30.
        const engine::Rect box { b.minX() + kShotBoxInset.x, b.minY() + kShotBoxInset.y,
            b.size.width - 2 * kShotBoxInset.x, b.size.height - 2 * kShotBoxInset.y };
        if (box.intersectsRect(hero)) {
            applyPlayerHit(kHurtKind);
            spreadHit = true;
            return;
        }
    }
}

void Boss2BattleScene::hideBossProjectiles()
{
    // Only hides them; the list and the layer keep the shots.
    for (const auto& shot : spreadShots)
        if (shot)
            shot->setVisible(false);
}
