// Boss 1: its rig, walk, the tongue and hand attacks and its fall.

#include "boss/Boss1.h"

#include "engine/actions/Actions.h"

#include <vector>

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Rows = std::vector<BossPoseRow>;
constexpr int kOnBoss = Boss::kOnBoss;

// The legs and feet swing the same way in both attacks.
void addLegSwing(Rows& rows)
{
    using namespace motion;
    // Each row lasts 0.3 + 0.3 + 0.2 + 0.06 + 0.2 + 0.3 = 1.36 s, inside the 1.4 s attack, and its
    // turns and moves cancel out: the left leg goes 2 - 28 + 26 = 0 across and -2 + 10 - 8 = 0 up.
    // Keep both sums when changing a step, or the legs jump when attackEnd restores the rest pose.
    rows.insert(rows.end(),
        {
            { Boss1::legLeft, {},
                seq(D(0.3), M(0.3, 2, -2), D(0.2), R(0.06, -30) + M(0.06, -28, 10), D(0.2),
                    R(0.3, 30) + M(0.3, 26, -8)) },
            { Boss1::footLeft, {}, seq(D(0.3), R(0.3, 10), D(0.2), R(0.06, -20), D(0.2), R(0.3, 10)) },
            { Boss1::legRight, {},
                seq(D(0.3), R(0.3, 30) + M(0.3, 8, -3), D(0.2), R(0.06, -60) + M(0.06, -24, 0), D(0.2),
                    R(0.3, 30) + M(0.3, 16, 3)) },
            { Boss1::footRight, {},
                seq(D(0.3), R(0.3, -30) + M(0.3, 2, -2), D(0.2), R(0.06, 50) + M(0.06, 2, -4), D(0.2),
                    R(0.3, -20) + M(0.3, -4, 6)) },
        });
}

} // namespace

std::span<const BossRigRow> Boss1::rig()
{
    using namespace motion;
    // Rows stand in creation order, not in the order of the enum: body, then head, then tongue,
    // because each piece is attached to one already built. The vector is static because the boss
    // keeps the returned span and reads it at every rebuild.
    static const std::vector<BossRigRow> rows = {
        { body, "boss/boss1_body.png", { 0.8, 0.1 }, { 46, 62 }, kOnBoss, 7,
            loop(andBack(S(0.6, 0.98) + M(0.6, 4, 0))) },
        { head, "boss/boss1_head.png", { 1, 0.3 }, { 28, 60 }, body, 0, loop(M(0.6, -4, 2), M(0.6, 4, -2)) },
        { tongue, "boss/boss1_tongue1.png", { 1, 1 }, { 17, 22 }, head, 0, none },
        { legLeft, "boss/boss1_leg_left.png", { 0.8, 0.8 }, { 39, 65 }, kOnBoss, 6, none },
        { legRight, "boss/boss1_leg_right.png", { 0.4, 0.8 }, { 48, 69 }, kOnBoss, 5, none },
        { footLeft, "boss/boss1_foot_left.png", { 0.75, 1 }, { 10, 9 }, legLeft, -1, none },
        { footRight, "boss/boss1_foot_right.png", { 0.2, 0.9 }, { 12, 6 }, legRight, -1, none },
        { armUpLeft, "boss/boss1_armup_left.png", { 1, 0.8 }, { 18, 109 }, kOnBoss, 2, loop(R(0.6, 4), R(0.6, -4)) },
        { armDownLeft, "boss/boss1_armdown_left.png", { 0.5, 1 }, { 12, 19 }, armUpLeft, 0,
            loop(M(0.6, 0, 4), M(0.6, 0, -4)) },
        { armUpRight, "boss/boss1_armup_right.png", { 0.5, 0.5 }, { 44, 104 }, kOnBoss, 9,
            loop(R(0.6, -8), R(0.6, 8)) },
        { armDownRight, "boss/boss1_armdown_right.png", { 0.3, 0.75 }, { 25, 9 }, armUpRight, 0, none },
        { handRight, "boss/boss1_hand_right.png", { 0.8, 0.8 }, { 28, 8 }, armDownRight, 0,
            loop(andBack(R(0.6, 20) + M(0.6, 0, 6))) },
    };
    return rows;
}

