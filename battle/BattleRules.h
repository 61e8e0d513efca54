#pragma once

#include "engine/core/Geometry.h"
#include "foundation/EnemyType.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Rules of a fight that need no scene: plain values in, plain values out, so a table test can call them directly.
// Every fighting screen (the level, the tutorial, the boss arenas) uses the same ones.
namespace BattleRules {

// Road kinds of a map's "collisionShape" objects.
inline constexpr int kRoadFlat = 0;
inline constexpr int kRoadHighLeft = 1; // slope, high at its left end
inline constexpr int kRoadHighRight = 2; // slope, high at its right end

// Whether box `a` (the hero's, a zombie's, a shot's) touches road `b` of the given kind. Rectangles that only share
// an edge touch. On a slope the box must also reach down to the slope's surface under its leading corner; the
// surface is cut to a whole number first, as the maps were tuned with it. An unknown kind never touches.
bool collisionRoad(const engine::Rect& a, const engine::Rect& b, int kind);

// The height of a slope's surface at x, cut towards zero to a whole number. Flat roads answer their top.
int slopeLineY(const engine::Rect& road, int kind, float x);

// Whole degrees counter-clockwise from the x axis, from a to b, both differences cut to whole numbers first.
// The factor is 57 per radian rather than 57.2958, so a full turn reads 358; straight up and down (no x
// difference) are 90 and 270.
int getAngleBetweenPoints(engine::Vec2 a, engine::Vec2 b);

// How a zombie or a boss's plane turns to aim from `from` at `to`, in degrees: the angle between them, read back
// across the vertical when the target lies to the left, and kept within -90..270.
float enemyAttackRotation(engine::Vec2 from, engine::Vec2 to);

// The jump arc: the height change of one frame, positive while rising, where airTime already includes dt.
// With the game's tuning it is zero when airTime reaches gJumpCenterTime, the top of the arc.
float jumpRise(float dt, float airTime);

// --- the zombie kinds

// How a zombie's attack reaches the hero once its attack pose has started: a blow at close range, or a thrown knife,
// an egg bomb, a gun shot or the plane's own dive. A number that is no zombie strikes a blow.
enum class ZombieAttack { Blow, Knife, EggBomb, GunShot, PlaneDive };
ZombieAttack zombieAttack(int type);
// Whether the zombie strikes only at a hero about level with it: a throw or a blow cannot reach far up or down.
bool zombieNeedsLevelHero(int type);
// Whether the zombie flies: it never falls, and the maps place it at its flight height over the ground.
bool zombieFlies(int type);
// Whether its kill drops a coin: the exploding zombie and the plane leave nothing behind.
bool zombieLeavesCoin(int type);

// --- the hero's weapons

inline constexpr int kFirstGunWeaponId = 16; // a gun's WeaponId is its gunIndex + 16, and so is its shots' tag
inline constexpr int kLastPistolWeaponId = 20;
inline constexpr int kEndlessReserve = 999;

// What one pull of the trigger does to the magazine and the reserve. A pull that finds the magazine empty reloads
// and still fires its own shot without taking a round, so a magazine of N gives N + 1 shots; an endless reserve
// is never drawn on. The reserve is only written when it changed.
struct ShotAmmo {
    bool fires = false;
    bool reloads = false;
    bool reserveChanged = false;
    int magazine = 0;
    int reserve = 0;
};
ShotAmmo takeShot(int magazine, int reserve, int magazineSize);

// Whether a gun ejects a casing (every third shot): the single-shot pistols and rifles, and the two trailing
// explosive rifles that kick one out.
bool gunEjectsShells(int gunIndex);

// The random factor of every damage roll, from one draw: 0.8 to 1.1999 in steps of 0.0001.
float damageFactor(long draw);
// A real damage figure cut to a whole number, held inside the int range however large it grew.
int clampDamage(double damage);
// A ready boost of `percent` applied in whole numbers, d x (percent + 100) / 100, in 64 bits and clamped, so a
// large boost never wraps a big hit into a heal.
int applyBoost(int damage, int percent);

// One gun or knife hit. The first draw is the factor, the second the critical test ((draw mod 100) / 100 at most
// the chance); a critical hit multiplies by its multiplier. A multiplier of 0 is the killing blow of the murder
// rifles and the last two knives: with `zeroMultiplierKills` it makes the damage 0 and the hit an instant kill,
// without (a boss cannot be killed outright) it leaves the damage as it was. The boost comes last.
struct DamageRoll {
    int damage = 0;
    bool critical = false;
    bool instantKill = false;
};
DamageRoll damageRoll(int attack, float critChance, int critMultiplier, int boostPercent, bool zeroMultiplierKills);
// A hit that can never be critical (grenades, the missile strike, tall boxes): base x the factor of one draw, cut
// to a whole number, then the boost.
int plainDamageRoll(double base, int boostPercent);

// The arm's rotation for an aim angle a (whole degrees): facing right a target above is a negative rotation (up),
// one below 360 - a; facing left a - 180.
float aimRotation(int angle, bool facingRight);

// The auto-aim's pick among the zombies in front of the hero. Each body box that touches the visible extent and
// lies more than 80 points ahead of the hero is a candidate; its deviation is how far the arm must turn to aim at
// 0.9 of the box's top, from 60 points above the hero's feet. The smallest deviation below the limit wins, and a
// later candidate must be strictly smaller, so the first one keeps a tie.
class AimChoice {
public:
    AimChoice(engine::Vec2 heroFeet, bool facingRight, engine::Size visible, float maxDeviation);
    void consider(const engine::Rect& body);
    bool found() const { return bestDeviation_ >= 0; }
    // Which of the boxes considered won, counting from 0; -1 for none.
    int winner() const { return winner_; }
    // The winner's arm rotation, or 0 (straight ahead) with no winner.
    float rotation() const;

