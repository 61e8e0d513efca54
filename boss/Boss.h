#pragma once

#include "battle/Enemy.h"
#include "battle/Motion.h"

#include "engine/core/Geometry.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"

#include <span>
#include <vector>

// BossState: what a boss is doing. It has the zombies' numbers; only bosses 1 and 2 walk on their own.
enum BossState : int {
    kBossIdle = 1,
    kBossWalk = 2,
    kBossChase = 3,
    kBossAttack = 4,
    kBossDead = 5, // final: the death sequence removes the boss
};

// One row of a boss's standing rig, in creation order: a part (the boss's own part number), its picture, anchor,
// position on its parent, the parent (a part, or the boss), z and idle motion.
struct BossRigRow {
    int part;
    const char* image;
    engine::Vec2 anchor;
    engine::Vec2 position;
    int parent;
    int z;
    motion::Motion idle;
};

// One row of a pose or a death: the part it moves (or the boss's own timeline, or a new sprite it adds), what it
// changes first, and its motion. A part the pose names stops its idle motion unless the row keeps it.
struct BossPoseRow {
    int part;
    EnemyPartSet set;
    motion::Motion motion;
};

// The limbs of a two-legged boss, by its own part numbers.
struct BossLimbs {
    int body, legLeft, legRight, footLeft, footRight, armUpLeft, armDownLeft, armUpRight, armDownRight;
};
// The fall bosses 2 and 4 share: the limbs fling out and fade, and the boss tips over by its facing and goes. The
// head is held still.
std::vector<BossPoseRow> twoLeggedFall(const BossLimbs& limbs, int head);

// The actor every boss is: a bare base picture anchored at the middle of its feet, covered by a rig of part sprites
// that each pose rebuilds, its hit points, attack clock, facing and BossState, and a burn effect. The battle scenes
// decide everything else (when it turns, attacks, is hurt and dies) and read and write the fields directly. Each
// boss class gives its tables and its own attack poses and death; the rest is here.
class Boss : public engine::Sprite {
public:
    static constexpr int kOnBoss = -1; // a row on the boss itself: the parent of a top part, a pose's own timeline
    static constexpr int kNewSprite = -2; // a pose row that adds a sprite to the boss
    static constexpr float kPatrolReach = 200; // the patrol walks this far either side of home
    static constexpr float kBurnSeconds = 2.0f;
    static constexpr float kWalkSeconds = 6.0f;
    static constexpr float kIdleSeconds = 1.0f;
    static constexpr int kBurnZ = 15;

    // Hit points at creation: the base HP of the boss's type times the level's factor, truncated. The ready
    // boosts never weaken a boss.
    static int initialHP(int enemyType, int level);

    Boss() = default;
    ~Boss() override;
    const char* typeName() const override { return "Boss"; }

    void setInitValue(int x, int y);
    void setState(int s) { state = s; }
    int getHPValue() const { return hpValue; }
    // Stored within 0..maxHP, whatever is passed.
    void setHPValue(int value);

    // The rest pose: the rig built again with its idle motions; the state is left as it is.
    void normalAction();
    void setInitPieces();
    void removeAllPieces();
    // The walk of bosses 1 and 2 (loops until the rig is rebuilt); the others have none.
    void runningAction();
    // Sets the boss burning for 2 s; a new flame restarts the 2 s with a fresh particle.
    void fireAction();
    void removeFire(engine::Node* node);
    void removeNode(engine::Node* node);
    // The last step of every death: the boss leaves the arena.
    void removeBoss(engine::Node* node);
    // Ends an attack pose: a boss still attacking takes its rest pose and stands idle; a dead one stays dead.
    void attackEnd();
    // The boss's own death: it is dead at once, plays its fall and then removes itself.
    virtual void diedAction() = 0;

    // Facing in one step: the flag and the boss's horizontal scale (unmirrored looks left).
    void setFacingLeft(bool left);

    // The own patrol of bosses 1 and 2 (scheduled every frame while resumed); nothing for the others.
    void updateTimer(float dt);
    void stopBossAction();
    void resumeBossAction();
    bool patrols() const { return !walk_.empty(); }

    // The part sprite of a part number, or nullptr.
    engine::Sprite* part(int number) const;
    std::span<const BossRigRow> rigTable() const { return rig_; }
    std::span<const BossPoseRow> walkTable() const { return walk_; }

    std::vector<engine::RefPtr<engine::Sprite>> parts; // by part number
    engine::RefPtr<engine::ParticleNode> burnParticle;
    int enemyType = 0;
    int maxHP = 0;
    int hpValue = 0;
    float stateTime = 0; // time in the current patrol phase (bosses 1 and 2)
    float attackTime = 0; // the attack clock; the scene advances and resets it
    float walkDuration = kWalkSeconds;
    float idleDuration = kIdleSeconds;
    float homeX = 0, homeY = 0;
    bool isFacingLeft = true;
    int state = kBossIdle;

protected:
    // The factory of every boss class: made, set up, and owned by whoever keeps it.
    template <class B> static engine::RefPtr<B> make()
    {
        auto boss = engine::makeRef<B>();
        boss->init();
        return boss;
    }
    // The set-up of every boss: its type, rig and walk tables, HP from "current_level", the base picture and the
    // rig. Returns false only when the type is no boss (logged); the boss then has no rig.
    bool initBoss(
        EnemyType type, int partCount, std::span<const BossRigRow> rig, std::span<const BossPoseRow> walk = {});
    // Rebuilds the rig and runs the rows; `cues` are what the timeline rows call back.
    void runPose(std::span<const BossPoseRow> rows, const motion::Cues& cues);
    void runPose(std::span<const BossPoseRow> rows) { runPose(rows, cues()); }
    // The cues of a pose: attackEnd ends the attack, remove takes the boss (or a sprite of the pose) away; `aim` is
    // +1 while the boss faces left and -1 while it faces right, so a fall can turn with the facing.
    motion::Cues cues();
    // The first steps of every death (whose pose then rebuilds the rig): dead, no more burning.
    void startDeath();

private:
    engine::Sprite* applyPoseRow(const BossPoseRow& row);

    std::span<const BossRigRow> rig_;
    std::span<const BossPoseRow> walk_;
};
