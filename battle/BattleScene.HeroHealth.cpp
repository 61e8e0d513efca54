#include "battle/BattleScene.h"

void BattleScene::addPlayerHPValue(int n) { }

void BattleScene::decreasePlayerHPValue(int hurtKind) { }

void BattleScene::showPlayerBloodEffect() { }

void BattleScene::removeBloodText(engine::Node* node) { }

void BattleScene::alertHPEffectTimer(float dt) { }

void BattleScene::enemyShootBody(engine::Node* zombie) { }
