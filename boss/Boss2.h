#pragma once

#include "boss/Boss.h"

// The second boss, the winged one of worlds 2 and 6: eleven parts hung on its body, a hand strike up close and,
// every fourth attack, a volley of three shots from the air.
class Boss2 : public Boss {
public:
    enum Part : int {
        head,
        body,
        armUpLeft,
        armUpRight,
        armDownLeft,
        armDownRight,
        legLeft,
        legRight,
        footLeft,
        footRight,
        wing,
        kPartCount,
    };
    static constexpr EnemyType kType = EnemyType::Boss2;

    static engine::RefPtr<Boss2> createBoss() { return make<Boss2>(); }
    const char* typeName() const override { return "Boss2"; }
    bool init();

    void attackHandAction();
    void attackSpreadAction();
    void diedAction() override;

    static std::span<const BossRigRow> rig();
    static std::span<const BossPoseRow> walk();
    static std::span<const BossPoseRow> handPose();
    static std::span<const BossPoseRow> spreadPose();
    static std::span<const BossPoseRow> death();
};
