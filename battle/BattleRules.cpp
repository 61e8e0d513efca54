/*
 * Holds the arithmetic of a fight: road contact, aiming and homing, ammunition, damage rolls, the
 * hero's losses and the final grade. The functions change no scene state; they take plain values
 * and return results for the caller to apply. Two angle conventions meet here:
 * getAngleBetweenPoints measures counterclockwise from the right, while shot rotations run
 * clockwise, so aimRotation and headingGap change the sign between them. Damage is computed in 64
 * bits or doubles and clamped before it becomes an int. The damage rolls draw from the shared
 * Rand48 generator, so the order of calls affects later results.
 */
#include "battle/BattleRules.h"

#include "engine/core/Rand48.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace BattleRules {

namespace {
constexpr float kPi = 3.141592f;
constexpr float kTwoPi = 6.283184f;
// Slightly under the exact factor, and results are truncated too: a 45 degree diagonal comes out
// as 44 and straight left as 179.
constexpr float kDegreesPerRadian = 57;
constexpr double kRadiansPerDegree = 3.141592 / 180;
constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

int clampToInt(int64_t v)
{
    return int(std::clamp(v, kIntMin, kIntMax));
}
} // namespace

// Tests a body a against a road b. On a slope the rectangles must overlap first, then the body's
// leading lower corner must be on or under the slope line. An unknown kind never collides.
bool collisionRoad(const engine::Rect& a, const engine::Rect& b, int kind)
{
    bool hit = a.intersectsRect(b);
    if (!hit || kind == kRoadFlat)
        return hit;
    if (kind == kRoadHighRight) {
        // The body's right edge has passed the high end, so the overlap alone decides.
        if (a.maxX() >= b.maxX())
            return true;
        return slopeLineY(b, kind, a.maxX()) >= a.minY();
    }
    if (kind == kRoadHighLeft) {
        if (a.minX() <= b.minX())
            return true;
        return slopeLineY(b, kind, a.minX()) >= a.minY();
    }
    return false;
}

// Height of the road surface at x. A road from x 0 to 200 with its bottom at 100 and a height of
// 50 gives 120 at x 80 when it rises to the right, and 130 when it rises to the left. x isn't
// clamped to the road. A zero width returns the top, which avoids the division.
int slopeLineY(const engine::Rect& road, int kind, float x)
{
    float width = road.size.width;
    if (kind == kRoadFlat || width == 0)
        return int(road.maxY());
    float along = kind == kRoadHighRight ? x - road.minX() : road.maxX() - x;
    return int(road.minY() + road.size.height * along / width);
}

int getAngleBetweenPoints(engine::Vec2 a, engine::Vec2 b)
{
    // Differences are cut to whole points, so points less than one apart in x count as vertical.
    // That case is handled first because the slope would divide by zero; identical points give 90.
    float dx = std::trunc(b.x - a.x);
    float dy = std::trunc(b.y - a.y);
    if (dx == 0)
        return dy >= 0 ? 90 : 270;
    float t = std::atan(dy / dx);
    if (dx < 0)
        return int((t + kPi) * kDegreesPerRadian);
    if (dy >= 0)
        return int(t * kDegreesPerRadian);
    return int((t + kTwoPi) * kDegreesPerRadian);
}

float enemyAttackRotation(engine::Vec2 from, engine::Vec2 to)
{
    const float a = float(getAngleBetweenPoints(from, to));
    // Measures the tilt from the side the attacker faces. A target up and to the left at 134 gives
    // 46; one down and to the right at 313 gives -47.
    if (from.x > to.x)
        return 180 - a;
    return a > 270 ? a - 360 : a;
}

// The height gained in this frame alone. It turns negative once airTime exceeds gJumpSpeed /
// gJumpAcceleration, which is when the fall begins.
float jumpRise(float dt, float airTime)
{
    return gJumpSpeed * dt - gJumpAcceleration * airTime * dt;
}

