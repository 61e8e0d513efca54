#include "boss/BossBattleScene.h"

#include "foundation/BalanceTables.h"

namespace {
constexpr float kHitNumberRise = 100; // the number shows this far above the boss's feet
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

void BossBattleScene::checkHitBossWithGun(float) { }

void BossBattleScene::checkHitBossWithGrenade(float) { }

void BossBattleScene::checkHitBossWithKnife() { }

void BossBattleScene::missileKillEnemy() { }

void BossBattleScene::grenadeBlast(const engine::Rect&, bool) { }
