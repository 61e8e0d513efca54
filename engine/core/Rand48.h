#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The 48-bit linear congruential generator the game's random choices are defined on, bit for bit:
// X' = (0x5DEECE66D * X + 0xB) mod 2^48, lrand48 = X' >> 17, srand48(s) sets X = (s << 16) | 0x330E.
// Tests may script the results through a seam.
class Rand48 {
public:
    static void srand48(long seed);
    static long lrand48();

    // A scripted source replaces the generator until cleared (nullptr).
    static void setScript(std::function<long()> source);
    static uint64_t state();
    // Tests: no script, and the state the process starts with.
    static void reset();
};

} // namespace engine
