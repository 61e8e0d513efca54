// The zombies' walk cycles, attack poses and the effect sprite that marks the moment of a blow.

#include "battle/Enemy.h"

#include "engine/core/Log.h"

#include <array>
#include <string>
#include <vector>

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Pose = std::vector<EnemyPoseRow>;
using Poses = std::array<Pose, kZombieTypeCount>;

// Parts a table does not list keep their idle motion.
const Poses& walks()
{
    using namespace motion;
    using enum EnemyPart;
    // These motions start from the standing pose, so their steps must cancel out as well: the
    // crawler's left upper arm turns 10, -50 and 40, and moves -20 and 20. Parts of one gait
    // should share a period. The crawler's rows each last 0.5 s, its body for example 0.1 + 0.3 +
    // 0.1. A whole multiple works too: type 7's body sways in 0.6 s and its legs stride in 1.2 s,
    // two sways to a stride. A part moves with its parent, so type 1's left foot needs no row.
    static const Poses tables = rowsPerZombieKind<Pose>({
        // Type 1, Basic
        {
            { body, {}, loop(R(0.4, -10), R(0.4, 10)) },
            { skirt, {}, loop(R(0.4, -5), R(0.4, 5)) },
            { legLeft, {}, loop(M(0.4, 7, 0), M(0.4, -7, 0)) },
            { legRight, {}, loop(M(0.4, -2, 0) + R(0.4, 20), M(0.4, 2, 0) + R(0.4, -20)) },
            { footRight, {}, loop(M(0.4, 0, 3), M(0.4, 0, -3)) },
            { armUpLeft, {}, startsAt(-10, loop(R(0.4, 20), R(0.4, -20))) },
            { armUpRight, {}, startsAt(10, loop(R(0.4, -20), R(0.4, 20))) },
        },
        // Type 2, KnifeThrower
        {
            { body, {}, loop(R(0.5, -20), R(0.5, 20)) },
            { legRight, {}, loop(M(0.5, -10, 0), M(0.5, 10, 0)) },
            { armUpLeft, {}, startsAt(-20, loop(R(0.5, 40), R(0.5, -40))) },
            { armUpRight, {}, startsAt(20, loop(R(0.4, -40), R(0.4, 40))) },
        },
        // Type 3, OneLegged
        {
            { body, {}, loop(R(0.4, -10), R(0.4, 10)) },
            { armDownLeft, {}, loop(R(0.4, -20), R(0.4, 20)) },
            { armDownRight, {}, loop(R(0.4, -20), R(0.4, 20)) },
            { legLeft, {}, loop(anim("enemy3_walk_anim")) },
        },
        // Type 4, Crawler
        {
            { body, {}, loop(R(0.1, -5), D(0.3), R(0.1, 5)) },
            { armUpLeft, {}, loop(R(0.1, 10) + M(0.1, -20, 0), R(0.1, -50) + M(0.1, 20, 0), D(0.2), R(0.1, 40)) },
            { armDownLeft, {}, loop(R(0.1, -10), D(0.1), R(0.1, -20), D(0.1), R(0.1, 30)) },
            { armDownRight, {}, loop(R(0.1, -10), D(0.1), R(0.1, -20), D(0.1), R(0.1, 30)) },
            { armUpRight, {}, loop(R(0.1, 10) + M(0.1, -10, 0), R(0.1, -60) + M(0.1, 10, 0), D(0.2), R(0.1, 50)) },
            { legLeft, {},
                loop(R(0.1, -30) + M(0.1, 10, 0), D(0.1), R(0.1, 40) + M(0.1, -10, 0), D(0.1), R(0.1, -10)) },
            { legRight, {},
                loop(R(0.1, -30) + M(0.1, 10, 0), D(0.1), R(0.1, 40) + M(0.1, -10, 0), D(0.1), R(0.1, -10)) },
            { footLeft, {}, loop(R(0.1, -30), D(0.1), R(0.1, 20), D(0.1), R(0.1, 10)) },
            { footRight, {}, loop(R(0.1, -30), D(0.1), R(0.1, 20), D(0.1), R(0.1, 10)) },
        },
        // Type 5, EggBomber: the standing pose, wing beat included, is its flight.
        {},
        // Type 6, BladeArm
        {
            { body, {}, loop(R(0.4, -30), R(0.4, 30)) },
            { skirt, {}, loop(R(0.4, -20), R(0.4, 20)) },
            { legLeft, {}, loop(R(0.2, -20) + M(0.2, 4, 0), D(0.2), R(0.2, 20) + M(0.2, -4, 0), D(0.2)) },
            { legRight, {}, loop(R(0.2, 50) + M(0.2, -5, 0), D(0.2), R(0.2, -50) + M(0.2, 5, 0), D(0.2)) },
            { footRight, {}, loop(S(0.2, 1, 0.8) + M(0.2, 0, 2), D(0.2), S(0.2, 1, 1 / 0.8) + M(0.2, 0, -2), D(0.2)) },
        },
        // Type 7, FireSpitter
        {
            { body, {}, loop(R(0.3, -10), R(0.3, 10)) },
            { skirt, {}, loop(R(0.3, -10), R(0.3, 10)) },
            { legLeft, {}, loop(R(0.4, -50) + M(0.4, 6, 4), D(0.2), R(0.4, 50) + M(0.4, -6, -4), D(0.2)) },
            { footLeft, {}, loop(R(0.4, 10) + M(0.4, 0, -2), D(0.2), R(0.4, -10) + M(0.4, 0, 2), D(0.2)) },
            { legRight, {}, loop(R(0.4, 20) + M(0.4, -8, 0), D(0.2), R(0.4, -20) + M(0.4, 8, 0), D(0.2)) },
            { footRight, {}, loop(R(0.4, -10) + M(0.4, 0, 2), D(0.2), R(0.4, 10) + M(0.4, 0, -2), D(0.2)) },
            { armUpLeft, {}, held },
            { armUpRight, {}, held },
        },
        // Type 8, Gunner
        {
            { body, {}, loop(R(0.3, -10), R(0.3, 10)) },
            { skirt, {}, loop(R(0.3, -10), R(0.3, 10)) },
            { legLeft, {}, loop(R(0.4, -10) + M(0.4, 2, 2), D(0.2), R(0.4, 10) + M(0.4, -2, -2), D(0.2)) },
            { footLeft, {}, loop(R(0.4, 5) + M(0.4, 0, -2), D(0.2), R(0.4, -5) + M(0.4, 0, 2), D(0.2)) },
            { legRight, {}, loop(R(0.4, 10) + M(0.4, -2, 0), D(0.2), R(0.4, -10) + M(0.4, 2, 0), D(0.2)) },
            { footRight, {}, loop(R(0.4, -10), D(0.2), R(0.4, 10), D(0.2)) },
            { armUpLeft, {}, held },
            { armUpRight, {}, held },
        },
        // Type 9, Runner
        {
            { body, {},
                startsAt(30, loop(seq(R(0.3, -40), R(0.4, 50), R(0.1, -10)) + seq(M(0.4, 6, 0), M(0.4, -6, 0)))) },
            { skirt, {}, loop(R(0.3, -10), R(0.4, 15), R(0.1, -5)) },
            { legLeft, {}, loop(seq(R(0.4, 20), R(0.4, -20)) + seq(M(0.4, -2, -3), M(0.4, 2, 3))) },
            { armUpRight, {}, startsAt(-40, loop(R(0.4, 80), R(0.4, -80))) },
            { armDownRight, {}, startsAt(40, loop(R(0.4, -50) + M(0.4, -5, 0), R(0.4, 50) + M(0.4, 5, 0))) },
        },
        // Type 10, KamikazePlane: none.
        {},
    });
    // Callers get spans into these static tables, so they stay valid for as long as the program
    // runs, and zombies of the same kind share the same rows.
    return tables;
}

