#pragma once

#include "engine/render/Canvas.h"

namespace engine {

class Scene;

// Draws the director's picture of the moment into a canvas: the running scene, or during a fade through
// black the outgoing scene in the first half and the incoming one in the second, under a black veil of the
// director's transitionBlackness(). The canvas is in pixels; the scene is drawn at the canvas's density.
class SceneRenderer {
public:
    // False (and nothing drawn) when there is no scene or the director's animation is stopped.
    bool render(Canvas& canvas);

    // The scene the last render() drew (nullptr before any or when nothing was drawn).
    Scene* lastDrawnScene() const { return lastDrawn_; }

private:
    static Scene* chooseScene();

    Scene* lastDrawn_ = nullptr;
};

} // namespace engine
