#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class MenuItem;
class Node;
} // namespace engine

// What a player sees on the running scene, read without changing it.
namespace SceneReading {

// An item a finger can press now, and where it shows on the window.
struct Pressable {
    engine::MenuItem* item = nullptr;
    engine::Rect box; // window points
};

// A node's content box in window points.
engine::Rect windowBox(const engine::Node* node);

// Every item of every enabled menu of the running scene that a touch at its middle would press: on the window,
// enabled, shown through all its ancestors and on top of its menu. In draw order.
std::vector<Pressable> pressableItems();

// The screens and dialogs showing: the type names of the running scene's own layers (not plain layers or menus).
std::vector<std::string> shownLayers();

// The first node of the running scene placed, scaled or turned by a value that is not a number (or infinite), as
// "Type at depth D: pos=(x,y) scale=(sx,sy) rotation=r"; empty when every node is sound.
std::string firstUnsoundNode();

// The running scene's screen layer (its first child), or nullptr.
engine::Node* screenLayer();

// The first child of `parent` of type T (in draw order), or nullptr: where a screen's overlays lie, found without
// walking the whole screen every frame.
template <class T> T* childOf(engine::Node* parent);

// Whether `node` is `ancestor` or lies under it.
bool isUnder(const engine::Node* node, const engine::Node* ancestor);

} // namespace SceneReading

#include "engine/scene/Node.h"

template <class T> T* SceneReading::childOf(engine::Node* parent)
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->getChildren())
        if (auto* hit = dynamic_cast<T*>(child.get()))
            return hit;
    return nullptr;
}
