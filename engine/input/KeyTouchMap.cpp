#include "engine/input/KeyTouchMap.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Far above any finger id a touch screen hands out, so a held key never collides with a real touch.
constexpr int kFirstKeyTouchId = 1000;

std::vector<std::optional<KeyTouchMap::Control>>& controls()
{
    static std::vector<std::optional<KeyTouchMap::Control>> table(KeyTouchMap::names().size());
    return table;
}

// Serials are never reused, so a control cleared and named again never looks like the one a touch was taken on.
uint64_t nextSerial()
{
    static uint64_t last = 0;
    return ++last;
}
} // namespace

const std::vector<std::string>& KeyTouchMap::names()
{
    static const std::vector<std::string> all
        = { "left", "right", "jump", "fire", "knife", "grenade", "hp", "missile", "pause" };
    return all;
}

int KeyTouchMap::indexOf(const std::string& name)
{
    const auto& all = names();
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? -1 : int(it - all.begin());
}

int KeyTouchMap::touchIdOf(const std::string& name)
{
    int index = indexOf(name);
    return index < 0 ? -1 : kFirstKeyTouchId + index;
}

bool KeyTouchMap::actsWhileHeld(const std::string& name)
{
    return name == "left" || name == "right" || name == "fire";
}

void KeyTouchMap::set(const std::string& name, Vec2 point, const TouchDelegate* owner)
{
    int index = indexOf(name);
    if (index < 0) {
        Log::line("KeyTouchMap: no control is called '%s'; ignored", name.c_str());
        return;
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        Log::line("KeyTouchMap: the point for '%s' is not a number; ignored", name.c_str());
        return;
    }
    std::optional<Control>& entry = controls()[size_t(index)];
    if (entry && entry->point == point && entry->owner == owner)
        return; // named again as it was: a touch taken on it still counts
    const bool accepting = entry && entry->owner == owner ? entry->accepting : true;
    entry = Control { point, owner, accepting, nextSerial() };
}

void KeyTouchMap::clear(const std::string& name)
{
    int index = indexOf(name);
    if (index >= 0)
        controls()[size_t(index)].reset();
}

void KeyTouchMap::clearAll()
{
    for (auto& c : controls())
        c.reset();
}

std::optional<Vec2> KeyTouchMap::find(const std::string& name)
{
    int index = indexOf(name);
    if (index < 0)
        return std::nullopt;
    const std::optional<Control>& entry = controls()[size_t(index)];
    return entry ? std::optional(entry->point) : std::nullopt;
}

std::optional<KeyTouchMap::Control> KeyTouchMap::control(const std::string& name)
{
    int index = indexOf(name);
    if (index < 0)
        return std::nullopt;
    return controls()[size_t(index)];
}

void KeyTouchMap::setAccepting(const TouchDelegate* owner, bool on)
{
    if (!owner)
        return;
    for (auto& entry : controls()) {
        if (!entry || entry->owner != owner || entry->accepting == on)
            continue;
        entry->accepting = on;
        if (!on)
            entry->serial = nextSerial();
    }
}

} // namespace engine
