#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the desktop's keys touch the screen. A battle screen names the point of each of its controls ("left",
// "right", "jump", "fire", "knife", "grenade", "hp", "missile", "pause": the same names as a script's key
// events) in window points when it builds them, and clears them when it leaves; a key whose name has no point
// does nothing. It lives in the engine rather than in the window backend so that game code can fill it in.
class KeyTouchMap {
public:
    // The control names, in a fixed order; a name's index also gives the touch id its key presses with.
    static const std::vector<std::string>& names();
    // The touch id a key presses with (distinct from the mouse's 0 and from one another); -1 for an unknown name.
    static int touchIdOf(const std::string& name);

    // An unknown name or a non-finite point is refused with a log line.
    static void set(const std::string& name, Vec2 point);
    static void clear(const std::string& name);
    static void clearAll();
    static std::optional<Vec2> find(const std::string& name);
};

} // namespace engine
