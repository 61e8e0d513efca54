#include "BossFixture.h"

#include "engine/scene/Label.h"
#include "support/MenuTap.h"

namespace {

using BossWeaponsSceneTest = BossFixture;

// The hero's gun, its casings and the grenades are the level's; in the arena they meet the one floor and the boss.
TEST_F(BossWeaponsSceneTest, HoldingFireShootsTheBossAndTheCasingsHopOnTheFloor)
{
    openBoss(2);
    heroAt(480 - 320);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    bossActor()->attackTime = -1000;
    bossActor()->state = kBossAttack; // it holds still and strikes at nobody
    const int before = bossActor()->getHPValue();
    touchDown(kTapFinger, fight->fireButton->getPosition());
    step();
    EXPECT_TRUE(fight->isShooting);
    EXPECT_EQ(fight->bullets.size(), 1u) << "the first press fires at once";
    bool casingOnFloor = false;
    for (int i = 0; i < 240; ++i) {
        step();
        for (const auto& shell : fight->shells)
            if (auto* flight = shell->userRecord<ShellFlight>(); flight && flight->bounces > 0)
                casingOnFloor = true;
    }
    EXPECT_LT(bossActor()->getHPValue(), before);
    EXPECT_TRUE(casingOnFloor) << "gun 0's casings bounce on the arena's floor";
    EXPECT_LT(fight->player->getShootingRotation(), 0) << "the arm is raised at the boss's chest";
    touchUp(kTapFinger, fight->fireButton->getPosition());
}

// A gun with nothing left stops the fight under the refill offer; buying restarts it at once.
TEST_F(BossWeaponsSceneTest, AnEmptyGunStopsTheFightUntilTheRefillIsBought)
{
    store->setInt("bullet_equip_count16", 0);
    store->setInt("bullet_stack_count16", 0);
    ProgressStore::setDiamondValue(20);
    openBoss(3);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    touchDown(kTapFinger, fight->fireButton->getPosition());
    step(2);
    EXPECT_FALSE(fight->isUpdateTimerRunning());
    ASSERT_NE(fight->getChildByTag(BattleScene::kTagBulletDialog), nullptr);
    touchUp(kTapFinger, fight->fireButton->getPosition());
    step(20);
    tapItem(hudItem(BattleScene::kTagBuyBullet));
    step();
    EXPECT_TRUE(fight->isUpdateTimerRunning());
    EXPECT_EQ(storedInt("bullet_equip_count16"), 39);
    EXPECT_EQ(storedInt("bullet_stack_count16"), 960);
    EXPECT_EQ(fight->bulletLabel->getString(), "39/960");
}

} // namespace
