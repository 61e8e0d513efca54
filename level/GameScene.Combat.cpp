#include "level/GameScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <algorithm>

namespace {

constexpr int kHomingTag = 26; // the Tracking Killer's bullets; tags 30 and 31 in the homing list are shrapnel
constexpr int kHomingGun = 10;
constexpr float kHomingReach = 400; // a homing bullet chases the first zombie closer than this
constexpr int kLinedUp = 6; // degrees either side of straight ahead
constexpr float kShrapnelMargin = 40;
constexpr int kShrapnelChoices = 10;
constexpr float kExplosiveBlastHalfWidth = 80;
constexpr float kExplosiveBlastBelow = 50;
constexpr float kExplosiveBlastWidth = 160;
constexpr float kExplosiveBlastHeight = 120;
constexpr float kHitNumberLift = 100;
constexpr int kHealOfMark = 20;
constexpr int kSecondsOfMark = 10;
constexpr float kKnifeBehind = 50;
constexpr float kKnifeLift = 20;
constexpr float kKnifeWidth = 200;
constexpr float kKnifeHeight = 60;
constexpr float kKnifeRock = 15;
constexpr int kBurningKnife = 2;

bool isBoxOrTallBox(const engine::Node* o)
{
    return o && (o->getTag() == BattleScene::kTagBox || o->getTag() == BattleScene::kTagHighBox);
}

engine::Vec2 centreOf(const engine::Rect& r)
{
    return { r.midX(), r.midY() };
}

} // namespace

void GameScene::checkHitEnemyWithGun(float dt)
{
    const int pose = player->state;
    const bool aims = pose == kPlayerNormal || pose == kPlayerRunning || pose == kPlayerJump || pose == kPlayerFalling;
    // The flame and the laser go straight ahead whatever the zombies do.
    if (aims && currentGun != 8 && currentGun != 13) {
        BattleRules::AimChoice aim(
            player->getPosition(), playerMovingDirection, { visibleWidth(), visibleHeight() }, playerGunRotateMax);
        for (const auto& zombie : enemies)
            if (isLive(zombie.get()))
                aim.consider(zombieHitBox(zombie.get()));
        player->setShootingRotation(aim.rotation());
    }
    checkBulletNormal();
    checkBulletExplode();
    checkBulletPass();
    checkBulletFollow(dt);
    checkBulletLaser();
    checkBulletFire();
}

void GameScene::checkBulletNormal()
{
    straightShotPass(bullets, false);
}

void GameScene::checkBulletPass()
{
    straightShotPass(piercingBullets, true);
}

void GameScene::checkBulletExplode()
{
    if (explosiveBullets.empty())
        return;
    // The first burst ends the pass; until then nothing moves.
    const CrowdReach crowd = liveZombieReach();
    const std::vector<engine::Rect>& walls = obstacleHitRectsNow();
    for (size_t i = 0; i < explosiveBullets.size(); ++i) {
        engine::Sprite* b = explosiveBullets[i].get();
        if (!b)
            continue;
        moveShot(b, BalanceTables::gunBulletSpeed(b->getTag() - BattleRules::kFirstGunWeaponId));
        // Breakable boxes and platforms do not stop it; the screen's edge, a road, a tall box or a zombie do.
        const engine::Rect box = b->boundingBox();
        bool bursts = shotLeftView(b) || roadTouching(box) >= 0;
        for (size_t k = 0; k < obstacles.size() && !bursts; ++k)
            bursts = obstacles[k] && obstacles[k]->getTag() == kTagHighBox && walls[k].intersectsRect(box);
        if (!bursts && !crowd.meets(box))
            continue;
        for (size_t k = 0; k < enemies.size() && !bursts; ++k)
            bursts = isLive(enemies[k].get()) && zombieHitBox(enemies[k].get()).intersectsRect(box);
        if (!bursts)
            continue;
        engine::RefPtr<engine::Sprite> hold = explosiveBullets[i];
        removeShot(explosiveBullets, i);
        burstExplosive(hold.get());
        return;
    }
}

// The burst hits every box and zombie in its blast, not only what set it off; beyond the screen's edge too.
void GameScene::burstExplosive(const engine::Sprite* bullet)
{
    const int tag = bullet->getTag();
    const engine::Vec2 p = MapPos(bullet->getPosition());
    showExplodeBulletCollisionEffect(p);
    const engine::Rect blast { p.x - kExplosiveBlastHalfWidth, p.y - kExplosiveBlastBelow, kExplosiveBlastWidth,
        kExplosiveBlastHeight };
    hitBoxesIn(blast, true, [&] { return rollShotPlainDamage(tag); });
    for (const auto& zombie : enemiesNow())
        if (isLive(zombie.get()) && zombieMapBox(zombie.get()).intersectsRect(blast))
            hitZombie(zombie.get(), rollShotDamage(tag), KillWeaponClass::None, false, true);
    scatterShrapnel(bullet);
}

