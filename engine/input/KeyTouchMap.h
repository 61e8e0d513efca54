#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TouchDelegate;

// Where the desktop's keys touch the screen. A battle screen names the point of each of its controls ("left",
// "right", "jump", "fire", "knife", "grenade", "hp", "missile", "pause": the same names as a script's key
// events) in window points when it builds them, and clears them when it leaves; a key whose name has no point
// does nothing. It lives in the engine rather than in the window backend so that game code can fill it in.
class KeyTouchMap {
public:
    // A named control as a held key sees it. `owner` is the receiver that hears touches on it (none: whoever
    // listens); it is only ever compared, never called. `serial` changes whenever a touch the control had taken
    // no longer counts: the point moved, another screen named it, or the owner stopped taking touches on it.
    struct Control {
        Vec2 point;
        const TouchDelegate* owner = nullptr;
        bool accepting = true;
        uint64_t serial = 0;
    };

    // The control names, in a fixed order; a name's index also gives the touch id its key presses with.
    static const std::vector<std::string>& names();
    // A name's place in names(); -1 for an unknown name.
    static int indexOf(const std::string& name);
    // The touch id a key presses with (distinct from the mouse's 0 and from one another); -1 for an unknown name.
    static int touchIdOf(const std::string& name);
    // The controls that act for as long as they are held (the move pad's two keys and fire); the others act once
    // per press, so a held key puts their touch down only once.
    static bool actsWhileHeld(const std::string& name);

    // An unknown name or a non-finite point is refused with a log line. A new owner starts out accepting.
    static void set(const std::string& name, Vec2 point, const TouchDelegate* owner = nullptr);
    static void clear(const std::string& name);
    static void clearAll();
    static std::optional<Vec2> find(const std::string& name);
    static std::optional<Control> control(const std::string& name);

    // The owner's controls take touches again, or stop: a screen under a dialog or a curtain treats the fingers
    // on its controls as lifted, and a key held meanwhile goes down again once they take touches once more.
    static void setAccepting(const TouchDelegate* owner, bool on);
};

} // namespace engine
