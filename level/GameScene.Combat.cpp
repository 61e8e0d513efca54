#include "level/GameScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <limits>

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
constexpr int kNoCoinTypes[] = { 5, 10 }; // the exploding zombie and the plane leave nothing behind

bool isLive(const Enemy* zombie)
{
    return zombie && zombie->state != kEnemyDead;
}

bool isBoxOrTallBox(const engine::Node* o)
{
    return o && (o->getTag() == BattleScene::kTagBox || o->getTag() == BattleScene::kTagHighBox);
}

// The hit rectangles in map points, for the blasts, which are measured on the map.
engine::Rect zombieMapBox(const Enemy* zombie)
{
    engine::Vec2 p = zombie->getPosition();
    int w = BalanceTables::enemyBodyWidth(zombie->enemyType);
    int h = BalanceTables::enemyBodyHeight(zombie->enemyType);
    return { p.x - float(w / 2), p.y, float(w), float(h) };
}

engine::Rect boxMapRect(const engine::Node* box)
{
    engine::Rect b = box->boundingBox();
    return { b.minX() + 20, b.minY(), b.size.width - 40, b.size.height - 10 };
}

engine::Vec2 centreOf(const engine::Rect& r)
{
    return { r.midX(), r.midY() };
}

bool isPistolTag(int tag)
{
    return tag <= BattleRules::kLastPistolWeaponId;
}

} // namespace

const BattleScene::EnemyList& GameScene::enemiesNow()
{
    enemySnapshot.assign(enemies.begin(), enemies.end());
    return enemySnapshot;
}

const BattleScene::SpriteList& GameScene::obstaclesNow()
{
    obstacleSnapshot.assign(obstacles.begin(), obstacles.end());
    return obstacleSnapshot;
}

template <class Damage> void GameScene::hitBoxesIn(const engine::Rect& area, bool mapPoints, Damage damage)
{
    for (const auto& o : obstaclesNow()) {
        if (!isBoxOrTallBox(o.get()) || !(mapPoints ? boxMapRect(o.get()) : boxHitRect(o.get())).intersectsRect(area))
            continue;
        if (o->getTag() == kTagBox)
            breakBox(o.get());
        else
            tallBoxHit(o.get(), damage());
    }
}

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

// Plain and piercing bullets: the first removal ends the pass for the frame, and the bullets behind it wait.
void GameScene::straightShotPass(SpriteList& list, bool piercing)
{
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Sprite* b = list[i].get();
        if (!b)
            continue;
        const int tag = b->getTag();
        moveShot(b, BalanceTables::gunBulletSpeed(tag - BattleRules::kFirstGunWeaponId));
        if (shotLeftView(b)) {
            removeShot(list, i);
            return;
        }
        const engine::Rect box = b->boundingBox();
        if (roadTouching(box) >= 0) {
            showBulletCollisionOverEffect(MapPos(b->getPosition()));
            removeShot(list, i);
            return;
        }
        for (const auto& o : obstacles) {
            const int kind = o ? o->getTag() : 0;
            if ((kind != kTagBox && kind != kTagHighBox && kind != kTagPlatform)
                || !boxHitRect(o.get()).intersectsRect(box))
                continue;
            engine::RefPtr<engine::Sprite> hit = o;
            const engine::Vec2 at = b->getPosition();
            removeShot(list, i);
            if (kind == kTagBox)
                breakBox(hit.get());
            else if (kind == kTagHighBox)
                tallBoxHit(hit.get(), rollShotPlainDamage(tag));
            else
                showBulletCollisionOverEffect(MapPos(at));
            return;
        }
        if (!piercing) {
            for (const auto& zombie : enemies) {
                if (!isLive(zombie.get()) || !zombieHitBox(zombie.get()).intersectsRect(box))
                    continue;
                engine::RefPtr<Enemy> hit = zombie;
                removeShot(list, i);
                shotHitsZombie(hit.get(), tag);
                return;
            }
            continue;
        }
        // A piercing bullet hurts everyone it overlaps, in this frame and every later one while it still does.
        for (const auto& zombie : enemiesNow())
            if (isLive(zombie.get()) && zombieHitBox(zombie.get()).intersectsRect(box))
                shotHitsZombie(zombie.get(), tag);
    }
}

