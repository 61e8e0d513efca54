#pragma once

namespace engine {

// Durations arrive as floats (0.3f is 0.30000001...), but frame counting must treat them as the decimal
// the caller wrote, or a 0.3 s delay would end one frame late. This recovers that decimal as a double.
double preciseSeconds(float seconds);

// A duration of d seconds ends on the step where the elapsed time reaches d, within this tolerance.
constexpr double kTimeEpsilon = 1e-9;

} // namespace engine
