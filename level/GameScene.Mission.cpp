/*
 * Watches the goal of a level and ends it. The timer and check methods follow a countdown, the
 * arrive point or a chest, and those that count lower targetCount and pass it to
 * setTargetCountValue for the HUD. pointAt steers the pointers toward a chest or a wanted zombie.
 * Reaching a goal leads to showGameSuccessEffect, which shares levelEnded with showGameFail: the
 * first to run sets it and later calls return at once. A win is recorded immediately, while its
 * results screen follows on a timer.
 */
#include "level/GameScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

#include <cmath>

namespace {

constexpr int kWinSound = 75;
constexpr int kWinCheerSound = 77;
constexpr float kCheerDelay = 1.5f;
// Both delays count from the moment of the win, not from each other.
constexpr float kSuccessScreenDelay = 3.5f;
// The HUD pointer toward a target the hero cannot see: hidden while the target's middle is on screen, else on the
// line from the hero toward the target, just inside the screen edge that line leaves by.
void pointAt(const GameScene& scene, engine::Sprite* pointer, const engine::Rect& target, engine::Vec2 q)
{
    if (!pointer)
        return;
    // The target's rectangle is in game units, so the window size is divided by fScaleY before the
    // two are compared.
    const float vw = winSize.width / fScaleY;
    const float vh = winSize.height / fScaleY;
    const float cx = target.midX();
    const float cy = target.midY();
    if (cx > 0 && cx < vw && cy > 0 && cy < vh) {
        pointer->setVisible(false);
        return;
    }
    pointer->setVisible(true);

    const float s = fScaleN;
    const float w = winSize.width;
    const float t = winSize.height;
    const engine::Vec2 h = scene.player->getPosition();
    const int a = BattleRules::getAngleBetweenPoints(h, q);
    // From here on the work is in window units, so the hero's position is scaled up to be measured
    // against the window's corners.
    const engine::Vec2 hs(fScaleY * h.x, fScaleY * h.y);
    // The angles from the hero to the four corners divide the directions into right, top, left and
    // bottom. For a hero at (400, 200) in an 800 by 480 window the top right corner lies near 35
    // degrees, so a target at 45 leaves by the top. With a scale of 1, dy is 480 - 28 - 200 = 252,
    // dx is also 252, and the pointer lands at (652, 452).
    const int aTR = BattleRules::getAngleBetweenPoints(hs, { w, t });
    const int aTL = BattleRules::getAngleBetweenPoints(hs, { 0, t });
    const int aBL = BattleRules::getAngleBetweenPoints(hs, { 0, 0 });
    const int aBR = BattleRules::getAngleBetweenPoints(hs, { w, 0 });
    const double tanA = std::tan(a * 3.141592 / 180);
    double dx = 0;
    double dy = 0;
    // The right side spans the zero direction, so it needs "or" where the other sides need one
    // upper bound.
    if (a <= aTR || a > aBR) {
        dx = (w - 30 * s) - hs.x;
        dy = dx * tanA;
    } else if (a <= aTL) {
        dy = (t - 28 * s) - hs.y;
        // Straight up or down has no usable tangent, so the sideways shift is set to 0 directly.
        dx = a == 90 ? 0 : dy / tanA;
    } else if (a <= aBL) {
        dx = 30 * s - hs.x;
        dy = dx * tanA;
    } else {
        dy = 28 * s - hs.y;
        dx = a == 270 ? 0 : dy / tanA;
    }
    pointer->setPosition(float(hs.x + dx), float(hs.y + dy));
}

} // namespace

void GameScene::surviveShowTargetTime(float dt)
{
    if (!BattleRules::secondCompleted(surviveTimer, dt))
        return;
    // Here targetCount holds the seconds left, and living until it reaches 0 wins the level.
    setTargetCountValue(--targetCount);
    if (targetCount < 1)
        showGameSuccessEffect();
}

void GameScene::arriveShowTargetTime(float dt)
{
    if (!BattleRules::secondCompleted(arriveTimer, dt))
        return;
    setTargetCountValue(--targetCount);
    // Out of time: the hero is down as if beaten, and a revive buys thirty seconds.
    if (targetCount <= 0)
        showSaveMe();
}

void GameScene::checkArriveState()
{
    // Only a standing or running hero arrives; passing through the point in another state does not
    // count.
    if (!arrivePoint || (player->state != kPlayerNormal && player->state != kPlayerRunning))
        return;
    if (player->boundingBox().intersectsRect(onLayerRect(arrivePoint)))
        showGameSuccessEffect();
}

