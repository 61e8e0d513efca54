// Boss 3: its rig, the casting poses, the vanishing before its jump and its death.

#include "boss/Boss3.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"

#include <algorithm>
#include <vector>

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Rows = std::vector<BossPoseRow>;
using motion::Step;
constexpr int kOnBoss = Boss::kOnBoss;
// Measured from the boss, since showAttackFire() adds the fire as its child.
constexpr engine::Vec2 kTopFirePosition { 30, 270 };
constexpr int kTopFireZ = 12;

// `times` rounds of a group in a row.
std::vector<Step> repeated(int times, const std::vector<Step>& group)
{
    std::vector<Step> steps;
    for (int i = 0; i < times; ++i)
        steps.insert(steps.end(), group.begin(), group.end());
    return steps;
}

// One sequence of several runs of steps.
Step chain(std::initializer_list<std::vector<Step>> runs)
{
    std::vector<Step> steps;
    for (const std::vector<Step>& run : runs)
        steps.insert(steps.end(), run.begin(), run.end());
    return motion::seq(std::move(steps));
}

// Rows for a casting with n pulses. Each row that is neither held nor looped adds up to the same
// length, 1.7 + n, so n = 2 makes 3.7: 0.5 + 0.2 at the start, 1 for each pulse and 1 at the end.
// attackEnd stands at that same point, so a change to one row's timing has to be made in the
// others too.
Rows castRows(int n)
{
    using namespace motion;
    const float pulses = float(n);
    // One round lasts 0.5 + 0.5 = 1, which is why n rounds match the plain n added to the waits of
    // the skirt and the lower right arm.
    const std::vector<Step> armPulse = repeated(n, { M(0.5, 4, 10), M(0.5, -4, -10) });
    return {
        { Boss3::body, {},
            chain({ { R(0.5, -2), D(0.2) }, repeated(n, { S(0.5, 1, 1.1f), ST(0.5, 1, 1) }),
                { M(0.5, 0, 20), R(0.5, 2) + M(0.5, 0, -20) } }) },
        { Boss3::head, {},
            chain(
                { { R(0.5, 30), D(0.2) }, repeated(n, { S(0.5, 1, 0.9f), ST(0.5, 1, 1) }), { D(0.5), R(0.5, -30) } }) },
        { Boss3::skirt, {}, seq(R(0.5, -6), D(0.2f + pulses), M(0.5, 0, 20), R(0.5, 6) + M(0.5, 0, -20)) },
        { Boss3::armUpLeft, {},
            chain({ { R(0.5, 90) + M(0.5, -10, -14), D(0.2) }, armPulse,
                { M(0.5, 0, 20), R(0.5, -90) + M(0.5, 10, -6) } }) },
        { Boss3::armDownLeft, {}, held },
        { Boss3::armUpRight, {},
            chain({ { R(0.5, -140) + M(0.5, -4, 0), D(0.2) }, armPulse,
                { M(0.5, 0, 20), R(0.5, 140) + M(0.5, 4, -20) } }) },
        { Boss3::armDownRight, {}, seq(R(0.5, 210), D(0.7f + pulses), R(0.5, -210)) },
        { Boss3::leg1, {}, loop(R(0.3, 5), R(0.6, -10), R(0.3, 5)) },
        { Boss3::leg2, {},
            loop(R(0.3, 60) + M(0.3, -5, 0), R(0.6, -120) + M(0.6, 20, 0), R(0.3, 60) + M(0.3, -15, 0)) },
        { Boss3::leg3, {},
            loop(R(0.3, 80) + M(0.3, -5, 0), R(0.6, -160) + M(0.6, 20, 0), R(0.3, 80) + M(0.3, -15, 0)) },
        { Boss3::leg4, {},
            loop(R(0.3, 60) + M(0.3, -50, -10), R(0.6, -120) + M(0.6, 100, 0), R(0.3, 60) + M(0.3, -50, 10)) },
        { Boss3::leg5, {},
            loop(R(0.3, 80) + M(0.3, -40, -5), R(0.6, -160) + M(0.6, 100, 0), R(0.3, 80) + M(0.3, -60, 5)) },
        { kOnBoss, {}, seq(M(0.5, 20, 20), D(0.2), effect, D(0.5f + pulses), M(0.5, -20, -20), motion::attackEnd) },
    };
}

