#pragma once

#include <cstdint>

namespace engine {

// The wall clock every piece of game code reads. By default it follows the system clock; an injected
// start (--clock, tests) makes it start there and advance only with game time, so runs are repeatable.
class Clock {
public:
    struct TimeVal {
        int64_t seconds = 0;
        int64_t microseconds = 0;
    };

    // The latest start an injected clock takes (about the year 33658): far beyond any real date, yet small enough
    // that its microseconds fit the integer the clock reads in. A start outside +-this is logged and read as 0.
    static constexpr double kLatestStart = 1e12;

    static TimeVal now();
    static int64_t seconds() { return now().seconds; }
    static int64_t milliseconds();

    static void inject(double startSeconds); // from now on: start + game time
    static void useSystem(); // back to the real clock
    static bool injected();
    static void advance(double dt); // called by the director once per frame
    static void set(double seconds); // tests: jump the injected clock
};

} // namespace engine
