#include "shell/FirstScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "foundation/GameGlobals.h"
#include "foundation/HostCalls.h"
#include "foundation/ProgressStore.h"

namespace {
// Stands for the real screen until it is built: its name in the middle of the window.
void addNameLabel(engine::Node* layer)
{
    engine::Size win = engine::Director::shared().getWinSize();
    float scale = fScaleN > 0 ? fScaleN : 1.0f;
    auto label = engine::Label::create("FirstScene", "Arial", 28 * scale);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(win.width / 2, win.height / 2);
    layer->addChild(label.get(), 0, FirstScene::kNameLabelTag);
}
} // namespace

FirstScene::FirstScene() = default;

FirstScene::~FirstScene()
{
    HostCalls::withdrawVideoReceiver(this);
}

bool FirstScene::init()
{
    addNameLabel(this);
    HostCalls::registerVideoReceiver(this, [this] { onBuyPoints(); });
    return true;
}

void FirstScene::onExit()
{
    HostCalls::withdrawVideoReceiver(this);
    engine::Layer::onExit();
}

void FirstScene::onBuyPoints()
{
    ProgressStore::changeCoins(kVideoRewardCoins);
}

void FirstScene::getItemGiftCancel() { }

void FirstScene::getFirstWeaponGiftOk(int rifleIndex) { }

void FirstScene::getFirstWeaponGiftCancel() { }