// Each runs once. The zombie row is the zombie's own timeline: effect shows the blow, attackEnd ends the pose.
const Poses& attacks()
{
    using namespace motion;
    using enum EnemyPart;
    // The zombie row must agree with the part rows. For type 6 the wind-up and pause take 0.1 +
    // 0.1 s, so effect comes at 0.2 s as the cut starts, and attackEnd at 0.7 s, when the body's
    // steps are done. Type 2's throwing arm starts at -70 and turns -30, -200 and -60, ending at
    // -360, which looks like 0. Type 4 does not come back by itself: its body ends turned by 30
    // and is reset by the rebuild in attackEnd. The kinds without an effect table have no effect
    // cue.
    static const Poses tables = rowsPerZombieKind<Pose>({
        // Type 1, Basic
        {
            { body, {}, seq(R(0.2, 20), R(0.15, -50) + M(0.15, -4, 0), D(0.1), R(0.15, 30) + M(0.15, 4, 0)) },
            { skirt, {}, seq(R(0.2, 2), R(0.15, -6), D(0.1), R(0.15, 4)) },
            { armUpLeft, {}, seq(R(0.2, 80), R(0.15, 30), D(0.1), R(0.15, -110)) },
            { armUpRight, {}, seq(R(0.2, 80), R(0.15, 30), D(0.1), R(0.15, -110)) },
            { armDownLeft, {}, seq(R(0.2, -10), R(0.15, -100), D(0.1), R(0.15, 110)) },
            { armDownRight, {}, seq(R(0.2, 20), R(0.15, -80), D(0.1), R(0.15, 60)) },
            { zombie, {}, seq(D(0.3), effect, D(0.5), attackEnd) },
        },
        // Type 2, KnifeThrower
        {
            { body, {},
                startsAt(20,
                    seq(R(0.1, 10) + M(0.1, 1, 0), D(0.1), R(0.2, -60) + M(0.2, -2, 0), D(0.3),
                        R(0.1, 30) + M(0.1, 1, 0))) },
            { armUpLeft, {}, held },
            { armDownLeft, {}, held },
            { armUpRight, {}, startsAt(-70, seq(D(0.2), R(0.1, -30), R(0.06, -200), D(0.3), R(0.06, -60))) },
            { armDownRight, {}, startsAt(-120, seq(D(0.2), R(0.2, -30), R(0.06, -150), D(0.28), R(0.06, -60))) },
            { heldKnife, {},
                startsAt(50, seq(D(0.2), R(0.2, 30) + F(0.2) + S(0.1, 0.1), R(0.3, -80), I(0.1) + S(0.1, 10))) },
            { zombie, {}, seq(D(0.9), attackEnd) },
        },
        // Type 3, OneLegged
        {
            { body, {}, seq(R(0.4, -20), R(0.4, 20), D(0.2)) },
            { head, {}, seq(R(0.3, -20), R(0.3, 20), D(0.4)) },
            { armUpLeft, {}, seq(R(0.3, -30), R(0.3, 30), D(0.4)) },
            { armUpRight, {},
                seq(R(0.5, 60) + seq(D(0.25), M(0.25, -8, 0)), R(0.5, -60) + seq(M(0.25, 8, 0), D(0.25))) },
            { armDownRight, {}, seq(D(0.25), R(0.25, -60) + M(0.25, -3, 0), R(0.25, 60) + M(0.25, 3, 0), D(0.25)) },
            { zombie, {}, seq(D(0.2), effect, D(0.4), attackEnd) },
        },
        // Type 4, Crawler
        {
            { body, {}, seq(M(0.2, 0, -16), R(0.2, 30) + M(0.2, 0, 36)) },
            { armUpLeft, {}, seq(R(0.2, -20), R(0.2, 120) + M(0.2, -15, 40)) },
            { armUpRight, {}, seq(R(0.2, -20), R(0.2, 120) + M(0.2, -15, 40)) },
            { armDownLeft, {}, seq(R(0.2, 20), R(0.2, -60)) },
            { armDownRight, {}, seq(R(0.2, 20), R(0.2, -60)) },
            { legLeft, {}, seq(R(0.2, 20), R(0.2, -40) + M(0.2, 0, 5)) },
            { legRight, {}, seq(R(0.2, 20), R(0.2, -40) + M(0.2, 0, 5)) },
            { footLeft, {}, seq(R(0.2, -20), R(0.2, 50)) },
            { footRight, {}, seq(R(0.2, -20), R(0.2, 50)) },
            { zombie, {}, seq(D(0.3), effect, D(0.3), attackEnd) },
        },
        // Type 5, EggBomber
        {
            { body, {}, seq(R(0.2, 90) + S(0.2, 0.9, 1), D(0.4), R(0.2, -90) + S(0.2, 1 / 0.9, 1)) },
            { head, {}, startsAt(-90) },
            { legLeft, {},
                seq(R(0.2, 90), R(0.1, 30) + M(0.1, -10, 0), D(0.2), R(0.1, -30) + M(0.1, 10, 0), R(0.2, -90)) },
            { tail, { .keepIdle = true }, seq(D(0.2), R(0.1, 30), D(0.2), R(0.1, -30)) },
            { zombie, {}, seq(D(0.8), attackEnd) },
        },
        // Type 6, BladeArm
        {
            { body, {}, seq(R(0.1, 20), D(0.1), R(0.2, -40), D(0.2), R(0.1, 20)) },
            { skirt, {}, seq(R(0.1, 20), D(0.1), R(0.2, -40), D(0.2), R(0.1, 20)) },
            { armUpLeft, {}, seq(R(0.1, -40), D(0.1), R(0.2, 60), D(0.2), R(0.1, -20)) },
            { armDownLeft, {}, seq(R(0.1, 20), D(0.1), R(0.2, -420), D(0.2), R(0.1, 20)) }, // a whole spin and more
            { armUpRight, {}, seq(R(0.1, 20), D(0.1), R(0.2, -60), D(0.2), R(0.1, 40)) },
            { zombie, {}, seq(D(0.2), effect, D(0.5), attackEnd) },
        },
        // Type 7, FireSpitter
        {
            { body, {}, R(0.1, 10) },
            { skirt, {}, R(0.1, 10) },
            { head, {}, held },
            { legLeft, {}, held },
            { legRight, {}, held },
            { armUpLeft, {}, held },
            { armUpRight, {}, held },
            { zombie, {}, seq(D(0.2), effect, D(0.5), attackEnd) },
        },
        // Type 8, Gunner: both arms raise the gun to the aim and bring it back.
        {
            { body, {}, held },
            { skirt, {}, held },
            { head, {}, held },
            { legLeft, {}, held },
            { legRight, {}, held },
            { armUpLeft, {}, seq(R(0.2, aim + 25), M(0.1, 5, 0), M(0.1, -5, 0), R(0.2, -25 - aim)) },
            { armUpRight, {}, seq(R(0.2, aim + 25), M(0.1, 5, 0), M(0.1, -5, 0), R(0.2, -25 - aim)) },
            { zombie, {}, seq(D(0.6), attackEnd) },
        },
        // Type 9, Runner
        {
            { body, {}, startsAt(40, seq(D(0.2), R(0.1, -50) + M(0.1, -6, 0), D(0.2), R(0.1, 50) + M(0.1, 6, 0))) },
            { skirt, {}, startsAt(20, seq(D(0.2), R(0.1, -30) + M(0.1, -6, 0), D(0.2), R(0.1, 30) + M(0.1, 6, 0))) },
            { armUpLeft, {}, seq(D(0.2), R(0.1, 30), D(0.2), R(0.1, -30)) },
            { armUpRight, {}, seq(D(0.2), R(0.1, 30), D(0.2), R(0.1, -30)) },
            { armDownLeft, {},
                startsAt(50, seq(D(0.2), R(0.1, -50) + M(0.1, -6, 0), D(0.2), R(0.1, 50) + M(0.1, 6, 0))) },
            { armDownRight, {},
                startsAt(50, seq(D(0.2), R(0.1, -50) + M(0.1, -6, 0), D(0.2), R(0.1, 50) + M(0.1, 6, 0))) },
            { zombie, {}, seq(D(0.2), effect, D(0.4), attackEnd) },
        },
        // Type 10, KamikazePlane: the plane's flash; it never ends its pose itself.
        {
            { body, {}, held },
            { newSprite, { .position = { { 65, 0 } }, .z = 4 }, seq(anim("enemy10_show_anim"), motion::remove) },
        },
    });
    // These rows are shared too, so nothing in them may depend on one zombie. Type 8's angle is
    // written as aim for that reason, and its value arrives with the cues when the pose starts.
    return tables;
}

