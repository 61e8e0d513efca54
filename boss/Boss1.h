#pragma once

#include "boss/Boss.h"

// The first boss, the walker of world 1: twelve parts, a tongue it lashes out from afar and a right hand it punches
// with up close.
class Boss1 : public Boss {
public:
    enum Part : int {
        head,
        armUpLeft,
        armUpRight,
        armDownLeft,
        armDownRight,
        handRight,
        body,
        legLeft,
        legRight,
        footLeft,
        footRight,
        tongue,
        kPartCount,
    };
    static constexpr EnemyType kType = EnemyType::Boss1;
    static constexpr float kAttackSeconds = 1.4f; // from the start of a pose to its attackEnd

    static engine::RefPtr<Boss1> createBoss() { return make<Boss1>(); }
    const char* typeName() const override { return "Boss1"; }
    bool init();

    void attackTongueAction();
    void attackHandAction();
    // The tongue part hides while the scene's long tongue is out, and shows again 0.3 s later.
    void attackTongueChangeTongue();
    void attackHandChangeTongue();
    void diedAction() override;

    static std::span<const BossRigRow> rig();
    static std::span<const BossPoseRow> walk();
    static std::span<const BossPoseRow> tonguePose();
    static std::span<const BossPoseRow> handPose();
    static std::span<const BossPoseRow> death();
};
