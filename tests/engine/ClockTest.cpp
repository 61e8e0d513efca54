#include "support/EngineTestFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <cstdint>

using engine::Clock;
using engine::Director;

namespace {

class ClockTest : public EngineTestFixture {
protected:
    static int64_t micros() { return Clock::now().seconds * 1000000 + Clock::now().microseconds; }
};

} // namespace

TEST_F(ClockTest, AnInjectedClockAdvancesByExactlyTheGameTimeRun)
{
    // A start near today's epoch seconds leaves a double little room below the second: frame by frame additions
    // once left the clock a microsecond short after one second, so a whole-second countdown ended a second late.
    const int64_t start = 1700000000;
    Clock::inject(double(start));
    step(60);
    EXPECT_EQ(Clock::seconds(), start + 1);
    EXPECT_EQ(Clock::now().microseconds, 0);
    step(30);
    EXPECT_EQ(micros(), (start + 1) * 1000000 + 500000);
    EXPECT_EQ(Clock::milliseconds(), (start + 1) * 1000 + 500);

    Director::shared().stopAnimation();
    step(10);
    EXPECT_EQ(micros(), (start + 1) * 1000000 + 500000) << "no game time passes while stopped";
    Director::shared().startAnimation();

    // An hour of frames, and a start with a fraction.
    Clock::inject(start + 0.25);
    for (int i = 0; i < 60 * 60 * 60; ++i)
        Clock::advance(Director::kFrameSeconds);
    EXPECT_EQ(micros(), (start + 3600) * 1000000 + 250000);

    Clock::set(double(start + 10));
    EXPECT_EQ(micros(), (start + 10) * 1000000);
    step(6);
    EXPECT_EQ(micros(), (start + 10) * 1000000 + 100000);

    Clock::inject(1e300);
    EXPECT_EQ(micros(), 0) << "an unusable start is logged and read as the epoch";
}
