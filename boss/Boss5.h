#pragma once

#include "boss/Boss.h"

// The fifth boss of worlds 5 and 8: a huge head with five eyes, thirteen parts in all. It never moves or turns;
// it breathes gas, launches kamikaze planes from its eyes and calls sharks out of the ground.
class Boss5 : public Boss {
public:
    enum Part : int {
        body,
        hairLeft,
        hairRight,
        beardLeft,
        beardRight,
        eye1,
        eye2,
        eye3,
        eye4,
        eye5,
        head,
        headLeft,
        headRight,
        kPartCount,
    };
    static constexpr EnemyType kType = EnemyType::Boss5;
    static constexpr int kEyes = 5;
    static constexpr float kGasHold = 1.0f; // the mouth stays open this long
    static constexpr float kSharkHold = 3.4f;

    static engine::RefPtr<Boss5> createBoss() { return make<Boss5>(); }
    const char* typeName() const override { return "Boss5"; }
    bool init();

    // Where eye n (1 to 5) sits on the arena for the boss at its home point; (0, 0) for another n.
    engine::Vec2 getEyePos(int n) const;

    void attackGasAction();
    void attackPlaneAction();
    void attackSharkAction();
    void diedAction() override;

    static std::span<const BossRigRow> rig();
    static std::span<const BossPoseRow> gasPose();
    static std::span<const BossPoseRow> sharkPose();
    static std::span<const BossPoseRow> planePose();
    static std::span<const BossPoseRow> death();
};
