#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Sprite;
class TileMap;
} // namespace engine

class BattleScene;
struct SectionMap;

// What the level and the tutorial do alike when they put a map section on screen and when they change it.
namespace SectionNodes {

// A section's tile map; one that cannot be read still gives a node to hang the section on (logged), so nothing
// later meets a null map.
engine::RefPtr<engine::TileMap> loadMap(const std::string& path);

// A picture on the map, at a map point.
engine::Sprite* addMapSprite(engine::Node* map, const std::string& image, engine::Vec2 anchor, engine::Vec2 at, int z);

// Forever to and fro by `by` over `seconds`.
void bob(engine::Node* node, engine::Vec2 by, float seconds);

// The section's roads into the scene's arrays, in file order, with the start road's top and the highest and lowest
// tops the vertical camera follows. A scene that reads no slopes takes every road as flat.
void placeRoads(BattleScene& scene, const SectionMap& section, bool flatOnly);

// The hero at x 150 on the lower line of his view band, or on its upper line when the start road lies above it,
// with both maps shifted so that the start road is under his feet.
void placeHeroOnStartRoad(BattleScene& scene);

// The curtain of a section change: it slides in from the right over 1 s, calls `covered` when it hides the screen
// (the next section loads behind it), waits 1 s, slides out to the left over 1 s and calls `gone`. It is added to
// `screen` at `z` and returned.
engine::Sprite* runCurtain(
    engine::Node* screen, int z, std::function<void(engine::Node*)> covered, std::function<void(engine::Node*)> gone);

} // namespace SectionNodes