std::span<const BossPoseRow> Boss1::walk()
{
    using namespace motion;
    // Leg, foot and arm loops all last 1.2 s and the head's 0.6 s, so they stay in step, and the
    // default 6 s walk holds five whole strides. Every loop must return to its start or the part
    // drifts away; the left leg moves 15, 6 then 0, 2 and takes both back. The right hand has no
    // row and keeps its idle motion from the rig.
    static const Rows rows = {
        { body, {}, loop(andBack(S(0.3, 0.97) + M(0.3, 4, 6))) },
        { head, {}, loop(M(0.3, -4, 0), M(0.3, 4, 0)) },
        { legLeft, {},
            loop(D(0.1), R(0.4, -60) + M(0.4, 15, 6), D(0.1), M(0.1, 0, 2), R(0.4, 60) + M(0.4, -15, -6),
                M(0.1, 0, -2)) },
        { footLeft, {},
            loop(D(0.1), R(0.4, 30) + M(0.4, 0, 6), R(0.2, -30) + M(0.2, 0, -6), R(0.3, 30) + M(0.3, 0, 4),
                R(0.2, -30) + M(0.2, 0, -4)) },
        { legRight, {},
            loop(M(0.1, 0, 2), R(0.4, 40) + M(0.4, -10, 0), M(0.1, 0, -2), D(0.1), R(0.4, -40) + M(0.4, 10, 0),
                D(0.1)) },
        { footRight, {}, loop(R(0.2, 20), M(0.4, 2, -2), R(0.2, -20), M(0.4, -2, 2)) },
        { armUpLeft, {}, loop(R(0.6, 10), R(0.6, -10)) },
        { armDownLeft, {}, loop(R(0.6, 20), R(0.6, -20)) },
        { armUpRight, {}, loop(R(0.6, -20), R(0.6, 20)) },
    };
    return rows;
}

std::span<const BossPoseRow> Boss1::tonguePose()
{
    using namespace motion;
    // The wind-up takes 0.8 s, the lash 0.06 s, and the parts are back at rest at 1.36 s. The
    // boss's own row fires the effect at 0.8 s, as the lash begins, and attackEnd at 0.8 + 0.6 =
    // 1.4 s, which must stay equal to kAttackSeconds.
    static const Rows rows = [] {
        Rows r = {
            { body, {},
                seq(R(0.3, 10), R(0.3, -10) + M(0.3, 4, -4), D(0.2), R(0.06, -30) + M(0.06, -20, 4), D(0.2),
                    R(0.3, 30) + M(0.3, 16, 0)) },
            { head, {}, seq(D(0.3), R(0.3, -30), D(0.2), R(0.06, 20), D(0.2), R(0.3, 10)) },
            { armUpLeft, {},
                seq(R(0.3, -20) + M(0.3, 2, 0), M(0.3, 4, -6), D(0.2), R(0.06, -90) + M(0.06, -10, 0), D(0.2),
                    R(0.3, 110) + M(0.3, 4, 6)) },
            { armDownLeft, {}, seq(R(0.6, 60), D(0.2), R(0.06, -50), D(0.2), R(0.3, -10)) },
            { armUpRight, {},
                seq(R(0.3, -70), D(0.5), R(0.06, -20) + M(0.06, -26, 4), D(0.2), R(0.3, 90) + M(0.3, 26, -4)) },
            { armDownRight, {},
                seq(R(0.3, 60), R(0.3, -20), D(0.2), R(0.06, -10) + M(0.06, -4, -3), D(0.2),
                    R(0.3, -30) + M(0.3, 4, 3)) },
            { handRight, {},
                seq(R(0.6, 60) + M(0.6, 2, 6), D(0.2), R(0.06, -70), D(0.2), R(0.3, 10) + M(0.3, -2, -6)) },
            { kOnBoss, {}, seq(D(0.8), effect, D(0.6), motion::attackEnd) },
        };
        // The shared leg rows strike at 0.8 s as well, so a change to the wind-up here has to be
        // made there too.
        addLegSwing(r);
        return r;
    }();
    return rows;
}

std::span<const BossPoseRow> Boss1::handPose()
{
    using namespace motion;
    // Same beat as the tongue pose, but the effect comes at 0.6 s, 0.2 s ahead of the punch; 0.6 +
    // 0.8 still puts attackEnd at 1.4 s. The hand's stretch during the punch is undone by ST,
    // which scales back to 1, 1, while the turns cancel by sum: 80 - 120 + 40 = 0.
    static const Rows rows = [] {
        Rows r = {
            { body, {}, seq(R(0.3, 10), R(0.3, -10) + M(0.3, 4, -4), D(0.2), M(0.06, -24, 8), D(0.2), M(0.3, 20, -4)) },
            { head, {}, seq(D(0.3), R(0.3, -30), D(0.46), R(0.3, 30)) },
            { armUpLeft, {},
                seq(R(0.3, 10) + M(0.3, 2, 3), M(0.3, 4, -6), D(0.2), R(0.06, -90) + M(0.06, -20, -4), D(0.2),
                    R(0.3, 80) + M(0.3, 14, 7)) },
            { armDownLeft, {}, seq(D(0.3), R(0.3, 20), D(0.46), R(0.3, -20)) },
            { armUpRight, {},
                seq(R(0.3, -90), D(0.5), R(0.06, 30) + M(0.06, -36, 4), D(0.2), R(0.3, 60) + M(0.3, 36, -4)) },
            { armDownRight, {},
                seq(R(0.3, 60), R(0.3, -20), D(0.2), R(0.06, 140) + M(0.06, -24, 27), D(0.2),
                    R(0.3, -180) + M(0.3, 24, -27)) },
            { handRight, {},
                seq(R(0.6, 80) + M(0.6, 2, 6), D(0.2), S(0.06, 0.8, 1.8) + R(0.06, -120) + M(0.06, 16, -8), D(0.2),
                    ST(0.3, 1, 1) + R(0.3, 40) + M(0.3, -18, 2)) },
            { kOnBoss, {}, seq(D(0.6), effect, D(0.8), motion::attackEnd) },
        };
        addLegSwing(r);
        return r;
    }();
    return rows;
}

