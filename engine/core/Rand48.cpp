/*
 * Produces pseudo-random numbers from one global 48-bit state, or from a test's script, which
 * leaves that state untouched.
 */
#include "engine/core/Rand48.h"

namespace engine {

namespace {
constexpr uint64_t kMask48 = (uint64_t(1) << 48) - 1;
uint64_t gState = 0; // as the C library starts before any srand48
std::function<long()> gScript;
} // namespace

void Rand48::srand48(long seed)
{
    gState = ((uint64_t(uint32_t(seed)) << 16) | 0x330E) & kMask48;
}

long Rand48::lrand48()
{
    if (gScript)
        return gScript();
    gState = (0x5DEECE66DULL * gState + 0xB) & kMask48;
    // Dropping 17 of 48 bits leaves 31, so results run from 0 to 2^31 - 1.
    return long(gState >> 17);
}

void Rand48::setScript(std::function<long()> source)
{
    gScript = std::move(source);
}

uint64_t Rand48::state()
{
    return gState;
}

void Rand48::reset()
{
    gScript = nullptr;
    gState = 0;
}

} // namespace engine