namespace {

struct ZombieKindRow {
    EnemyType type;
    ZombieAttack attack;
    bool needsLevelHero;
    bool flies;
    bool leavesCoin;
};

// Per zombie kind: how its attack reaches the hero, whether it strikes only at a hero about level with it, whether it
// flies, and whether its kill drops a coin (see BattleRules.h).
using enum ZombieAttack;
// clang-format off
constexpr ZombieKindRow zombieKindRows[] = {
    // type                       attack     level hero  flies  coin
    { EnemyType::Basic,           Blow,      true,       false, true  },
    { EnemyType::KnifeThrower,    Knife,     true,       false, true  },
    { EnemyType::OneLegged,       Blow,      true,       false, true  },
    { EnemyType::Crawler,         Blow,      true,       false, true  },
    { EnemyType::EggBomber,       EggBomb,   false,      true,  false },
    { EnemyType::BladeArm,        Blow,      true,       false, true  },
    { EnemyType::FireSpitter,     Blow,      false,      false, true  },
    { EnemyType::Gunner,          GunShot,   false,      false, true  },
    { EnemyType::Runner,          Blow,      true,       false, true  },
    { EnemyType::KamikazePlane,   PlaneDive, false,      true,  false },
};
// clang-format on

constexpr bool rowsInTypeOrder()
{
    for (int i = 0; i < int(std::size(zombieKindRows)); ++i)
        if (zombieKindRows[i].type != EnemyType(int(kFirstZombieType) + i))
            return false;
    return true;
}
// zombieKindRow finds a row by subtracting the first type, so a missing or misplaced row would
// silently give one zombie another's behaviour. This stops the build instead.
static_assert(
    std::size(zombieKindRows) == kZombieTypeCount && rowsInTypeOrder(), "one row per zombie kind, in EnemyType order");

// A number that is no zombie strikes a blow, needs no level hero, walks and leaves a coin.
constexpr ZombieKindRow kNoZombie { EnemyType(0), Blow, false, false, true };

const ZombieKindRow& zombieKindRow(int type)
{
    return isZombieType(type) ? zombieKindRows[type - int(kFirstZombieType)] : kNoZombie;
}

} // namespace

ZombieAttack zombieAttack(int type)
{
    return zombieKindRow(type).attack;
}

bool zombieNeedsLevelHero(int type)
{
    return zombieKindRow(type).needsLevelHero;
}

bool zombieFlies(int type)
{
    return zombieKindRow(type).flies;
}

bool zombieLeavesCoin(int type)
{
    return zombieKindRow(type).leavesCoin;
}

// The magazine is used first, then an endless reserve, then a counted one. With none of them the
// result doesn't fire and both counts stay as they were.
ShotAmmo takeShot(int magazine, int reserve, int magazineSize)
{
    ShotAmmo r { .magazine = magazine, .reserve = reserve };
    if (magazine >= 1) {
        r.fires = true;
        r.magazine = magazine - 1;
    } else if (reserve == kEndlessReserve) {
        r.fires = r.reloads = true;
        r.magazine = magazineSize;
    } else if (reserve >= 1) {
        // What is left of a short reserve still fills the whole magazine.
        r.fires = r.reloads = r.reserveChanged = true;
        // With an empty magazine of 30 and a reserve of 12, the reserve drops to 0 and the
        // magazine becomes 30. The shot that triggers the reload isn't taken off the new magazine.
        r.reserve = std::max(reserve - magazineSize, 0);
        r.magazine = magazineSize;
    }
    return r;
}

