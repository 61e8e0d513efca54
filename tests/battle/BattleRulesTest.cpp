#include "battle/BattleRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using BattleRules::collisionRoad;
using BattleRules::getAngleBetweenPoints;

// A box touches a flat road wherever the rectangles meet, edges included; on a slope it must also reach down to the
// slope's surface (cut to a whole number) under its leading corner, unless it stands past the slope's high end.
TEST(BattleRulesTest, CollisionRoadFollowsFlatRoadsAndBothSlopes)
{
    struct Case {
        const char* what;
        engine::Rect box;
        engine::Rect road;
        int kind;
        bool touches;
    };
    const engine::Rect slope(0, 0, 100, 50);
    const Case cases[] = {
        { "flat, overlapping", { 10, 40, 20, 20 }, { 0, 0, 100, 50 }, 0, true },
        { "flat, sharing the top edge", { 10, 50, 20, 20 }, { 0, 0, 100, 50 }, 0, true },
        { "flat, one point above", { 10, 51, 20, 20 }, { 0, 0, 100, 50 }, 0, false },
        { "flat, beside it", { 101, 10, 20, 20 }, { 0, 0, 100, 50 }, 0, false },
        { "high right, right edge at 50, bottom on the surface", { 30, 25, 20, 40 }, slope, 2, true },
        { "high right, right edge at 50, bottom below the surface", { 30, 10, 20, 40 }, slope, 2, true },
        { "high right, right edge at 50, bottom above the surface", { 30, 30, 20, 40 }, slope, 2, false },
        // Under x 51.8 the slope stands at 25.9, cut to 25: a box whose bottom is at 25.5 does not reach it.
        { "high right, surface cut to a whole number", { 31.8f, 25.5f, 20, 40 }, slope, 2, false },
        { "high right, right edge past the high end", { 90, 49, 20, 40 }, slope, 2, true },
        { "high right, past the high end but above it", { 90, 51, 20, 40 }, slope, 2, false },
        { "high left, left edge at 50, bottom on the surface", { 50, 25, 20, 40 }, slope, 1, true },
        { "high left, left edge at 50, bottom above the surface", { 50, 30, 20, 40 }, slope, 1, false },
        { "high left, left edge before the high end", { -10, 49, 20, 40 }, slope, 1, true },
        { "unknown kind", { 10, 10, 20, 20 }, slope, 3, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(collisionRoad(c.box, c.road, c.kind), c.touches) << c.what;
}

// Whole degrees counter-clockwise from the x axis, with the differences cut to whole numbers and 57 degrees to the
// radian, so a full turn reads 358.
TEST(BattleRulesTest, AnglesAreWholeDegreesFromTheTruncatedDifferences)
{
    struct Case {
        engine::Vec2 to;
        int degrees;
    };
    const Case cases[] = {
        { { 10, 10 }, 44 }, // atan 1 = 0.785 x 57 = 44.76
        { { -10, 0 }, 179 },
        { { 0, -5 }, 270 },
        { { 0, 5 }, 90 },
        { { 0.9f, 5 }, 90 }, // dx cuts to 0
        { { -10, -10 }, 223 },
        { { 10, -1 }, 352 },
        { { 1000, -1 }, 358 },
        { { 10, 0 }, 0 },
        { { 10, 0.9f }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(getAngleBetweenPoints({ 0, 0 }, c.to), c.degrees) << c.to.x << ", " << c.to.y;
    EXPECT_EQ(getAngleBetweenPoints({ 100, 200 }, { 110, 210 }), 44) << "only the difference counts";
}

} // namespace

namespace {

using BattleRules::fallHurtKind;
using BattleRules::hurtDamage;
using BattleRules::splitDamage;

// A zombie's hit grows with the world up to the scene's cap and loses the ready boost's percentage, in integers with
// the division last; falls and the survive drain are fixed; a kind of nothing does nothing, and a boost that is no
// percentage neither heals nor multiplies.
TEST(BattleRulesTest, HurtDamageByKindWorldAndBoost)
{
    struct Case {
        const char* what;
        int kind, world, minus, cap, damage;
    };
    const Case cases[] = {
        { "kind 1 in world 1", 0, 1, 0, 3, 5 },
        { "kind 1 in world 2", 0, 2, 0, 3, 10 },
        { "kind 1 in world 3", 0, 3, 0, 3, 15 },
        { "kind 1 in world 8, capped at 3", 0, 8, 0, 3, 15 },
        { "a minus boost of 20 turns 15 into 12", 0, 3, 20, 3, 12 },
        { "the gunner's shot in world 2", 7, 2, 0, 3, 12 },
        { "the plane in world 1", 9, 1, 0, 3, 10 },
        { "a boss in world 4 of a boss fight", 10, 4, 0, 4, 40 },
        { "boss fight, minus 30 in world 3: 3 x 10 x 70 / 100", 10, 3, 30, 4, 21 },
        { "cut towards zero: 6 x 1 x 85 / 100", 2, 1, 15, 3, 5 },
        { "shortest fall", 15, 3, 50, 3, 10 },
        { "longest fall", 19, 1, 0, 3, 50 },
        { "survive drain", 21, 8, 90, 3, 5 },
        { "kind 20 does nothing", 20, 1, 0, 3, 0 },
        { "a negative kind does nothing", -1, 1, 0, 3, 0 },
        { "a minus boost over 100 takes everything, never heals", 0, 3, 250, 3, 0 },
        { "a negative minus boost adds nothing", 0, 3, -50, 3, 15 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hurtDamage(c.kind, c.world, c.minus, c.cap), c.damage) << c.what;
}

// Armour takes a hit first; what it cannot hold goes on to the HP, but while any armour is left the HP is untouched,
// and HP never goes below 0.
TEST(BattleRulesTest, SplitDamageTakesTheArmourFirst)
{
    struct Case {
        const char* what;
        int armour, hp, damage;
        int armourAfter, hpAfter;
        bool reachesHp;
    };
    const Case cases[] = {
        { "8 armour and a 15 hit", 8, 100, 15, 0, 93, true },
        { "20 armour and a 15 hit", 20, 100, 15, 5, 100, false },
        { "armour exactly used up: the HP is hit by nothing", 15, 60, 15, 0, 60, true },
        { "no armour", 0, 30, 15, 0, 15, true },
        { "HP stops at 0", 0, 10, 15, 0, 0, true },
        { "a hit of 0", 0, 50, 0, 0, 50, true },
    };
    for (const Case& c : cases) {
        BattleRules::HurtSplit hit = splitDamage(c.armour, c.hp, c.damage);
        EXPECT_EQ(hit.armour, c.armourAfter) << c.what;
        EXPECT_EQ(hit.hp, c.hpAfter) << c.what;
        EXPECT_EQ(hit.reachesHp, c.reachesHp) << c.what;
    }
}

// With the level's jump (0.36 s to the top, so 0.72 s for a flat jump) a landing hurts from a quarter second beyond
// that, one bracket per tenth of a second, each bracket's upper bound included.
TEST(BattleRulesTest, FallBracketsIncludeTheirUpperBounds)
{
    const float c = 2 * 0.36f;
    struct Case {
        float airTime;
        int kind;
    };
    const Case cases[] = {
        { 0.5f, 0 },
        { c + 0.25f, 0 },
        { std::nextafter(c + 0.25f, 2.0f), 15 },
        { 1.0f, 15 },
        { c + 0.35f, 15 },
        { std::nextafter(c + 0.35f, 2.0f), 16 },
        { c + 0.45f, 16 },
        { std::nextafter(c + 0.45f, 2.0f), 17 },
        { c + 0.55f, 17 },
        { c + 0.65f, 18 },
        { std::nextafter(c + 0.65f, 2.0f), 19 },
        { 5.0f, 19 },
    };
    for (const Case& k : cases)
        EXPECT_EQ(fallHurtKind(k.airTime, 0.36f), k.kind) << "air time " << k.airTime;
}

// A once-a-second clock completes a second every 60 frames of 1/60 s, though sixty float frame times fall a hair
// short of it, and drops what a long frame carried beyond the second.
TEST(BattleRulesTest, OnceASecondClocksCompleteASecondEverySixtyFrames)
{
    float timer = 0;
    std::vector<int> completedAt;
    for (int frame = 1; frame <= 2400; ++frame)
        if (BattleRules::secondCompleted(timer, 1.0f / 60))
            completedAt.push_back(frame);
    ASSERT_EQ(completedAt.size(), 40u);
    for (size_t i = 0; i < completedAt.size(); ++i)
        EXPECT_EQ(completedAt[i], int(i + 1) * 60);

    timer = 0.9f;
    EXPECT_TRUE(BattleRules::secondCompleted(timer, 0.7f));
    EXPECT_EQ(timer, 0) << "the 0.6 s past the second is dropped";
    EXPECT_FALSE(BattleRules::secondCompleted(timer, 0.99f));
}

// The whole seconds of a play time as saved, shown and graded: the part past the second dropped, a second a hair
// short counted, the frame times of a long level summed as the fights sum them.
TEST(BattleRulesTest, PlayTimeCountsInWholeSecondsWithTheClocksSlack)
{
    auto summed = [](int frames) {
        double t = 0;
        for (int i = 0; i < frames; ++i)
            t += 1.0f / 60;
        return t;
    };
    struct Case {
        const char* what;
        double playTime;
        int seconds;
    };
    const Case cases[] = {
        { "nothing", 0, 0 },
        { "a hair under 40", 39.99995, 40 },
        { "well under 40", 39.99, 39 },
        { "the part past the second", 40.9, 40 },
        { "2400 frames", summed(2400), 40 },
        { "ten minutes of frames", summed(36000), 600 },
        { "beyond the counter", 3e9, INT_MAX },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleRules::wholeSeconds(c.playTime), c.seconds) << c.what;
}

} // namespace
