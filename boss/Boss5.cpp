// Boss 5: its rig, the open mouth of the gas and shark attacks, the still plane pose and its death.

#include "boss/Boss5.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"

#include <vector>

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Rows = std::vector<BossPoseRow>;
using motion::Step;
constexpr int kOnBoss = Boss::kOnBoss;
constexpr float kEyeOffsetX = -38; // the eyes' places on the arena are measured from 38 left of home
constexpr engine::Vec2 kSharkGlowPosition { -100, 80 };
constexpr int kSharkGlowZ = 10;
// Has to match the 0.6 s opening steps written out in mouthRows, or the glow would show up before
// the mouth is open or too late.
constexpr float kMouthOpenSeconds = 0.6f;

// The head halves part like a mouth and close again after `hold`; the eyes stare and the head is gone meanwhile.
Rows mouthRows(float hold, float attackSeconds)
{
    using namespace motion;
    // Takes 0.6 + hold + 0.6 s. attackSeconds is passed separately and not worked out from this,
    // so a new hold also means checking the number given in gasPose or sharkPose.
    auto openAndClose = [hold](Step s) { return seq(s, D(hold), reversed(s)); };
    Rows rows = {
        { Boss5::hairLeft, {}, openAndClose(S(0.6, 0.8f, 1)) },
        { Boss5::hairRight, {}, openAndClose(S(0.6, 0.8f, 1)) },
        { Boss5::headLeft, {}, openAndClose(S(0.6, 0.9f, 1) + M(0.6, -15, 0)) },
        { Boss5::headRight, {}, openAndClose(S(0.6, 0.9f, 1) + M(0.6, 40, 0)) },
        { Boss5::head, {}, hide },
        { kOnBoss, {}, seq(D(attackSeconds), motion::attackEnd) },
    };
    // Counts on eye1 to eye5 following one another in the enum, as death() and getEyePos() do too.
    for (int eye = Boss5::eye1; eye <= Boss5::eye5; ++eye)
        rows.push_back({ eye, {}, held });
    return rows;
}

} // namespace

// All parts but the beards hang on the boss itself; each beard hangs on its half of the head and
// moves along when the mouth opens. The whole head (13) lies over the two halves (12 and 11), so
// the mouth and death poses have to hide it for the halves to be seen.
std::span<const BossRigRow> Boss5::rig()
{
    using namespace motion;
    static const std::vector<BossRigRow> rows = {
        { body, "boss/boss5_body.png", { 0.5, 0.5 }, { 20, 144 }, kOnBoss, 1, none },
        { hairLeft, "boss/boss5_hair_left.png", { 1, 0.5 }, { 146, 135 }, kOnBoss, 2, loop(andBack(S(0.5, 0.94f, 1))) },
        { hairRight, "boss/boss5_hair_right.png", { 1, 0.5 }, { 125, 167 }, kOnBoss, 3,
            loop(andBack(S(0.5, 0.94f, 1))) },
        { eye1, "boss/boss5_eye1.png", { 0.5, 0.5 }, { 29, 131 }, kOnBoss, 10, loop(andBack(S(0.5, 1.2f))) },
        { eye2, "boss/boss5_eye2.png", { 0.5, 0.5 }, { 70, 146 }, kOnBoss, 9, loop(andBack(S(0.5, 1, 0.9f))) },
        { eye3, "boss/boss5_eye3.png", { 0.5, 0.5 }, { 100, 142 }, kOnBoss, 8, loop(andBack(S(0.5, 1.1f, 0.9f))) },
        { eye4, "boss/boss5_eye4.png", { 0.5, 0.5 }, { 21, 91 }, kOnBoss, 7, loop(andBack(S(0.4, 1.1f, 1.1f))) },
        { eye5, "boss/boss5_eye5.png", { 0.5, 0.5 }, { 92, 105 }, kOnBoss, 6, loop(andBack(S(0.6, 0.9f, 1))) },
        { head, "boss/boss5_head.png", { 0.5, 0.5 }, { -68, 115 }, kOnBoss, 13, none },
        { headLeft, "boss/boss5_head_left.png", { 0, 0.5 }, { -121, 117 }, kOnBoss, 12, none },
        { headRight, "boss/boss5_head_right.png", { 1, 0.5 }, { -18, 119 }, kOnBoss, 11, none },
        { beardLeft, "boss/boss5_beard_left.png", { 1, 0.5 }, { 32, 64 }, headLeft, -1, loop(andBack(R(0.5, -5))) },
        { beardRight, "boss/boss5_beard_right.png", { 0, 0.5 }, { 62, 36 }, headRight, -1, loop(andBack(R(0.5, -5))) },
    };
    return rows;
}

