#include "level/GameScene.h"

#include "battle/Enemy.h"

void GameScene::enemyAutoMove(float dt) { }

float GameScene::getEnemyAttackRotation(Enemy* zombie)
{
    return 0;
}

void GameScene::enemyShootEggBomb(engine::Node* zombie) { }

void GameScene::enemyShootGun(engine::Node* zombie) { }

void GameScene::enemyShootPlane(engine::Node* zombie) { }

void GameScene::removePlane(engine::Node* plane) { }

void GameScene::showEnemyPlaneExplodeEffect(engine::Vec2 p) { }

void GameScene::surviveCreateHideEnemyTimer(float dt) { }

void GameScene::normalCreateEnemyTimer(float dt) { }

void GameScene::enemyStopAllActions()
{
    for (auto& zombie : enemies)
        if (zombie)
            zombie->stopEnemyAction();
}

void GameScene::enemyResumeAllActions()
{
    for (auto& zombie : enemies)
        if (zombie)
            zombie->resumeEnemyAction();
}

void GameScene::pauseWorld() { }

void GameScene::checkHitPlayer(float dt) { }