// Types 2, 5, 8 and 10 have none: their attacks are the projectiles the scene launches.
const Poses& attackEffects()
{
    using namespace motion;
    using enum EnemyPart;
    // Each list makes one new sprite on the zombie, outside the part slots, so a rebuild does not
    // clear it away; the closing remove step is what takes it off. Type 6's blade lasts 0.2 + 0.2
    // + 0.2 s from the effect cue at 0.2 s, so it is still there when the pose ends at 0.7 s. It
    // starts at a tenth of its width, grows tenfold to full size from its right edge and shrinks
    // back. The divisor is 10.0 because 1 / 10 in whole numbers is 0.
    static const Poses tables = rowsPerZombieKind<Pose>({
        { { newSprite,
            { .image = "enemy/enemy_attack1.png", .anchor = { { 0.5, 0.5 } }, .position = { { -20, 70 } }, .z = 10 },
            seq(R(0.2, -30) + M(0.2, -20, -10), motion::remove) } },
        {},
        { { newSprite,
            { .image = "enemy/enemy_attack3.png", .anchor = { { 0.5, 0.5 } }, .position = { { 0, 86 } }, .z = 10 },
            seq(R(0.2, -30) + M(0.2, -10, -10), motion::remove) } },
        { { newSprite,
            { .image = "enemy/enemy_attack4.png", .anchor = { { 0.5, 0.5 } }, .position = { { 0, 60 } }, .z = 10 },
            seq(R(0.2, -30) + M(0.2, 0, -30), motion::remove) } },
        {},
        { { newSprite,
            { .image = "enemy/enemy6_knife.png",
                .anchor = { { 1, 0.5 } },
                .position = { { 25, 80 } },
                .scale = { { 0.1, 1 } },
                .z = 3 },
            seq(S(0.2, 10, 1), D(0.2), S(0.2, 1 / 10.0, 1), motion::remove) } },
        { { newSprite, { .anchor = { { 1, 0.5 } }, .position = { { -45, 80 } }, .z = 10 },
            seq(anim("enemy7_shoot_fire_anim"), motion::remove) } },
        {},
        { { newSprite,
            { .image = "enemy/enemy_attack9.png", .anchor = { { 0.5, 0.5 } }, .position = { { 0, 70 } }, .z = 10 },
            seq(R(0.2, -30) + M(0.2, -20, -10), motion::remove) } },
        {},
    });
    // The empty lists are needed as place holders: without the one for type 2, type 3's effect
    // would be found under type 2.
    return tables;
}

