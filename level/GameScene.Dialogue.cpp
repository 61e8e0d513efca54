#include "level/GameScene.h"

bool GameScene::guideProcess1()
{
    return false;
}

bool GameScene::guideProcess2()
{
    return false;
}

bool GameScene::guideTakesTouches(const std::vector<engine::Touch*>& touches)
{
    return guideProcess2();
}

void GameScene::guideAfterWeaponPad() { }

void GameScene::guideAfterWeaponSlot() { }

void GameScene::showGuideText(const std::string& text) { }

void GameScene::showGuideText2(const std::string& text) { }

void GameScene::showCircleEffect(engine::Vec2 p) { }

void GameScene::showCircleEffectEnd() { }
