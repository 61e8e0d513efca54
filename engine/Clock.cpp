/*
 * Tells the time from the system clock or, after inject, from a stored number that moves only
 * through advance, set or another inject. The state is static, so a switch affects every user of
 * the clock.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
bool gInjected = false;
double gInjectedSeconds = 0;
} // namespace

Clock::TimeVal Clock::now()
{
    if (gInjected) {
        double whole = std::floor(gInjectedSeconds);
        auto micros = int64_t(std::llround((gInjectedSeconds - whole) * 1e6));
        // Rounding can reach a full second: 4.9999999 gives 1000000 microseconds, carried over to
        // 5 s and 0.
        if (micros >= 1000000) {
            whole += 1;
            micros -= 1000000;
        }
        return { int64_t(whole), micros };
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
    gInjectedSeconds = startSeconds;
}

void Clock::useSystem() { gInjected = false; }

bool Clock::injected() { return gInjected; }

void Clock::advance(double dt)
{
    if (gInjected)
        gInjectedSeconds += dt;
}

// Stores the value without switching modes; now reads it only while the clock is injected.
void Clock::set(double seconds) { gInjectedSeconds = seconds; }

} // namespace engine
