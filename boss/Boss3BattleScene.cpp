#include "boss/Boss3BattleScene.h"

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
    auto label = engine::Label::create("Boss3BattleScene", "Arial", 28 * scale);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(win.width / 2, win.height / 2);
    layer->addChild(label.get(), 0, Boss3BattleScene::kNameLabelTag);
}
} // namespace

bool Boss3BattleScene::init()
{
    addNameLabel(this);
    return true;
}

void Boss3BattleScene::setMenuAndTimer()
{
    engine::Log::line("Boss3BattleScene: setMenuAndTimer reached the placeholder");
}

void Boss3BattleScene::saveMeGame()
{
    engine::Log::line("Boss3BattleScene: saveMeGame reached the placeholder");
}

void Boss3BattleScene::showGameFail()
{
    engine::Log::line("Boss3BattleScene: showGameFail reached the placeholder");
}
