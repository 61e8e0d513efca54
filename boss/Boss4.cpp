// Boss 4: its rig, the strike, fire and conjuring poses and its fall.

#include "boss/Boss4.h"

#include "engine/actions/Actions.h"

#include <vector>

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Rows = std::vector<BossPoseRow>;
using motion::Step;
constexpr int kOnBoss = Boss::kOnBoss;
// Measured in the stick's own space, since the swoosh is added as a child of that part.
constexpr engine::Vec2 kSwooshPosition { 70, 30 };

// Every part of the strike fades out and in again between its own steps (0.7 to 1.1 s), the stick included: the
// boss vanishes and shows up beside the hero.
Step blinking(std::vector<Step> before, std::vector<Step> after)
{
    using namespace motion;
    // The 0.4 s added here shift everything in `after`: with 0.7 s in `before`, the part is gone
    // from 0.85 to 0.95 s and `after` starts at 1.1 s. Boss4BattleScene moves the boss at 0.85 s,
    // so each `before` list must add up to 0.7 s, or a part would still show during the jump.
    before.insert(before.end(), { F(0.15), D(0.1), I(0.15) });
    before.insert(before.end(), after.begin(), after.end());
    // `before` is this function's own copy, so it can be grown above and then moved out.
    return seq(std::move(before));
}

} // namespace

// Each row stands below the row of the part it hangs on: the body first, the skirt before the
// legs, the legs before the feet. The stick hangs on the right forearm and so follows that arm.
// Hits are not measured on this part: Boss4BattleScene strikes with a separate sprite of the same
// picture.
std::span<const BossRigRow> Boss4::rig()
{
    using namespace motion;
    // Static because the returned span only points at the rows: they are built on the first call
    // and must outlive it. The pose tables below rely on the same thing.
    static const std::vector<BossRigRow> rows = {
        { body, "boss/boss4_body.png", { 0.5, 0 }, { 36, 122 }, kOnBoss, 9, loop(M(0.5, 0, -5), M(0.5, 0, 5)) },
        { head, "boss/boss4_head.png", { 0.5, 0.2 }, { 24, 46 }, body, 0, none },
        { skirt, "boss/boss4_skirt.png", { 0.5, 0.5 }, { 22, -6 }, body, -1, none },
        { legLeft, "boss/boss4_leg_left.png", { 1, 1 }, { 21, 25 }, skirt, -1, none },
        { legRight, "boss/boss4_leg_right.png", { 0.25, 1 }, { 23, 36 }, skirt, -1, none },
        { footLeft, "boss/boss4_foot_left.png", { 0.25, 0.8 }, { 7, 16 }, legLeft, 0, loop(R(0.5, -10), R(0.5, 10)) },
        { footRight, "boss/boss4_foot_right.png", { 0.25, 0.8 }, { 14, 6 }, legRight, 0, none },
        { armUpLeft, "boss/boss4_armup_left.png", { 0.7, 0.8 }, { 15, 31 }, body, -2, loop(R(0.5, -5), R(0.5, 5)) },
        { armDownLeft, "boss/boss4_armdown_left.png", { 0.9, 0.8 }, { 9, 9 }, armUpLeft, -1,
            loop(R(0.5, 15), R(0.5, -15)) },
        { armUpRight, "boss/boss4_armup_right.png", { 0.5, 0.75 }, { 51, 30 }, body, 0, loop(R(0.5, -5), R(0.5, 5)) },
        { armDownRight, "boss/boss4_armdown_right.png", { 0.75, 0.9 }, { 18, 6 }, armUpRight, -1,
            loop(R(0.5, 15), R(0.5, -15)) },
        { stick, "boss/boss4_stick.png", { 0.5, 0.5 }, { -33, -9 }, armDownRight, -1, startsAt(-30) },
    };
    return rows;
}

