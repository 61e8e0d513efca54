/*
 * Times the third boss's attacks and flies its bombs. bossAutoMove() chooses by the attack count
 * between a fan, aimed bombs and a jump followed by falling pairs; the pose starts first and the
 * bombs follow after a delay. addBomb() puts them into one of two lists: fanBombs, which burst
 * only on the hero, and bombs, which also burst on the floor. Each list has a trail list with
 * matching indexes, kept in step by addBomb() and removeBomb(). checkHitPlayer() moves the bombs
 * as well as testing them.
 */
#include "boss/Boss3BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Rand48.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

#include <cmath>
#include <memory>

namespace {
constexpr int kFanSound = 12;
constexpr int kBombSound = 13;
constexpr int kHurtKind = BattleRules::hurtKindOf(Boss3::kType);
constexpr int kCycle = 6; // the sixth attack jumps; every third is aimed; the rest are fans
constexpr int kAimedEvery = 3;
constexpr float kLaunchDelay = 0.5f;
constexpr float kJumpDelay = 1.0f;
constexpr float kRainDelay = 0.5f;
constexpr float kVolleyInterval = 0.5f;
constexpr int kAimedAfterFirst = 2;
constexpr int kPairsAfterFirst = 4;
constexpr engine::Vec2 kHand { 30, 220 };
constexpr float kBombScale = 1.2f;
constexpr float kSpinSeconds = 2;
constexpr int kBombZ = 5;
constexpr int kFireZ = 9;
constexpr float kEdge = 100; // the jump lands this far from a screen edge
constexpr float kTopOfScreen = 480;
constexpr float kPairGap = 150;
constexpr float kOutMargin = 50;
constexpr float kBlastReach = 60;
constexpr double kPi = 3.14159;
} // namespace

void Boss3BattleScene::bossAutoMove(float dt)
{
    if (!attackDue(dt))
        return;
    const int n = bossAttackCount;
    boss->state = kBossAttack;
    // Counts 1 and 2 give the fan, 3 the aimed bombs, 4 and 5 the fan and 6 the jump. A multiple
    // of six is also one of three, so six is tried only after three.
    if (n % kAimedEvery != 0) {
        boss3()->attack1Action();
        afterOnBoss(kLaunchDelay, [this] { bossAttackBomb1(boss); });
    } else if (n % kCycle != 0) {
        boss3()->attack2Action();
        afterOnBoss(kLaunchDelay, [this] { bossAttackBomb2(boss); });
    } else {
        boss3()->attack3ReadyAction();
        boss->runAction(engine::Sequence::create(engine::DelayTime::create(kJumpDelay),
            engine::CallFunc::create([this] { changeBossAttackDirection(); }), engine::DelayTime::create(kRainDelay),
            engine::CallFuncN::create([this](engine::Node* node) { bossAttackBomb3(node); })));
    }
    // Set for all three kinds; the jump sets it again as the boss changes sides and attack3End()
    // once more, so the long casting does not use up the interval.
    boss->attackTime = 0;
    ++bossAttackCount;
}

// 30 ahead of the boss on the side it faces and 220 up, in the layer's coordinates: from x = 500
// facing left, a bomb starts at 470.
engine::Vec2 Boss3BattleScene::bombStart() const
{
    const float x = TruePosX(boss->getPositionX());
    return { boss->isFacingLeft ? x - kHand.x : x + kHand.x, TruePosY(boss->getPositionY()) + kHand.y };
}

// The list and trails must be a pair, since bomb i and trail i are later moved and removed
// together. velocity is the distance for one call of checkHitPlayer(). The rotation and the
// endless spin do not steer: the flight reads the BombVelocity record stored on the bomb.
void Boss3BattleScene::addBomb(SpriteList& list, std::vector<engine::RefPtr<engine::ParticleNode>>& trails,
    engine::Vec2 at, float rotation, engine::Vec2 velocity)
{
    auto bomb = engine::Sprite::create("boss/boss3_bomb.png");
    bomb->setScale(kBombScale);
    bomb->setPosition(at);
    bomb->setRotation(rotation);
    auto record = std::make_unique<BombVelocity>();
    record->vx = velocity.x;
    record->vy = velocity.y;
    bomb->setUserRecord(std::move(record));
    gameLayer->addChild(bomb, kBombZ);
    bomb->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, 360)));
    list.push_back(bomb);
    auto trail = engine::ParticleNode::create("particle/xixue.plist");
    trail->setPosition(at);
    trail->setScale(3);
    gameLayer->addChild(trail, kBombZ);
    trails.push_back(trail);
}