bool gunEjectsShells(int gunIndex)
{
    switch (gunIndex) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
    case 9:
    case 12:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

float damageFactor(long draw)
{
    // Spreads damage from 0.8 up to just under 1.2: a draw of 0 gives 0.8, 2000 gives 1.0 and 3999
    // gives 1.1999.
    return 0.8f + float(draw % 4000) / 10000.0f;
}

int clampDamage(double damage)
{
    // Every comparison with NaN is false, so it would slip past both limits below, and converting
    // it or an out-of-range value to int is undefined.
    if (std::isnan(damage))
        return 0;
    if (damage <= double(kIntMin))
        return int(kIntMin);
    if (damage >= double(kIntMax))
        return int(kIntMax);
    return int(damage);
}

int applyBoost(int damage, int percent)
{
    // The fraction is dropped: 50 with a 25 percent boost gives 62. The product is formed in 64
    // bits, so it can't overflow before the clamp.
    return clampToInt(int64_t(damage) * (int64_t(percent) + 100) / 100);
}

DamageRoll damageRoll(int attack, float critChance, int critMultiplier, int boostPercent, bool zeroMultiplierKills)
{
    DamageRoll roll;
    int64_t d = clampDamage(double(float(attack) * damageFactor(engine::Rand48::lrand48())));
    // The second draw is made on every call, critical or not, so each roll uses up exactly two
    // random numbers.
    float r = float(engine::Rand48::lrand48() % 100) / 100.0f;
    if (r <= critChance) {
        roll.critical = true;
        if (critMultiplier >= 1)
            d *= critMultiplier;
        else if (zeroMultiplierKills) {
            d = 0;
            // An instant kill carries a damage of 0, so callers have to look at instantKill and
            // not only at the damage. Without zeroMultiplierKills, a multiplier below 1 leaves the
            // damage unchanged but still marks the hit critical.
            roll.instantKill = true;
        }
    }
    roll.damage = applyBoost(clampToInt(d), boostPercent);
    return roll;
}

int plainDamageRoll(double base, int boostPercent)
{
    float factor = damageFactor(engine::Rand48::lrand48());
    return applyBoost(clampDamage(double(float(base) * factor)), boostPercent);
}

// Facing right, 30 becomes -30 and 330 becomes 30. Facing left, the angle is measured from 180, so
// 150 also becomes -30.
float aimRotation(int angle, bool facingRight)
{
    if (!facingRight)
        return float(angle - 180);
    return angle <= 180 ? float(-angle) : float(360 - angle);
}

AimChoice::AimChoice(engine::Vec2 heroFeet, bool facingRight, engine::Size visible, float maxDeviation)
    : from_(heroFeet.x, heroFeet.y + kShoulderHeight)
    , heroX_(heroFeet.x)
    , facingRight_(facingRight)
    , visible_(visible)
    , maxDeviation_(maxDeviation)
{ }

void AimChoice::consider(const engine::Rect& body)
{
    // Counted before any rejection, so the winner's index matches the caller's own order of
    // bodies, including those skipped here.
    const int index = considered_++;
    if (body.minY() > visible_.height || body.maxY() < 0 || body.minX() > visible_.width || body.maxX() < 0)
        return;
    int a = getAngleBetweenPoints(from_, { body.midX(), kTargetHeight * body.maxY() });
    int deviation;
    if (facingRight_) {
        if (!(body.minX() > heroX_ + kReachAhead))
            return;
        // Degrees away from straight ahead, above or below: 313 counts as 47.
        deviation = a < 180 ? a : 360 - a;
    } else {
        if (!(body.maxX() < heroX_ - kReachAhead))
            return;
        deviation = std::abs(a - 180);
    }
    // The limit itself is already too far. On a tie the body considered first stays the winner.
    if (float(deviation) >= maxDeviation_ || (found() && deviation >= bestDeviation_))
        return;
    bestDeviation_ = deviation;
    bestAngle_ = a;
    winner_ = index;
}

float AimChoice::rotation() const
{
    return found() ? aimRotation(bestAngle_, facingRight_) : 0.0f;
}

engine::Vec2 shotStep(engine::Vec2 p, float rotation, float speed)
{
    double a = double(rotation) * kRadiansPerDegree;
    // y goes against the sine because rotation is clockwise: at -30 and speed 10 a shot moves
    // about 8.7 right and 5 up.
    return { float(p.x + speed * std::cos(a)), float(p.y - speed * std::sin(a)) };
}

bool beyondView(engine::Vec2 p, float marginX, float marginY, engine::Size visible)
{
    return p.x > visible.width + marginX || p.x < -marginX || p.y > visible.height + marginY || p.y < -marginY;
}

int headingGap(float rotation, int angle)
{
    // The rotation is negated to make it counterclockwise, and the result is brought into 0 to
    // 359. Rotation -30 and angle 50 give -20, hence 340, which homingTurn reads as 20 degrees the
    // other way.
    int gap = int(std::trunc(-rotation - float(angle))) % 360;
    return gap < 0 ? gap + 360 : gap;
}

ShotHeading::ShotHeading(float rotation)
{
    // Beyond this the float sum in headingGap loses whole degrees of the angle.
    constexpr float kLargestRotation = 1e5f;
    // Written as a negated test so that NaN fails it as well. usable_ then stays false and farOff
    // rejects nothing.
    if (!(std::fabs(rotation) <= kLargestRotation))
        return;
    // As shotStep moves it: x along the cosine, y against the sine.
    const double a = double(rotation) * kRadiansPerDegree;
    x_ = std::cos(a);
    y_ = -std::sin(a);
    usable_ = true;
}

bool ShotHeading::farOff(engine::Vec2 from, engine::Vec2 to) const
{
    // Truncated as in getAngleBetweenPoints, so this quick test and the exact one work from the
    // same differences.
    const double dx = std::trunc(to.x - from.x);
    const double dy = std::trunc(to.y - from.y);
    const double along = dx * x_ + dy * y_;
    const double lengthSquared = dx * dx + dy * dy;
    // More than 30 degrees off: along / length below cos 30, whose square is 3/4. A point on the shot, or a
    // difference that is not a number, is left to the exact test.
    if (!usable_ || lengthSquared == 0 || !std::isfinite(lengthSquared))
        return false;
    // The sign is checked first because squaring would hide a target behind the shot. For a shot
    // to the right, a target 100 across and 100 up is far off (40000 < 60000); one 50 up is not
    // (40000 against 37500).
    return along < 0 || 4 * along * along < 3 * lengthSquared;
}

// Turns a sixth of the gap along the shorter way, then wraps by a full turn to stay between -360
// and 0. At -30 with a gap of 340 the new rotation is about -33.3.
float homingTurn(float rotation, int gap)
{
    if (gap <= 180) {
        rotation += float(gap) / 6;
        if (rotation > 0)
            rotation -= 360;
    } else {
        rotation -= float(360 - gap) / 6;
        if (rotation < -360)
            rotation += 360;
    }
    return rotation;
}

ThrowArc grenadeArc(bool thrownInAir, bool facingRight)
{
    const float reach = thrownInAir ? 240 : 160;
    const float height = thrownInAir ? 70 : 40;
    // Derived from a peak reached after 0.2 s and a landing at the same level after 0.4 s. For a
    // height of 40 the upward speed is 400 and gravity 2000, which peaks at 400 * 400 / 4000 = 40.
    return { (facingRight ? reach : -reach) / 0.4f, 2 * height / 0.2f, 2 * height / 0.04f };
}

} // namespace BattleRules

