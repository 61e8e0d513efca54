/*
 * Checks the walk and attack poses of the zombies frame by frame: which parts move, when an effect
 * sprite appears and when the standing pose returns. An attack is started by calling attackAction
 * directly, and the state is set by hand because the end of the attack looks at it: a zombie still
 * attacking gets its parts rebuilt, another keeps them. A rebuild is recognised by the body being
 * a different node, and effects by counting the children that are no known part.
 */
#include "ActorFixture.h"

#include <cmath>

namespace {

using EnemyPoseTest = ActorFixture;

// Children of the zombie that are neither parts nor its bar, mark or burn: the effect sprites.
int effectSprites(Enemy& zombie)
{
    int n = 0;
    for (const auto& child : zombie.getChildren()) {
        engine::Node* c = child.get();
        if (c == zombie.hpBarBack.get() || c == zombie.markIcon.get() || c == zombie.markBlink.get())
            continue;
        // A part the type lacks has an empty field and matches no child. A part hung directly on
        // the zombie but absent from this list would be counted as an effect, so a new one has to
        // be added here.
        bool part = false;
        for (EnemyPart p : { EnemyPart::body, EnemyPart::skirt, EnemyPart::legLeft, EnemyPart::legRight,
                 EnemyPart::armUpLeft, EnemyPart::armUpRight })
            part = part || zombie.partField(p)->get() == c;
        n += part ? 0 : 1;
    }
    return n;
}

TEST_F(EnemyPoseTest, AWalkReplacesOnlyTheListedIdleMotions)
{
    auto zombie = addEnemy(7);
    zombie->runningAction();
    EXPECT_EQ(zombie->armUpLeft->numberOfRunningActions(), 0u) << "held";
    EXPECT_EQ(zombie->armUpRight->numberOfRunningActions(), 0u);
    EXPECT_EQ(zombie->head->numberOfRunningActions(), 1u) << "the head keeps its idle nod";
    EXPECT_EQ(zombie->legLeft->numberOfRunningActions(), 1u);

    auto swinger = addEnemy(1);
    swinger->runningAction();
    // Read before any frame is stepped: starting the walk puts the arms at the ends of their swing
    // at once, and 24 frames, or 0.4 s, carry the left one across to 10.
    EXPECT_EQ(swinger->armUpLeft->getRotation(), -10) << "starts at -10 degrees";
    EXPECT_EQ(swinger->armUpRight->getRotation(), 10);
    step(24);
    EXPECT_NEAR(swinger->armUpLeft->getRotation(), 10, 1e-3);

    auto hopper = addEnemy(3);
    hopper->runningAction();
    step(1);
    EXPECT_EQ(hopper->legLeft->getImagePath(), "enemy/enemy3_leg1.png") << "the leg plays its walk frames";
    // Eight frames in all make 0.133 s, just past the 0.12 s of the first picture.
    step(7);
    EXPECT_EQ(hopper->legLeft->getImagePath(), "enemy/enemy3_leg2.png") << "0.12 s a frame";
}

TEST_F(EnemyPoseTest, AnAttackShowsItsEffectThenStandsAgainWhileStillAttacking)
{
    struct Case {
        int type;
        int effectFrame; // 0: no effect sprite
        int endFrame;
    };
    const Case cases[] = {
        { 1, 18, 48 },
        { 2, 0, 54 },
        { 3, 12, 36 },
        { 4, 18, 36 },
        { 5, 0, 48 },
        { 6, 12, 42 },
        { 7, 12, 42 },
        { 8, 0, 36 },
        { 9, 12, 36 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        auto zombie = addEnemy(c.type);
        // Set before the attack runs out, since the standing pose is rebuilt just for a zombie
        // still in this state.
        zombie->state = kEnemyAttack;
        zombie->attackAction(0);
        engine::Node* attackBody = zombie->body;
        if (c.effectFrame) {
            // The steps add up to one frame before the end: for type 1 they are 17, 1 and 48 - 1 -
            // 18 = 29, together 47, and the next step is the 48th.
            step(c.effectFrame - 1);
            EXPECT_EQ(effectSprites(*zombie), 0);
            step(1);
            EXPECT_EQ(effectSprites(*zombie), 1);
            step(c.endFrame - 1 - c.effectFrame);
        } else {
            step(c.endFrame - 1);
            EXPECT_EQ(effectSprites(*zombie), 0);
        }
        EXPECT_EQ(zombie->body.get(), attackBody);
        step(1);
        EXPECT_NE(zombie->body.get(), attackBody) << "attackEnd rebuilt the standing pose";
        step(60);
        EXPECT_EQ(effectSprites(*zombie), 0) << "effects remove themselves";
    }
}

TEST_F(EnemyPoseTest, AZombieThatStoppedAttackingKeepsItsPoseAtAttackEnd)
{
    auto zombie = addEnemy(1);
    zombie->state = kEnemyAttack;
    zombie->attackAction(0);
    // Past the blow at frame 18 but short of the end at 48, so the state changes in the middle of
    // the attack; the 60 frames below then run well beyond its end.
    step(20);
    zombie->state = kEnemyChase;
    engine::Node* body = zombie->body;
    step(60);
    EXPECT_EQ(zombie->body.get(), body);

    zombie->state = kEnemyDead;
    zombie->attackEffectShow();
    EXPECT_EQ(effectSprites(*zombie), 0) << "no blow from the dead";
}

TEST_F(EnemyPoseTest, TheKnifeZombieHidesItsKnifeDuringTheThrow)
{
    auto zombie = addEnemy(2);
    zombie->state = kEnemyAttack;
    zombie->attackAction(0);
    EXPECT_EQ(zombie->heldKnife->getRotation(), 50);
    // The checks fall at 0.2, 0.4, 0.7 and 0.8 s, all before this type's attack ends at frame 54,
    // where a rebuilt pose would bring a fresh knife.
    step(12);
    EXPECT_EQ(zombie->heldKnife->getOpacity(), 255);
    step(12);
    EXPECT_EQ(zombie->heldKnife->getOpacity(), 0) << "gone at 0.4 s";
    EXPECT_NEAR(zombie->heldKnife->getScale(), 0.1f, 1e-4);
    step(18);
    EXPECT_EQ(zombie->heldKnife->getOpacity(), 0);
    step(6);
    EXPECT_EQ(zombie->heldKnife->getOpacity(), 255) << "back at 0.8 s";
    EXPECT_NEAR(zombie->heldKnife->getScale(), 1, 1e-4);
}

TEST_F(EnemyPoseTest, TheGunnerRaisesBothArmsToItsAimAndBack)
{
    auto zombie = addEnemy(8); // not in the attack state, so the pose outlives its end
    zombie->attackAction(10);
    EXPECT_EQ(zombie->attackRotation, 10);
    EXPECT_EQ(zombie->body->numberOfRunningActions(), 0u) << "the rest holds still";
    // The arms are measured against where they began, and the left arm's start serves for both,
    // which holds as long as the two begin at the same angle.
    const float start = zombie->armUpLeft->getRotation();
    step(12);
    EXPECT_NEAR(zombie->armUpLeft->getRotation() - start, 35, 1e-3);
    EXPECT_NEAR(zombie->armUpRight->getRotation() - start, 35, 1e-3);
    // Frame 36 is also where this type's attack ends; a rebuild there would replace the arms being
    // measured.
    step(24);
    EXPECT_NEAR(zombie->armUpLeft->getRotation() - start, 0, 1e-3);
}

TEST_F(EnemyPoseTest, ThePlanesFlashRemovesItselfAndNeverEndsThePose)
{
    auto plane = addEnemy(10);
    plane->state = kEnemyAttack;
    plane->attackAction(0);
    engine::Node* body = plane->body;
    ASSERT_EQ(effectSprites(*plane), 1);
    // Four frames of 0.05 s make 0.2 s, or 12 steps, and one more lets the removal happen.
    step(13);
    EXPECT_EQ(effectSprites(*plane), 0) << "four frames of 0.05 s";
    // 133 frames in all, far beyond the 54 of the longest attack among the other types, so an end
    // of the pose would have shown by now.
    step(120);
    EXPECT_EQ(plane->body.get(), body) << "no attackEnd";
    EXPECT_EQ(plane->state, kEnemyAttack);
}

} // namespace
