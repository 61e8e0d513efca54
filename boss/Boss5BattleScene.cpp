/*
 * Runs the fifth boss's three attacks and tests what they launch against the hero. bossAutoMove
 * picks an attack from a running count, starts the boss's pose and calls the launcher at once or
 * after a delay; timers bring the later planes and shark waves. Launched nodes are listed in
 * gasClouds, planes or sharks, and checkHitPlayer reads those lists, so a node can hurt for as
 * long as it is listed. The kill clears the boss pointer, so launchers and timers ask bossAlive
 * before using it. Boss and eye positions are arena points, while the launched nodes live in
 * gameLayer and need TruePos.
 */
#include "boss/Boss5BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Rand48.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"

#include <algorithm>

namespace {
constexpr int kPlanesSound = 24;
constexpr int kGasSound = 25;
constexpr int kSharksSound = 26;
constexpr int kDiveSound = 83;
constexpr int kHurtKind = BattleRules::hurtKindOf(Boss5::kType);
constexpr int kPlaneHurtKind = BattleRules::hurtKindOf(EnemyType::KamikazePlane); // as the plane zombie does
constexpr int kCycle = 6;
constexpr int kPlanesEvery = 3;
constexpr float kGasDelay = 0.6f;
constexpr float kSharksDelay = 0.8f;
constexpr engine::Vec2 kMouth { -130, 80 };
constexpr float kGasScale = 0.6f;
constexpr int kGasZ = 15;
constexpr float kGasSeconds = 4.0f;
constexpr float kPlaneInterval = 0.6f;
constexpr int kPlanesAfterFirst = 4;
constexpr int kLastEyeIndex = Boss5::kEyes - 1;
constexpr int kPlaneZ = 12;
constexpr int kEyeFlashZ = 12;
constexpr float kPlaneRise = 200;
constexpr float kPlaneBack = 30;
constexpr float kDiveDelay = 0.3f;
constexpr float kPlaneBox = 20;
constexpr float kSharkInterval = 1.0f;
constexpr int kWavesAfterFirst = 3;
constexpr int kSharkZ = 9;
constexpr float kSharkOuterLeft = 100, kSharkMiddleNear = 220, kSharkMiddleFar = 380, kSharkOuterRight = 500;
constexpr float kMarkSeconds = 0.3f;
constexpr float kMarkHold = 0.4f;
constexpr float kMarkFlat = 0.1f;
constexpr float kSharkHalfWidth = 40, kSharkHeight = 180; // a shark's box stands on its foot
} // namespace

void Boss5BattleScene::bossAutoMove(float dt)
{
    if (!attackDue(dt))
        return;
    boss->attackTime = 0;
    boss->state = kBossAttack;
    // Counted before the tests, so the first attack is 1. The test by 3 must come first: of its
    // multiples, 3 and 9 leave 3 when divided by 6 and send planes, while 6 and 12 leave 0 and
    // send sharks.
    const int n = ++bossAttackCount;
    if (n % kPlanesEvery != 0) {
        boss5()->attackGasAction();
        // The boss can die during the delay, so boss is read when the lambda runs, not now, and
        // bossAttackGas checks again.
        afterOnBoss(kGasDelay, [this] { bossAttackGas(boss); });
    } else if (n % kCycle != 0) {
        boss5()->attackPlaneAction();
        bossAttackPlane();
    } else {
        boss5()->attackSharkAction();
        afterOnBoss(kSharksDelay, [this] { bossAttackShark(boss); });
    }
}

void Boss5BattleScene::bossAttackGas(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kGasSound);
    auto cloud = engine::ParticleNode::create("particle/lvstw_texture.plist");
    cloud->setPosition(TruePos(boss->getPosition() + kMouth));
    cloud->setScale(kGasScale);
    gameLayer->addChild(cloud, kGasZ);
    // Being listed makes the cloud harmful, being a child makes it visible; checkHitPlayer can end
    // the first without the second.
    gasClouds.push_back(cloud);
    // It always drifts left: up first, then down 300 points below where it started.
    const float h = float(engine::Rand48::lrand48() % 90 + 120);
    // h falls in 120 to 209 and w in -500 to -301, so the path ends 602 to 1000 points left of the
    // mouth.
    const float w = float(engine::Rand48::lrand48() % 200 - 500);
    cloud->runAction(
        engine::Sequence::create(engine::BezierBy::create(kGasSeconds, { -60, 30 }, { w, h }, { 2 * w, -300 }),
            engine::CallFuncN::create([this](engine::Node* node) {
                // Finds nothing if the cloud has already hurt the hero; the node still has to be
                // removed here.
                std::erase_if(gasClouds, [node](const auto& c) { return c.get() == node; });
                node->removeFromParent(true);
            })));
}

