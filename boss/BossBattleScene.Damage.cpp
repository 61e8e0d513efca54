#include "boss/BossBattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/scene/Sprite.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"

namespace {
constexpr float kHitNumberRise = 100; // the number shows this far above the boss's feet
constexpr int kFlameGun = 8; // the flame goes straight ahead whatever the boss does
constexpr float kTargetHeight = 0.9f; // of the box's top, measured from the layer's origin
constexpr int kHomingTag = 26;
constexpr int kLinedUp = 6; // degrees within which a homing bullet keeps its heading
constexpr float kHomingReach = 400;
constexpr float kShrapnelMargin = 40;
constexpr float kExplosiveBlastHalfWidth = 80;
constexpr float kExplosiveBlastBelow = 50;
constexpr float kExplosiveBlastHeight = 120;
constexpr float kKnifeBehind = 50;
constexpr float kKnifeLift = 20;
constexpr float kKnifeWidth = 200;
constexpr float kKnifeHeight = 60;

float gunSpeedOf(int tag)
{
    return BalanceTables::gunBulletSpeed(tag - BattleRules::kFirstGunWeaponId);
}

// The fight's screen test for a gun shot: beyond the view by more than half its box across, or half its height up or
// down.
bool offScreen(const engine::Sprite* shot, engine::Size view)
{
    const engine::Size box = shot->boundingBox().size;
    return BattleRules::beyondView(shot->getPosition(), box.width / 2, box.height / 2, view);
}
} // namespace

engine::Rect BossBattleScene::bossHitBoxOnArena() const
{
    const engine::Vec2 at = boss->getPosition();
    const int w = BalanceTables::enemyBodyWidth(boss->enemyType);
    const int h = BalanceTables::enemyBodyHeight(boss->enemyType);
    return { at.x - float(w) / 2, at.y, float(w), float(h) };
}

engine::Rect BossBattleScene::bossHitBox() const
{
    engine::Rect box = bossHitBoxOnArena();
    box.origin = TruePos(box.origin);
    return box;
}

void BossBattleScene::hitBoss(int damage, bool critical)
{
    if (!bossAlive())
        return;
    const engine::Vec2 feet = TruePos(boss->getPosition());
    showBossHitValueEffect(damage, { feet.x, feet.y + kHitNumberRise }, critical, false);
    const int before = boss->getHPValue();
    showBossHP(before, damage);
    const long long after = (long long)before - damage;
    if (after >= 1) {
        boss->setHPValue(int(after));
        return;
    }
    // The death first, then the victory, and only then is the boss forgotten: its fall still plays on the arena.
    boss->setHPValue(0);
    boss->diedAction();
    showGameSuccessEffect();
    boss = nullptr;
}

void BossBattleScene::shotHitsBoss(int tag)
{
    const BattleRules::DamageRoll roll = rollShotDamage(tag);
    hitBoss(roll.damage, roll.critical);
}

void BossBattleScene::checkHitBossWithGun(float dt)
{
    if (!bossAlive())
        return; // the frame of the kill: nothing more is moved or tested
    const int pose = player->state;
    if ((pose == kPlayerNormal || pose == kPlayerRunning || pose == kPlayerJump || pose == kPlayerFalling)
        && currentGun != kFlameGun) {
        // At 0.9 of the box's top from the hero's shoulder; a boss too close ahead, or behind him, gets a level arm.
        const engine::Rect box = bossHitBox();
        const engine::Vec2 hero = player->getPosition();
        const engine::Vec2 from { hero.x, hero.y + BattleRules::AimChoice::kShoulderHeight };
        const int a = BattleRules::getAngleBetweenPoints(from, { box.midX(), kTargetHeight * box.maxY() });
        const bool right = playerMovingDirection;
        const bool ahead = right ? box.minX() > hero.x + BattleRules::AimChoice::kReachAhead
                                 : box.maxX() < hero.x - BattleRules::AimChoice::kReachAhead;
        player->setShootingRotation(ahead ? BattleRules::aimRotation(a, right) : 0);
    }
    checkBulletNormal();
    checkBulletExplode();
    checkBulletPass();
    checkBulletFollow(dt);
    checkBulletLaser();
    checkBulletFire();
}

void BossBattleScene::checkBulletNormal()
{
    straightShotPass(bullets, false);
}

void BossBattleScene::checkBulletPass()
{
    straightShotPass(piercingBullets, true);
}

// A removal ends the walk for the frame: the bullets behind it are neither moved nor tested until the next.
void BossBattleScene::straightShotPass(SpriteList& list, bool piercing)
{
    const engine::Size view { visibleWidth(), visibleHeight() };
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Sprite* b = list[i].get();
        if (!b)
            continue;
        const int tag = b->getTag();
        moveShot(b, gunSpeedOf(tag));
        if (offScreen(b, view)) {
            removeShot(list, i);
            return;
        }
        const engine::Rect box = b->boundingBox();
        if (roadTouching(box) >= 0) {
            showBulletCollisionOverEffect(MapPos(b->getPosition()));
            removeShot(list, i);
            return;
        }
        if (!bossAlive() || !bossHitBox().intersectsRect(box))
            continue;
        // A piercing bullet hurts in every frame it overlaps the boss and flies on.
        shotHitsBoss(tag);
        if (!piercing) {
            removeShot(list, i);
            return;
        }
    }
}

