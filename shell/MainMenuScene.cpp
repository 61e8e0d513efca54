#include "shell/MainMenuScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "foundation/GameGlobals.h"

namespace {
// Stands for the real screen until it is built: its name in the middle of the window.
void addNameLabel(engine::Node* layer)
{
    engine::Size win = engine::Director::shared().getWinSize();
    float scale = fScaleN > 0 ? fScaleN : 1.0f;
    auto label = engine::Label::create("MainMenuScene", "Arial", 28 * scale);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(win.width / 2, win.height / 2);
    layer->addChild(label.get(), 0, MainMenuScene::kNameLabelTag);
}
} // namespace

bool MainMenuScene::init()
{
    addNameLabel(this);
    return true;
}
