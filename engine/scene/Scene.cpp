/*
 * Takes the Director's window size once, at construction; later changes do not resize the scene.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Scene> Scene::create()
{
    return makeRef<Scene>();
}

Scene::Scene()
{
    setAnchorPoint({ 0, 0 });
    setContentSize(Director::shared().getWinSize());
}

} // namespace engine
