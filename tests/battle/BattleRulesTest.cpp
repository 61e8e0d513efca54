#include "battle/BattleRules.h"

#include <gtest/gtest.h>

namespace {

using BattleRules::collisionRoad;
using BattleRules::getAngleBetweenPoints;

// A box touches a flat road wherever the rectangles meet, edges included; on a slope it must also reach down to the
// slope's surface (cut to a whole number) under its leading corner, unless it stands past the slope's high end.
TEST(BattleRulesTest, CollisionRoadFollowsFlatRoadsAndBothSlopes)
{
    struct Case {
        const char* what;
        engine::Rect box;
        engine::Rect road;
        int kind;
        bool touches;
    };
    const engine::Rect slope(0, 0, 100, 50);
    const Case cases[] = {
        { "flat, overlapping", { 10, 40, 20, 20 }, { 0, 0, 100, 50 }, 0, true },
        { "flat, sharing the top edge", { 10, 50, 20, 20 }, { 0, 0, 100, 50 }, 0, true },
        { "flat, one point above", { 10, 51, 20, 20 }, { 0, 0, 100, 50 }, 0, false },
        { "flat, beside it", { 101, 10, 20, 20 }, { 0, 0, 100, 50 }, 0, false },
        { "high right, right edge at 50, bottom on the surface", { 30, 25, 20, 40 }, slope, 2, true },
        { "high right, right edge at 50, bottom below the surface", { 30, 10, 20, 40 }, slope, 2, true },
        { "high right, right edge at 50, bottom above the surface", { 30, 30, 20, 40 }, slope, 2, false },
        // Under x 51.8 the slope stands at 25.9, cut to 25: a box whose bottom is at 25.5 does not reach it.
        { "high right, surface cut to a whole number", { 31.8f, 25.5f, 20, 40 }, slope, 2, false },
        { "high right, right edge past the high end", { 90, 49, 20, 40 }, slope, 2, true },
        { "high right, past the high end but above it", { 90, 51, 20, 40 }, slope, 2, false },
        { "high left, left edge at 50, bottom on the surface", { 50, 25, 20, 40 }, slope, 1, true },
        { "high left, left edge at 50, bottom above the surface", { 50, 30, 20, 40 }, slope, 1, false },
        { "high left, left edge before the high end", { -10, 49, 20, 40 }, slope, 1, true },
        { "unknown kind", { 10, 10, 20, 20 }, slope, 3, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(collisionRoad(c.box, c.road, c.kind), c.touches) << c.what;
}

// Whole degrees counter-clockwise from the x axis, with the differences cut to whole numbers and 57 degrees to the
// radian, so a full turn reads 358.
TEST(BattleRulesTest, AnglesAreWholeDegreesFromTheTruncatedDifferences)
{
    struct Case {
        engine::Vec2 to;
        int degrees;
    };
    const Case cases[] = {
        { { 10, 10 }, 44 }, // atan 1 = 0.785 x 57 = 44.76
        { { -10, 0 }, 179 },
        { { 0, -5 }, 270 },
        { { 0, 5 }, 90 },
        { { 0.9f, 5 }, 90 }, // dx cuts to 0
        { { -10, -10 }, 223 },
        { { 10, -1 }, 352 },
        { { 1000, -1 }, 358 },
        { { 10, 0 }, 0 },
        { { 10, 0.9f }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(getAngleBetweenPoints({ 0, 0 }, c.to), c.degrees) << c.to.x << ", " << c.to.y;
    EXPECT_EQ(getAngleBetweenPoints({ 100, 200 }, { 110, 210 }), 44) << "only the difference counts";
}

} // namespace
