#include "engine/core/Rand48.h"
#include "support/EngineTestFixture.h"

#include <gtest/gtest.h>

using engine::Rand48;

namespace {
class Rand48Test : public EngineTestFixture { };
} // namespace

// The game's random choices must match the system generator bit for bit, so the first draws after a
// seed are pinned to what the C library's srand48/lrand48 give.
TEST_F(Rand48Test, MatchesTheSystemGeneratorForKnownSeeds)
{
    struct Case {
        long seed;
        long draws[4];
    };
    const Case cases[] = {
        { 0, { 366850414, 1610402240, 206956554, 1869309841 } },
        { 1, { 89400484, 976015093, 1792756325, 721524505 } },
        { 42, { 1598855263, 735945821, 238553827, 906966006 } },
        { 1798000000, { 325464366, 987868800, 1179635146, 1883028049 } },
        { -5, { 1754100061, 487370682, 867892294, 1165785574 } },
    };
    for (const Case& c : cases) {
        Rand48::srand48(c.seed);
        for (long expected : c.draws)
            EXPECT_EQ(Rand48::lrand48(), expected) << "seed " << c.seed;
    }
}

TEST_F(Rand48Test, AScriptReplacesTheGeneratorUntilCleared)
{
    Rand48::srand48(7);
    long first = Rand48::lrand48();
    int calls = 0;
    Rand48::setScript([&] { return long(++calls); });
    EXPECT_EQ(Rand48::lrand48(), 1);
    EXPECT_EQ(Rand48::lrand48(), 2);
    Rand48::setScript(nullptr);
    Rand48::srand48(7);
    EXPECT_EQ(Rand48::lrand48(), first);
}
