#include "battle/BattleScene.h"

void BattleScene::checkShowHideEnemy(float dt) { }

void BattleScene::enemyShootKnife(engine::Node* zombie) { }

void BattleScene::checkGetCoin() { }

void BattleScene::removeGetCoin(engine::Node* coin) { }

void BattleScene::removeEffCoin(engine::Node* coin) { }
