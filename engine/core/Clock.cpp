#include "engine/core/Clock.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
bool gInjected = false;
// The start and the game time since are kept apart: added frame by frame to an epoch-sized number, each 1/60 s
// would be rounded to the double's spacing there and the clock would drift behind the game.
double gInjectedStart = 0;
double gInjectedElapsed = 0;

double checkedStart(double seconds)
{
    if (std::isfinite(seconds) && std::fabs(seconds) <= Clock::kLatestStart)
        return seconds;
    Log::line("Clock: start %g is not a usable time; using 0", seconds);
    return 0;
}
} // namespace

Clock::TimeVal Clock::now()
{
    if (gInjected) {
        int64_t micros = std::llround(gInjectedStart * 1e6) + std::llround(gInjectedElapsed * 1e6);
        int64_t whole = micros / 1000000;
        micros %= 1000000;
        if (micros < 0) {
            whole -= 1;
            micros += 1000000;
        }
        return { whole, micros };
    }
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    return { micros / 1000000, micros % 1000000 };
}

int64_t Clock::milliseconds()
{
    TimeVal t = now();
    return t.seconds * 1000 + t.microseconds / 1000;
}

void Clock::inject(double startSeconds)
{
    gInjected = true;
    gInjectedStart = checkedStart(startSeconds);
    gInjectedElapsed = 0;
}

void Clock::useSystem()
{
    gInjected = false;
}

bool Clock::injected()
{
    return gInjected;
}

void Clock::advance(double dt)
{
    if (gInjected)
        gInjectedElapsed += dt;
}

void Clock::set(double seconds)
{
    gInjectedStart = checkedStart(seconds);
    gInjectedElapsed = 0;
}

} // namespace engine
