// Boss 2: its rig, walk, the hand strike and volley poses and its fall.

#include "boss/Boss2.h"

#include <vector>

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {
using Rows = std::vector<BossPoseRow>;
// Stands for the boss node itself: in the rig where other rows name a parent part, in the poses
// where they name the part to animate.
constexpr int kOnBoss = Boss::kOnBoss;
} // namespace

// The rows live in a static vector because the returned span does not own them; they are built on
// the first call and shared by later ones. A part comes after the part it hangs on, as armDownLeft
// does after armUpLeft.
std::span<const BossRigRow> Boss2::rig()
{
    using namespace motion;
    static const std::vector<BossRigRow> rows = {
        { body, "boss/boss2_body.png", { 0.5, 0.5 }, { 26, 120 }, kOnBoss, 3,
            startsAt(20, loop(M(0.6, 0, 10), M(0.6, 0, -10))) },
        { head, "boss/boss2_head.png", { 0.5, 0.5 }, { 9, 29 }, body, 0,
            startsAt(-30, loop(M(0.6, 6, -6), M(0.6, -6, 6))) },
        { legLeft, "boss/boss2_leg_left.png", { 0.25, 0.8 }, { 72, 6 }, body, 0, none },
        { legRight, "boss/boss2_leg_right.png", { 0.6, 0.8 }, { 72, 7 }, body, 0, none },
        { footLeft, "boss/boss2_foot_left.png", { 0.1, 0.6 }, { 22, 6 }, legLeft, 0, none },
        { footRight, "boss/boss2_foot_right.png", { 0.1, 0.25 }, { 16, 5 }, legRight, 0, none },
        { armUpLeft, "boss/boss2_armup_left.png", { 0.4, 0.75 }, { 55, 13 }, body, -1, loop(R(0.6, 20), R(0.6, -20)) },
        { armDownLeft, "boss/boss2_armdown_left.png", { 1, 1 }, { 28, 14 }, armUpLeft, 0,
            loop(R(0.6, -30), R(0.6, 30)) },
        { armUpRight, "boss/boss2_armup_right.png", { 0.3, 0.7 }, { 27, 15 }, body, 0, loop(R(0.6, 20), R(0.6, -20)) },
        { armDownRight, "boss/boss2_armdown_right.png", { 0.95, 0.9 }, { 37, 15 }, armUpRight, 0,
            loop(R(0.6, -30), R(0.6, 30)) },
        { wing, "boss/boss2_wing.png", { 0, 0.04 }, { 48, 16 }, body, 0, loop(ST(0.6, 1, -0.8f), ST(0.6, 1, 1.2f)) },
    };
    return rows;
}

// The arms are listed as held to stop the loops the rig gave them, while the wing has no row here
// and so keeps its own.
std::span<const BossPoseRow> Boss2::walk()
{
    using namespace motion;
    // The arms hold still and the wing keeps beating.
    static const Rows rows = {
        { body, { .startsAt = 0 }, loop(M(0.6, 0, 20), M(0.6, 0, -20)) },
        { head, { .startsAt = 0 }, loop(M(0.6, 3, -3), M(0.6, -3, 3)) },
        { legLeft, {}, loop(R(0.6, 5), R(0.6, -5)) },
        { legRight, {}, loop(R(0.6, 5), R(0.6, -5)) },
        { armUpLeft, {}, held },
        { armUpRight, {}, held },
        { armDownLeft, {}, held },
        { armDownRight, {}, held },
    };
    return rows;
}