void Boss5BattleScene::bossAttackPlane()
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kPlanesSound);
    // Each attack starts over at the first eye: index 0 to 4 stands for eye 1 to 5.
    planeEyeIndex = 0;
    launchPlane(1);
    schedule(&Boss5BattleScene::createBossPlaneTimer, kPlaneInterval, kPlanesAfterFirst);
}

void Boss5BattleScene::createBossPlaneTimer(float)
{
    if (!bossAlive())
        return;
    // The cap keeps the eye number at 5 at most; for a 6, getEyePos would put the flash at (0, 0).
    planeEyeIndex = std::min(planeEyeIndex + 1, kLastEyeIndex);
    launchPlane(planeEyeIndex + 1);
}

void Boss5BattleScene::launchPlane(int eye)
{
    // The flash is a child of the arena, so the eye's position goes in unconverted; the plane
    // below is placed in gameLayer.
    playOnce(arenaMap, "boss5_show_plane_anim", boss5()->getEyePos(eye), kEyeFlashZ);
    const float back = float(engine::Rand48::lrand48() % 100);
    // The eye does not affect where the plane appears: it is 30 to 129 points left of the boss and
    // 200 above its feet, the random part keeping the planes from stacking up.
    const engine::Vec2 at { TruePosX(boss->getPositionX() - back - kPlaneBack),
        TruePosY(boss->getPositionY() + kPlaneRise) };
    auto plane = Enemy::createEnemy(Enemy::kPlaneType);
    plane->setPosition(at);
    gameLayer->addChild(plane, kPlaneZ);
    plane->setInitValue(int(at.x), int(at.y), 1000, false, kMarkNone);
    // Listed before the dive begins, so the plane can already hurt while it waits out kDiveDelay.
    planes.push_back(plane);
    plane->runAction(engine::Sequence::create(engine::DelayTime::create(kDiveDelay),
        engine::CallFuncN::create([this](engine::Node* node) { bossPlaneMove(node); })));
}

void Boss5BattleScene::bossPlaneMove(engine::Node* node)
{
    auto* plane = dynamic_cast<Enemy*>(node);
    if (!plane || plane->state == kEnemyDead)
        return;
    CommonUtiles::playBtnClkSound(kDiveSound);
    plane->setRotation(getEnemyAttackRotation(plane));
    // To where the hero is now; it does not follow him.
    const engine::Vec2 target = player->getPosition();
    // The table's speed is per frame and MoveTo wants seconds, hence the 60. With a table speed of
    // 5, for instance, it covers 300 points a second and a dive of 600 points lasts 2 s.
    const float speed = BalanceTables::enemyMoveSpeed(Enemy::kPlaneType) * 60;
    plane->runAction(
        engine::Sequence::create(engine::MoveTo::create(plane->getPosition().distance(target) / speed, target),
            engine::CallFuncN::create([this](engine::Node* n) { removePlane(n); })));
}

float Boss5BattleScene::getEnemyAttackRotation(Enemy* enemy)
{
    return BattleRules::enemyAttackRotation(enemy->getPosition(), player->getPosition());
}

void Boss5BattleScene::removePlane(engine::Node* node)
{
    if (!node)
        return;
    // The list and the parent both let go of the node below; this reference keeps it alive until
    // the function returns.
    engine::RefPtr<engine::Node> hold(node);
    showEnemyPlaneExplodeEffect(node->getPosition());
    std::erase_if(planes, [node](const auto& p) { return p.get() == node; });
    node->removeFromParent(true);
}

void Boss5BattleScene::showEnemyPlaneExplodeEffect(engine::Vec2 p)
{
    playOnce(gameLayer, "enemy10_shoot_fire_anim", p, kPlaneZ);
}

void Boss5BattleScene::bossAttackShark(engine::Node*)
{
    if (!bossAlive())
        return;
    CommonUtiles::playBtnClkSound(kSharksSound);
    sharkWave();
    schedule(&Boss5BattleScene::createBossSharkTimer, kSharkInterval, kWavesAfterFirst);
}

void Boss5BattleScene::createBossSharkTimer(float)
{
    if (bossAlive())
        sharkWave();
}