// Shared bounds check for the three pose tables. The word in what only names the table in the log
// and takes no part in choosing it, so it must match the table passed beside it.
std::span<const EnemyPoseRow> lookUp(const Poses& tables, int type, const char* what)
{
    if (type < Enemy::kFirstType || type > Enemy::kLastType) {
        // The key joins table and type, such as enemy-walk-12, so a bad type is reported once for
        // each table it is asked from and not again on later pose changes.
        engine::Log::once(
            std::string("enemy-") + what + "-" + std::to_string(type), "Enemy: no %s table for type %d", what, type);
        // An empty span lets runPoseTable finish without touching a part, so the standing pose
        // simply goes on.
        return {};
    }
    return tables[type - Enemy::kFirstType];
}

} // namespace

std::span<const EnemyPoseRow> Enemy::walkTable(int type)
{
    return lookUp(walks(), type, "walk");
}

std::span<const EnemyPoseRow> Enemy::attackTable(int type)
{
    return lookUp(attacks(), type, "attack");
}

// An empty result has two meanings here: a known kind without an effect, which is normal and not
// logged, or an unknown type, which is.
std::span<const EnemyPoseRow> Enemy::attackEffectTable(int type)
{
    return lookUp(attackEffects(), type, "attack effect");
}

// Starts the walk by rebuilding the standing pose and then replacing the motion of the listed
// parts. Without the rebuild, relative steps would start from wherever the last sway had got to,
// and the error would grow with each change of pose. This sets the pose only; state and position
// are handled in updateTimer.
void Enemy::runningAction()
{
    normalAction();
    // This must follow normalAction, because the rows act on sprites found through the slots, and
    // those sprites are new after the rebuild.
    runPoseTable(walkTable(enemyType));
}

