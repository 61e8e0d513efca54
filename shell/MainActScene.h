#pragma once

// Placeholder until the activities page is built: a plain page that shows its class name, so the main menu's
// activities tab already opens something.

#include "engine/scene/Layer.h"

class MainActScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<MainActScene> create(int tab);

    const char* typeName() const override { return "MainActScene"; }
    bool init(int tab);
};
