#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// One finger, in window points with the origin at the lower left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
};

} // namespace engine
