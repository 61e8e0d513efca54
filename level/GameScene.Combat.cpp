#include "level/GameScene.h"

void GameScene::checkHitEnemyWithGun(float dt) { }

void GameScene::checkBulletNormal() { }

void GameScene::checkBulletExplode() { }

void GameScene::checkBulletPass() { }

void GameScene::checkBulletFollow(float dt) { }

void GameScene::checkBulletLaser() { }

void GameScene::checkBulletFire() { }

void GameScene::checkHitEnemyWithKnife() { }

void GameScene::grenadeBlast(const engine::Rect& blastBox, bool roadBurst) { }

void GameScene::missileKillEnemy() { }