std::span<const BossPoseRow> Boss5::gasPose()
{
    static const Rows rows = mouthRows(kGasHold, 2.2f);
    return rows;
}

std::span<const BossPoseRow> Boss5::sharkPose()
{
    static const Rows rows = mouthRows(kSharkHold, 4.6f);
    return rows;
}

// No part has a row here; the table only times the 3.0 s until the attack ends.
std::span<const BossPoseRow> Boss5::planePose()
{
    using namespace motion;
    static const Rows rows = { { kOnBoss, {}, seq(D(3.0), motion::attackEnd) } };
    return rows;
}

std::span<const BossPoseRow> Boss5::death()
{
    using namespace motion;
    // A lambda run once builds the table, so the eye rows can be added in a loop and the result is
    // still const. The hair and head halves finish at 1.0 s, and the row on the boss removes it at
    // 2.0 s.
    static const Rows rows = [] {
        Rows r = {
            { kNewSprite, { .position = engine::Vec2(-80, 70), .z = 15 },
                seq(anim("enemy_died_blood_anim"), motion::remove) },
            { hairLeft, {}, S(1.0, 0.88f, 1) },
            { hairRight, {}, S(1.0, 0.88f, 1) },
            { headLeft, {}, M(1.0, -100, -100) + R(1.0, -90) },
            { headRight, {}, M(1.0, 150, -100) + R(1.0, 90) },
            { beardLeft, {}, F(0.6) },
            { beardRight, {}, F(0.6) },
            { head, {}, hide },
            { kOnBoss, {}, seq(D(2.0), motion::remove) },
        };
        for (int eye = eye1; eye <= eye5; ++eye)
            r.push_back({ eye, {}, held });
        return r;
    }();
    return rows;
}

bool Boss5::init()
{
    return initBoss(kType, kPartCount, rig());
}

// Gives the place of eye n, counted from 1, with the boss at home. It reads the rig rows, so an
// eye moved there moves here as well. Eye 4 has the row position (21, 91), which gives homeX - 38
// + 21 = homeX - 17 and homeY + 91. A number outside 1 to kEyes gives a default Vec2, which looks
// like any other place to the caller.
engine::Vec2 Boss5::getEyePos(int n) const
{
    if (n < 1 || n > kEyes)
        return {};
    for (const BossRigRow& row : rig())
        if (row.part == eye1 + n - 1)
            return { homeX + kEyeOffsetX + row.position.x, homeY + row.position.y };
    return {};
}

void Boss5::attackGasAction()
{
    runPose(gasPose());
}

void Boss5::attackPlaneAction()
{
    runPose(planePose());
}

void Boss5::attackSharkAction()
{
    runPose(sharkPose());
    // The glow in the open mouth while the sharks come.
    auto glow = engine::Sprite::create();
    glow->setPosition(kSharkGlowPosition);
    glow->setVisible(false);
    addChild(glow, kSharkGlowZ);
    glow->runAction(engine::RepeatForever::create(engine::Animate::create("boss5_show_shark_eff_anim")));
    // The animation above already runs while the glow is hidden; this second action shows it once
    // the mouth is open. It waits for kSharkHold, the same hold sharkPose uses, so the glow goes
    // just as the mouth starts to close, and its endless animation ends with it.
    glow->runAction(engine::Sequence::create(engine::DelayTime::create(kMouthOpenSeconds), engine::Show::create(),
        engine::DelayTime::create(kSharkHold), engine::RemoveSelf::create()));
}

// The last row of death() takes the boss away, so nothing has to be removed here.
void Boss5::diedAction()
{
    startDeath();
    runPose(death());
}
