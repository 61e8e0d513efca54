/*
 * Turns each due attack into a boss pose plus delayed callbacks that put the weapons on the screen
 * in time with it. The delays are matched to the step times in Boss4.cpp, so the two must change
 * together. checkHitPlayer tests the striking stick and the conjured sticks, while the fireball
 * has a timer of its own. The striking stick lives on the arena map and the other weapons on the
 * game layer, so positions are converted between the two. The boss can die between two callbacks,
 * so those that create weapons check bossAlive first.
 */
#include "boss/Boss4BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

#include <cmath>

namespace {
constexpr int kStrikeSound = 16;
constexpr int kFireSound = 18;
constexpr int kRemoteSound = 19;
constexpr int kFireballSound = 20;
constexpr int kSticksFlySound = 21;
constexpr int kHurtKind = BattleRules::hurtKindOf(Boss4::kType);
constexpr int kFireHurtKind = BattleRules::hurtKindOf(EnemyType::Basic); // burns like the weakest zombie
// Has to stay a multiple of kFireEvery, because bossAutoMove tests kFireEvery first and this one
// after it.
constexpr int kCycle = 6;
constexpr int kFireEvery = 3;
// 0.7 s of wind-up plus 0.15 s of fading in strikePose: the parts have just vanished.
constexpr float kBlinkDelay = 0.85f;
// Counted from the blink: 0.85 + 0.93 = 1.78 s, just before the swoosh at 1.8 s.
constexpr float kStrikeDelay = 0.93f;
constexpr float kFireDelay = 1.3f;
constexpr float kBesideHero = 200;
constexpr engine::Vec2 kStickReach { 140, 200 };
constexpr float kFireballRise = 100;
constexpr float kFireballAim = 60; // it settles this high on the hero
constexpr float kFireballWait = 0.4f;
constexpr float kFireballSpeed = 180; // points a second
constexpr float kFireTick = 0.4f;
constexpr int kFireTicks = 24; // the ticks after the first; then the fire goes out
constexpr int kFireballZ = 15;
constexpr int kStickZ = 5;
constexpr float kStickScale = 0.8f;
// One place for each of the kRemoteSticks sticks; bossAttackRemoteSticks indexes this without a
// check.
constexpr engine::Vec2 kStickPlaces[] = { { -30, 340 }, { -70, 310 }, { -80, 260 }, { -40, 230 } };
constexpr float kStickFadeStagger = 0.2f;
constexpr float kAimDelay = 1.7f;
constexpr float kLateAimDelay = 0.4f;
constexpr float kStickAimRise = 80; // the first two aim this high on the hero, the other two at his feet
// Longer than kLateAimDelay, so that the last two sticks have turned before their flight lines are
// read from their rotation.
constexpr float kFlyDelay = 0.8f;
constexpr float kStickFlyStagger = 0.2f;
constexpr float kStickSpeed = 1000; // points a second
constexpr float kBelowLayer = 100;
constexpr double kPi = 3.14159;
constexpr double kLevelAim = 1e-3; // a line this flat never reaches the ground
} // namespace

void Boss4BattleScene::bossAutoMove(float dt)
{
    if (!attackDue(dt))
        return;
    setBossMovingDirection();
    boss->attackTime = 0;
    boss->state = kBossAttack;
    // Counted up before the tests, so the first attack is number 1. Numbers 3 and 9 divide by 3
    // but not by 6 and throw fire, 6 and 12 conjure the sticks, and the rest strike.
    const int n = ++bossAttackCount;
    if (n % kFireEvery != 0) {
        boss4()->attackHandStickAction();
        boss->runAction(engine::Sequence::create(engine::DelayTime::create(kBlinkDelay),
            engine::CallFunc::create([this] { bossAttackHandStickChangePos(); }),
            engine::DelayTime::create(kStrikeDelay),
            engine::CallFuncN::create([this](engine::Node* node) { bossAttackHandStick(node); })));
    } else if (n % kCycle != 0) {
        CommonUtiles::playBtnClkSound(kFireSound);
        setBossMovingDirection();
        boss4()->attackFireAction();
        afterOnBoss(kFireDelay, [this] { bossAttackFire(); });
    } else {
        CommonUtiles::playBtnClkSound(kRemoteSound);
        setBossMovingDirection();
        boss4()->attackRemoteSticksAction();
        bossAttackRemoteSticks();
    }
}

