#include "arsenal/ShopContentScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "foundation/GameGlobals.h"
#include "foundation/HostCalls.h"

namespace {
// Stands for the real page until it is built: its name in the middle of the window.
void addNameLabel(engine::Node* layer)
{
    engine::Size win = engine::Director::shared().getWinSize();
    float scale = fScaleN > 0 ? fScaleN : 1.0f;
    auto label = engine::Label::create("ShopContentScene", "Arial", 28 * scale);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(win.width / 2, win.height / 2);
    layer->addChild(label.get(), 0, ShopContentScene::kNameLabelTag);
}
} // namespace

engine::RefPtr<ShopContentScene> ShopContentScene::create()
{
    auto layer = engine::makeRef<ShopContentScene>();
    if (!layer->init())
        return nullptr;
    return layer;
}

ShopContentScene::ShopContentScene() = default;

ShopContentScene::~ShopContentScene()
{
    HostCalls::withdrawPurchaseReceiver(this);
}

bool ShopContentScene::init()
{
    addNameLabel(this);
    HostCalls::registerPurchaseReceiver(this, [this](int product) { onBuyPoints(product); });
    return true;
}

void ShopContentScene::onExit()
{
    HostCalls::withdrawPurchaseReceiver(this);
    engine::Layer::onExit();
}

void ShopContentScene::onBuyPoints(int product)
{
    HostCalls::creditStorePurchase(product);
}

void ShopContentScene::sendBuyCoin1()
{
    HostCalls::sendBuyCoin1();
}
void ShopContentScene::sendBuyCoin2()
{
    HostCalls::sendBuyCoin2();
}
void ShopContentScene::sendBuyCoin3()
{
    HostCalls::sendBuyCoin3();
}
void ShopContentScene::sendBuyCoin4()
{
    HostCalls::sendBuyCoin4();
}
void ShopContentScene::sendBuyDiamond1()
{
    HostCalls::sendBuyDiamond1();
}
void ShopContentScene::sendBuyDiamond2()
{
    HostCalls::sendBuyDiamond2();
}
void ShopContentScene::sendBuyDiamond3()
{
    HostCalls::sendBuyDiamond3();
}
void ShopContentScene::sendBuyDiamond4()
{
    HostCalls::sendBuyDiamond4();
}
