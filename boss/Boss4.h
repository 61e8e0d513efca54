#pragma once

#include "boss/Boss.h"

// The fourth boss of worlds 4 and 7, with its stick: twelve parts hung on its body. It never walks: it blinks in
// beside the hero to strike, throws a burning fireball, or conjures four sticks that shoot down at him.
class Boss4 : public Boss {
public:
    enum Part : int {
        head,
        body,
        skirt,
        armUpLeft,
        armUpRight,
        armDownLeft,
        armDownRight,
        legLeft,
        legRight,
        footLeft,
        footRight,
        stick,
        kPartCount,
    };
    static constexpr EnemyType kType = EnemyType::Boss4;

    static engine::RefPtr<Boss4> createBoss() { return make<Boss4>(); }
    const char* typeName() const override { return "Boss4"; }
    bool init();

    void attackHandStickAction();
    void attackFireAction();
    void attackRemoteSticksAction();
    // The swoosh along the stick as it strikes.
    void showHandStickEffect();
    void diedAction() override;

    static std::span<const BossRigRow> rig();
    static std::span<const BossPoseRow> strikePose();
    static std::span<const BossPoseRow> firePose();
    static std::span<const BossPoseRow> conjurePose();
    static std::span<const BossPoseRow> death();
};