// The upper body of the vanishing and of the death.
Rows upperBodyGoing()
{
    using namespace motion;
    // The body, skirt and upper arms end in hide at 0.8. The head and lower arms have none of
    // their own: the rig hangs them on the body and upper arms, while the skirt hangs on the boss.
    return {
        { Boss3::body, {}, seq(D(0.2), R(0.2, -20) + M(0.2, 60, 20), D(0.2), R(0.2, -50) + M(0.2, -60, 0), hide) },
        { Boss3::head, {}, seq(D(0.4), R(0.2, 30)) },
        { Boss3::skirt, {}, seq(D(0.2), M(0.2, 60, 20), D(0.2), R(0.2, -70) + M(0.2, -60, 0), hide) },
        { Boss3::armUpLeft, {}, seq(D(0.2), M(0.2, 46, 22), D(0.2), R(0.2, -70) + M(0.2, -100, 0), hide) },
        { Boss3::armDownLeft, {}, seq(R(0.2, 60), D(0.4), R(0.2, -30)) },
        { Boss3::armUpRight, {},
            seq(D(0.2), R(0.2, 30) + M(0.2, 54, 24), D(0.2), R(0.2, -120) + M(0.2, -90, 10), hide) },
        { Boss3::armDownRight, {}, seq(D(0.6), R(0.2, -120)) },
    };
}

// The legs' first steps are the same whether the boss vanishes or dies; only how each leg leaves differs.
Rows legsGoing(const std::array<Step, 5>& last)
{
    using namespace motion;
    // Each run adds up to 0.6, in three steps or two, so the closing step starts at the same time
    // for all five legs.
    const std::array<std::vector<Step>, 5> first = { {
        { R(0.2, 60), M(0.2, 60, 20), R(0.2, -60) },
        { R(0.2, 40), M(0.2, 40, 15), R(0.2, -60) },
        { R(0.2, -40), M(0.2, 20, 10), R(0.2, 60) },
        { R(0.4, 120), R(0.2, -60) },
        { R(0.4, -120), R(0.2, 60) },
    } };
    Rows rows;
    for (int i = 0; i < 5; ++i) {
        std::vector<Step> steps = first[size_t(i)];
        steps.push_back(last[size_t(i)]);
        steps.push_back(hide);
        // Counts on leg1 to leg5 standing in a row in the Part enum; a part put between them would
        // get a leg's motion.
        rows.push_back({ Boss3::leg1 + i, {}, seq(std::move(steps)) });
    }
    return rows;
}

} // namespace

// The skirt, legs, light and upper arms hang on the boss, not on the body, so a pose that shifts
// the body repeats the shift in other rows, as castRows() does with 0, 20. The figures of each
// leg's loop cancel over a round, such as 40 - 60 + 5 + 15 = 0 for leg4, so the next round starts
// where this one did.
std::span<const BossRigRow> Boss3::rig()
{
    using namespace motion;
    static const std::vector<BossRigRow> rows = {
        { body, "boss/boss3_body.png", { 0.25, 0.25 }, { 16, 132 }, kOnBoss, 8,
            loop(andBack(S(0.6, 1, 1.02f) + M(0.6, 0, 10))) },
        { head, "boss/boss3_head.png", { 0.4, 0.25 }, { 41, 60 }, body, 0, none },
        { skirt, "boss/boss3_skirt.png", { 0.5, 1 }, { 18, 138 }, kOnBoss, 9,
            loop(andBack(R(0.6, -5) + M(0.6, 0, 10))) },
        { leg1, "boss/boss3_leg.png", { 0.5, 0.5 }, { 22, 89 }, kOnBoss, 3,
            loop(R(0.3, 60), R(0.6, -120), R(0.3, 60)) },
        { leg2, "boss/boss3_leg.png", { 0.5, 0.5 }, { 12, 51 }, kOnBoss, 4,
            loop(R(0.3, 30) + M(0.3, -10, 20), R(0.3, 60) + M(0.3, 20, -40), R(0.3, -60) + M(0.3, -15, 0),
                R(0.3, -30) + M(0.3, 5, 20)) },
        { leg3, "boss/boss3_leg.png", { 0.5, 0.5 }, { 37, 67 }, kOnBoss, 5,
            loop(R(0.3, -80) + M(0.3, 10, 0), R(0.3, 160) + M(0.3, -15, 10), R(0.3, -160) + M(0.3, -10, -30),
                R(0.3, 80) + M(0.3, 15, 20)) },
        { leg4, "boss/boss3_leg.png", { 0.5, 0.5 }, { 37, 29 }, kOnBoss, 6,
            loop(R(0.3, 60) + M(0.3, 40, 0), R(0.3, -120) + M(0.3, -60, 10), R(0.3, 120) + M(0.3, 5, -20),
                R(0.3, -60) + M(0.3, 15, 10)) },
        { leg5, "boss/boss3_leg.png", { 0.5, 0.5 }, { 67, 31 }, kOnBoss, 7,
            loop(R(0.3, -80) + M(0.3, -20, -10), R(0.3, 160) + M(0.3, 30, 30), R(0.3, -160) + M(0.3, 20, -30),
                R(0.3, 80) + M(0.3, -30, 10)) },
        { legLight, "animation/boss3_leg_effect1.png", { 0.5, 0.5 }, { 34, 50 }, kOnBoss, 8,
            loop(anim("boss3_leg_light_anim")) },
        { armUpLeft, "boss/boss3_armup_left.png", { 0.9, 1 }, { 36, 174 }, kOnBoss, 1,
            loop(andBack(R(0.6, 4) + M(0.6, 0, 10))) },
        { armDownLeft, "boss/boss3_armdown_left.png", { 1, 0.5 }, { 6, 10 }, armUpLeft, 0,
            loop(andBack(M(0.6, 0, 4))) },
        { armUpRight, "boss/boss3_armup_right.png", { 0.25, 0.75 }, { 56, 158 }, kOnBoss, 11,
            loop(andBack(R(0.6, -8) + M(0.6, 0, 10))) },
        { armDownRight, "boss/boss3_armdown_right.png", { 0.8, 0.25 }, { 16, 6 }, armUpRight, 0, none },
    };
    return rows;
}