void Boss3BattleScene::bossAttackBomb1(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kFanSound);
    // Eight bombs 45 degrees apart, the whole star turned by a random 0 to 29 degrees.
    const long turn = engine::Rand48::lrand48() % 30;
    const engine::Vec2 at = bombStart();
    for (int i = 0; i < kFanBombs; ++i) {
        // With a turn of 10 the third bomb, i = 2, leaves at 10 + 90 = 100 degrees.
        const double a = double(turn + 45 * i) * kPi / 180;
        addBomb(
            fanBombs, fanTrails, at, float(45 * i), { float(bombSpeed * std::cos(a)), float(bombSpeed * std::sin(a)) });
    }
}

void Boss3BattleScene::addAimedBomb()
{
    // At where the hero stands now, seven tenths up his body.
    const engine::Vec2 at = bombStart();
    const engine::Vec2 target = player->getPosition() + engine::Vec2(0, 0.7f * playerHeight);
    // A whole number of degrees, used for both the picture and the velocity; the distance to the
    // hero does not change the speed.
    const int angle = BattleRules::getAngleBetweenPoints(at, target);
    const double a = double(angle) * kPi / 180;
    addBomb(bombs, bombTrails, at, float(angle), { float(bombSpeed * std::cos(a)), float(bombSpeed * std::sin(a)) });
}

void Boss3BattleScene::bossAttackBomb2(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kBombSound);
    // The first goes at once and the timer throws the rest, each aimed at where the hero stands by
    // then.
    addAimedBomb();
    schedule(&Boss3BattleScene::createBossBomb2Timer, kVolleyInterval, kAimedAfterFirst);
}

void Boss3BattleScene::createBossBomb2Timer(float)
{
    // The boss can die between two ticks, so each one asks again.
    if (bossAlive())
        addAimedBomb();
}

void Boss3BattleScene::changeBossAttackDirection()
{
    if (!bossAlive())
        return;
    boss->attackTime = 0;
    boss3()->attack3Action();
    // To the other edge of the screen, facing back across it.
    const bool wasLeft = boss->isFacingLeft;
    // Goes by the side it faced before the turn: from facing left it lands 100 from the left edge,
    // from facing right 100 from the right one.
    const float x = wasLeft ? MapPosX(kEdge) : MapPosX(visibleWidth() - kEdge);
    boss->setFacingLeft(!wasLeft);
    boss->setPosition(x, boss->homeY);
}

void Boss3BattleScene::addFallingPair()
{
    // 100 to 699 in front of the boss; the second bomb falls 150 further, at 250 to 849. One draw
    // serves both, so the gap is fixed.
    const float d = float(engine::Rand48::lrand48() % 600 + 100);
    // Screen height 480 put into the layer's coordinates, so the pair starts equally high on
    // screen wherever the layer has scrolled.
    const float top = kTopOfScreen - gameLayer->getPositionY();
    const float x = TruePosX(boss->getPositionX());
    const float side = boss->isFacingLeft ? -1.0f : 1.0f;
    for (int i = 0; i < 2; ++i)
        addBomb(bombs, bombTrails, { x + side * (d + kPairGap * float(i)), top }, 0, { 0, -bombSpeed });
}

void Boss3BattleScene::bossAttackBomb3(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kBombSound);
    addFallingPair();
    schedule(&Boss3BattleScene::createBossBomb3Timer, kVolleyInterval, kPairsAfterFirst);
}

