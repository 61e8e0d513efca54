#include "battle/BattleScene.h"

void BattleScene::showBuyMedicineLayer() { }

void BattleScene::showBuyGrenadeLayer() { }

void BattleScene::showBuyMissileLayer() { }

void BattleScene::showBuyBulletLayer() { }

void BattleScene::setBuyMedicineMenuFromShop() { }

void BattleScene::setBuyGrenadeMenuFromShop() { }

void BattleScene::setBuyMissileMenuFromShop() { }

void BattleScene::setBuyBulletMenuFromShop() { }

void BattleScene::buyFromDialog(int tag) { }

void BattleScene::cancelDialog(int tag) { }