// Counts out of range are clamped: 0 gives the one-pulse pose and 7 the three-pulse one.
std::span<const BossPoseRow> Boss3::castPose(int pulses)
{
    // All three castings are built on the first call. Raising kCastings needs another castRows()
    // here, because std::array would fill the missing entry with empty rows and still compile.
    static const std::array<Rows, kCastings> poses = { castRows(1), castRows(2), castRows(3) };
    return poses[size_t(std::clamp(pulses, 1, kCastings) - 1)];
}

// Has no row for the boss and so no attackEnd: the attack goes on until the casting that follows
// the jump ends it.
std::span<const BossPoseRow> Boss3::vanishPose()
{
    using namespace motion;
    static const Rows rows = [] {
        Rows r = upperBodyGoing();
        // The closing steps take 0.4, so the legs finish at 0.6 + 0.4 = 1.0, the scene's
        // kJumpDelay; a longer step would run into the jump.
        Rows legs = legsGoing({ R(0.4, 120) + M(0.4, -80, 0), R(0.4, 80) + M(0.4, 20, 0), R(0.4, -80) + M(0.4, 30, 0),
            R(0.4, 40) + M(0.4, -30, 0), R(0.4, -40) + M(0.4, -50, 0) });
        r.insert(r.end(), legs.begin(), legs.end());
        return r;
    }();
    return rows;
}

std::span<const BossPoseRow> Boss3::death()
{
    using namespace motion;
    static const Rows rows = [] {
        Rows r = upperBodyGoing();
        Rows legs = legsGoing({ S(0.4, 0.8f) + M(0.4, -60, 0), S(0.4, 1.2f) + M(0.4, 20, -20),
            S(0.4, 1.4f) + M(0.4, -30, -10), S(0.4, 1.8f) + M(0.4, -100, -40), S(0.4, 2) + M(0.4, -40, -50) });
        r.insert(r.end(), legs.begin(), legs.end());
        // The boss goes at 1.2, after the legs are hidden at 1.0.
        r.push_back({ kOnBoss, {}, seq(D(1.2), motion::remove) });
        return r;
    }();
    return rows;
}

bool Boss3::init()
{
    return initBoss(kType, kPartCount, rig());
}

// Takes its cues from cues() and fills in those that differ: effect, reached at 0.7 in the pose,
// and for three pulses attackEnd. The shorter castings keep the attackEnd that cues() gave.
void Boss3::cast(int pulses)
{
    motion::Cues c = cues();
    c.effect = [this] { showAttackFire(); };
    if (pulses == kCastings)
        c.attackEnd = [this] { attack3End(); };
    runPose(castPose(pulses), c);
}

void Boss3::attack1Action()
{
    cast(1);
}

void Boss3::attack2Action()
{
    cast(2);
}

void Boss3::attack3Action()
{
    cast(3);
}

void Boss3::attack1End()
{
    attackEnd();
}

void Boss3::attack2End()
{
    attackEnd();
}

void Boss3::attack3End()
{
    // The state is read before attackEnd() runs, so the clock restarts only if the boss is still
    // in its attack when the pose ends.
    if (state == kBossAttack)
        attackTime = 0;
    attackEnd();
}

void Boss3::attack3ReadyAction()
{
    runPose(vanishPose());
}

void Boss3::showAttackFire()
{
    // Made without an image, as the animation supplies the frames. It removes itself at the end,
    // so no pointer to it is kept.
    auto fire = engine::Sprite::create();
    fire->setPosition(kTopFirePosition);
    addChild(fire, kTopFireZ);
    fire->runAction(
        engine::Sequence::create(engine::Animate::create("boss3_top_fire_anim", 3), engine::RemoveSelf::create()));
}

void Boss3::diedAction()
{
    startDeath();
    runPose(death());
}
