#include "engine/input/HeldKeys.h"

#include "engine/core/Director.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/input/TouchDelegate.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

struct Key {
    bool held = false;
    bool down = false; // its touch went down and has not been lifted
    Vec2 downAt;
    // What that touch went down on: the control's serial, and the registration of the control's owner when the
    // owner was taking touches on it then (0: it was not, so the touch did not count).
    uint64_t serial = 0;
    uint64_t registration = 0;
};

struct State {
    std::vector<Key> keys = std::vector<Key>(KeyTouchMap::names().size());
    // The number of the look posted last: only that one looks, so a press, a reset or a director that went with
    // its queue never leaves two looks a frame, or none.
    uint64_t lastLook = 0;
};

State& state()
{
    static State s;
    return s;
}

TouchDispatcher& dispatcher()
{
    return Director::shared().getTouchDispatcher();
}

// Whether a touch on the control would count now: its owner takes touches, and takes them on that control, or,
// with no owner, delivery is on. The owner is asked only while it is registered, so it is there to ask.
bool takesTouches(const std::string& name, const KeyTouchMap::Control& control)
{
    if (!dispatcher().isDispatchingEvents())
        return false;
    if (!control.owner)
        return true;
    return control.accepting && dispatcher().registrationOf(control.owner) != 0
        && control.owner->takesControlTouch(name);
}

bool taken(const Key& key, int id, const KeyTouchMap::Control& control)
{
    if (!key.down || key.serial != control.serial || !dispatcher().hasFinger(id))
        return false;
    return !control.owner || (key.registration != 0 && dispatcher().registrationOf(control.owner) == key.registration);
}

void putDown(Key& key, const std::string& name, const KeyTouchMap::Control& control)
{
    const int id = KeyTouchMap::touchIdOf(name);
    if (key.down)
        dispatcher().touchEnded(id, key.downAt);
    // Read before the touch goes in: what it does may change the control's state, and that counts after it.
    key.registration = control.owner && takesTouches(name, control) ? dispatcher().registrationOf(control.owner) : 0;
    key.serial = control.serial;
    key.down = true;
    key.downAt = control.point;
    dispatcher().touchBegan(id, control.point);
}

void watch();

void look(uint64_t number)
{
    State& s = state();
    if (number != s.lastLook)
        return;
    bool holding = false;
    const auto& names = KeyTouchMap::names();
    for (size_t i = 0; i < names.size(); ++i) {
        Key& key = s.keys[i];
        if (!key.held || !KeyTouchMap::actsWhileHeld(names[i]))
            continue;
        holding = true;
        std::optional<KeyTouchMap::Control> control = KeyTouchMap::control(names[i]);
        const int id = KeyTouchMap::touchIdOf(names[i]);
        if (control && !taken(key, id, *control) && takesTouches(names[i], *control))
            putDown(key, names[i], *control);
    }
    if (holding)
        watch();
}

// One look a frame while a key is held: posted from the input step, it runs in the next frame's.
void watch()
{
    Director::shared().post([number = ++state().lastLook] { look(number); });
}

} // namespace

void HeldKeys::press(const std::string& name)
{
    const int index = KeyTouchMap::indexOf(name);
    if (index < 0)
        return;
    Key& key = state().keys[size_t(index)];
    if (key.held)
        return;
    key.held = true;
    // The first touch goes in at once, whoever takes it, as a finger put down would.
    if (std::optional<KeyTouchMap::Control> control = KeyTouchMap::control(name))
        putDown(key, name, *control);
    if (KeyTouchMap::actsWhileHeld(name))
        watch();
}

bool HeldKeys::release(const std::string& name)
{
    const int index = KeyTouchMap::indexOf(name);
    if (index < 0)
        return false;
    Key& key = state().keys[size_t(index)];
    if (!key.held)
        return false;
    key.held = false;
    if (key.down) {
        key.down = false;
        dispatcher().touchEnded(KeyTouchMap::touchIdOf(name), key.downAt);
    }
    return true;
}

bool HeldKeys::isHeld(const std::string& name)
{
    const int index = KeyTouchMap::indexOf(name);
    return index >= 0 && state().keys[size_t(index)].held;
}

void HeldKeys::reset()
{
    State& s = state();
    const uint64_t lastLook = s.lastLook + 1; // a look still queued finds itself outdated
    s = State {};
    s.lastLook = lastLook;
}

} // namespace engine
