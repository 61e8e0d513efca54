#include "battle/BattleScene.h"

void BattleScene::playerShootGrenadeShow() { }

void BattleScene::checkHitEnemyWithGrenade(float dt) { }

void BattleScene::playerShootMissile() { }

void BattleScene::checkHitEnemyWithMissile() { }

void BattleScene::missileVibrateEnd(engine::Node* node) { }

void BattleScene::showBombExplode(engine::Vec2 p, int kind) { }
