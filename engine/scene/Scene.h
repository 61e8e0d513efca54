#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen; its content size is the window size and its anchor (0, 0).
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

} // namespace engine
