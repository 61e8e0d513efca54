#pragma once

#include "battle/Motion.h"

#include "engine/core/Geometry.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "foundation/EnemyType.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

// EnemyState: what a zombie is doing. The actor itself only moves between idle and patrol; the battle scenes set
// chase and attack, and the deaths set dead.
enum EnemyState : int {
    kEnemyIdle = 1,
    kEnemyPatrol = 2,
    kEnemyChase = 3,
    kEnemyAttack = 4,
    kEnemyDead = 5,
};

// specialMark: what a marked zombie grants when it dies (the scene decides what that means).
enum EnemyMark : int {
    kMarkNone = 0,
    kMarkAddHP = 1,
    kMarkAddTime = 2,
    kMarkWanted = 3,
};

// The part slots of a zombie's rig, plus the two things a table row can hang a part on or add instead of one.
enum class EnemyPart {
    zombie, // the zombie itself (a parent, or the row of its own timeline)
    newSprite, // a sprite the row adds to the zombie
    head,
    armUpLeft,
    armUpRight,
    armDownLeft,
    armDownRight,
    body,
    skirt,
    legLeft,
    legRight,
    footLeft,
    footRight,
    heldKnife,
    tail,
    wingUp,
    wingDown,
    neck,
};

// One row of a standing pose: the part, its picture, anchor, position on its parent, z, and idle motion.
struct EnemyRigRow {
    EnemyPart part;
    const char* image;
    engine::Vec2 anchor;
    engine::Vec2 position;
    EnemyPart parent;
    int z;
    motion::Motion idle;
};

// What a pose or death row changes on its part before the motion starts, or how it places a new sprite.
struct EnemyPartSet {
    const char* image = nullptr; // a new picture, with `anchor`; a new sprite without one shows only its animation
    std::optional<engine::Vec2> anchor;
    std::optional<engine::Vec2> position;
    std::optional<float> startsAt;
    std::optional<engine::Vec2> scale; // new sprites: scale at the start
    int z = 0; // new sprites
    bool keepIdle = false; // the idle motion keeps running under the new one
    bool removeAtOnce = false;

    // Makes the changes on `part` (its idle motion stopped unless kept, its new picture) or, with no part, adds the
    // new sprite to `owner`; then the anchor, position, rotation and scale. Returns the sprite the motion runs on.
    // The zombies and the bosses play their poses through it.
    engine::Sprite* apply(engine::Sprite* part, engine::Node* owner) const;
};

// One row of a walk cycle, attack pose, attack effect or knife death. A part the row names that the zombie lacks
// is skipped.
struct EnemyPoseRow {
    EnemyPart part;
    EnemyPartSet set;
    motion::Motion motion;
};

// The zombie actor: a transparent base sprite (its position is where its feet stand) with a rig of part sprites,
// its numbers, HP bar and mark, its own idle-and-patrol cycle, and the pose and death animations the battle scenes
// call. The scenes decide everything else (chase, attack, falling, damage) and read and write the fields directly;
// only HP goes through setHPValue and getHPValue.
class Enemy : public engine::Sprite {
public:
    static constexpr int kFirstType = int(kFirstZombieType);
    static constexpr int kLastType = int(kLastZombieType);
    static constexpr int kPlaneType = int(EnemyType::KamikazePlane); // never patrols
    static constexpr float kGunDeathDelay = 1.3f;
    static constexpr float kBurnSeconds = 2.0f;

    // A zombie of EnemyType 1 to 10 in its standing pose, HP from the level, bar hidden, cycle running. The caller
    // places it, calls setInitValue and adds it to its level layer.
    static engine::RefPtr<Enemy> createEnemy(int type);

    Enemy();
    ~Enemy() override;
    const char* typeName() const override { return "Enemy"; }

    // The set-up with the type; false only when the base picture cannot be had.
    virtual bool initWithType(int type);
    void setInitValue(int homeX, int homeY, int warnRange, bool autoFollow, int mark);

    void setHPValue(int hp);
    int getHPValue() const { return hpValue; }
    // HP at creation: base HP of the kind x the level's factor x (100 - "ready_enemy_hp_minus") %, in floats.
    static int initialHP(int type, int level, int hpMinusPercent);

