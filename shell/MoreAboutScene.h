#pragma once

#include "engine/scene/SceneFactory.h"
#include "shell/MorePictureScene.h"

// The about picture of the more menu, with the web address as a picture of its own that does nothing when pressed.
class MoreAboutScene : public MorePictureScene {
public:
    static constexpr int kLinkTag = 1;

    static engine::RefPtr<MoreAboutScene> create() { return engine::createLayer<MoreAboutScene>(); }

    const char* typeName() const override { return "MoreAboutScene"; }
    bool init();

    engine::MenuItemSprite* getLinkItem() const { return linkItem_; }

private:
    engine::MenuItemSprite* linkItem_ = nullptr;
};
