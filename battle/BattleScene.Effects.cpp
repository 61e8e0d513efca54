#include "battle/BattleScene.h"

void BattleScene::showEnemyHitValueEffect(int value, engine::Vec2 p, bool critical, bool instantKill) { }

void BattleScene::showCreateCoinOfKill(engine::Vec2 p) { }

void BattleScene::showBoxBrokenEffect(engine::Vec2 p) { }

void BattleScene::showBulletCollisionOverEffect(engine::Vec2 p) { }

void BattleScene::showExplodeBulletCollisionEffect(engine::Vec2 p) { }
