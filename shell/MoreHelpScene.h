#pragma once

#include "engine/scene/SceneFactory.h"
#include "shell/MorePictureScene.h"

// The help picture of the more menu.
class MoreHelpScene : public MorePictureScene {
public:
    static engine::RefPtr<MoreHelpScene> create() { return engine::createLayer<MoreHelpScene>(); }

    const char* typeName() const override { return "MoreHelpScene"; }
    bool init();
};
