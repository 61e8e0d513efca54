#include "level/GameScene.h"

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

#include <algorithm>

namespace {
constexpr float kParallax = 0.3f;
constexpr float kSafePointBehind = 40; // a revive puts the hero back this far behind where he last stood
constexpr float kGoSignReach = 250; // the hero's feet must be this close below the GO sign to leave
constexpr float kEndStopMargin = 50; // at the end stop the hero walks between these margins of the view
constexpr float kRightEdgeMargin = 30;
// The map's left end is the world's: the hero stops short of the view's edge there, as he does at the right end,
// instead of walking off the screen into the void below the first road.
constexpr float kLeftEdgeMargin = 30;
constexpr float kMapEndSlack = 2;
} // namespace

// The order is the frame's contract: each step lives in the file named beside it.
void GameScene::updateTimer(float dt)
{
    if (levelEnded)
        return;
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
    levelTime += dt;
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
    secondTimer += dt;
    if (secondTimer < 1.0f)
        return;
    secondTimer = 0; // what lies beyond the second is dropped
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

void GameScene::setMapsX(float levelX)
{
    levelMap->setPositionX(levelX);
    backgroundMap->setPositionX(kParallax * levelX);
}

void GameScene::scrollMaps(float dx)
{
    levelMap->setPositionX(levelMap->getPositionX() + dx);
    backgroundMap->setPositionX(backgroundMap->getPositionX() + kParallax * dx);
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

void GameScene::runRight(float s, float w)
{
    float x = player->getPositionX();
    if (x < w / 2 - s) {
        player->setPositionX(x + s);
        return;
    }
    if (levelMap->getPositionX() < w - float(mapWidth) + kMapEndSlack) {
        // The map shows its right end: the hero walks up to the edge, where the GO sign may lead on.
        x += s;
        if (x > w - kRightEdgeMargin) {
            x = w - kRightEdgeMargin;
            float y = player->getPositionY();
            float sign = TruePosY(goSignY);
            if (goSignY > 0 && sign - kGoSignReach < y && y < sign && sectionMayChange())
                beginSectionChange();
        }
        player->setPositionX(x);
        return;
    }
    scrollMaps(-s);
    if (levelMap->getPositionX() < w - float(mapWidth))
        setMapsX(w - float(mapWidth));
}

void GameScene::runLeft(float s, float w)
{
    float x = player->getPositionX();
    if (x > w / 2 + s) {
        player->setPositionX(x - s);
        return;
    }
    if (levelMap->getPositionX() >= -kMapEndSlack) {
        // A hero put back nearer the edge (a revive's safe point) is not pushed forward, only held.
        player->setPositionX(std::max(x - s, std::min(x, kLeftEdgeMargin)));
        return;
    }
    scrollMaps(s);
    if (levelMap->getPositionX() > 0)
        setMapsX(0);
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
    const float w = winSize.width;
    const float h = winSize.height;
    auto curtain = engine::Sprite::create("background/mask2.png");
    curtain->setAnchorPoint({ 0, 0.5f });
    curtain->setScale(fScaleY * fScaleRetina);
    curtain->setPosition(w, h / 2);
    addChild(curtain, kZOverlay);
    sectionMask = curtain;
    float width = curtain->boundingBox().size.width;
    curtain->runAction(engine::Sequence::create(
        engine::MoveTo::create(kCurtainMoveSeconds, { w / 2 - width / 2, h / 2 }),
        engine::CallFuncN::create([this](engine::Node* node) { changeMap(node); }),
        engine::DelayTime::create(kCurtainHoldSeconds), engine::MoveTo::create(kCurtainMoveSeconds, { -width, h / 2 }),
        engine::CallFuncN::create([this](engine::Node* node) { removeChangeMapMask(node); })));
}

void GameScene::handOverToBoss()
{
    // The fight goes on with the level's time, score, coins and HP; a coin still flying to the purse would be lost
    // with this screen, so it lands now.
    settleFlyingCoins();
    auto& store = engine::SettingsStore::shared();
    store.setInt(ProgressKey::levelTime, int(levelTime));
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
    engine::Director::shared().replaceScene(BossScenes::scene(boss));
}
