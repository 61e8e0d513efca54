/*
 * Ends the boss fight, won or lost, and puts the hero back after a revive. levelEnded is the
 * shared latch: the first of victory and defeat to set it wins, and the other, like a late revive,
 * then returns at once. A victory runs as a chain of delayed steps, from the score through the
 * fanfare and the cheer to the success screen, while a defeat shows its screen straight away.
 */
#include "boss/BossBattleScene.h"

#include "battle/Player.h"
#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

namespace {
constexpr int kFanfareSound = 75;
constexpr int kCheerSound = 77;
constexpr float kShowDelay = 1.0f;
constexpr float kCheerDelay = 1.5f;
constexpr float kSuccessScreenDelay = 3.5f;
} // namespace

void BossBattleScene::showGameSuccessEffect()
{
    // hitBoss calls this before it clears boss, so the boss still exists here.
    if (levelEnded)
        return;
    levelEnded = true;
    // A blast or strike that was already under way when the hero went down wins the fight: the offer goes.
    if (getChildByTag(kTagSaveMe)) {
        closeSaveMeOffer();
        player->setVisible(true);
    }
    CommonUtiles::playBtnClkSound(spec.deathSound);
    const int killScore = BalanceTables::enemyKillScore(int(bossType(spec.number)));
    // The kill's score has to be in levelScore before recordWin is called.
    levelScore = ProgressStore::saturatedSum(levelScore, killScore);
    recordWin(0);

    // The shots still flying freeze out of sight; the laser beams fade by themselves.
    for (SpriteList* list :
        { &bullets, &explosiveBullets, &piercingBullets, &homingBullets, &flameBullets, &grenades, &shells })
        for (const auto& sprite : *list)
            if (sprite)
                sprite->setVisible(false);
    // Hidden, not erased, like the shots above: the winning hit may come from a loop still walking
    // one of those lists, as in checkBulletFire.
    hideBossProjectiles();

    resetReadyBoosts();
    setMenuEnabled(false);
    stopUpdateTimer();
    cancelDelayedStart();
    player->normalAction();
    // Runs as an action of the scene, so it goes on although the update timer has just been
    // stopped.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kShowDelay), engine::CallFunc::create([this] { showGameSuccessEffect2(); })));
}

void BossBattleScene::showGameSuccessEffect2()
{
    CommonUtiles::playBtnClkSound(kFanfareSound);
    // The zoom takes 3 s and leaves the layer at 1.3 * 0.85 = 1.105 times its former scale, half a
    // second before the success screen.
    gameLayer->runAction(engine::Sequence::create(
        engine::ScaleBy::create(1.5f, 1.3f), engine::DelayTime::create(1.0f), engine::ScaleBy::create(0.5f, 0.85f)));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kCheerDelay), engine::CallFunc::create([this] { showGameSuccessEffect3(); })));
    // Counted from the fanfare, so the screen comes 4.5 s after the kill and 2 s after the cheer.
    scheduleOnce(&BossBattleScene::successEffectTimer, kSuccessScreenDelay);
}

void BossBattleScene::showGameSuccessEffect3()
{
    CommonUtiles::playBtnClkSound(kCheerSound);
}

void BossBattleScene::successEffectTimer(float)
{
    player->setVisible(false);
    auto success = GameSuccessScene::create();
    success->setPosition(0, 0);
    addChild(success, kZOverlay);
    DialogMotion::growIn(success.get());
}

void BossBattleScene::saveMeGame()
{
    if (levelEnded)
        return;
    resumeFromSaveMe();
    // Back on the floor where the fight began; the screen stays where the arena fixed it.
    player->setPosition(150, gShowScreenRoadHeightMin);
    // Both maps get the same height so that they stay aligned, and the floor comes back under the
    // hero's new position.
    backgroundMap->setPositionY(gShowScreenRoadHeightMin - playerInitPosY);
    arenaMap->setPositionY(gShowScreenRoadHeightMin - playerInitPosY);
    player->setVisible(true);
    payForRevive();
    addPlayerHPValue(100);
    fireFreeMissileStrike();
}

void BossBattleScene::showGameFail()
{
    if (levelEnded)
        return;
    // Stops the fight as well, because updateTimer returns at once when this is set.
    levelEnded = true;
    resetReadyBoosts();
    auto fail = GameFailScene::create();
    fail->setPosition(0, 0);
    addChild(fail, kZOverlay);
    DialogMotion::growIn(fail.get());
}
