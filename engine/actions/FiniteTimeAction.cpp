/*
 * Checks the length once, at construction, so that composites can add and compare durations
 * without testing for NaN.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <cmath>

namespace engine {

FiniteTimeAction::FiniteTimeAction(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::line("Action: duration %g is not a usable length of time; using 0", seconds);
        seconds = 0;
    }
    duration_ = seconds;
}

} // namespace engine
