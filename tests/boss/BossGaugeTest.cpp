#include "boss/BossGauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using BossGauge::BarMove;

std::string describe(const std::vector<BarMove>& moves)
{
    std::string out;
    for (const BarMove& m : moves) {
        char line[64];
        std::snprintf(
            line, sizeof line, "%s%d@%.1f->%.2f", out.empty() ? "" : " ", m.bar, double(m.delay), double(m.percent));
        out += line;
    }
    return out;
}

// Boss 1 on level 5 has 18000 hit points: four bars of q = 4500.
TEST(BossGaugeTest, AHitMovesTheBarHoldingTheHitPointsAndCascadesIntoTheBarsBelow)
{
    constexpr int max = 18000;
    constexpr int q = max / 4;
    struct Case {
        int hpBefore;
        int damage;
        const char* moves;
    };
    const Case cases[] = {
        { max, q, "3@0.0->0.00" }, // exactly the top bar: bar 2 stays full
        { max, q + q / 9, "3@0.0->0.00 2@0.1->88.89" },
        { max, 3 * q + q / 9, "3@0.0->0.00 2@0.1->0.00 1@0.2->0.00 0@0.3->88.89" },
        { max, 1, "3@0.0->99.98" },
        { max, 0, "3@0.0->100.00" }, // the bar goes where it already is
        { 3 * q, 10, "2@0.0->99.78" }, // the top bar is empty: the next one holds the hit points
        { q + 1, 2, "1@0.0->0.00 0@0.1->99.98" },
        { 100, max * 2, "0@0.0->0.00" }, // a kill beyond the gauge stops at bar 0
        { max, max + 500, "3@0.0->0.00 2@0.1->0.00 1@0.2->0.00 0@0.3->0.00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(BossGauge::drain(max, c.hpBefore, c.damage)), c.moves)
            << c.hpBefore << " hit by " << c.damage;
}

} // namespace
