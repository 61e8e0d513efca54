/*
 * Runs the boss's turn and tests its two weapons, a tongue and a hand, against the hero.
 * bossAutoMove() picks the weapon by distance and mode, starts the pose at once and launches the
 * sprite 0.8 seconds later, after checking again that the boss is alive. The launched sprite is
 * kept in a raw pointer with an armed flag, which checkHitPlayer() reads and clears on a hit. The
 * remove method given as a callback at launch empties the pointer.
 */
#include "boss/Boss1BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"

namespace {
constexpr int kTongueSound = 4;
constexpr int kHandSound = 5;
constexpr int kHurtKind = BattleRules::hurtKindOf(Boss1::kType);
constexpr float kLaunchDelay = 0.8f;
constexpr engine::Vec2 kMouth { 50, 110 }; // where the tongue leaves, from the boss's feet, facing left mirrored
// Starting width factor: ScaleBy takes it to 0.13 x 10 = 1.3 and then back to 1.3 x 0.1 = 0.13.
constexpr float kTongueStart = 0.13f;
constexpr float kTongueTilt = 18;
} // namespace

void Boss1BattleScene::bossAutoMove(float dt)
{
    if (!bossAlive())
        return;
    const float d = distanceToHero();
    // Counts during an attack too, so the interval runs from the start of one attack to the next,
    // not from the end of the pose.
    boss->attackTime += dt;
    if (boss->state == kBossAttack)
        return;
    const int type = boss->enemyType;
    const bool tongueReach = d < BalanceTables::enemyAttackRange(type) && bossAttackMode == 0;
    const bool handReach = d < kHandReach && bossAttackMode == 1;
    if (tongueReach || handReach) {
        // Standing in reach keeps the patrol's clock from running out; the pose is left as it is.
        setBossMovingDirection();
        bossInRange = true;
        boss->stateTime = 0;
        if (boss->attackTime < BalanceTables::enemyAttackInterval(type))
            return;
        boss->state = kBossAttack;
        if (tongueReach) {
            boss1()->attackTongueAction();
            afterOnBoss(kLaunchDelay, [this] { bossAttackTongue(boss); });
        } else {
            boss1()->attackHandAction();
            afterOnBoss(kLaunchDelay, [this] { bossAttackHand(boss); });
        }
        boss->attackTime = 0;
        return;
    }
    // Leaving the reach it stood in: escaping the hand brings back the tongue, escaping the tongue makes it come
    // closer for the hand.
    if (bossInRange) {
        // With the hero 200 away in hand mode, 200 >= 180 switches to the tongue; this frame still
        // walks, and the next one finds 200 within the tongue's reach.
        if (d >= kHandReach && bossAttackMode == 1)
            bossAttackMode = 0;
        else if (d >= BalanceTables::enemyAttackRange(type) && bossAttackMode == 0)
            bossAttackMode = 1;
    }
    bossInRange = false;
    chaseHero();
}

void Boss1BattleScene::bossAttackTongue(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kTongueSound);
    tongueArmed = true;
    const bool left = boss->isFacingLeft;
    auto tongue = engine::Sprite::create("boss/boss1_tongue_long.png");
    tongue->setAnchorPoint({ 1, 0.6f });
    tongue->setPosition(boss->getPositionX() + (left ? -kMouth.x : kMouth.x), boss->getPositionY() + kMouth.y);
    // The image's right edge sits at the mouth, so a negative factor mirrors it to the right;
    // ScaleBy multiplies and so keeps the sign.
    tongue->setScaleX(left ? kTongueStart : -kTongueStart);
    tongue->setRotation(left ? -kTongueTilt : kTongueTilt);
    arenaMap->addChild(tongue, kZArenaAttack);
    tongue->runAction(engine::Sequence::create(engine::ScaleBy::create(0.16f, 10, 1), engine::DelayTime::create(0.1f),
        engine::ScaleBy::create(0.24f, 0.1f, 1),
        engine::CallFuncN::create([this](engine::Node* node) { removeTongue(node); })));
    tongueSprite = tongue;
}

void Boss1BattleScene::bossAttackHand(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kHandSound);
    handArmed = true;
    handSprite = throwHand("boss/boss1_hand_attack.png", [this](engine::Node* node) { removeHand(node); });
}

void Boss1BattleScene::removeTongue(engine::Node* node)
{
    // checkHitPlayer() knows only by this pointer whether a tongue is out, so it is emptied before
    // the node is removed.
    tongueSprite = nullptr;
    removeNode(node);
}

void Boss1BattleScene::removeHand(engine::Node* node)
{
    handSprite = nullptr;
    removeNode(node);
}

void Boss1BattleScene::checkHitPlayer(float)
{
    // A tongue or hand hurts once at most; touching the hero while another hit shows only disarms it.
    const engine::Rect hero = heroHitBox();
    if (tongueSprite && tongueArmed && boxOnGameLayer(tongueSprite).intersectsRect(hero)) {
        applyPlayerHit(kHurtKind);
        tongueArmed = false;
    }
    if (handSprite && handArmed && boxOnGameLayer(handSprite).intersectsRect(hero)) {
        applyPlayerHit(kHurtKind);
        handArmed = false;
    }
}