void GameScene::checkBulletExplode()
{
    for (size_t i = 0; i < explosiveBullets.size(); ++i) {
        engine::Sprite* b = explosiveBullets[i].get();
        if (!b)
            continue;
        moveShot(b, BalanceTables::gunBulletSpeed(b->getTag() - BattleRules::kFirstGunWeaponId));
        // Breakable boxes and platforms do not stop it; the screen's edge, a road, a tall box or a zombie do.
        const engine::Rect box = b->boundingBox();
        bool bursts = shotLeftView(b) || roadTouching(box) >= 0;
        for (size_t k = 0; k < obstacles.size() && !bursts; ++k)
            bursts = obstacles[k] && obstacles[k]->getTag() == kTagHighBox
                && boxHitRect(obstacles[k].get()).intersectsRect(box);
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
    for (size_t i = 0; i < homingBullets.size(); ++i) {
        engine::Sprite* b = homingBullets[i].get();
        if (!b)
            continue;
        if (!steerHomingShot(i))
            return;
        const int tag = b->getTag();
        const bool shrapnel = tag != kHomingTag;
        const engine::Rect box = b->boundingBox();
        for (const auto& o : obstacles) {
            if (!isBoxOrTallBox(o.get()) || !boxHitRect(o.get()).intersectsRect(box))
                continue;
            engine::RefPtr<engine::Sprite> hit = o;
            removeShot(homingBullets, i);
            if (hit->getTag() == kTagBox) {
                breakBox(hit.get());
            } else {
                int damage = rollShotPlainDamage(tag);
                tallBoxHit(hit.get(), shrapnel ? damage / 2 : damage);
            }
            return;
        }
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
        // Lined up with a zombie on screen, it surges: one more step for each such zombie.
        for (const auto& zombie : enemies) {
            if (!zombie)
                continue;
            const engine::Rect body = zombieHitBox(zombie.get());
            if (body.minX() > view.width || body.maxX() < 0)
                continue;
            int gap = BattleRules::headingGap(
                b->getRotation(), BattleRules::getAngleBetweenPoints(b->getPosition(), centreOf(body)));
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

void GameScene::grenadeBlast(const engine::Rect& blastBox, bool roadBurst)
{
    // Each box and zombie in the blast draws its own damage; a platform burst gets no bomb boost.
    hitBoxesIn(blastBox, true, [&] { return rollGrenadeDamage(roadBurst); });
    for (const auto& zombie : enemiesNow())
        if (isLive(zombie.get()) && zombieMapBox(zombie.get()).intersectsRect(blastBox))
            hitZombie(zombie.get(), { rollGrenadeDamage(roadBurst), false, false }, KillWeaponClass::None, false, true);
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

void GameScene::shotHitsZombie(Enemy* zombie, int tag)
{
    hitZombie(
        zombie, rollShotDamage(tag), isPistolTag(tag) ? KillWeaponClass::Pistol : KillWeaponClass::Rifle, false, true);
}

bool GameScene::hitZombie(
    Enemy* zombie, const BattleRules::DamageRoll& roll, KillWeaponClass weapon, bool knifeDeath, bool dropsCoin)
{
    engine::RefPtr<Enemy> hold = zombie;
    const engine::Vec2 p = TruePos(zombie->getPosition());
    showEnemyHitValueEffect(roll.damage, { p.x, p.y + kHitNumberLift }, roll.critical, roll.instantKill);
    const int64_t left = int64_t(zombie->getHPValue()) - roll.damage;
    const int hp = int(std::max<int64_t>(left, std::numeric_limits<int>::min()));
    if (hp < 1 || roll.instantKill) {
        killBookkeeping(zombie, hp, weapon, knifeDeath, dropsCoin);
        return true;
    }
    zombie->setHPValue(hp);
    return false;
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

    auto& store = engine::SettingsStore::shared();
    ++killCount;
    store.setInt(ProgressKey::missionKillZombie, ++missionKillZombie);
    switch (weapon) {
    case KillWeaponClass::Pistol:
        store.setInt(ProgressKey::killPistol, ++killPistol);
        store.setInt(ProgressKey::missionKillPistol, ++missionKillPistol);
        break;
    case KillWeaponClass::Rifle:
        store.setInt(ProgressKey::killRifle, ++killRifle);
        store.setInt(ProgressKey::missionKillRifle, ++missionKillRifle);
        break;
    case KillWeaponClass::Knife:
        store.setInt(ProgressKey::killKnife, ++killKnife);
        store.setInt(ProgressKey::missionKillKnife, ++missionKillKnife);
        break;
    case KillWeaponClass::None:
        break;
    }

    zombie->setHPValue(hp); // an outright kill may leave HP above 0
    if (knifeDeath)
        zombie->diedKnifeAction();
    else
        zombie->diedGunAction();
    const int type = zombie->enemyType;
    if (dropsCoin && std::ranges::find(kNoCoinTypes, type) == std::end(kNoCoinTypes))
        showCreateCoinOfKill(zombie->getPosition());

    // The score comes before the success test, which saves it: the winning kill counts in the level's score.
    if (type >= 1 && type <= BalanceTables::enemyTypeCount)
        levelScore = int(std::min<int64_t>(
            int64_t(levelScore) + BalanceTables::enemyKillScore(type), std::numeric_limits<int>::max()));
    const bool countsDown = missionType == int(MissionType::KillZombies) || missionType == int(MissionType::KillWanted);
    if (countsDown && targetCount < 1)
        showGameSuccessEffect();
    std::erase_if(enemies, [zombie](const engine::RefPtr<Enemy>& e) { return e.get() == zombie; });
}

void GameScene::breakBox(engine::Sprite* box)
{
    engine::RefPtr<engine::Sprite> hold = box;
    showCreateCoinOfKill(box->getPosition());
    showBoxBrokenEffect(box->getPosition());
    std::erase_if(obstacles, [box](const engine::RefPtr<engine::Sprite>& o) { return o.get() == box; });
    box->removeFromParent(true);
}

void GameScene::tallBoxHit(engine::Sprite* box, int damage)
{
    auto* state = box->userRecord<HighBoxState>();
    if (!state)
        return;
    const int64_t left = int64_t(state->hp) - damage;
    const int hp = int(std::max<int64_t>(left, std::numeric_limits<int>::min()));
    if (hp < 1) {
        engine::RefPtr<engine::Sprite> hold = box;
        showBoxBrokenEffect(box->getPosition());
        std::erase_if(obstacles, [box](const engine::RefPtr<engine::Sprite>& o) { return o.get() == box; });
        box->removeFromParent(true);
        return;
    }
    const float full = BalanceTables::levelHPFactor(currentLevel) * 200;
    if (engine::Node* back = box->getChildByTag(kTagHighBoxHpBack)) {
        back->setVisible(true);
        if (engine::Node* bar = back->getChildByTag(kTagHighBoxHpBar)) {
            bar->runAction(engine::ScaleTo::create(0.2f, float(hp) / full, 1));
            if (float(hp) <= full * 0.5f)
                bar->setColor({ 255, 0, 0 });
            if (float(hp) <= full * 0.25f && !bar->getActionByTag(kTagHighBoxHpBar)) {
                auto blink = engine::RepeatForever::create(engine::Blink::create(0.1f, 1));
                blink->setTag(kTagHighBoxHpBar); // one blink is enough, however many hits follow
                bar->runAction(blink);
            }
        }
    }
    state->hp = hp;
    box->stopAllActions();
    box->setPosition(float(state->x), float(state->y));
    box->runAction(engine::Sequence::create(engine::MoveBy::create(0.05f, { 3, 0 }),
        engine::MoveBy::create(0.1f, { -6, 0 }), engine::MoveBy::create(0.05f, { 3, 0 })));
}
