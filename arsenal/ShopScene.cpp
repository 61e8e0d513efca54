#include "arsenal/ShopScene.h"

#include "arsenal/ShopContentScene.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "foundation/GameGlobals.h"

namespace {
// Stands for the real dialog until it is built: its name above the middle of the window.
void addNameLabel(engine::Node* layer)
{
    engine::Size win = engine::Director::shared().getWinSize();
    float scale = fScaleN > 0 ? fScaleN : 1.0f;
    auto label = engine::Label::create("ShopScene", "Arial", 28 * scale);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(win.width / 2, win.height * 0.75f);
    layer->addChild(label.get(), 1, ShopScene::kNameLabelTag);
}
} // namespace

engine::RefPtr<ShopScene> ShopScene::create(int shopReturnCode)
{
    auto layer = engine::makeRef<ShopScene>();
    if (!layer->init(shopReturnCode))
        return nullptr;
    return layer;
}

bool ShopScene::init(int shopReturnCode)
{
    if (shopReturnCode < kFirstReturnCode || shopReturnCode > kLastReturnCode)
        engine::Log::line(
            "ShopScene: return code %d outside %d..%d", shopReturnCode, kFirstReturnCode, kLastReturnCode);
    shopReturnCode_ = shopReturnCode;
    addNameLabel(this);
    if (auto content = ShopContentScene::create())
        addChild(content.get(), 0, kContentTag);
    return true;
}

ShopContentScene* ShopScene::getContent() const
{
    return dynamic_cast<ShopContentScene*>(getChildByTag(kContentTag));
}
