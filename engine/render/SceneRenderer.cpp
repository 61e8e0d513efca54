/*
 * render() asks chooseScene() which scene is due, clears the canvas to opaque black, draws the
 * scene and lays the fade's black rectangle on top.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene* SceneRenderer::chooseScene()
{
    Director& director = Director::shared();
    Scene* outgoing = director.isInTransition() ? director.getOutgoingScene() : nullptr;
    if (!outgoing || director.isFadeInSecondHalf())
        return director.getRunningScene();
    return outgoing;
}

bool SceneRenderer::render(Canvas& canvas)
{
    // Reset before the early returns, so a skipped frame reports no scene.
    lastDrawn_ = nullptr;
    Director& director = Director::shared();
    if (!director.isAnimating())
        return false;
    Scene* scene = chooseScene();
    if (!scene)
        return false;
    canvas.clear({ 0, 0, 0, 255 });
    canvas.setColorMask(true, true, true, true);
    // Keeps the scene alive through visit(), even if drawing it makes the director drop it.
    RefPtr<Scene> held(scene);
    scene->visit(canvas, canvas.pointsToPixels());
    lastDrawn_ = scene;
    uint8_t blackness = director.isInTransition() ? director.transitionBlackness() : 0;
    if (blackness > 0)
        canvas.fillRect(
            Rect({ 0, 0 }, canvas.getSizeInPoints()), canvas.pointsToPixels(), { 0, 0, 0, blackness }, BlendFunc {});
    return true;
}

} // namespace engine
