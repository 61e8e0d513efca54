#include "battle/BattleScene.h"

void BattleScene::playerShootGun(float dt) { }

void BattleScene::playerShootPistol1() { }

void BattleScene::playerShootPistol2() { }

void BattleScene::playerShootRifle1() { }

void BattleScene::playerShootRifle2() { }

void BattleScene::playerShootRifle3() { }

void BattleScene::playerShootRifle4() { }

void BattleScene::playerShootRifle5() { }

void BattleScene::playerShootRifle6() { }

void BattleScene::showBulletShell() { }

void BattleScene::checkBulletShellMove(float dt) { }

void BattleScene::removeBulletRecharge(engine::Node* node) { }

void BattleScene::removeFire(engine::Node* node) { }
