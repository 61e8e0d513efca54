/*
 * Tests a single enemy without a battle scene around it: its hit points and HP bar, the idle and
 * patrol cycle, stopping and resuming, special marks, burning and the starting values. HP is
 * worked out at creation from the saved level and boost, so those keys are written before
 * createEnemy. Behaviour over time is driven by step at 60 frames a second, and several tests
 * write state or maxHP directly to reach a situation without playing up to it.
 */
#include "ActorFixture.h"

#include "foundation/BalanceTables.h"

#include <cmath>

namespace {

using EnemyTest = ActorFixture;

TEST_F(EnemyTest, HpComesFromTheKindTheLevelAndTheReadyScreensBoost)
{
    // This has to come before the loop, which writes both keys and would hide the defaults.
    EXPECT_EQ(Enemy::createEnemy(1)->maxHP, 50) << "level 1 and no boost when nothing is saved";
    struct Case {
        int type;
        int level;
        int hpMinus;
        int hp;
    };
    // The boost takes its percentage off the HP: 40 turns 50 into 50 * 60 / 100 = 30, 25 into 15
    // and 10 into 6. It is held to 0 to 100, so -30 leaves 50 and 250 leaves 0.
    const Case cases[] = {
        { 1, 1, 0, 50 }, { 1, 1, 40, 30 }, { 4, 1, 0, 25 }, { 4, 1, 40, 15 }, { 10, 1, 0, 10 }, { 10, 1, 40, 6 },
        { 1, 4, 0, 200 }, // level 4's factor is 2.0
        { 1, 1, -30, 50 }, // a boost below 0 % counts as none
        { 1, 1, 250, 0 }, // and one above 100 % as the whole HP
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level << " minus " << c.hpMinus);
        store->setInt("current_level", c.level);
        store->setInt("ready_enemy_hp_minus", c.hpMinus);
        auto zombie = Enemy::createEnemy(c.type);
        EXPECT_EQ(zombie->maxHP, c.hp);
        EXPECT_EQ(zombie->hpValue, c.hp);
    }
}

