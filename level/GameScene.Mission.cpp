#include "level/GameScene.h"

void GameScene::surviveShowTargetTime(float dt) { }

void GameScene::arriveShowTargetTime(float dt) { }

void GameScene::checkArriveState() { }

void GameScene::checkGetTreasureBox() { }

void GameScene::checkShowSpecZombieTip() { }

void GameScene::checkGetLevelWeapon() { }

void GameScene::setTargetCountValue(int left) { }

void GameScene::showGameSuccessEffect() { }

void GameScene::showGameSuccessEffect3() { }

void GameScene::successEffectTimer(float dt) { }

void GameScene::showGameFail() { }
