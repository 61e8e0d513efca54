#pragma once

#include "engine/Canvas.h"

#include <cstdint>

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
    Scene* chooseScene();

    // The director tells how black the fade is but not which half it is in: the blackness climbs to 255 at
    // the midpoint and then falls, so the first frame at 255 or below the previous one starts the second half.
    const Scene* fadeFrom_ = nullptr;
    uint8_t lastBlackness_ = 0;
    bool secondHalf_ = false;
    Scene* lastDrawn_ = nullptr;
};

} // namespace engine