// The first numbers of the right upper arm's first three groups add up to 0.4 + 0.2 + 0.15 = 0.75,
// the same as the scene's kHandDelay, so the two have to change together. The longest rows come to
// 1.1, so attackEnd at 1.2 follows the last of them.
std::span<const BossPoseRow> Boss2::handPose()
{
    using namespace motion;
    static const Rows rows = {
        { body, {}, seq(M(0.4, 40, -20) + R(0.4, -20), D(0.2), M(0.15, -60, 20), M(0.15, 20, -20), M(0.2, 0, 20)) },
        { legLeft, {}, seq(D(0.6), R(0.15, -20), R(0.15, 20)) },
        { legRight, {}, seq(D(0.6), R(0.15, 40), D(0.15), R(0.2, -40)) },
        { footLeft, {}, seq(D(0.6), R(0.15, 30), R(0.15, -30)) },
        { footRight, {}, seq(D(0.6), R(0.15, -20), D(0.15), R(0.2, 20)) },
        { armUpLeft, {}, seq(R(0.4, -30), D(0.5), R(0.2, 30)) },
        { armDownLeft, {}, seq(D(0.6), R(0.15, 20), D(0.15), R(0.2, -20)) },
        { armUpRight, {}, seq(R(0.4, 180), D(0.2), R(0.15, -40) + S(0.15, 1.25), R(0.15, -140) + S(0.15, 0.8)) },
        { armDownRight, {}, seq(R(0.4, -20), D(0.2), R(0.15, -60), R(0.15, 60), R(0.2, 20)) },
        { wing, {},
            seq(ST(0.2, 1, 0.4f), ST(0.2, 1, 1), D(0.2), ST(0.15, 1.4f, 0.6f), ST(0.15, 1, 0.6f), ST(0.2, 1, 1)) },
        { head, {}, held },
        { kOnBoss, {}, seq(D(1.2), motion::attackEnd) },
    };
    return rows;
}

// The legs come out at zero because startsAt counts in the sum: 20 + 20 - 60 + 20 on the left and
// 50 + 20 - 130 + 60 on the right. attackEnd at 1.2 again comes after the longest row, the body's
// 1.1.
std::span<const BossPoseRow> Boss2::spreadPose()
{
    using namespace motion;
    // One sequence serves both upper arms, so they stay together, and its 180 and -180 cancel.
    const auto flap = seq(D(0.2), R(0.2, 180), D(0.2), R(0.2, -180));
    static const Rows rows = {
        { body, { .startsAt = 40 },
            seq(M(0.2, 60, 50) + R(0.2, -40), M(0.2, 60, 80) + R(0.2, 30), D(0.2), M(0.2, -120, -100),
                M(0.3, 0, -30)) },
        { legLeft, { .startsAt = 20 }, seq(R(0.2, 20), R(0.1, -60), D(0.3), R(0.2, 20)) },
        { legRight, { .startsAt = 50 }, seq(R(0.2, 20), R(0.1, -130), D(0.3), R(0.2, 60)) },
        { footLeft, {}, seq(R(0.2, 30), R(0.2, -40), D(0.3), R(0.2, 10)) },
        { footRight, {}, seq(D(0.2), R(0.1, 50), D(0.3), R(0.2, -50)) },
        { armUpLeft, {}, flap },
        { armUpRight, {}, flap },
        { wing, {}, seq(ST(0.2, 1, -1), ST(0.2, 1, 1)) },
        { head, {}, held },
        { armDownLeft, {}, held },
        { armDownRight, {}, held },
        { kOnBoss, {}, seq(D(1.2), motion::attackEnd) },
    };
    return rows;
}

std::span<const BossPoseRow> Boss2::death()
{
    using namespace motion;
    static const Rows rows = [] {
        // The list goes by position, and as its entries are all of one enum type, two swapped
        // parts would still compile.
        Rows r = twoLeggedFall(
            { body, legLeft, legRight, footLeft, footRight, armUpLeft, armDownLeft, armUpRight, armDownRight }, head);
        // The wing is not among the parts handed to the shared fall, so it gets its row here.
        r.push_back({ wing, {}, seq(D(1.0), ST(0.8, 1, 0.2f), D(0.2), F(0.3)) });
        return r;
    }();
    return rows;
}

bool Boss2::init()
{
    return initBoss(kType, kPartCount, rig(), walk());
}

// Only runs the pose; the scene launches the sprite that hurts, timed from this call.
void Boss2::attackHandAction()
{
    runPose(handPose());
}

void Boss2::attackSpreadAction()
{
    runPose(spreadPose());
}

void Boss2::diedAction()
{
    startDeath();
    runPose(death());
}
