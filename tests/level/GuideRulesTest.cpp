#include "level/GuideScene.h"

#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A hit takes its damage, but the hero cannot die in the tutorial: whatever would leave fewer than 20 HP refills the
// bar to 100, and exactly 20 stays.
TEST(GuideRulesTest, AHitThatLeavesLessThanTwentyHpRefillsTheBar)
{
    struct Case {
        int hp;
        int kind;
        int after;
    };
    for (const Case& c : { Case { 40, 17, 100 }, Case { 50, 17, 20 }, Case { 100, 19, 50 }, Case { 21, 21, 100 },
             Case { 25, 21, 20 }, Case { 100, 20, 100 }, Case { 60, 99, 60 } }) {
        SCOPED_TRACE(testing::Message() << c.hp << " HP, kind " << c.kind);
        EXPECT_EQ(GuideScene::hpAfterHit(c.hp, GuideScene::hurtDamage(c.kind)), c.after);
    }
}

// The damage of a kind carries no world factor and no boost: a zombie's blow is its table entry as it stands.
TEST(GuideRulesTest, HurtKindsDealTheirTableDamageWithoutWorldFactor)
{
    for (int kind = 0; kind <= 14; ++kind)
        EXPECT_EQ(GuideScene::hurtDamage(kind), BalanceTables::enemyAttackDamage(kind + 1)) << kind;
    const int fixed[][2]
        = { { 15, 10 }, { 16, 20 }, { 17, 30 }, { 18, 40 }, { 19, 50 }, { 20, 1000 }, { 21, 5 }, { 22, 0 }, { -1, 0 } };
    for (const auto& [kind, damage] : fixed)
        EXPECT_EQ(GuideScene::hurtDamage(kind), damage) << kind;
}

// A landing hurts from 0.15 s past a full jump's air time on, in brackets of 0.1 s that each include their upper
// bound; past the last one every fall costs 50.
TEST(GuideRulesTest, FallBracketsIncludeTheirUpperBound)
{
    GameGlobals::reset();
    const float c = 2 * gJumpCenterTime;
    auto above = [](float t) { return std::nextafter(t, 10.0f); };
    struct Case {
        float airTime;
        int kind;
    };
    for (const Case& k : { Case { 0, 0 }, Case { c, 0 }, Case { c + 0.15f, 0 }, Case { above(c + 0.15f), 15 },
             Case { c + 0.2f, 15 }, Case { c + 0.25f, 15 }, Case { above(c + 0.25f), 16 }, Case { c + 0.35f, 16 },
             Case { above(c + 0.35f), 17 }, Case { c + 0.45f, 17 }, Case { above(c + 0.45f), 18 },
             Case { c + 0.55f, 18 }, Case { above(c + 0.55f), 19 }, Case { 5, 19 } }) {
        SCOPED_TRACE(k.airTime - c);
        EXPECT_EQ(GuideScene::fallHurtKind(k.airTime), k.kind);
    }
}

} // namespace
