#include "engine/input/KeyTouchMap.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Far above any finger id a touch screen hands out, so a held key never collides with a real touch.
constexpr int kFirstKeyTouchId = 1000;

std::vector<std::optional<Vec2>>& points()
{
    static std::vector<std::optional<Vec2>> table(KeyTouchMap::names().size());
    return table;
}

int indexOf(const std::string& name)
{
    const auto& all = KeyTouchMap::names();
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? -1 : int(it - all.begin());
}
} // namespace

const std::vector<std::string>& KeyTouchMap::names()
{
    static const std::vector<std::string> all
        = { "left", "right", "jump", "fire", "knife", "grenade", "hp", "missile", "pause" };
    return all;
}

int KeyTouchMap::touchIdOf(const std::string& name)
{
    int index = indexOf(name);
    return index < 0 ? -1 : kFirstKeyTouchId + index;
}

void KeyTouchMap::set(const std::string& name, Vec2 point)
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
    points()[size_t(index)] = point;
}

void KeyTouchMap::clear(const std::string& name)
{
    int index = indexOf(name);
    if (index >= 0)
        points()[size_t(index)].reset();
}

void KeyTouchMap::clearAll()
{
    for (auto& p : points())
        p.reset();
}

std::optional<Vec2> KeyTouchMap::find(const std::string& name)
{
    int index = indexOf(name);
    if (index < 0)
        return std::nullopt;
    return points()[size_t(index)];
}

} // namespace engine