    static constexpr float kReachAhead = 80;
    static constexpr float kShoulderHeight = 60;
    static constexpr float kTargetHeight = 0.9f;

private:
    engine::Vec2 from_;
    float heroX_;
    bool facingRight_;
    engine::Size visible_;
    float maxDeviation_;
    int bestDeviation_ = -1;
    int bestAngle_ = 0;
    int considered_ = 0;
    int winner_ = -1;
};

// How early a clock that adds up frame times counts an interval as reached. Sixty frame times of 1/60 s add up to a
// hair under one second in floats, which would stretch every whole-second interval by a frame.
inline constexpr float kClockSlack = 1e-4f;

// Whether a clock that adds up frame times in floats has reached an interval (the gun's fire interval, a zombie's
// idle, walk and attack clocks, the survive drain).
inline bool clockReached(float clock, float interval)
{
    return clock >= interval - kClockSlack;
}

// One frame of a once-a-second clock of a fight (the play-time clock, the survive and arrive count-downs): true
// when it completes a second, which is then dropped with whatever the frame carried beyond it.
inline bool secondCompleted(float& timer, float dt)
{
    timer += dt;
    if (!clockReached(timer, 1.0f))
        return false;
    timer = 0;
    return true;
}

// The whole seconds of a fight's play time, as it is saved, shown and graded: the part past the second is dropped,
// and a second is complete with the same slack as every other clock, so the 2400 frames of a 40 s survive count as
// 40 s.
inline int wholeSeconds(double playTime)
{
    return int(std::clamp(std::floor(playTime + double(kClockSlack)), double(INT_MIN), double(INT_MAX)));
}

// Where a shot with this rotation (engine degrees, clockwise) is after one step of `speed` points.
engine::Vec2 shotStep(engine::Vec2 p, float rotation, float speed);
// Whether a point lies beyond the visible extent by more than the margins.
bool beyondView(engine::Vec2 p, float marginX, float marginY, engine::Size visible);

// The steering of homing shots: the gap between a shot's heading and the direction `angle` to its target (whole
// degrees 0..359), and the rotation after one turn, a sixth of the gap the shorter way, kept in -360..0.
int headingGap(float rotation, int angle);
float homingTurn(float rotation, int gap);

// A quick look, without the arc tangent, at whether a shot heads anywhere near a point: the heading of a shot with
// this rotation, and whether the point lies more than 30 degrees off it, seen from `from` with the differences cut
// to whole numbers as getAngleBetweenPoints cuts them. When it does, headingGap to the point's angle is surely far
// from 0 (the angle's own rounding is a few degrees at most). A point on the shot itself, or a rotation too large
// for headingGap's float sum, is never judged off.
struct ShotHeading {
    explicit ShotHeading(float rotation);
    bool farOff(engine::Vec2 from, engine::Vec2 to) const;

private:
    double x_ = 0;
    double y_ = 0;
    bool usable_ = false;
};

// The flight of anything thrown or ejected (grenades, casings, zombie knives and eggs): a record with vx, vy, g and
// the air time t moves a point by one frame of dt.
template <class Flight> engine::Vec2 shellStep(Flight& f, engine::Vec2 p, float dt)
{
    float t = f.t + dt;
    p.y += f.vy * dt - t * dt * f.g;
    p.x += f.vx * dt;
    f.t = t;
    return p;
}

// A grenade's start speeds and gravity: it rises to its height in 0.2 s and is back at its start height after
// 0.4 s, its reach away; thrown in a jump it goes higher and further.
struct ThrowArc {
    float vx = 0, vy = 0, g = 0;
};
ThrowArc grenadeArc(bool thrownInAir, bool facingRight);

} // namespace BattleRules