    // Facing in one step: the flag, the zombie's horizontal scale and the bar's.
    void setFacingLeft(bool left);

    void updateTimer(float dt);
    void update(float dt) override; // the engine's per-frame call runs updateTimer
    void stopEnemyAction();
    void resumeEnemyAction();

    void fireAction();

    // Rig (Enemy.Rig.cpp).
    void setInitPieces();
    void removeAllPieces();
    void normalAction();

    // Walk cycle and attack (Enemy.Walk.cpp).
    void runningAction();
    void attackAction(float rotation);
    void attackEnd();
    void attackEffectShow();

    // Deaths (Enemy.Deaths.cpp).
    void diedGunAction();
    void diedKnifeAction();
    static float knifeDeathDelay(int type);

    void removeEnemy(float);
    void removeNode(engine::Node* node);
    void removeFire(engine::Node* node);

    // The tables, by EnemyType; a type outside 1 to 10 has none (logged once).
    static std::span<const EnemyRigRow> rigTable(int type);
    static std::span<const EnemyPoseRow> walkTable(int type);
    static std::span<const EnemyPoseRow> attackTable(int type); // the zombie's own timeline included
    static std::span<const EnemyPoseRow> attackEffectTable(int type); // at most one row
    static std::span<const EnemyPoseRow> knifeDeathTable(int type); // the blood sprite included
    static engine::Vec2 hpBarPosition(int type);

    // The field of a part slot; nullptr for zombie and newSprite.
    engine::RefPtr<engine::Sprite>* partField(EnemyPart part);

    // Parts (null where the kind has none).
    engine::RefPtr<engine::Sprite> head;
    engine::RefPtr<engine::Sprite> armUpLeft, armUpRight;
    engine::RefPtr<engine::Sprite> armDownLeft, armDownRight;
    engine::RefPtr<engine::Sprite> body;
    engine::RefPtr<engine::Sprite> skirt;
    engine::RefPtr<engine::Sprite> legLeft, legRight;
    engine::RefPtr<engine::Sprite> footLeft, footRight;
    engine::RefPtr<engine::Sprite> heldKnife;
    engine::RefPtr<engine::Sprite> tail;
    engine::RefPtr<engine::Sprite> wingUp, wingDown;
    engine::RefPtr<engine::Sprite> neck;
    // HP bar, mark and burn.
    engine::RefPtr<engine::Sprite> hpBarBack;
    engine::RefPtr<engine::Sprite> hpBar;
    engine::RefPtr<engine::Sprite> markIcon;
    engine::RefPtr<engine::Sprite> markBlink;
    engine::RefPtr<engine::ParticleNode> fireEffect;

    int enemyType = 0;
    int specialMark = kMarkNone;
    int maxHP = 0;
    int hpValue = 0;
    float stateTime = 0;
    float attackTime = 0;
    float fallTime = 0.35f;
    float jumpSpeed = 700.0f;
    float gravity = 2000.0f;
    float walkDuration = 3.0f;
    float idleDuration = 1.5f;
    // Until setInitValue: never chases, home at the origin.
    int warnRange = 0;
    bool autoFollow = false;
    float homeX = 0, homeY = 0;
    float attackRotation = 0;
    bool isFacingLeft = true;
    int state = kEnemyIdle;

private:
    // Builds a row's new sprite on the zombie, or changes its part; returns the node the motion runs on.
    engine::Sprite* applyPoseRow(const EnemyPoseRow& row);
    void runPoseTable(std::span<const EnemyPoseRow> rows);
    motion::Cues cues();
    void clearMarksAndFire();
    // Forgets every part slot that names the node (it is gone, or about to go).
    void forgetPart(const engine::Node* node);
};

// The zombie actor's tables by kind (standing poses, walks, attacks, deaths) are written as one row per zombie kind
// in EnemyType order, each through this, so a table with a row too few or too many does not build.
template <class Row, std::size_t N> std::array<Row, N> rowsPerZombieKind(Row (&&rows)[N])
{
    static_assert(N == kZombieTypeCount, "one row per zombie kind, in EnemyType order");
    return std::to_array(std::move(rows));
}