// The rows run side by side, so their lengths have to agree: 0.7 s before the blink, 0.4 s for it
// and 1.2 s after, 2.3 s in all. The stick alone has no steps after the blink and just follows the
// forearm. The row on the boss itself adds up to the same 2.3 s: 1.8 s, the `effect` cue, 0.5 s,
// then the end of the attack.
std::span<const BossPoseRow> Boss4::strikePose()
{
    using namespace motion;
    static const Rows rows = {
        { body, {},
            blinking({ M(0.2, -20, -10) + R(0.2, -10), M(0.3, 30, 10) + R(0.3, 20), M(0.2, -100, 0) + R(0.2, -80) },
                { M(0.1, -50, 40) + R(0.1, 30), D(0.1), M(0.2, 20, 20) + R(0.2, 50), D(0.2),
                    M(0.1, -10, -40) + R(0.1, -20), M(0.1, -10, -30) + R(0.1, -50), M(0.1, 0, 10) + R(0.1, 30),
                    M(0.3, 100, 20) + R(0.3, 30) }) },
        { head, {}, blinking({ D(0.2), R(0.2, -30), R(0.3, 20) }, { D(0.2), R(0.2, -40), D(0.8) }) },
        { skirt, {}, blinking({ D(0.7) }, { D(1.2) }) },
        { legLeft, {},
            blinking({ R(0.2, 30), R(0.3, 10), D(0.2) },
                { D(0.2), R(0.2, 20), D(0.2), R(0.1, -20), D(0.1), R(0.1, -30), R(0.3, -60) }) },
        { legRight, {},
            blinking({ R(0.2, 30), R(0.3, -40), R(0.2, 30) },
                { D(0.2), R(0.2, -20), D(0.2), R(0.1, 30), D(0.1), R(0.1, 30), R(0.3, -60) }) },
        { footLeft, {},
            blinking({ R(0.2, -60), D(0.3), R(0.2, 15) },
                { R(0.1, -30), D(0.1), R(0.2, 30), D(0.2), R(0.1, 50), D(0.2), R(0.3, 40) }) },
        { footRight, {},
            blinking({ R(0.2, -60), R(0.3, 30), D(0.2) },
                { D(0.2), R(0.2, -10), D(0.2), R(0.1, -40), R(0.1, 60), R(0.1, -40), R(0.3, 40) }) },
        { armUpLeft, {},
            blinking({ R(0.2, 10), R(0.3, 10), R(0.2, -130) },
                { D(0.2), R(0.2, -60), D(0.2), R(0.1, -100), R(0.1, -30), D(0.1), R(0.3, -80) }) },
        { armDownLeft, {},
            blinking({ R(0.2, 10), D(0.5) },
                { R(0.1, -30), D(0.1), R(0.2, 30), D(0.2), R(0.1, -20) + S(0.1, 0.8f, 1), R(0.1, 30), R(0.1, -50),
                    R(0.3, 40) }) },
        { armUpRight, {},
            blinking({ R(0.2, -60), D(0.3), R(0.2, 10) },
                { D(0.2), R(0.2, -90), D(0.2), R(0.1, -130), R(0.1, -20), R(0.1, -50), R(0.3, -40) }) },
        // The right forearm keeps its idle swing under the strike.
        { armDownRight, { .keepIdle = true },
            blinking({ R(0.2, 20), R(0.3, 70), R(0.2, -90) },
                { R(0.1, -20), D(0.1), R(0.2, 30), D(0.2), R(0.1, 20), D(0.2), R(0.3, -30) }) },
        { stick, {}, blinking({ D(0.7) }, {}) },
        { kOnBoss, {}, seq(D(1.8), effect, D(0.5), motion::attackEnd) },
    };
    return rows;
}

// After 0.4 s of wind-up the body shakes until 1.2 s, and the throw follows from 1.2 to 1.4 s;
// Boss4BattleScene releases the fireball at 1.3 s, in the middle of it. The turns of each part add
// up to zero (right upper arm: 30 - 100 + 70), so a change to one step needs a counter-change in
// another.
std::span<const BossPoseRow> Boss4::firePose()
{
    using namespace motion;
    static const Rows rows = {
        { body, {},
            seq(R(0.4, -20), M(0.2, -6, 10), M(0.2, 6, -10), M(0.2, -6, 10), M(0.2, 6, -10), R(0.2, 30), D(0.4),
                R(0.2, -10)) },
        { head, {}, seq(R(0.4, -20), D(0.8), R(0.2, 20)) },
        { skirt, {}, seq(R(0.4, 20), D(0.8), R(0.2, -20)) },
        { legLeft, {}, seq(R(0.4, 30), D(0.8), R(0.2, -20), D(0.4), R(0.2, -10)) },
        { legRight, {}, seq(R(0.4, 20), D(0.8), R(0.2, -50), D(0.4), R(0.2, 30)) },
        { footLeft, {}, seq(R(0.4, -10), D(0.8), R(0.2, 20), D(0.4), R(0.2, -10)) },
        { footRight, {}, seq(R(0.4, -40), D(0.8), R(0.2, 60), D(0.4), R(0.2, -20)) },
        { armUpLeft, {}, seq(D(1.2), R(0.2, -40), D(0.4), R(0.2, 40)) },
        { armDownLeft, {}, seq(R(0.4, -40), D(0.8), R(0.2, 80), D(0.4), R(0.2, -40)) },
        { armUpRight, {}, seq(R(0.4, 30), D(0.8), R(0.2, -100), D(0.4), R(0.2, 70)) },
        { armDownRight, {}, seq(R(0.4, 80), D(0.8), R(0.2, -80)) },
        { stick, {}, held },
        { kOnBoss, {}, seq(D(2.0), motion::attackEnd) },
    };
    return rows;
}

