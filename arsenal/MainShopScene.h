#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

class ShopContentScene;

// The main menu's store tab: the store's content page on the activities background.
class MainShopScene : public engine::Layer {
public:
    static constexpr int kContentTag = 2;

    static engine::RefPtr<MainShopScene> create() { return engine::createLayer<MainShopScene>(); }

    const char* typeName() const override { return "MainShopScene"; }
    bool init();
    ShopContentScene* getContent() const;

private:
    engine::RefPtr<engine::Sprite> background_;
};
