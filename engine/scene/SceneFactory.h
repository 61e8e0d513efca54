#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace engine {

// The two factories every screen offers: create() builds the layer and runs its init(args...), giving nullptr when
// init refuses; scene() wraps a fresh layer in a new scene (an empty scene when init refused). A screen writes
//     static RefPtr<Scene> scene() { return engine::sceneWith<TitleScreen>(); }
//     static RefPtr<TitleScreen> create() { return engine::createLayer<TitleScreen>(); }
template <class T, class... Args> RefPtr<T> createLayer(Args&&... args)
{
    auto layer = makeRef<T>();
    if (!layer->init(std::forward<Args>(args)...))
        return nullptr;
    return layer;
}

template <class T, class... Args> RefPtr<Scene> sceneWith(Args&&... args)
{
    auto scene = Scene::create();
    if (auto layer = createLayer<T>(std::forward<Args>(args)...))
        scene->addChild(layer);
    return scene;
}

} // namespace engine