namespace BattleRules {

namespace {
constexpr int kFallDamageStep = 10; // kind 15 costs 10, each later kind 10 more
constexpr int kSurviveDrainDamage = 5;
} // namespace

int hurtDamage(int kind, int world, int minusPercent, int worldFactorCap)
{
    if (kind >= kHurtFallFirst && kind <= kHurtFallLast)
        return kFallDamageStep * (kind - kHurtFallFirst + 1);
    if (kind == kHurtSurviveDrain)
        return kSurviveDrainDamage;
    if (kind < hurtKindOf(kFirstZombieType) || kind > hurtKindOf(kLastBossType))
        return 0;
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs ordered bounds.
    // With an attack of 20, world 3, a cap of 5 and 25 percent off, the damage is 45. Falls and
    // the survive drain have returned by now, so neither world nor reduction touches them.
    const int64_t factor = std::clamp(world, 1, std::max(worldFactorCap, 1));
    const int64_t minus = std::clamp(minusPercent, 0, 100);
    const int64_t damage = BalanceTables::enemyAttackDamage(kind + 1) * factor * (100 - minus) / 100;
    return int(std::clamp<int64_t>(damage, 0, std::numeric_limits<int>::max()));
}

// Armour absorbs first and only the excess reaches hp: 30 armour, 100 hp and 50 damage leave 0 and
// 80. Damage equal to the armour empties it and costs no hp, though reachesHp is true.
HurtSplit splitDamage(int armour, int hp, int damage)
{
    HurtSplit out { armour, hp, true };
    if (armour > 0) {
        out.armour = std::max(armour - damage, 0);
        if (damage >= armour)
            damage -= armour;
    }
    out.reachesHp = out.armour < 1;
    if (out.reachesHp)
        out.hp = std::max(hp - damage, 0);
    return out;
}

float armourPercent(int armour, int maxArmour)
{
    if (maxArmour <= 0)
        return 0;
    // A whole percentage, rounded down: 1 of 3 gives 33, and anything under one percent shows as
    // 0.
    return float(std::clamp<int64_t>(int64_t(armour) * 100 / maxArmour, 0, 100));
}

int fallHurtKind(float airTime, float jumpCenterTime, const FallBrackets& brackets)
{
    // A jump on level ground rises and falls for equal times. The brackets are allowances on top
    // of that, scanned in order, so they need to ascend; the first is harmless and landing beyond
    // the last gives kHurtFallLast.
    const float flatJump = 2 * jumpCenterTime;
    if (airTime <= flatJump + brackets[0])
        return 0;
    for (int i = 1; i < kFallBracketCount; ++i)
        if (airTime <= flatJump + brackets[i])
            return kHurtFallFirst + i - 1;
    return kHurtFallLast;
}

} // namespace BattleRules

namespace BattleRules {

// Returns 1 for the best grade down to 3, which is also the answer for an unknown mission type.
// Survive missions ignore the time.
int gradeFor(int missionType, float seconds, int parSeconds, int kills)
{
    constexpr int kBestKills = 20;
    constexpr int kGoodKills = 10;
    constexpr double kGoodOverPar = 0.4;
    const bool inPar = seconds <= float(parSeconds);
    switch (MissionType(missionType)) {
    case MissionType::KillZombies:
    case MissionType::Boss:
        if (inPar)
            return 1;
        // In doubles: 64 s over a par of 160 is exactly the 40 % that still counts.
        if (parSeconds > 0 && (double(seconds) - parSeconds) / parSeconds <= kGoodOverPar)
            return 2;
        return 3;
    case MissionType::Survive:
        return kills >= kBestKills ? 1 : kills >= kGoodKills ? 2 : 3;
    case MissionType::ReachPoint:
    case MissionType::FindChests:
    case MissionType::KillWanted:
        // Kills can't make up for lateness here: 25 kills just over par still give 3.
        if (inPar && kills >= kBestKills)
            return 1;
        return inPar && kills >= kGoodKills ? 2 : 3;
    }
    return 3;
}

} // namespace BattleRules
