#pragma once

#include <vector>

// The boss's HP gauge as numbers: four bars, each a quarter of the boss's hit points, drained from the top bar
// down. A hit moves one bar, or empties the bar that holds the hit points and cascades into the ones below, one bar
// every 0.1 s.
namespace BossGauge {

inline constexpr int kBars = 4;
inline constexpr float kCascadeSeconds = 0.1f; // between two bars, and the length of each move

struct BarMove {
    int bar; // 0 (bottom) to 3 (top)
    float delay; // seconds after the hit
    float percent; // where the bar goes
};

// The moves of one hit of `damage` on a boss of `maxHP` that had `hpBefore` hit points (at least 1). Damage beyond
// the gauge leaves every bar empty; a damage of 0 moves the current bar to where it already is.
std::vector<BarMove> drain(int maxHP, int hpBefore, int damage);

} // namespace BossGauge