namespace BattleRules {

// HurtKind: what hurt the hero. A blow or a shot of a zombie or boss is its kind's row in the balance tables
// (EnemyType - 1, so 0 to 14); after the attackers come five falls of growing length, a kind that no attack deals and
// the survive level's drain. Any other kind does no damage. The kinds key the damage rules and keep their numbers,
// so a new EnemyType, which would push the falls along, stops the build here instead.
constexpr int hurtKindOf(EnemyType attacker)
{
    return kindIndex(attacker);
}
inline constexpr int kHurtFallFirst = hurtKindOf(EnemyType(kEnemyTypeCount)) + 1; // after the last kind's
inline constexpr int kHurtFallLast = kHurtFallFirst + 4;
inline constexpr int kHurtUnused = kHurtFallLast + 1; // only the tutorial gives it a weight
inline constexpr int kHurtSurviveDrain = kHurtUnused + 1;
static_assert(hurtKindOf(kFirstZombieType) == 0 && kHurtFallFirst == 15 && kHurtFallLast == 19 && kHurtUnused == 20
        && kHurtSurviveDrain == 21,
    "the hurt kinds keep their numbers: the attackers 0 to 14, the falls 15 to 19, the survive drain 21");

// The damage of one hit before armour. An attacker's damage grows with the world, up to `worldFactorCap` (3 in a
// level, 4 in a boss fight), and the ready boost takes `minusPercent` off it, in integers with the division last.
// Falls and the drain do fixed damage.
int hurtDamage(int kind, int world, int minusPercent, int worldFactorCap);

// A hit on the hero: the armour takes the damage first and only what it could not hold reaches the HP; while any
// armour is left the HP is not touched at all (`reachesHp` false).
struct HurtSplit {
    int armour = 0;
    int hp = 0;
    bool reachesHp = false;
};
HurtSplit splitDamage(int armour, int hp, int damage);
// The armour bar's fill: whole percent of the full armour, 0 to 100 (0 without any full armour).
float armourPercent(int armour, int maxArmour);

// Seconds beyond a flat jump's air time where each fall bracket begins: the level's, and the tutorial's, each 0.1 s
// earlier.
inline constexpr int kFallBracketCount = kHurtFallLast - kHurtFallFirst + 1;
using FallBrackets = float[kFallBracketCount];
inline constexpr FallBrackets kLevelFallBrackets = { 0.25f, 0.35f, 0.45f, 0.55f, 0.65f };
inline constexpr FallBrackets kTutorialFallBrackets = { 0.15f, 0.25f, 0.35f, 0.45f, 0.55f };

// The HurtKind of a landing after `airTime` seconds in the air (0 for a harmless one). A jump from flat ground lasts
// twice `jumpCenterTime`; a fall up to a quarter second longer is free, then every further tenth of a second is
// one bracket worse, each bracket's upper bound included.
int fallHurtKind(float airTime, float jumpCenterTime, const FallBrackets& brackets = kLevelFallBrackets);

} // namespace BattleRules

namespace BattleRules {

// SuccessGrade of a won level: 1 best, 3 worst. Kill and boss levels are graded by time against the level's par
// (within 40 % over par is still grade 2), survive levels by kills alone, the other missions need both the par
// and the kills. An unknown mission gets the worst grade. The fights grade the whole seconds they save and show.
int gradeFor(int missionType, float seconds, int parSeconds, int kills);

} // namespace BattleRules