TEST_F(EnemyTest, TheBarTurnsRedAtHalfAndBlinksAtAQuarterOfMaxHp)
{
    struct Case {
        int set;
        int hp;
        bool shown, red, blinking;
    };
    // maxHP 5: half is 2 and a quarter 1 in whole numbers.
    const Case cases[] = {
        { 9, 5, true, false, false },
        { 3, 3, true, false, false },
        { 2, 2, true, true, false },
        { 1, 1, true, true, true },
        { 0, 0, false, false, false },
        { -4, 0, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setHPValue(" << c.set << ")");
        // A new zombie for each case, because a bar that has turned red stays red and would spoil
        // the next one.
        auto zombie = addEnemy(1);
        // Writing the fields directly leaves the bar untouched, so the setHPValue below is its
        // first change. The new value is held between 0 and maxHP: 9 becomes 5 and -4 becomes 0.
        zombie->maxHP = zombie->hpValue = 5;
        EXPECT_FALSE(zombie->hpBarBack->isVisible()) << "hidden until the first change";
        zombie->setHPValue(c.set);
        EXPECT_EQ(zombie->getHPValue(), c.hp);
        EXPECT_EQ(zombie->hpBarBack->isVisible(), c.shown);
        // 12 frames are the 0.2 s of the scale animation. Once it has ended, an action still
        // running on the bar can only be the blink.
        step(12);
        const bool red = zombie->hpBar->getColor() == engine::Color3B { 255, 0, 0 };
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(zombie->hpBar->numberOfRunningActions(), c.blinking ? 1u : 0u) << "the scale ends in 0.2 s";
        if (c.shown)
            EXPECT_FLOAT_EQ(zombie->hpBar->getScaleX(), float(c.hp) / 5);
        else
            EXPECT_FLOAT_EQ(zombie->hpBar->getScaleX(), 1) << "no scale animation when it empties";
    }
}

TEST_F(EnemyTest, TheBarStaysRedOnceRedAndTurnsWithTheFacing)
{
    auto zombie = addEnemy(2);
    zombie->maxHP = zombie->hpValue = 10;
    // 4 is under half of 10 and turns the bar red; filling up to 10 again does not turn it back.
    zombie->setHPValue(4);
    zombie->setHPValue(10);
    EXPECT_EQ(zombie->hpBar->getColor(), (engine::Color3B { 255, 0, 0 }));
    zombie->setFacingLeft(false);
    zombie->setHPValue(9);
    EXPECT_EQ(zombie->getScaleX(), -1);
    // A child is mirrored along with its parent, so the bar's own -1 cancels the zombie's -1, and
    // the half turn comes on top.
    EXPECT_EQ(zombie->hpBarBack->getScaleX(), -1);
    EXPECT_EQ(zombie->hpBarBack->getRotation(), 180);
}

TEST_F(EnemyTest, AnUnnoticedZombieStandsOneAndAHalfSecondsAndWalksThreeAroundItsHome)
{
    // Type 10 is left out because it does not patrol; the next test covers it.
    for (int type = 1; type <= 9; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const float speed = BalanceTables::enemyMoveSpeed(type);
        const float range = BalanceTables::enemyPatrolRange(type);
        auto zombie = addEnemy(type, { 500, 100 });
        int standing = 0, walking = 0, turns = 0;
        std::vector<int> phases; // frames spent in each phase, in order
        int previousState = zombie->state;
        bool wasLeft = zombie->isFacingLeft;
        // Two rounds of 90 standing and 180 walking frames make 540. A phase is recorded only when
        // the state changes, so one more frame is needed to see the last walk end.
        for (int frame = 1; frame <= 2 * (90 + 180) + 1; ++frame) {
            const float before = zombie->getPositionX();
            step();
            if (zombie->state != previousState) {
                // The state just entered tells which phase is over: entering patrol ends a stand.
                // The counters are cleared before this frame is counted, so it belongs to the new
                // phase.
                phases.push_back(zombie->state == kEnemyPatrol ? standing : walking);
                standing = walking = 0;
                previousState = zombie->state;
            }
            const float moved = zombie->getPositionX() - before;
            if (zombie->state == kEnemyIdle) {
                ++standing;
                EXPECT_EQ(moved, 0) << "frame " << frame;
            } else {
                ++walking;
                EXPECT_NEAR(std::fabs(moved), speed, 1e-3) << "frame " << frame;
            }
            // The zombie turns after it has reached or passed its bound, so it may overshoot by up
            // to one frame's step.
            EXPECT_LE(std::fabs(zombie->getPositionX() - 500), range + speed + 1e-3) << "frame " << frame;
            if (zombie->isFacingLeft != wasLeft) {
                ++turns;
                const float x = zombie->getPositionX();
                // wasLeft still holds the old facing here: a zombie that was going left may turn
                // only at or beyond the left bound, and the other way round.
                EXPECT_TRUE(wasLeft ? x <= 500 - range : x >= 500 + range) << "turns only past its bound";
                EXPECT_EQ(zombie->getScaleX(), zombie->isFacingLeft ? 1 : -1);
                wasLeft = zombie->isFacingLeft;
            }
        }
        EXPECT_EQ(phases, (std::vector<int> { 90, 180, 90, 180 }));
        EXPECT_GE(turns, 2);
    }
}

TEST_F(EnemyTest, ThePlaneAndZombiesTheSceneDrivesNeverPatrol)
{
    struct Case {
        int type;
        int state;
    };
    const Case cases[] = { { 10, kEnemyIdle }, { 1, kEnemyChase }, { 1, kEnemyAttack }, { 4, kEnemyDead } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
        auto zombie = addEnemy(c.type, { 300, 80 });
        zombie->state = c.state;
        // 400 frames are longer than a full round of 270, so a patrol would have moved the zombie
        // or its clock by now.
        step(400);
        EXPECT_EQ(zombie->state, c.state);
        EXPECT_EQ(zombie->getPositionX(), 300);
        EXPECT_EQ(zombie->stateTime, 0);
        EXPECT_TRUE(zombie->isFacingLeft);
    }
    auto plane = addEnemy(10);
    EXPECT_EQ(plane->hpBarBack->getPosition(), (engine::Vec2 { 0, 0 }));
}

TEST_F(EnemyTest, AStoppedZombieKeepsItsClockAndPlaceUntilResumed)
{
    auto zombie = addEnemy(1, { 500, 100 });
    // The stand takes the first 90 frames. The walk has 170 left after this, so the frame stepped
    // after resuming is still a walking one.
    step(100); // walking for 10 frames
    ASSERT_EQ(zombie->state, kEnemyPatrol);
    const float clock = zombie->stateTime;
    const float x = zombie->getPositionX();
    zombie->stopEnemyAction();
    step(300);
    EXPECT_EQ(zombie->stateTime, clock);
    EXPECT_EQ(zombie->getPositionX(), x);
    zombie->resumeEnemyAction();
    // A second resume must not add a second update, which would move the clock by 2/60 s and the
    // zombie by two steps in one frame.
    zombie->resumeEnemyAction();
    step(1);
    EXPECT_NEAR(zombie->stateTime, clock + 1 / 60.0f, 1e-5) << "one step a frame, however often resumed";
    // The sign is minus because the zombie begins facing left and has not reached its bound yet.
    EXPECT_NEAR(zombie->getPositionX(), x - BalanceTables::enemyMoveSpeed(1), 1e-4);
}

TEST_F(EnemyTest, MarksShowTheirIconAndABlinkingCopy)
{
    struct Case {
        int mark;
        const char* icon;
        const char* blink;
    };
    const Case cases[] = {
        { 0, nullptr, nullptr },
        { 1, "common/icon_add_hp.png", "common/icon_add_hp1.png" },
        { 2, "common/icon_add_time.png", "common/icon_add_time1.png" },
        { 3, "common/icon_spec_enemy.png", "common/icon_spec_enemy1.png" },
        { 7, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << c.mark);
        auto zombie = addEnemy(6, { 300, 80 }, c.mark);
        EXPECT_EQ(zombie->specialMark, c.mark);
        // Marks 0 and 7 give no icon. This is an ASSERT because the checks below follow the icon
        // pointer.
        ASSERT_EQ(zombie->markIcon != nullptr, c.icon != nullptr);
        if (!c.icon)
            continue;
        EXPECT_EQ(zombie->markIcon->getImagePath(), c.icon);
        EXPECT_EQ(zombie->markBlink->getImagePath(), c.blink);
        EXPECT_EQ(zombie->markIcon->getPosition(), (engine::Vec2 { 40, 150 }));
        EXPECT_EQ(zombie->markIcon->getZOrder(), 12);
        EXPECT_EQ(zombie->markBlink->getZOrder(), 13);
        step(18);
        EXPECT_EQ(zombie->markBlink->getOpacity(), 0) << "faded out in 0.3 s";
        step(18);
        EXPECT_EQ(zombie->markBlink->getOpacity(), 255) << "and in again";
    }
}

TEST_F(EnemyTest, BurningLastsTwoSecondsFromTheLatestHitAndNeverOnTheDead)
{
    auto zombie = addEnemy(4);
    zombie->fireAction();
    ASSERT_NE(zombie->fireEffect, nullptr);
    EXPECT_EQ(zombie->fireEffect->getPosition(), (engine::Vec2 { 65, 40 }));
    EXPECT_EQ(zombie->fireEffect->getZOrder(), 15);
    step(60);
    engine::Node* first = zombie->fireEffect;
    zombie->fireAction();
    EXPECT_EQ(first->getParent(), nullptr) << "a new hit replaces the running effect";
    // Counted from the second hit, 119 frames are one short of 2 s. The first hit's own 2 s ran
    // out 60 frames into this step, so its timer must not have ended the new effect.
    step(119);
    EXPECT_NE(zombie->fireEffect, nullptr);
    step(1);
    EXPECT_EQ(zombie->fireEffect, nullptr) << "2.0 s after the latest hit";
    // A fresh zombie of the same type gives the child count to compare with, so a leftover effect
    // node would show.
    EXPECT_EQ(zombie->getChildrenCount(), Enemy::createEnemy(4)->getChildrenCount());

    auto other = addEnemy(1);
    other->fireAction();
    EXPECT_EQ(other->fireEffect->getPosition(), (engine::Vec2 { 24, 40 }));
    other->removeFire(nullptr);
    EXPECT_EQ(other->fireEffect, nullptr) << "a null node only forgets the effect";

    auto dead = addEnemy(1);
    // The state is set by hand, so the refusal comes from the state alone and not from a death
    // animation.
    dead->state = kEnemyDead;
    dead->fireAction();
    EXPECT_EQ(dead->fireEffect, nullptr);
}

TEST_F(EnemyTest, FieldsTheLevelSetsLaterStartFromSafeValues)
{
    // Created directly and not through addEnemy, so the values are those that creation itself
    // leaves.
    auto zombie = Enemy::createEnemy(3);
    EXPECT_EQ(zombie->warnRange, 0);
    EXPECT_FALSE(zombie->autoFollow);
    EXPECT_EQ(zombie->homeX, 0);
    EXPECT_EQ(zombie->homeY, 0);
    EXPECT_EQ(zombie->state, kEnemyIdle);
    EXPECT_FLOAT_EQ(zombie->fallTime, 0.35f);
    EXPECT_EQ(zombie->getAnchorPoint(), (engine::Vec2 { 0.5f, 0 }));
    EXPECT_EQ(zombie->getImagePath(), "enemy/enemy_bg.png");
    EXPECT_EQ(Enemy::createEnemy(4)->getImagePath(), "enemy/enemy_bg2.png");
    zombie->setInitValue(120, 64, 300, true, 0);
    EXPECT_EQ(zombie->homeX, 120);
    EXPECT_EQ(zombie->homeY, 64);
    EXPECT_EQ(zombie->warnRange, 300);
    EXPECT_TRUE(zombie->autoFollow);
}

} // namespace