void Boss4BattleScene::bossAttackHandStickChangePos()
{
    if (!bossAlive())
        return;
    // While its parts are faded out it reappears 200 points from the hero on the side it was on.
    setBossMovingDirection();
    // MapPosX brings the hero's x into the coordinates the boss is placed in. With the hero at 500
    // there, the boss lands at 700 if it faces left and at 300 if it faces right.
    const float heroX = MapPosX(player->getPositionX());
    boss->setPositionX(boss->isFacingLeft ? heroX + kBesideHero : heroX - kBesideHero);
}

void Boss4BattleScene::bossAttackHandStick(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kStrikeSound);
    // A strike may hurt once: checkHitPlayer sets the flag and the next strike clears it here.
    stickHit = false;
    const bool left = boss->isFacingLeft;
    auto stick = engine::Sprite::create("boss/boss4_stick.png");
    stick->setAnchorPoint({ 0.8f, 0.5f });
    // The same turn in both facings; the mirror comes from the scale alone.
    stick->setRotation(90);
    stick->setPosition(
        boss->getPositionX() + (left ? -kStickReach.x : kStickReach.x), boss->getPositionY() + kStickReach.y);
    stick->setScaleX(left ? 1 : -1);
    arenaMap->addChild(stick, kZArenaAttack);
    // In 0.15 s the stick turns from 90 to -30 degrees and goes from 140 points out and 200 up to
    // 160 out and 80 up. It can hit only during that time.
    stick->runAction(engine::Sequence::create(engine::Spawn::create(engine::RotateBy::create(0.15f, -120),
                                                  engine::MoveBy::create(0.15f, { left ? -20.0f : 20.0f, -120 })),
        engine::CallFuncN::create([this](engine::Node* node) { removeHandStick(node); })));
    handStickSprite = stick;
}

void Boss4BattleScene::removeHandStick(engine::Node* node)
{
    // A plain pointer that does not keep the sprite alive, so it is cleared before the node goes
    // and checkHitPlayer does not test a removed stick.
    handStickSprite = nullptr;
    removeNode(node);
}

void Boss4BattleScene::bossAttackFire()
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kFireballSound);
    auto fireball = engine::Sprite::create("animation/boss4_bomb1.png");
    const engine::Vec2 from = TruePos(boss->getPosition() + engine::Vec2(0, kFireballRise));
    fireball->setPosition(from);
    gameLayer->addChild(fireball, kFireballZ);
    // Runs beside the move below, not in one sequence with it: an endless action would never let
    // the next step start.
    fireball->runAction(engine::RepeatForever::create(engine::Animate::create("boss4_fire_anim")));
    // Fixed at the throw: a hero who walks away is not followed.
    const engine::Vec2 target = player->getPosition() + engine::Vec2(0, kFireballAim);
    // The time comes from the distance, which keeps the speed the same: 360 points take 2 s after
    // the 0.4 s wait. The sequence does not remove the fireball; it stays at the target until the
    // timer takes it away.
    fireball->runAction(engine::Sequence::create(engine::DelayTime::create(kFireballWait),
        engine::MoveTo::create(from.distance(target) / kFireballSpeed, target)));
    fireballSprite = fireball;
    fireTicks = 0;
    schedule(&Boss4BattleScene::checkHitPlayerWithBossFireTimer, kFireTick);
}

// Ticks during the flight as well, so the fireball can hurt on its way. There is no once-only flag
// as for the stick: each tick that finds an overlap calls applyPlayerHit. With fireTicks starting
// at 0, ticks 1 to 25 test for a hit; the 26th, about 10.4 s after the throw, finds 25 > 24 and
// removes the fireball.
void Boss4BattleScene::checkHitPlayerWithBossFireTimer(float)
{
    if (!fireballSprite) {
        unschedule(&Boss4BattleScene::checkHitPlayerWithBossFireTimer);
        return;
    }
    if (!bossAlive() || !player || fireTicks > kFireTicks) {
        unschedule(&Boss4BattleScene::checkHitPlayerWithBossFireTimer);
        removeNode(fireballSprite);
        fireballSprite = nullptr;
        return;
    }
    ++fireTicks;
    if (heroHitBox().intersectsRect(fireballSprite->boundingBox()))
        applyPlayerHit(kFireHurtKind);
}

