#include "level/GameScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"

namespace {
constexpr float kSurviveDrainSeconds = 2.0f;
constexpr int kReviveArriveSeconds = 30;
} // namespace

void GameScene::checkPlayerFalling()
{
    // A fall hurts whatever the hit lock says, and leaves it as it is; but a landing in the frame the level was won
    // or the hero went down comes after the fight and must not cost the saved armour or HP.
    if (fightIsOver())
        return;
    const int kind = BattleRules::fallHurtKind(airTime, gJumpCenterTime);
    if (kind == 0)
        return;
    decreasePlayerHPValue(kind);
    showPlayerBloodEffect();
}

void GameScene::checkSurviveDecreaseHP(float dt)
{
    surviveDrainTimer += dt;
    if (!BattleRules::clockReached(surviveDrainTimer, kSurviveDrainSeconds))
        return;
    surviveDrainTimer = 0; // the rest of the frame is dropped, and a tick that meets the lock is lost
    applyPlayerHit(BattleRules::kHurtSurviveDrain);
}

void GameScene::showSaveMe()
{
    if (!saveMeMayOpen())
        return;
    if (missionType == int(MissionType::Survive))
        unschedule(&GameScene::surviveCreateHideEnemyTimer);
    // The closing waves go on: only the level's end stops them.
    BattleScene::showSaveMe();
}

void GameScene::saveMeGame()
{
    if (levelEnded)
        return;
    resumeFromSaveMe();
    if (missionType == int(MissionType::Survive))
        schedule(&GameScene::surviveCreateHideEnemyTimer, float(kSurviveSpawnSeconds));

    // Back where the hero last stood or ran, 40 points behind, with the maps as they were then.
    player->setVisible(true);
    levelMap->setPosition(reviveSafePoint[0]);
    backgroundMap->setPosition(reviveSafePoint[1]);
    player->setPosition(reviveSafePoint[2]);

    payForRevive();
    if (missionType == int(MissionType::ReachPoint)) {
        targetCount += kReviveArriveSeconds;
        setTargetCountValue(targetCount);
    }
    addPlayerHPValue(100);
    fireFreeMissileStrike();
}