// Plays one attack pose from the start. It does not set state: the caller has to put the zombie in
// kEnemyAttack, or attackEnd will leave the last frame of the attack standing.
void Enemy::attackAction(float rotation)
{
    // Stored before the pose runs, because cues() copies it into the timeline. With a rotation of
    // 30, type 8's arms turn by 55 to aim and by -55 to come back. Changing the field later does
    // not affect a pose already started.
    attackRotation = rotation;
    normalAction();
    runPoseTable(attackTable(enemyType));
}

// Reached from the attackEnd step on the zombie's own timeline. It restores the pose but leaves
// state as it is, so moving on from kEnemyAttack is up to other code.
void Enemy::attackEnd()
{
    // The timeline runs on the zombie and not on a part, so rebuilding the parts does not stop it.
    // It can still arrive after the zombie has died or started something else, and must not
    // replace that pose with the standing one.
    if (state == kEnemyAttack)
        normalAction();
}

// Reached from the effect step in the middle of an attack, and adds the sprite for the blow on top
// of the running pose. It does not rebuild the parts, as that would cut the attack short.
void Enemy::attackEffectShow()
{
    // A zombie can be killed between the start of its attack and this step, and a dead one must
    // not show a blow.
    if (state == kEnemyDead)
        return;
    runPoseTable(attackEffectTable(enemyType));
}
