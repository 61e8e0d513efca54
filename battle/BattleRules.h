#pragma once

#include "engine/core/Geometry.h"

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

} // namespace BattleRules

namespace BattleRules {

// HurtKind: what hurt the hero. 0 to 14 a blow or a shot of the zombie or boss of EnemyType kind + 1; 15 to 19 falls
// of growing length; 21 the survive level's drain. Any other kind does no damage.
inline constexpr int kHurtFallFirst = 15;
inline constexpr int kHurtFallLast = 19;
inline constexpr int kHurtSurviveDrain = 21;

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

// The HurtKind of a landing after `airTime` seconds in the air (0 for a harmless one). A jump from flat ground lasts
// twice `jumpCenterTime`; a fall up to a quarter second longer is free, then every further tenth of a second is
// one bracket worse, each bracket's upper bound included.
int fallHurtKind(float airTime, float jumpCenterTime);

} // namespace BattleRules

namespace BattleRules {

// SuccessGrade of a won level: 1 best, 3 worst. Kill and boss levels are graded by time against the level's par
// (within 40 % over par is still grade 2), survive levels by kills alone, the other missions need both the par
// and the kills. An unknown mission gets the worst grade.
int gradeFor(int missionType, float seconds, int parSeconds, int kills);

} // namespace BattleRules
