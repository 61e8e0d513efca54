#pragma once

#include "boss/Boss.h"

#include <array>

// The third boss, the floating caster of world 3: a skirt and five dangling legs under a glowing light, thirteen
// parts in all. It never walks; it casts bomb volleys and, every sixth attack, vanishes and reappears on the
// other side of the arena.
class Boss3 : public Boss {
public:
    enum Part : int {
        head,
        armUpLeft,
        armUpRight,
        armDownLeft,
        armDownRight,
        body,
        skirt,
        leg1,
        leg2,
        leg3,
        leg4,
        leg5,
        legLight,
        kPartCount,
    };
    static constexpr EnemyType kType = EnemyType::Boss3;
    static constexpr int kCastings = 3;

    static engine::RefPtr<Boss3> createBoss() { return make<Boss3>(); }
    const char* typeName() const override { return "Boss3"; }
    bool init();

    // The casting pose with one, two or three pulses; each ends in its own attackNEnd.
    void attack1Action();
    void attack2Action();
    void attack3Action();
    void attack1End();
    void attack2End();
    // Also restarts the attack clock, so the attack after a jump waits its full interval.
    void attack3End();
    void attack3ReadyAction();
    void showAttackFire();
    void diedAction() override;

    static std::span<const BossRigRow> rig();
    // pulses 1 to 3
    static std::span<const BossPoseRow> castPose(int pulses);
    static std::span<const BossPoseRow> vanishPose();
    static std::span<const BossPoseRow> death();

private:
    void cast(int pulses);
};