// Only the gesture: the sticks in the air are made by Boss4BattleScene as this pose starts and
// follow its timers. The longest rows last 2.9 s, the same as the wait before the end of the
// attack. The turns cancel out here too; for the left upper arm 50 + 3 - 3 + 3 - 3 + 30 + 40 - 70
// - 50 = 0.
std::span<const BossPoseRow> Boss4::conjurePose()
{
    using namespace motion;
    static const Rows rows = {
        { body, {},
            seq(D(0.3), M(0.3, 0, 10), M(0.3, 0, -10), M(0.3, 0, 10), M(0.3, 0, -10), M(0.6, 10, 20), D(0.3),
                M(0.1, -20, -20), D(0.2), M(0.2, 10, 0)) },
        { head, {}, seq(R(0.3, 20), D(2.1), R(0.1, -20)) },
        { legLeft, {}, seq(R(0.3, 30), D(2.4), R(0.2, -30)) },
        { legRight, {}, seq(D(2.4), R(0.1, -10), D(0.2), R(0.2, 10)) },
        { footLeft, {}, seq(R(0.3, -50), D(2.4), R(0.2, 50)) },
        { footRight, {}, seq(D(2.4), R(0.1, 10), D(0.2), R(0.2, -10)) },
        { armUpLeft, {},
            seq(R(0.3, 50), R(0.3, 3), R(0.3, -3), R(0.3, 3), R(0.3, -3), R(0.2, 30), R(0.4, 40), D(0.3), R(0.1, -70),
                D(0.2), R(0.2, -50)) },
        { armDownLeft, {},
            seq(D(0.3), R(0.3, 6), R(0.6, -18), R(0.3, 12), R(0.2, -30), R(0.4, 30), D(0.3), R(0.1, -20), D(0.2),
                R(0.2, 20)) },
        { armUpRight, {}, seq(R(0.3, -30), D(2.1), R(0.1, -20), D(0.2), R(0.2, 50)) },
        { skirt, {}, held },
        { armDownRight, {}, held },
        { stick, {}, held },
        { kOnBoss, {}, seq(D(2.9), motion::attackEnd) },
    };
    return rows;
}

// The fall comes from twoLeggedFall, which gets nine parts and the head; the skirt and the stick
// are not passed to it.
std::span<const BossPoseRow> Boss4::death()
{
    static const Rows rows = twoLeggedFall(
        { body, legLeft, legRight, footLeft, footRight, armUpLeft, armDownLeft, armUpRight, armDownRight }, head);
    return rows;
}

// kPartCount is the value after the last real part, here 12, so a new part has to go above it in
// the enum and needs its own row in rig(). The result of initBoss is passed on as it stands.
bool Boss4::init()
{
    return initBoss(kType, kPartCount, rig());
}

// The cue must be set before runPose, which receives it together with the rows: the `effect` step
// at 1.8 s of strikePose is what calls showHandStickEffect. The hit is not made here but by the
// scene, at about 1.78 s.
void Boss4::attackHandStickAction()
{
    motion::Cues c = cues();
    c.effect = [this] { showHandStickEffect(); };
    runPose(strikePose(), c);
}

void Boss4::attackFireAction()
{
    runPose(firePose());
}

void Boss4::attackRemoteSticksAction()
{
    runPose(conjurePose());
}

void Boss4::showHandStickEffect()
{
    engine::Sprite* stickPart = part(stick);
    // Without the stick part there is nothing to hang the swoosh on, so the effect is skipped.
    if (!stickPart)
        return;
    auto swoosh = engine::Sprite::create("boss/boss4_attack_effect.png");
    // Anchored at the middle of its lower edge, so the shrinking below pulls it toward that edge.
    swoosh->setAnchorPoint({ 0.5f, 0 });
    swoosh->setPosition(kSwooshPosition);
    swoosh->setScaleY(2);
    stickPart->addChild(swoosh);
    // The height scale goes from 2 to 2 x 0.2 = 0.4 in 0.2 s while the width stays; then the
    // swoosh removes itself, so no pointer to it is kept.
    swoosh->runAction(engine::Sequence::create(engine::ScaleBy::create(0.2f, 1, 0.2f), engine::RemoveSelf::create()));
}

void Boss4::diedAction()
{
    startDeath();
    runPose(death());
}
