#include "level/GameScene.h"

void GameScene::checkPlayerFalling() { }

void GameScene::checkSurviveDecreaseHP(float dt) { }

void GameScene::showSaveMe() { }

void GameScene::saveMeGame() { }