void GameScene::checkGetTreasureBox()
{
    if (!treasureChest)
        return;
    const engine::Rect chest = onLayerRect(treasureChest);
    // The pointer is updated before the touch test, so it follows the chest on each call until the
    // chest is taken.
    pointAt(*this, chestTip, chest, TruePos(treasureChest->getPosition()));
    if (!heroHitBox().intersectsRect(chest))
        return;
    removeNode(treasureChest);
    // Clearing the pointer makes later calls return early, so one chest lowers targetCount once.
    treasureChest = nullptr;
    chestFound = true;
    setTargetCountValue(--targetCount);
    if (targetCount < 1)
        showGameSuccessEffect();
}

void GameScene::checkShowSpecZombieTip()
{
    for (const auto& zombie : enemies) {
        if (!zombie || zombie->state == kEnemyDead || zombie->specialMark != kMarkWanted)
            continue;
        pointAt(*this, wantedArrow, zombieHitBox(zombie.get()), TruePos(zombie->getPosition()));
        return;
    }
}

void GameScene::checkGetLevelWeapon()
{
    pickUpLevelWeapon();
}

// Shows a count but does not store it; callers change targetCount themselves. Negative values are
// shown as 0.
void GameScene::setTargetCountValue(int left)
{
    const int v = std::max(left, 0);
    if (targetLabel) {
        targetLabel->setString(std::to_string(v));
        // ScaleBy works from the current scale, so a pulse cut short by the next one would leave
        // the label enlarged. Stopping it and going back to 1 prevents that.
        targetLabel->stopAllActions();
        targetLabel->setScale(1);
        auto grow = engine::ScaleBy::create(0.1f, 1.2f);
        targetLabel->runAction(engine::Sequence::create(grow, grow->reverse()));
    }
    const int target = BalanceTables::levelTargetValue(currentLevel);
    // Whole-number percentage: target 30 with 20 left gives 10 * 100 / 30 = 33. After a revive the
    // time left may exceed the target, and the inner max then keeps the bar at 0.
    if (targetProgress && target > 0)
        targetProgress->setPercentage(float(std::max(target - v, 0) * 100 / target));
}

void GameScene::showGameSuccessEffect()
{
    if (levelEnded)
        return;
    // Set before anything else so that whatever the steps below set off cannot start a second win
    // or a failure.
    levelEnded = true;
    // The revive offer cannot stand over a win (a strike's kill while it was open).
    closeSaveMeOffer();

    CommonUtiles::playBtnClkSound(kWinSound);
    scheduleOnce(
        "showGameSuccessEffect3", [this](float) { showGameSuccessEffect3(); }, kCheerDelay);

    // The coins picked up were credited one by one (those still on their way land now, so the results count
    // them); only the level's reward is added with the results.
    settleFlyingCoins();
    recordWin(killCount);
    resetReadyBoosts();

    setMenuEnabled(false);
    cancelDelayedStart();
    unschedule(&GameScene::normalCreateEnemyTimer);
    stopUpdateTimer();
    unschedule(&GameScene::surviveCreateHideEnemyTimer);

    // The rest fall where they stand; these deaths count nothing.
    for (const auto& zombie : enemies)
        if (zombie && zombie->state != kEnemyDead)
            zombie->diedGunAction();
    for (SpriteList* list : { &bullets, &explosiveBullets, &piercingBullets, &homingBullets, &flameBullets, &grenades,
             &shells, &enemyBullets, &enemyKnives, &eggBombs })
        for (const auto& shot : *list)
            if (shot)
                shot->setVisible(false);
    player->normalAction();

    // Zooms to 1.3, waits, then multiplies by 0.85, ending near 1.1 times the starting scale. It
    // takes 1.5 + 1.0 + 0.5 = 3 seconds, half a second less than the wait for the results screen.
    gameLayer->runAction(engine::Sequence::create(
        engine::ScaleBy::create(1.5f, 1.3f), engine::DelayTime::create(1.0f), engine::ScaleBy::create(0.5f, 0.85f)));
    scheduleOnce(&GameScene::successEffectTimer, kSuccessScreenDelay);
}

void GameScene::showGameSuccessEffect3()
{
    CommonUtiles::playBtnClkSound(kWinCheerSound);
}

void GameScene::successEffectTimer(float)
{
    player->setVisible(false);
    auto success = GameSuccessScene::create();
    success->setPosition(0, 0);
    addChild(success, kZOverlay);
    DialogMotion::growIn(success.get(), 0.3f, 0.1f);
}

void GameScene::showGameFail()
{
    if (levelEnded)
        return;
    // Also closes the way back: saveMeGame returns at once when this is set.
    levelEnded = true;
    unschedule(&GameScene::normalCreateEnemyTimer);
    resetReadyBoosts();
    auto fail = GameFailScene::create();
    fail->setPosition(0, 0);
    addChild(fail, kZOverlay);
    DialogMotion::growIn(fail.get());
}
