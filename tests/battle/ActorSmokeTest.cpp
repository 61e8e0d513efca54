/*
 * Runs the enemies and the hero through their actions on a bare layer, mainly to see that none of
 * them fails without a battle scene around it.
 */
#include "ActorFixture.h"

namespace {

using ActorSmokeTest = ActorFixture;

TEST_F(ActorSmokeTest, EveryKindStandsWalksAttacksAndDiesBothWays)
{
    // Two of each type are needed, one for each way to die; 100 frames later both must have left
    // the layer.
    for (int type = 1; type <= 10; ++type) {
        SCOPED_TRACE(type);
        auto a = addEnemy(type);
        auto b = addEnemy(type);
        step(200);
        a->state = kEnemyAttack;
        a->attackAction(10);
        step(60);
        a->fireAction();
        a->diedGunAction();
        b->diedKnifeAction();
        step(100);
        EXPECT_EQ(a->getParent(), nullptr);
        EXPECT_EQ(b->getParent(), nullptr);
    }
}

TEST_F(ActorSmokeTest, TheHeroTakesEveryPose)
{
    auto hero = addPlayer();
    hero->runningAction();
    hero->jumpAction();
    hero->rotateAction();
    hero->shootingAction();
    step(30);
    hero->knifeAction();
    step(30);
    hero->grenadeAction();
    step(30);
    hero->missileAction();
    step(300);
    hero->normalAction();
    EXPECT_EQ(hero->state, kPlayerNormal);
}

} // namespace
