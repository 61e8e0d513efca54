#include "shell/MainActScene.h"

#include "engine/scene/Label.h"
#include "engine/scene/SceneFactory.h"
#include "foundation/GameGlobals.h"

engine::RefPtr<MainActScene> MainActScene::create(int tab)
{
    return engine::createLayer<MainActScene>(tab);
}

bool MainActScene::init(int)
{
    auto label = engine::Label::create("MainActScene", "Arial", 28 * fScaleN);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(label, 0, kNameLabelTag);
    return true;
}
