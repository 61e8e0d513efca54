#include "boss/Boss4BattleScene.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "foundation/GameGlobals.h"

namespace {
// Stands for the real screen until it is built: its name in the middle of the window.
void addNameLabel(engine::Node* layer)
{
    engine::Size win = engine::Director::shared().getWinSize();
    float scale = fScaleN > 0 ? fScaleN : 1.0f;
    auto label = engine::Label::create("Boss4BattleScene", "Arial", 28 * scale);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(win.width / 2, win.height / 2);
    layer->addChild(label.get(), 0, Boss4BattleScene::kNameLabelTag);
}
} // namespace

bool Boss4BattleScene::init()
{
    addNameLabel(this);
    return true;
}

void Boss4BattleScene::setMenuAndTimer()
{
    engine::Log::line("Boss4BattleScene: setMenuAndTimer reached the placeholder");
}

void Boss4BattleScene::saveMeGame()
{
    engine::Log::line("Boss4BattleScene: saveMeGame reached the placeholder");
}

void Boss4BattleScene::showGameFail()
{
    engine::Log::line("Boss4BattleScene: showGameFail reached the placeholder");
}