void Boss5BattleScene::sharkWave()
{
    // The outer two always stand at 100 and 500; the middle one at 220 or 380, drawn anew for every wave.
    const float middle = engine::Rand48::lrand48() % 2 == 1 ? kSharkMiddleFar : kSharkMiddleNear;
    const float y = TruePosY(boss->getPositionY());
    // A shark's box reaches 40 to either side, so with the middle one at 220 the wide gap is 260
    // to 460, and with it at 380 the gap is 140 to 340. The hero has to look where the middle mark
    // opens.
    for (float x : { kSharkOuterLeft, middle, kSharkOuterRight }) {
        playOnce(gameLayer, "boss5_ground_eff_anim", { x, y }, kSharkZ, { 0.5f, 0 });
        auto mark = engine::Sprite::create("boss/boss5_ground_effect.png");
        mark->setAnchorPoint({ 0.5f, 0 });
        mark->setPosition(x, y);
        mark->setScaleY(kMarkFlat);
        gameLayer->addChild(mark, kSharkZ);
        // The mark opens in 0.3 s, stays 0.4 s and closes in 0.3 s, 1 s in all, the same as the
        // interval between waves. The shark comes out when the mark is fully open, so the opening
        // is the hero's warning.
        mark->runAction(engine::Sequence::create(engine::ScaleTo::create(kMarkSeconds, 1),
            engine::CallFuncN::create([this](engine::Node* node) { bossSharkMove(node); }),
            engine::DelayTime::create(kMarkHold), engine::ScaleTo::create(kMarkSeconds, kMarkFlat),
            engine::RemoveSelf::create()));
    }
}

void Boss5BattleScene::bossSharkMove(engine::Node* node)
{
    // The marks of a started wave still bring their sharks after the boss has died.
    if (!node)
        return;
    CommonUtiles::playBtnClkSound(kDiveSound);
    auto shark = engine::Sprite::create();
    shark->setAnchorPoint({ 0.5f, 0 });
    shark->setPosition(node->getPosition());
    gameLayer->addChild(shark, kSharkZ);
    shark->runAction(engine::Sequence::create(
        engine::Animate::create("boss5_shark_anim"), engine::CallFuncN::create([this](engine::Node* n) {
            std::erase_if(sharks, [n](const auto& s) { return s.get() == n; });
            n->removeFromParent(true);
        })));
    // The shark can hurt from now until its animation ends or it touches the hero, whichever is
    // first.
    sharks.push_back(shark);
}

void Boss5BattleScene::checkHitPlayer(float)
{
    // Each cloud, plane or shark hurts once at most; the first one touching the hero ends the frame's test.
    const engine::Rect hero = heroHitBox();
    for (size_t i = 0; i < gasClouds.size(); ++i) {
        if (gasClouds[i] && gasClouds[i]->boundingBox().intersectsRect(hero)) {
            applyPlayerHit(kHurtKind);
            // Erasing moves the later entries down, so the loop must not go on with this index;
            // the return sees to that.
            gasClouds.erase(gasClouds.begin() + long(i)); // it drifts on, harmless
            return;
        }
    }
    for (size_t i = 0; i < planes.size(); ++i) {
        Enemy* plane = planes[i].get();
        if (!plane)
            continue;
        const engine::Vec2 p = plane->getPosition();
        // A fixed box of 20 by 20 centred on the plane, whatever its picture or rotation: at (300,
        // 200) it spans 290 to 310 and 190 to 210.
        if (engine::Rect(p.x - kPlaneBox / 2, p.y - kPlaneBox / 2, kPlaneBox, kPlaneBox).intersectsRect(hero)) {
            showEnemyPlaneExplodeEffect(p);
            applyPlayerHit(kPlaneHurtKind);
            // Taken before the erase, since plane is a bare pointer and is still used after the
            // list has dropped its reference.
            engine::RefPtr<Enemy> hold = planes[i];
            planes.erase(planes.begin() + long(i));
            plane->removeFromParent(true);
            return;
        }
    }
    for (size_t i = 0; i < sharks.size(); ++i) {
        engine::Sprite* shark = sharks[i].get();
        if (!shark)
            continue;
        const engine::Vec2 p = shark->getPosition();
        // The box is fixed too, 80 wide and 180 high, and starts at p.y because the shark's anchor
        // is at its foot.
        const engine::Rect box { p.x - kSharkHalfWidth, p.y, 2 * kSharkHalfWidth, kSharkHeight };
        if (box.intersectsRect(hero)) {
            applyPlayerHit(kHurtKind);
            sharks.erase(sharks.begin() + long(i)); // its animation plays on, harmless
            return;
        }
    }
}

// Called when the fight is won. The nodes are hidden but stay listed, and their own closing
// actions still take them out.
void Boss5BattleScene::hideBossProjectiles()
{
    for (const auto& plane : planes)
        if (plane)
            plane->setVisible(false);
    for (const auto& shark : sharks)
        if (shark)
            shark->setVisible(false);
}