void GameScene::checkBulletFollow(float)
{
    if (homingBullets.empty())
        return;
    // Steering moves only the shots, and the first hit ends the pass.
    const CrowdReach crowd = liveZombieReach();
    const std::vector<engine::Rect>& walls = obstacleHitRectsNow();
    for (size_t i = 0; i < homingBullets.size(); ++i) {
        engine::Sprite* b = homingBullets[i].get();
        if (!b)
            continue;
        if (!steerHomingShot(i))
            return;
        const int tag = b->getTag();
        const bool shrapnel = tag != kHomingTag;
        const engine::Rect box = b->boundingBox();
        for (size_t k = 0; k < obstacles.size(); ++k) {
            if (!isBoxOrTallBox(obstacles[k].get()) || !walls[k].intersectsRect(box))
                continue;
            engine::RefPtr<engine::Sprite> hit = obstacles[k];
            removeShot(homingBullets, i);
            if (hit->getTag() == kTagBox) {
                breakBox(hit.get());
            } else {
                int damage = rollShotPlainDamage(tag);
                tallBoxHit(hit.get(), shrapnel ? damage / 2 : damage);
            }
            return;
        }
        if (!crowd.meets(box))
            continue;
        for (const auto& zombie : enemies) {
            if (!isLive(zombie.get()) || !zombieHitBox(zombie.get()).intersectsRect(box))
                continue;
            engine::RefPtr<Enemy> hit = zombie;
            removeShot(homingBullets, i);
            BattleRules::DamageRoll roll = rollShotDamage(tag);
            if (shrapnel)
                roll.damage /= 2; // a piece of shrapnel is worth half a bullet, after the boost
            hitZombie(hit.get(), roll, KillWeaponClass::Rifle, false, true);
            return;
        }
    }
}

bool GameScene::steerHomingShot(size_t i)
{
    engine::Sprite* b = homingBullets[i].get();
    const engine::Size view { visibleWidth(), visibleHeight() };
    const int tag = b->getTag();
    if (tag == kHomingTag) {
        const float speed = BalanceTables::gunBulletSpeed(kHomingGun);
        // Lined up with a zombie on screen, it surges: one more step for each such zombie. The steps only move it,
        // so its heading holds for the whole crowd.
        const BattleRules::ShotHeading heading(b->getRotation());
        for (const auto& zombie : enemies) {
            if (!zombie)
                continue;
            const engine::Rect body = zombieHitBox(zombie.get());
            if (body.minX() > view.width || body.maxX() < 0)
                continue;
            const engine::Vec2 c = centreOf(body);
            if (heading.farOff(b->getPosition(), c))
                continue;
            int gap
                = BattleRules::headingGap(b->getRotation(), BattleRules::getAngleBetweenPoints(b->getPosition(), c));
            if (gap >= kLinedUp && gap <= 360 - kLinedUp)
                continue;
            moveShot(b, speed);
            if (shotLeftView(b)) {
                removeShot(homingBullets, i);
                return false;
            }
        }
        // The first zombie near enough is chased, not the nearest; while one is, the edge does not count.
        for (const auto& zombie : enemies) {
            if (!zombie)
                continue;
            const engine::Vec2 c = centreOf(zombieHitBox(zombie.get()));
            if (b->getPosition().distance(c) < kHomingReach) {
                turnShotToward(b, c);
                moveShot(b, speed);
                return true;
            }
        }
        moveShot(b, speed);
        if (shotLeftView(b)) {
            removeShot(homingBullets, i);
            return false;
        }
        return true;
    }

    // Shrapnel picks a target afresh every frame among the first zombies on screen, and leaves a fading trail.
    const float speed = BalanceTables::gunBulletSpeed(tag - BattleRules::kFirstGunWeaponId) * 0.5f;
    Enemy* choices[kShrapnelChoices];
    int count = 0;
    for (size_t k = 0; k < enemies.size() && count < kShrapnelChoices; ++k) {
        Enemy* zombie = enemies[k].get();
        if (!isLive(zombie))
            continue;
        const engine::Rect body = zombieHitBox(zombie);
        if (body.minX() <= view.width && body.maxX() >= 0 && body.minY() <= view.height && body.maxY() >= 0)
            choices[count++] = zombie;
    }
    if (count > 0) {
        Enemy* target = choices[engine::Rand48::lrand48() % count];
        turnShotToward(b, centreOf(zombieHitBox(target)));
    }
    const engine::Vec2 from = b->getPosition();
    drawShrapnelTrail(tag, from, BattleRules::shotStep(from, b->getRotation(), speed + 4));
    moveShot(b, speed);
    if (BattleRules::beyondView(b->getPosition(), kShrapnelMargin, kShrapnelMargin, view)) {
        removeShot(homingBullets, i);
        return false;
    }
    return true;
}

void GameScene::checkBulletLaser()
{
    resolveOnce(laserBullets, false);
}

void GameScene::checkBulletFire()
{
    resolveOnce(flameBullets, true);
}

