#include "level/GameScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "boss/BossScenes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "foundation/Screens.h"
#include "level/map/SectionNodes.h"

namespace {
constexpr float kSafePointBehind = 40; // a revive puts the hero back this far behind where he last stood
constexpr float kGoSignReach = 250; // the hero's feet must be this close below the GO sign to leave
constexpr float kEndStopMargin = 50; // at the end stop the hero walks between these margins of the view
} // namespace

// The order is the frame's contract: each step lives in the file named beside it.
void GameScene::updateTimer(float dt)
{
    if (levelEnded)
        return;
    // The frame counts as played before any step can win in it: a survive level's last second is in its time.
    levelTime += dt;
    switch (MissionType(missionType)) { // GameScene.Mission.cpp, GameScene.Revive.cpp
    case MissionType::Survive:
        surviveShowTargetTime(dt);
        checkSurviveDecreaseHP(dt);
        break;
    case MissionType::ReachPoint:
        arriveShowTargetTime(dt);
        checkArriveState();
        break;
    case MissionType::FindChests:
        checkGetTreasureBox();
        break;
    case MissionType::KillWanted:
        checkShowSpecZombieTip();
        break;
    default:
        break;
    }
    if (missionType != int(MissionType::Survive))
        checkShowHideEnemy(dt); // BattleScene.Zombies.cpp
    checkGetLevelWeapon(); // GameScene.Mission.cpp
    playerShootGun(dt); // BattleScene.Gunfire.cpp
    elivatorMove(); // GameScene.Map.cpp
    enemyAutoMove(dt); // GameScene.Enemies.cpp
    checkHitEnemyWithGun(dt); // GameScene.Combat.cpp
    checkHitEnemyWithGrenade(dt); // BattleScene.Blasts.cpp
    checkHitPlayer(dt); // GameScene.Enemies.cpp
    checkGetCoin(); // BattleScene.Zombies.cpp
    checkBulletShellMove(dt); // BattleScene.Gunfire.cpp
    tickSecondClock(dt);
    recordReviveSafePoint();
    // A step above may have won the level or brought the hero down; then nothing may lock the end stop, change the
    // section or start the boss fight in this frame.
    if ((isMoving || jumpCarriesMotion) && !fightIsOver() && !horizontalStep())
        return; // the boss hand-over replaced the scene
    verticalStep(dt); // BattleScene.HeroMotion.cpp
}

void GameScene::tickSecondClock(float dt)
{
    if (BattleRules::secondCompleted(secondTimer, dt))
        timeLineClockTick();
}

void GameScene::recordReviveSafePoint()
{
    if (player->state != kPlayerNormal && player->state != kPlayerRunning)
        return;
    reviveSafePoint[0] = levelMap->getPosition();
    reviveSafePoint[1] = backgroundMap->getPosition();
    engine::Vec2 hero = player->getPosition();
    const float behind = hero.x + (playerMovingDirection ? -kSafePointBehind : kSafePointBehind);
    // Only onto ground: a hero revived where he stood, facing on, would else step back off the map's end by 40
    // points each time until a revive dropped him out of it.
    const float mapX = MapPosX(behind);
    for (int i = 0; i < roadCount; ++i) {
        if (roads[i].minX() <= mapX && mapX <= roads[i].maxX()) {
            hero.x = behind;
            break;
        }
    }
    reviveSafePoint[2] = hero;
}

bool GameScene::horizontalStep()
{
    const float w = visibleWidth();
    const float s = playerRunSpeed;
    const bool lastSection = sectionIndex == sectionCount - 1;
    if (endStopX > 0 && lastSection && levelMap->getPositionX() < w - float(endStopX)) {
        if (missionType == int(MissionType::KillZombies)) {
            setMapsX(w - float(endStopX));
            endReached = true;
            schedule(&GameScene::normalCreateEnemyTimer, float(kClosingWaveSeconds));
        } else if (missionType == int(MissionType::Boss)) {
            setMapsX(w - float(endStopX));
            endReached = true;
            handOverToBoss();
            return false;
        }
    }
    if (endReached) {
        float x = player->getPositionX();
        if (playerMovingDirection)
            player->setPositionX(std::min(x + s, w - kEndStopMargin));
        else
            player->setPositionX(std::max(x - s, kEndStopMargin));
        return true;
    }
    if (playerMovingDirection)
        runRight(s, w);
    else
        runLeft(s, w);
    return true;
}

void GameScene::heroAtRightEnd()
{
    float y = player->getPositionY();
    float sign = TruePosY(goSignY);
    if (goSignY > 0 && sign - kGoSignReach < y && y < sign && sectionMayChange())
        beginSectionChange();
}

bool GameScene::sectionMayChange() const
{
    if (sectionIndex >= sectionCount - 1)
        return false;
    switch (MissionType(missionType)) {
    case MissionType::KillZombies:
    case MissionType::ReachPoint:
    case MissionType::Boss:
        return true;
    case MissionType::FindChests:
        return chestFound;
    case MissionType::KillWanted:
        return wantedKilled;
    default:
        return false;
    }
}

void GameScene::beginSectionChange()
{
    stopUpdateTimer();
    setMenuEnabled(false);
    sectionMask = SectionNodes::runCurtain(
        this, kZOverlay, [this](engine::Node* node) { changeMap(node); },
        [this](engine::Node* node) { removeChangeMapMask(node); });
}

void GameScene::handOverToBoss()
{
    // The fight goes on with the level's time, score, coins and HP; a coin still flying to the purse would be lost
    // with this screen, so it lands now.
    settleFlyingCoins();
    auto& store = engine::SettingsStore::shared();
    store.setInt(ProgressKey::levelTime, BattleRules::wholeSeconds(levelTime));
    store.setInt(ProgressKey::levelScore, levelScore);
    store.setInt(ProgressKey::levelCoin, levelCoins);
    store.setInt(ProgressKey::playerHp, playerHP);
    stopUpdateTimer();
    int boss = BossScenes::numberForId(bossId);
    if (boss == 0) {
        engine::Log::line(
            "level %d: the last section names no boss (%d); the level stops at its end", currentLevel, bossId);
        return;
    }
    // The boss fight names its own controls for the keys as it is built, so ours go first.
    clearControlKeyPoints();
    if (auto fight = Screens::scene(ScreenId::Boss, boss))
        engine::Director::shared().replaceScene(fight);
}
