/*
 * Checks the motion tables of the enemies and the hero as plain data, with no actor on stage and
 * no frame stepped. A table cell may hold a step; the loops inside it are pulled out, one round of
 * each is summed with motion::netOf, and the sum must come to no change at all. Another test tries
 * netOf on small hand-made steps, since the loop check is only as good as that sum. The rest hold
 * the tables against each other and against BattleRules: which must have rows, which must be empty
 * and which parts a row may name.
 */
#include "ActorFixture.h"

#include "battle/BattleRules.h"
#include "foundation/EnemyType.h"

#include <cmath>
#include <string>

namespace {

using motion::Step;

// Where one round of a loop leaves its part: it must be where the round began, or the part drifts a little
// further every round.
void expectLoopsCloseUp(const motion::Motion& cell, const std::string& where)
{
    // A cell without a step does not move its part, so it has no loop to check; countLoops counts
    // it as 0.
    if (!cell.step)
        return;
    for (const Step* loop : motion::loopsIn(*cell.step)) {
        // The round is summed on a copy, retyped as a sequence, so that netOf adds up the children
        // once and the table itself stays as it was.
        Step round = *loop;
        round.kind = Step::Kind::sequence;
        const motion::Net net = motion::netOf(round);
        EXPECT_TRUE(net.exact) << where << ": a loop that cannot be summed";
        EXPECT_NEAR(net.move.x, 0, 1e-4) << where;
        EXPECT_NEAR(net.move.y, 0, 1e-4) << where;
        EXPECT_NEAR(net.rotation, 0, 1e-4) << where;
        // Scales multiply where moves and turns add, so "no change" is 1 here and 0 above.
        EXPECT_NEAR(net.scaleX, 1, 1e-5) << where;
        EXPECT_NEAR(net.scaleY, 1, 1e-5) << where;
    }
}

int countLoops(const motion::Motion& cell)
{
    return cell.step ? int(motion::loopsIn(*cell.step).size()) : 0;
}

TEST(MotionTablesTest, EveryLoopOfEveryIdleWalkAndAttackTableEndsWhereItBegan)
{
    int loops = 0;
    for (int type = Enemy::kFirstType; type <= Enemy::kLastType; ++type) {
        int row = 0;
        for (const EnemyRigRow& r : Enemy::rigTable(type)) {
            // Rows are named from 1 in a failure message, and the count restarts for each table.
            expectLoopsCloseUp(r.idle, "type " + std::to_string(type) + " idle row " + std::to_string(++row));
            loops += countLoops(r.idle);
        }
        row = 0;
        for (const EnemyPoseRow& r : Enemy::walkTable(type)) {
            expectLoopsCloseUp(r.motion, "type " + std::to_string(type) + " walk row " + std::to_string(++row));
            loops += countLoops(r.motion);
        }
        row = 0;
        for (const EnemyPoseRow& r : Enemy::attackTable(type)) {
            expectLoopsCloseUp(r.motion, "type " + std::to_string(type) + " attack row " + std::to_string(++row));
            loops += countLoops(r.motion);
        }
    }
    // The hero's rows are checked too but not counted, so the total below comes from the enemy
    // tables alone.
    for (int gunNumber : { 1, 9, 6 }) {
        int row = 0;
        for (const PlayerRigRow& r : Player::rigTable(gunNumber))
            expectLoopsCloseUp(r.idle, "hero gun " + std::to_string(gunNumber) + " row " + std::to_string(++row));
    }
    // Empty tables would pass the checks above without running one, so a minimum number of loops
    // has to be found.
    EXPECT_GT(loops, 60) << "the tables were read";
}

TEST(MotionTablesTest, NetSumsCatchADriftingLoop)
{
    using namespace motion;
    // The turns cancel, but the moves leave -6 + 5 = -1, a drift of one point a round.
    EXPECT_NEAR(netOf(seq(R(0.4, -10) + M(0.4, 0, -6), R(0.4, 10) + M(0.4, 0, 5))).move.y, -1, 1e-6);
    // Scales are multiplied: 0.9 * 1.25 = 1.125, which is 0.9 / 0.8.
    EXPECT_NEAR(netOf(seq(S(0.5, 1, 0.9), S(0.5, 1, 1 / 0.8))).scaleY, 0.9 / 0.8, 1e-6);
    // With an RT step in it the net is flagged as not exact, and expectLoopsCloseUp fails such a
    // loop instead of trusting its numbers.
    EXPECT_FALSE(netOf(seq(RT(0.2, 10), R(0.2, -10))).exact);
    const Net back = netOf(andBack(R(0.5, 5) + M(0.5, 0, -2)));
    EXPECT_NEAR(back.rotation, 0, 1e-6);
    EXPECT_NEAR(back.move.y, 0, 1e-6);
}

// A row left out of a kind's table still builds, as an empty one: the kind would stand bare, freeze or vanish at
// once. Every kind has its standing pose, attack and knife death, a walk unless it flies (the egg bomber's standing
// pose is its flight, the plane never patrols), and the blow's effect exactly when it strikes a blow.
TEST(MotionTablesTest, EveryZombieKindHasItsStandingPoseAttackAndKnifeDeathAndAWalkUnlessItFlies)
{
    int kinds = 0;
    for (int type = int(kFirstZombieType); type <= int(kLastZombieType); ++type, ++kinds) {
        SCOPED_TRACE(testing::Message() << enemyTypeName(EnemyType(type)) << " (type " << type << ")");
        EXPECT_FALSE(Enemy::rigTable(type).empty()) << "no standing pose";
        EXPECT_FALSE(Enemy::attackTable(type).empty()) << "no attack";
        EXPECT_FALSE(Enemy::knifeDeathTable(type).empty()) << "no knife death";
        // Comparing the two flags checks both directions at once: a walker without a walk fails,
        // and so does a flyer with one.
        EXPECT_EQ(Enemy::walkTable(type).empty(), BattleRules::zombieFlies(type))
            << (BattleRules::zombieFlies(type) ? "a walk for a flyer" : "no walk");
        const bool strikes = BattleRules::zombieAttack(type) == BattleRules::ZombieAttack::Blow;
        EXPECT_EQ(Enemy::attackEffectTable(type).empty(), !strikes)
            << (strikes ? "no effect for its blow" : "a blow's effect for a kind that shoots");
    }
    // The type numbers must run from first to last without a gap or an extra, or the count
    // differs.
    EXPECT_EQ(kinds, kZombieTypeCount);
}

TEST(MotionTablesTest, EveryKnifeDeathAndEffectRowNamesAPartTheKindHas)
{
    for (int type = Enemy::kFirstType; type <= Enemy::kLastType; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        auto hasPart = [type](EnemyPart part) {
            for (const EnemyRigRow& r : Enemy::rigTable(type))
                if (r.part == part)
                    return true;
            // These two parts are accepted for every kind, although no row of the rig table has to
            // name them.
            return part == EnemyPart::zombie || part == EnemyPart::newSprite;
        };
        for (auto table : { Enemy::walkTable(type), Enemy::attackTable(type), Enemy::knifeDeathTable(type),
                 Enemy::attackEffectTable(type) })
            for (const EnemyPoseRow& r : table)
                EXPECT_TRUE(hasPart(r.part)) << "a row for a part the kind lacks";
        // A blow has one effect row at most; whether it has any is checked in the test above.
        EXPECT_LE(Enemy::attackEffectTable(type).size(), 1u);
    }
}

} // namespace
