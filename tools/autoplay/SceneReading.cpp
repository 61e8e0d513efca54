/*
 * Walks the running scene depth first and hands back lists, text or node pointers without changing
 * a node. The functions that take no node fetch the running scene again at each call and give an
 * empty or null result when there is none. File-local recursive helpers do the walking, either
 * adding to the caller's vector or stopping at the first hit. Pointers handed out are borrowed
 * from the tree, so they hold only as long as the nodes live.
 */
#include "tools/autoplay/SceneReading.h"

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool onWindow(engine::Vec2 p)
{
    const engine::Size win = engine::Director::shared().getWinSize();
    return p.x >= 0 && p.y >= 0 && p.x <= win.width && p.y <= win.height;
}

void collect(engine::Node* node, std::vector<SceneReading::Pressable>& out)
{
    // Returning here drops the whole subtree, so children of a hidden node are never looked at,
    // whatever their own flag says.
    if (!node->isVisible())
        return;
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
        // A disabled menu also ends the walk below it, including menus nested inside.
        if (!menu->isEnabled())
            return;
        for (const auto& child : menu->getChildren()) {
            engine::MenuItem* item = child->asMenuItem();
            if (!item)
                continue;
            const engine::Rect box = SceneReading::windowBox(item);
            const engine::Vec2 middle { box.midX(), box.midY() };
            // The last test asks the menu which item it would pick at that point: of two
            // overlapping items, one whose middle is covered by the other is left out.
            if (onWindow(middle) && engine::Menu::canPress(item, middle) && menu->itemForTouch(middle) == item)
                out.push_back({ item, box });
        }
    }
    for (const auto& child : node->getChildren())
        collect(child.get(), out);
}

void collectLayers(const engine::Node* node, std::vector<std::string>& out)
{
    // Menus are passed over by name only; their children are still walked below.
    if (dynamic_cast<const engine::Layer*>(node) && !dynamic_cast<const engine::Menu*>(node)) {
        std::string name = node->typeName();
        if (name != "Layer")
            out.push_back(name);
    }
    for (const auto& child : node->getChildren())
        collectLayers(child.get(), out);
}

bool sound(const engine::Node& n)
{
    const engine::Vec2 p = n.getPosition();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(n.getScaleX()) && std::isfinite(n.getScaleY())
        && std::isfinite(n.getRotation());
}

// A parent is tested before its children, so the outermost bad node on a path is the one reported.
// `at` is written only on a hit.
const engine::Node* firstUnsound(const engine::Node* node, int depth, int& at)
{
    if (!sound(*node)) {
        at = depth;
        return node;
    }
    for (const auto& child : node->getChildren())
        if (const engine::Node* found = firstUnsound(child.get(), depth + 1, at))
            return found;
    return nullptr;
}

} // namespace

std::string SceneReading::firstUnsoundNode()
{
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    int depth = 0;
    const engine::Node* n = scene ? firstUnsound(scene, 0, depth) : nullptr;
    if (!n)
        return {};
    char text[256];
    // snprintf cuts a long type name to fit the buffer and still ends the text.
    std::snprintf(text, sizeof text, "%s at depth %d: pos=(%g,%g) scale=(%g,%g) rotation=%g", n->typeName(), depth,
        double(n->getPosition().x), double(n->getPosition().y), double(n->getScaleX()), double(n->getScaleY()),
        double(n->getRotation()));
    return text;
}

std::vector<std::string> SceneReading::shownLayers()
{
    std::vector<std::string> out;
    if (engine::Scene* scene = engine::Director::shared().getRunningScene())
        collectLayers(scene, out);
    return out;
}

engine::Rect SceneReading::windowBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({ 0, 0 });
    const engine::Vec2 b = node->convertToWorldSpace({ size.width, size.height });
    // A negative scale can swap the corners, hence min and abs: a=(300,200), b=(100,260) gives
    // origin (100,200), size 200 by 60.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

std::vector<SceneReading::Pressable> SceneReading::pressableItems()
{
    std::vector<Pressable> out;
    if (engine::Scene* scene = engine::Director::shared().getRunningScene())
        collect(scene, out);
    return out;
}

engine::Node* SceneReading::screenLayer()
{
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty())
        return nullptr;
    return scene->getChildren().front().get();
}

bool SceneReading::isUnder(const engine::Node* node, const engine::Node* ancestor)
{
    // The walk starts at the node itself, so a node is under itself; a null node or a null
    // ancestor gives false.
    for (; node; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}