void BossBattleScene::checkBulletExplode()
{
    const engine::Size view { visibleWidth(), visibleHeight() };
    for (size_t i = 0; i < explosiveBullets.size(); ++i) {
        engine::Sprite* b = explosiveBullets[i].get();
        if (!b)
            continue;
        const int tag = b->getTag();
        moveShot(b, gunSpeedOf(tag));
        const engine::Rect box = b->boundingBox();
        const bool out = offScreen(b, view);
        if (!out && !(bossAlive() && bossHitBox().intersectsRect(box)))
            continue;
        engine::RefPtr<engine::Sprite> hold = explosiveBullets[i];
        const engine::Vec2 at = MapPos(b->getPosition());
        showExplodeBulletCollisionEffect(at);
        if (!out) {
            shotHitsBoss(tag);
            scatterShrapnel(b);
        } else if (bossAlive()) {
            // At the screen's edge it bursts; the boss is hit when it stands in the blast.
            const engine::Rect blast { at.x - kExplosiveBlastHalfWidth, at.y - kExplosiveBlastBelow,
                2 * kExplosiveBlastHalfWidth, kExplosiveBlastHeight };
            if (bossHitBoxOnArena().intersectsRect(blast))
                shotHitsBoss(tag);
            scatterShrapnel(b);
        }
        removeShot(explosiveBullets, i);
        return;
    }
}

void BossBattleScene::checkBulletFollow(float)
{
    const engine::Size view { visibleWidth(), visibleHeight() };
    if (!bossAlive()) {
        for (size_t i = 0; i < homingBullets.size(); ++i) {
            engine::Sprite* b = homingBullets[i].get();
            if (!b)
                continue;
            moveShot(b, gunSpeedOf(b->getTag()));
            if (offScreen(b, view)) {
                removeShot(homingBullets, i);
                return;
            }
        }
        return;
    }
    const engine::Rect target = bossHitBox();
    const engine::Vec2 centre { target.midX(), target.midY() };
    for (size_t i = 0; i < homingBullets.size(); ++i) {
        engine::Sprite* b = homingBullets[i].get();
        if (!b)
            continue;
        const int tag = b->getTag();
        const float speed = gunSpeedOf(tag);
        const engine::Vec2 p = b->getPosition();
        const int gap = BattleRules::headingGap(b->getRotation(), BattleRules::getAngleBetweenPoints(p, centre));
        const float turned = BattleRules::homingTurn(b->getRotation(), gap);
        if (tag == kHomingTag) {
            // Lined up with the boss, or still far from it, the bullet flies on straight.
            if (gap < kLinedUp || gap > 360 - kLinedUp || p.distance(centre) >= kHomingReach) {
                moveShot(b, speed);
                if (offScreen(b, view)) {
                    removeShot(homingBullets, i);
                    return;
                }
            } else {
                b->setRotation(turned);
                moveShot(b, speed);
            }
        } else {
            // Shrapnel always turns, at half speed, drawing its trail.
            drawShrapnelTrail(tag, p, BattleRules::shotStep(p, turned, speed / 2 + 4));
            b->setRotation(turned);
            moveShot(b, speed / 2);
            if (BattleRules::beyondView(b->getPosition(), kShrapnelMargin, kShrapnelMargin, view)) {
                removeShot(homingBullets, i);
                return;
            }
        }
        if (b->boundingBox().intersectsRect(target)) {
            shotHitsBoss(tag);
            removeShot(homingBullets, i);
            return;
        }
    }
}

void BossBattleScene::checkBulletLaser()
{
    if (!bossAlive())
        return;
    for (const auto& beam : laserBullets)
        if (beam && bossAlive() && beam->boundingBox().intersectsRect(bossHitBox()))
            shotHitsBoss(beam->getTag());
    // Each beam is tested once, where it is in its first frame; its picture fades by itself.
    laserBullets.clear();
}

void BossBattleScene::checkBulletFire()
{
    if (!bossAlive())
        return;
    for (const auto& flame : flameBullets) {
        if (!flame || !bossAlive() || !flame->boundingBox().intersectsRect(bossHitBox()))
            continue;
        boss->fireAction();
        shotHitsBoss(flame->getTag());
    }
    flameBullets.clear();
}

void BossBattleScene::checkHitBossWithGrenade(float dt)
{
    // The grenades fly and burst on the floor as in a level; what a blast hits is this scene's (grenadeBlast).
    checkHitEnemyWithGrenade(dt);
}

void BossBattleScene::grenadeBlast(const engine::Rect& blastBox, bool roadBurst)
{
    if (bossAlive() && bossHitBoxOnArena().intersectsRect(blastBox))
        hitBoss(rollGrenadeDamage(roadBurst), false);
}

void BossBattleScene::checkHitBossWithKnife()
{
    // The same blade in front of and behind the hero, whichever way he faces.
    const engine::Vec2 hero = player->getPosition();
    const engine::Rect knife { hero.x - kKnifeBehind, hero.y + kKnifeLift, kKnifeWidth, kKnifeHeight };
    if (!bossAlive() || !bossHitBox().intersectsRect(knife))
        return;
    const BattleRules::DamageRoll roll = rollKnifeDamage();
    hitBoss(roll.damage, roll.critical);
}

void BossBattleScene::missileKillEnemy()
{
    // The strike finds the boss wherever it stands.
    if (bossAlive())
        hitBoss(rollMissileDamage(), false);
}