// A beam or a flame hits everything it overlaps once, in the first pass after it was fired; its picture stays until
// its own animation ends.
void GameScene::resolveOnce(SpriteList& list, bool flame)
{
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Sprite* shot = list[i].get();
        if (!shot)
            continue;
        const int tag = shot->getTag();
        const engine::Rect box = shot->boundingBox();
        hitBoxesIn(box, false, [&] { return rollShotPlainDamage(tag); });
        for (const auto& zombie : enemiesNow()) {
            if (!isLive(zombie.get()) || !zombieHitBox(zombie.get()).intersectsRect(box))
                continue;
            if (flame)
                zombie->fireAction();
            shotHitsZombie(zombie.get(), tag);
        }
    }
    list.clear();
}

void GameScene::checkHitEnemyWithKnife()
{
    const engine::Vec2 hero = player->getPosition();
    const engine::Rect knife { hero.x - kKnifeBehind, hero.y + kKnifeLift, kKnifeWidth, kKnifeHeight };
    hitBoxesIn(knife, false, [&] { return rollKnifePlainDamage(); });
    for (const auto& zombie : enemiesNow()) {
        if (!isLive(zombie.get()))
            continue;
        const engine::Rect body = zombieHitBox(zombie.get());
        if (!body.intersectsRect(knife)
            || hitZombie(zombie.get(), rollKnifeDamage(), KillWeaponClass::Knife, true, false))
            continue;
        // A survivor is knocked out of its attack and rocks away from the blade.
        zombie->attackTime = 0;
        zombie->state = kEnemyIdle;
        const float rock = body.midX() < hero.x ? -kKnifeRock : kKnifeRock;
        zombie->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, { 0, 0 }),
            engine::RotateBy::create(0.1f, rock), engine::RotateBy::create(0.1f, -rock)));
        if (currentKnife == kBurningKnife)
            zombie->fireAction();
    }
}

// One heavy hit on every zombie on screen when the first missile lands; those that come on screen later are spared.
void GameScene::missileKillEnemy()
{
    const float w = visibleWidth();
    const float h = visibleHeight();
    for (const auto& zombie : enemiesNow()) {
        if (!isLive(zombie.get()))
            continue;
        const engine::Rect body = zombieHitBox(zombie.get());
        if (body.minX() < w && body.maxX() > 0 && body.minY() < h && body.maxY() > 0)
            hitZombie(zombie.get(), { rollMissileDamage(), false, false }, KillWeaponClass::None, false, true);
    }
}

void GameScene::killBookkeeping(Enemy* zombie, int hp, KillWeaponClass weapon, bool knifeDeath, bool dropsCoin)
{
    engine::RefPtr<Enemy> hold = zombie;
    switch (MissionType(missionType)) {
    case MissionType::KillZombies:
        setTargetCountValue(--targetCount);
        break;
    case MissionType::KillWanted:
        if (zombie->specialMark == kMarkWanted) {
            wantedKilled = true;
            setTargetCountValue(--targetCount);
        }
        break;
    case MissionType::ReachPoint:
        if (zombie->specialMark == kMarkAddTime) {
            targetCount += kSecondsOfMark;
            setTargetCountValue(targetCount);
        }
        break;
    case MissionType::Survive:
        if (zombie->specialMark == kMarkAddHP)
            addPlayerHPValue(kHealOfMark);
        break;
    default:
        break;
    }

    ++killCount;
    missionKillZombie = ProgressStore::addToCount(ProgressKey::missionKillZombie, 0, 1);
    switch (weapon) {
    case KillWeaponClass::Pistol:
        killPistol = ProgressStore::addToCount(ProgressKey::killPistol, 0, 1);
        missionKillPistol = ProgressStore::addToCount(ProgressKey::missionKillPistol, 0, 1);
        break;
    case KillWeaponClass::Rifle:
        killRifle = ProgressStore::addToCount(ProgressKey::killRifle, 0, 1);
        missionKillRifle = ProgressStore::addToCount(ProgressKey::missionKillRifle, 0, 1);
        break;
    case KillWeaponClass::Knife:
        killKnife = ProgressStore::addToCount(ProgressKey::killKnife, 0, 1);
        missionKillKnife = ProgressStore::addToCount(ProgressKey::missionKillKnife, 0, 1);
        break;
    case KillWeaponClass::None:
        break;
    }

    const int type = zombie->enemyType;
    BattleScene::killBookkeeping(zombie, hp, weapon, knifeDeath, dropsCoin);

    // The score comes before the success test, which saves it: the winning kill counts in the level's score.
    if (isEnemyType(type))
        levelScore = ProgressStore::saturatedSum(levelScore, BalanceTables::enemyKillScore(type));
    const bool countsDown = missionType == int(MissionType::KillZombies) || missionType == int(MissionType::KillWanted);
    if (countsDown && targetCount < 1)
        showGameSuccessEffect();
}