void Boss3BattleScene::createBossBomb3Timer(float)
{
    if (bossAlive())
        addFallingPair();
}

engine::Sprite* Boss3BattleScene::showBossBombFireEffect(engine::Vec2 p)
{
    return playOnce(gameLayer, "enemy10_shoot_fire_anim", p, kFireZ);
}

void Boss3BattleScene::removeBomb(SpriteList& list, std::vector<engine::RefPtr<engine::ParticleNode>>& trails, size_t i)
{
    // The velocity record goes with its bomb.
    if (list[i])
        list[i]->removeFromParent(true);
    // Later bombs move down to index i, so a caller must not simply go on with its loop;
    // checkHitPlayer() returns.
    list.erase(list.begin() + long(i));
    if (i < trails.size()) {
        if (trails[i])
            trails[i]->removeFromParent(true);
        trails.erase(trails.begin() + long(i));
    }
}

void Boss3BattleScene::checkHitPlayer(float)
{
    const engine::Rect hero = heroHitBox();
    const float w = visibleWidth();
    const float h = visibleHeight();
    auto out = [&](engine::Vec2 p) {
        return p.x > w + kOutMargin || p.x < -kOutMargin || p.y > h + kOutMargin || p.y < -kOutMargin;
    };
    // Moves bomb i of a list with its trail; false when it has none.
    auto fly = [](SpriteList& list, std::vector<engine::RefPtr<engine::ParticleNode>>& trails, size_t i) {
        const auto* v = list[i]->userRecord<BombVelocity>();
        if (!v)
            return false;
        const engine::Vec2 by { v->vx, v->vy };
        list[i]->setPosition(list[i]->getPosition() + by);
        if (i < trails.size() && trails[i])
            trails[i]->setPosition(trails[i]->getPosition() + by);
        return true;
    };

    // One bomb goes at most per frame: the walk ends at it, and those after it wait for the next frame.
    for (size_t i = 0; i < fanBombs.size(); ++i) {
        if (!fanBombs[i] || !fly(fanBombs, fanTrails, i))
            continue;
        const engine::Vec2 p = fanBombs[i]->getPosition();
        if (out(p)) {
            removeBomb(fanBombs, fanTrails, i);
            return;
        }
        if (hero.containsPoint(p)) {
            applyPlayerHit(kHurtKind);
            showBossBombFireEffect(p);
            removeBomb(fanBombs, fanTrails, i);
            return;
        }
    }
    // The bombs fly in the layer's coordinates, so the arena's floor is converted to them before
    // the test.
    const engine::Rect floor { TruePosX(arenaFloorRect.minX()), TruePosY(arenaFloorRect.minY()),
        arenaFloorRect.size.width, arenaFloorRect.size.height };
    for (size_t i = 0; i < bombs.size(); ++i) {
        if (!bombs[i] || !fly(bombs, bombTrails, i))
            continue;
        const engine::Vec2 p = bombs[i]->getPosition();
        if (out(p)) {
            removeBomb(bombs, bombTrails, i);
            return;
        }
        // The floor comes before the hero: a bomb inside both bursts with its 120 x 120 blast,
        // which at (300, 80) covers x 240 to 360 and y 20 to 140.
        if (floor.containsPoint(p)) {
            showBossBombFireEffect(p);
            const engine::Rect blast { p.x - kBlastReach, p.y - kBlastReach, 2 * kBlastReach, 2 * kBlastReach };
            if (blast.intersectsRect(hero))
                applyPlayerHit(kHurtKind);
            removeBomb(bombs, bombTrails, i);
            return;
        }
        if (hero.containsPoint(p)) {
            applyPlayerHit(kHurtKind);
            showBossBombFireEffect(p);
            removeBomb(bombs, bombTrails, i);
            return;
        }
    }
}

void Boss3BattleScene::hideBossProjectiles()
{
    // Hides the bombs of both lists but leaves the lists as they are.
    for (SpriteList* list : { &fanBombs, &bombs })
        for (const auto& bomb : *list)
            if (bomb)
                bomb->setVisible(false);
}
