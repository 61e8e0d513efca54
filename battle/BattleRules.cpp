#include "battle/BattleRules.h"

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
constexpr float kDegreesPerRadian = 57;
} // namespace

bool collisionRoad(const engine::Rect& a, const engine::Rect& b, int kind)
{
    bool hit = a.intersectsRect(b);
    if (!hit || kind == kRoadFlat)
        return hit;
    if (kind == kRoadHighRight) {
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
    if (from.x > to.x)
        return 180 - a;
    return a > 270 ? a - 360 : a;
}

float jumpRise(float dt, float airTime)
{
    return gJumpSpeed * dt - gJumpAcceleration * airTime * dt;
}

} // namespace BattleRules

namespace BattleRules {

namespace {
constexpr int kFallDamageStep = 10; // kind 15 costs 10, each later kind 10 more
constexpr int kSurviveDrainDamage = 5;
// Seconds beyond a flat jump's air time where each fall bracket ends, the last one open.
constexpr float kFallBracketEnds[] = { 0.25f, 0.35f, 0.45f, 0.55f, 0.65f };
} // namespace

int hurtDamage(int kind, int world, int minusPercent, int worldFactorCap)
{
    if (kind >= kHurtFallFirst && kind <= kHurtFallLast)
        return kFallDamageStep * (kind - kHurtFallFirst + 1);
    if (kind == kHurtSurviveDrain)
        return kSurviveDrainDamage;
    if (kind < 0 || kind >= BalanceTables::enemyTypeCount)
        return 0;
    const int64_t factor = std::clamp(world, 1, std::max(worldFactorCap, 1));
    const int64_t minus = std::clamp(minusPercent, 0, 100);
    const int64_t damage = BalanceTables::enemyAttackDamage(kind + 1) * factor * (100 - minus) / 100;
    return int(std::clamp<int64_t>(damage, 0, std::numeric_limits<int>::max()));
}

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

int fallHurtKind(float airTime, float jumpCenterTime)
{
    const float flatJump = 2 * jumpCenterTime;
    if (airTime <= flatJump + kFallBracketEnds[0])
        return 0;
    for (int i = 1; i < int(std::size(kFallBracketEnds)); ++i)
        if (airTime <= flatJump + kFallBracketEnds[i])
            return kHurtFallFirst + i - 1;
    return kHurtFallLast;
}

} // namespace BattleRules

namespace BattleRules {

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
        if (inPar && kills >= kBestKills)
            return 1;
        return inPar && kills >= kGoodKills ? 2 : 3;
    }
    return 3;
}

} // namespace BattleRules
