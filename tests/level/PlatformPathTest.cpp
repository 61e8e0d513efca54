/*
 * Takes one platform per direction through a full trip out and back with stepPlatform, which
 * returns the next position and turns the phase kept in the PlatformMotion at either end.
 */
#include "level/map/PlatformPath.h"

#include <gtest/gtest.h>

namespace {

// Each platform goes `move` points in its direction at `speed` a frame, stops exactly at the end, comes back to its
// start and turns again.
TEST(PlatformPathTest, PlatformsShuttleBetweenTheirStartAndTheirEnd)
{
    struct Case {
        int dir;
        engine::Vec2 end;
    };
    for (const Case& c : { Case { PlatformMotion::kUp, { 100, 210 } }, Case { PlatformMotion::kDown, { 100, 190 } },
             Case { PlatformMotion::kLeft, { 90, 200 } }, Case { PlatformMotion::kRight, { 110, 200 } } }) {
        SCOPED_TRACE(c.dir);
        PlatformMotion m;
        m.dir = c.dir;
        // 3 does not divide 10, so both ends need the clamp: the offsets run 3, 6, 9, then 10
        // instead of 12.
        m.speed = 3;
        m.move = 10;
        m.x0 = 100;
        m.y0 = 200;
        engine::Vec2 p { 100, 200 };
        for (int i = 0; i < 3; ++i)
            p = stepPlatform(m, p);
        EXPECT_TRUE(m.phase) << "9 of 10 points out";
        p = stepPlatform(m, p);
        EXPECT_EQ(p, c.end) << "clamped at the end";
        EXPECT_FALSE(m.phase);
        // Read before the return trip, since reaching the start turns the phase again.
        int sideways = m.sidewaysVelocity();
        // Offsets 7, 4, 1, then 0 instead of -2.
        for (int i = 0; i < 4; ++i)
            p = stepPlatform(m, p);
        EXPECT_EQ(p, engine::Vec2(100, 200)) << "back at the start";
        EXPECT_TRUE(m.phase);
        if (c.dir == PlatformMotion::kLeft)
            EXPECT_EQ(sideways, 3) << "carrying right on the way back";
        else if (c.dir == PlatformMotion::kRight)
            EXPECT_EQ(sideways, -3);
        else
            EXPECT_EQ(sideways, 0);
    }
}

} // namespace
