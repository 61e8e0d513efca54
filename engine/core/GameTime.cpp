#include "engine/core/GameTime.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace engine {

double preciseSeconds(float seconds)
{
    // Nearly every action and timer the game creates asks this of one of a few dozen constants, and printing and
    // reading back cost far more than the rest of the action: the answers are kept by the float's bits (and
    // forgotten in bulk should computed durations ever fill the table).
    thread_local std::unordered_map<uint32_t, double> known;
    const uint32_t bits = std::bit_cast<uint32_t>(seconds);
    if (auto it = known.find(bits); it != known.end())
        return it->second;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(seconds));
    const double value = std::strtod(text, nullptr);
    if (known.size() >= 4096)
        known.clear();
    known.emplace(bits, value);
    return value;
}

} // namespace engine
