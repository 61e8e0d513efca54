#include "boss/BossBattleScene.h"

#include "boss/BossGauge.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ProgressBar.h"

void BossBattleScene::showBossHP(int hpBefore, int damage)
{
    if (hpBefore < 1) {
        for (engine::ProgressBar* bar : bossHPBars)
            bar->setPercentage(0);
        return;
    }
    if (!boss)
        return;
    // Each move runs from what its bar shows now; a move still running on the bar goes on beside it.
    for (const BossGauge::BarMove& move : BossGauge::drain(boss->maxHP, hpBefore, damage)) {
        engine::ProgressBar* bar = bossHPBars[move.bar];
        auto fill = engine::ProgressFromTo::create(BossGauge::kCascadeSeconds, bar->getPercentage(), move.percent);
        if (move.delay > 0)
            bar->runAction(engine::Sequence::create(engine::DelayTime::create(move.delay), fill));
        else
            bar->runAction(fill);
    }
}

void BossBattleScene::showBossHitValueEffect(int value, engine::Vec2 p, bool critical, bool instantKill)
{
    // A boss shows its hits as a zombie does; nothing kills it outright.
    showEnemyHitValueEffect(value, p, critical, instantKill);
}
