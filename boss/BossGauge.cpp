/*
 * Turns one hit into bar moves: it finds the bar holding the boss's topmost hit point, empties it
 * and carries the remaining damage down.
 */
#include "boss/BossGauge.h"

#include <algorithm>

namespace BossGauge {

std::vector<BarMove> drain(int maxHP, int hpBefore, int damage)
{
    // At least 1, so a maxHP below 4 cannot cause a division by zero.
    const int q = std::max(maxHP / kBars, 1);
    auto percent = [q](int hp) { return float(hp) * 100.0f / float(q); };
    // Subtracting 1 keeps a full bar in its own index: 1000 of 1000 HP gives 999 / 250 = 3, with
    // left 250.
    const int k = std::min((hpBefore - 1) / q, kBars - 1);
    const int left = (hpBefore - 1) % q + 1; // in bar k, 1 to q
    if (damage <= left)
        return { { k, 0, percent(left - damage) } };
    std::vector<BarMove> moves = { { k, 0, 0 } };
    // For maxHP 1000, 600 HP and damage 400: k is 2, left 100, rest 299, emptied 1. Bars 2 and 1
    // go to 0 and bar 0 to 80 percent, the 200 HP that remain.
    const int rest = damage - left - 1;
    const int emptied = rest / q;
    for (int j = 1; j <= emptied && k - j >= 0; ++j)
        moves.push_back({ k - j, float(j) * kCascadeSeconds, 0 });
    const int last = k - emptied - 1;
    if (last >= 0)
        moves.push_back({ last, float(emptied + 1) * kCascadeSeconds, percent(q - rest % q - 1) });
    return moves;
}

} // namespace BossGauge
