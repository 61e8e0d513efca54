#include "battle/BattleRules.h"

#include "foundation/GameGlobals.h"

#include <cmath>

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

float jumpRise(float dt, float airTime)
{
    return gJumpSpeed * dt - gJumpAcceleration * airTime * dt;
}

} // namespace BattleRules