std::span<const BossPoseRow> Boss1::death()
{
    using namespace motion;
    // A falling part moves for 1.0 s, waits 0.8 s and fades by 2.2 s; the boss's row removes
    // everything at 1.0 + 1.3 = 2.3 s, so a longer fade would be cut off.
    const auto fall = [](Step s) { return seq(std::move(s), D(0.8), F(0.4)); };
    // The held rows are there to stop the idle motion of parts that do not fall by themselves. The
    // blood is a new sprite at z 10, above the rig's highest top part at 9, and it has no removal
    // of its own: it goes with the boss.
    static const Rows rows = {
        { body, {}, fall(M(1.0, 0, 20) + R(1.0, 30)) },
        { armUpLeft, {}, fall(M(1.0, 20, 0) + R(1.0, -30)) },
        { armUpRight, {}, fall(M(1.0, 20, 6) + R(1.0, 30)) },
        { handRight, {}, fall(R(1.0, -30)) },
        { legLeft, {}, fall(R(1.0, -40)) },
        { footLeft, {}, fall(R(1.0, 30)) },
        { footRight, {}, fall(R(1.0, 30)) },
        { armDownLeft, {}, held },
        { armDownRight, {}, held },
        { legRight, {}, held },
        { kNewSprite,
            { .image = "enemy/enemy_hit_blood.png",
                .position = engine::Vec2(-20, 100),
                .scale = engine::Vec2(-1.2f, 1.2f),
                .z = 10 },
            M(0.2, -30, 16) + S(0.2, 1.2, 1) },
        // The boss falls on its back: a quarter turn one way or the other by its facing (the cues' aim).
        { kOnBoss, {}, seq(R(1.0, Angle(0, 90)), D(1.3), motion::remove) },
    };
    return rows;
}

bool Boss1::init()
{
    // kPartCount closes the enum, so every part number has a slot.
    return initBoss(kType, kPartCount, rig(), walk());
}

void Boss1::attackTongueAction()
{
    // The state is not set here. attackEnd acts only in kBossAttack, so the caller has to set that
    // state for the rest pose to return at 1.4 s.
    motion::Cues c = cues();
    // cues() leaves the effect unset, so it must be filled in before runPose hands the cues to the
    // motions.
    c.effect = [this] { attackTongueChangeTongue(); };
    runPose(tonguePose(), c);
}

void Boss1::attackHandAction()
{
    motion::Cues c = cues();
    // Called 0.6 s into the pose, before the punch lands.
    c.effect = [this] { attackHandChangeTongue(); };
    runPose(handPose(), c);
}

void Boss1::attackTongueChangeTongue()
{
    // Looked up when the cue fires, because every rebuild makes new sprites; it is null once the
    // pieces are removed.
    engine::Sprite* t = part(tongue);
    if (!t)
        return;
    // Hidden at 0.8 s of the pose, the tongue starts to fade in at 1.1 s and is fully back at 1.16
    // s, before the attack ends.
    t->setOpacity(0);
    t->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeIn::create(0.06f)));
}

void Boss1::attackHandChangeTongue()
{
    if (engine::Sprite* t = part(tongue)) {
        // Nothing here puts the first picture back: the next rebuild, normally the one in
        // attackEnd, creates the tongue again from its rig row.
        t->setTexture("boss/boss1_tongue2.png");
        // The same corner as in the rig row, so the new picture hangs from the same point.
        t->setAnchorPoint({ 1, 1 });
    }
}

void Boss1::diedAction()
{
    // Must come before the pose: once the state is kBossDead, the patrol and a late attackEnd both
    // leave the fall alone. The default cues are enough here, since their remove takes the boss
    // away at the end.
    startDeath();
    runPose(death());
}