// Counted from this call, the last stick has faded in at 0.6 + 0.2 = 0.8 s, the first two aim at
// 1.7 s and the other two at 2.1 s. They leave from 2.5 s on, 0.2 s apart, the last at 3.1 s.
void Boss4BattleScene::bossAttackRemoteSticks()
{
    // Emptied even when the boss is dead, so that sticks of the previous attack are not tested or
    // moved again.
    remoteSticks.clear();
    flyingSticks.clear();
    if (!bossAlive())
        return;
    // Up and to the left of the boss whichever way it faces, fading in one after another.
    const engine::Vec2 at = TruePos(boss->getPosition());
    for (int i = 0; i < kRemoteSticks; ++i) {
        auto stick = engine::Sprite::create("boss/boss4_stick.png");
        stick->setScale(kStickScale);
        stick->setPosition(at + kStickPlaces[i]);
        stick->setOpacity(1);
        gameLayer->addChild(stick, kStickZ);
        stick->runAction(engine::Sequence::create(
            engine::DelayTime::create(kStickFadeStagger * float(i)), engine::FadeIn::create(kStickFadeStagger)));
        remoteSticks.push_back(stick);
        flyingSticks.push_back(stick);
    }
    scheduleOnce(&Boss4BattleScene::bossSticksChangeRotateTimer, kAimDelay);
}

void Boss4BattleScene::bossSticksChangeRotateTimer(float)
{
    const engine::Vec2 hero = player->getPosition();
    for (size_t i = 0; i < flyingSticks.size(); ++i) {
        engine::Sprite* stick = flyingSticks[i].get();
        if (!stick)
            continue;
        if (i < 2) {
            // Whole degrees; bossAttackSticksMove relies on this for its exact comparison with
            // -90.
            const int a
                = BattleRules::getAngleBetweenPoints(stick->getPosition(), hero + engine::Vec2(0, kStickAimRise));
            stick->setRotation(180.0f - float(a));
        } else {
            stick->runAction(engine::Sequence::create(engine::DelayTime::create(kLateAimDelay),
                engine::CallFuncN::create([this](engine::Node* node) { bossStickSomeChangeRotate(node); })));
        }
    }
    scheduleOnce(&Boss4BattleScene::bossAttackSticksMove, kFlyDelay);
}

void Boss4BattleScene::bossStickSomeChangeRotate(engine::Node* node)
{
    const int a = BattleRules::getAngleBetweenPoints(node->getPosition(), player->getPosition());
    node->setRotation(180.0f - float(a));
}

void Boss4BattleScene::bossAttackSticksMove(float)
{
    CommonUtiles::playBtnClkSound(kSticksFlySound);
    for (size_t i = 0; i < flyingSticks.size(); ++i) {
        engine::Sprite* stick = flyingSticks[i].get();
        if (!stick)
            continue;
        // Down its own line to 100 points below the layer; a level line flies straight off the screen instead.
        const engine::Vec2 p = stick->getPosition();
        const float r = stick->getRotation();
        engine::Vec2 target { p.x, -kBelowLayer };
        // At -90 the stick points straight down and the target above stands. Comparing floats for
        // equality works because the rotation is 180 minus a whole number.
        if (r != -90) {
            const double slope = std::tan(double(r) * kPi / 180);
            // At 180 degrees the slope comes out near -0.0000027 instead of 0, because kPi is cut
            // short. A single degree already gives 0.017, so only level lines end up here.
            if (std::abs(slope) < kLevelAim) {
                const bool right = std::cos(double(r) * kPi / 180) < 0;
                target = { right ? visibleWidth() + kBelowLayer : -kBelowLayer, p.y };
            } else {
                // From (700, 400) at -45 degrees the slope is about -1, so x = 700 - 500 = 200;
                // the 707 points to (200, -100) take 0.71 s.
                target.x = float(p.x + (p.y + kBelowLayer) / slope);
            }
        }
        stick->runAction(engine::Sequence::create(engine::DelayTime::create(kStickFlyStagger * float(i)),
            engine::MoveTo::create(p.distance(target) / kStickSpeed, target), engine::RemoveSelf::create()));
    }
}

// The striking stick hangs on the arena map, so its box goes through boxOnGameLayer; the remote
// sticks are children of the game layer and are tested with their own boxes.
void Boss4BattleScene::checkHitPlayer(float)
{
    const engine::Rect hero = heroHitBox();
    if (handStickSprite && !stickHit && boxOnGameLayer(handStickSprite).intersectsRect(hero)) {
        applyPlayerHit(kHurtKind);
        stickHit = true;
    }
    // The remote sticks hurt from the moment they appear until their attack has hurt once.
    for (const auto& stick : remoteSticks) {
        if (stick && stick->boundingBox().intersectsRect(hero)) {
            applyPlayerHit(kHurtKind);
            // This destroys the entries the loop is walking over, so the return must follow at
            // once. flyingSticks still holds the sticks, and they fly on.
            remoteSticks.clear();
            return;
        }
    }
}

// Goes through flyingSticks because remoteSticks is already empty once one of them has hit.
void Boss4BattleScene::hideBossProjectiles()
{
    for (const auto& stick : flyingSticks)
        if (stick)
            stick->setVisible(false);
}
