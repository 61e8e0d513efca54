/*
 * Drives the five bosses frame by frame on the fixture's layer and checks their hit points, rigs,
 * attack poses, deaths, burning and patrol. A test either builds a bare boss, enough for values
 * fixed at creation, or places one on the layer at a home position, which every check that steps
 * time uses. Attack tests put the state to attack by hand, start a pose through the concrete
 * class, then step until the boss changes. Times are counted in frames at 60 a second, so a pose
 * of 1.4 s is expected to take 84 frames, give or take one.
 */
#include "battle/ActorFixture.h"

#include "boss/Boss1.h"
#include "boss/Boss2.h"
#include "boss/Boss3.h"
#include "boss/Boss4.h"
#include "boss/Boss5.h"
#include "engine/scene/ParticleNode.h"

#include <functional>
#include <string>

namespace {

using motion::Step;

class BossActorTest : public ActorFixture {
protected:
    // Any number other than 1 to 4 gives boss 5, so a wrong number in a table does not fail here
    // but tests the wrong boss.
    static engine::RefPtr<Boss> make(int number)
    {
        switch (number) {
        case 1:
            return Boss1::createBoss();
        case 2:
            return Boss2::createBoss();
        case 3:
            return Boss3::createBoss();
        case 4:
            return Boss4::createBoss();
        default:
            return Boss5::createBoss();
        }
    }
    // The home handed to setInitValue is the same point as the position, cut to whole numbers. The
    // layer holds the boss too, so it goes on being stepped after the caller drops its pointer,
    // until it is removed.
    engine::RefPtr<Boss> place(int number, engine::Vec2 at = { 500, 100 })
    {
        auto boss = make(number);
        boss->setPosition(at);
        boss->setInitValue(int(at.x), int(at.y));
        layer->addChild(boss, 11);
        return boss;
    }
    static int particles(const Boss& boss)
    {
        int n = 0;
        // The comparison adds 1 for a particle node and 0 for another child. Only direct children
        // are looked at, so particles hung on a part are not counted.
        for (const auto& child : boss.getChildren())
            n += dynamic_cast<engine::ParticleNode*>(child.get()) != nullptr;
        return n;
    }
};

TEST_F(BossActorTest, HpIsTheBaseOfTheBossTimesTheLevelsFactorAndNoBoostLowersIt)
{
    struct Case {
        int level;
        int boss;
        int hp;
    };
    // Each hp is written as level factor times boss base: level 5 with boss 1 is 3 * 6000 = 18000.
    // The largest, 4000 * 12000 = 48000000, still fits an int.
    const Case cases[] = {
        { 5, 1, 3 * 6000 },
        { 5, 3, 3 * 12000 },
        { 10, 2, 30 * 12000 },
        { 40, 1, 4000 * 6000 },
        { 40, 5, 4000 * 12000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " boss " << c.boss);
        // Both values must be stored before make, because the hit points are checked on the boss
        // as it comes out of creation.
        store->setInt("current_level", c.level);
        store->setInt("ready_enemy_hp_minus", 50);
        auto boss = make(c.boss);
        EXPECT_EQ(boss->enemyType, 10 + c.boss);
        EXPECT_EQ(boss->maxHP, c.hp);
        EXPECT_EQ(boss->getHPValue(), c.hp);
        EXPECT_EQ(boss->state, kBossIdle);
        EXPECT_EQ(boss->getAnchorPoint(), engine::Vec2(0.5f, 0)) << "its position is the middle of its feet";
    }
}

TEST_F(BossActorTest, HitPointsAreStoredWithinZeroAndTheMaximum)
{
    auto boss = make(1);
    const int max = boss->maxHP;
    // The four pairs cover above the top, below zero, just inside the range and the lower bound
    // itself. Only the first entry names its type; the others convert to the pair of ints it sets.
    for (auto [set, stored] : { std::pair { max + 500, max }, { -40, 0 }, { max - 1, max - 1 }, { 0, 0 } }) {
        boss->setHPValue(set);
        EXPECT_EQ(boss->getHPValue(), stored) << set;
    }
}

TEST_F(BossActorTest, EachRigHasItsPartsOnTheBaseAndEveryLoopEndsWhereItBegan)
{
    struct Case {
        int boss;
        size_t parts;
    };
    for (const Case c : { Case { 1, 12 }, { 2, 11 }, { 3, 13 }, { 4, 12 }, { 5, 13 } }) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss);
        auto boss = make(c.boss);
        EXPECT_EQ(boss->getImagePath(), "boss/boss1_bg.png") << "one bare base for all five";
        // This has to stop the test, since the loop below indexes parts up to the expected count.
        ASSERT_EQ(boss->parts.size(), c.parts);
        for (size_t i = 0; i < c.parts; ++i)
            EXPECT_NE(boss->parts[i], nullptr) << "part " << i << " was built";
        // A loop repeats its relative moves, so whatever is left over after one round adds up: a
        // part ending 1 point off would be 60 points off after 60 rounds.
        auto closes = [](const motion::Motion& m, const std::string& where) {
            // A row may carry no step at all, and then there is no loop to check.
            if (!m.step)
                return;
            for (const Step* loop : motion::loopsIn(*m.step)) {
                // The copy is turned from a loop into a plain sequence so that netOf measures a
                // single round, while the rig's own motion stays as it is.
                Step round = *loop;
                round.kind = Step::Kind::sequence;
                const motion::Net net = motion::netOf(round);
                if (!net.exact)
                    continue; // absolute scales end where they are told
                EXPECT_NEAR(net.move.x, 0, 1e-4) << where;
                EXPECT_NEAR(net.move.y, 0, 1e-4) << where;
                EXPECT_NEAR(net.rotation, 0, 1e-4) << where;
                // Scales multiply, so a round that changes nothing nets 1 here, where moves and
                // rotation net 0.
                EXPECT_NEAR(net.scaleX, 1, 1e-5) << where;
                EXPECT_NEAR(net.scaleY, 1, 1e-5) << where;
            }
        };
        for (const BossRigRow& row : boss->rigTable())
            closes(row.idle, "idle of part " + std::to_string(row.part));
        for (const BossPoseRow& row : boss->walkTable())
            closes(row.motion, "walk of part " + std::to_string(row.part));
    }
    for (const BossPoseRow& row : Boss3::castPose(2)) {
        // The range test relies on the five legs being numbered in a row. Each leg row must also
        // have a step, as it is dereferenced without a check.
        if (row.part >= Boss3::leg1 && row.part <= Boss3::leg5) {
            EXPECT_EQ(motion::loopsIn(*row.motion.step).size(), 1u) << "the legs dangle on while it casts";
        }
    }
}

// What ends an attack pose, how long after it starts, and the cue it shows on the way.
TEST_F(BossActorTest, EveryAttackPoseHandsTheBossBackIdleAtItsTime)
{
    struct Case {
        const char* what;
        int boss;
        // Each starter casts the boss down to its own class, which is valid only while the boss
        // number in the same row matches the cast.
        std::function<void(Boss&)> start;
        float seconds;
    };
    const Case cases[] = {
        { "tongue", 1, [](Boss& b) { static_cast<Boss1&>(b).attackTongueAction(); }, 1.4f },
        { "hand", 1, [](Boss& b) { static_cast<Boss1&>(b).attackHandAction(); }, 1.4f },
        { "hand strike", 2, [](Boss& b) { static_cast<Boss2&>(b).attackHandAction(); }, 1.2f },
        { "volley", 2, [](Boss& b) { static_cast<Boss2&>(b).attackSpreadAction(); }, 1.2f },
        { "one pulse", 3, [](Boss& b) { static_cast<Boss3&>(b).attack1Action(); }, 2.7f },
        { "two pulses", 3, [](Boss& b) { static_cast<Boss3&>(b).attack2Action(); }, 3.7f },
        { "three pulses", 3, [](Boss& b) { static_cast<Boss3&>(b).attack3Action(); }, 4.7f },
        { "stick strike", 4, [](Boss& b) { static_cast<Boss4&>(b).attackHandStickAction(); }, 2.3f },
        { "fire", 4, [](Boss& b) { static_cast<Boss4&>(b).attackFireAction(); }, 2.0f },
        { "remote sticks", 4, [](Boss& b) { static_cast<Boss4&>(b).attackRemoteSticksAction(); }, 2.9f },
        { "gas", 5, [](Boss& b) { static_cast<Boss5&>(b).attackGasAction(); }, 2.2f },
        { "planes", 5, [](Boss& b) { static_cast<Boss5&>(b).attackPlaneAction(); }, 3.0f },
        { "sharks", 5, [](Boss& b) { static_cast<Boss5&>(b).attackSharkAction(); }, 4.6f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto boss = place(c.boss);
        // A new boss is idle, and idle is what the wait below looks for, so the attack state is
        // set first.
        boss->state = kBossAttack;
        boss->attackTime = 1.5f;
        c.start(*boss);
        // The limit of 400 frames leaves room for the longest pose, 4.7 s or 282 frames.
        int frames = stepUntil(400, [&] { return boss->state == kBossIdle; });
        EXPECT_NEAR(frames, c.seconds * 60, 1.01);
        // The 1.5 set above is a marker that shows whether the pose touched the clock. Of boss 3's
        // poses only the three pulses last over 4 s; the sharks' 4.6 s belong to boss 5 and keep
        // the 1.5.
        EXPECT_EQ(boss->attackTime, c.boss == 3 && c.seconds > 4 ? 0 : 1.5f)
            << "only the cast after a jump restarts the clock";
        boss->removeFromParent(true);
    }
}

TEST_F(BossActorTest, PosesShowTheirCuesOnTime)
{
    auto boss1 = place(1);
    boss1->state = kBossAttack;
    static_cast<Boss1&>(*boss1).attackTongueAction();
    // 0.8 s is 48 frames, so hiding at frame 47 or earlier fails.
    ASSERT_GT(stepUntil(100, [&] { return boss1->part(Boss1::tongue)->getOpacity() == 0; }), 47)
        << "the tongue part hides at 0.8 s";
    // Counting goes on from the frame the part hid: 0.36 * 60 = 21.6 frames.
    EXPECT_NEAR(stepUntil(100, [&] { return boss1->part(Boss1::tongue)->getOpacity() == 255; }), 22, 1)
        << "and is back 0.36 s later";
    // The first pose is still under way, about 70 of its 84 frames in, so the hand attack starts
    // on top of it and the 36 frames count from here.
    boss1->state = kBossAttack;
    static_cast<Boss1&>(*boss1).attackHandAction();
    EXPECT_NEAR(
        stepUntil(100, [&] { return boss1->part(Boss1::tongue)->getImagePath() == "boss/boss1_tongue2.png"; }), 36, 1);

    auto boss3 = place(3);
    boss3->state = kBossAttack;
    static_cast<Boss3&>(*boss3).attack1Action();
    // The count is taken after the attack has begun, so only a child added later in the pose ends
    // the wait.
    const size_t before = boss3->getChildren().size();
    EXPECT_NEAR(stepUntil(100, [&] { return boss3->getChildren().size() > before; }), 42, 1) << "fire on top at 0.7 s";

    auto boss4 = place(4);
    boss4->state = kBossAttack;
    static_cast<Boss4&>(*boss4).attackHandStickAction();
    EXPECT_NEAR(stepUntil(200, [&] { return !boss4->part(Boss4::stick)->getChildren().empty(); }), 108, 1)
        << "the swoosh at 1.8 s";
    // 30 frames after the swoosh appears is 108 + 30 = 138, the end of the 2.3 s pose, so it has
    // to vanish within the pose.
    EXPECT_GT(stepUntil(30, [&] { return boss4->part(Boss4::stick)->getChildren().empty(); }), 0) << "and gone";
}

TEST_F(BossActorTest, ADeathIsFinalAndRemovesTheBossAtTheEndOfItsFall)
{
    struct Case {
        int boss;
        float seconds;
    };
    for (const Case c : { Case { 1, 2.3f }, { 2, 2.4f }, { 3, 1.2f }, { 4, 2.4f }, { 5, 2.0f } }) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss);
        auto boss = place(c.boss);
        // Patrol, burning and an attack pose are all started before the death, so that the death
        // has to end each of them.
        boss->resumeBossAction();
        boss->state = kBossAttack;
        boss->fireAction();
        switch (c.boss) {
        case 1:
            static_cast<Boss1&>(*boss).attackTongueAction();
            static_cast<Boss1&>(*boss).diedAction();
            break;
        case 2:
            static_cast<Boss2&>(*boss).attackHandAction();
            static_cast<Boss2&>(*boss).diedAction();
            break;
        case 3:
            static_cast<Boss3&>(*boss).attack1Action();
            static_cast<Boss3&>(*boss).diedAction();
            break;
        case 4:
            static_cast<Boss4&>(*boss).attackFireAction();
            static_cast<Boss4&>(*boss).diedAction();
            break;
        default:
            static_cast<Boss5&>(*boss).attackGasAction();
            static_cast<Boss5&>(*boss).diedAction();
            break;
        }
        EXPECT_EQ(boss->state, kBossDead);
        EXPECT_EQ(boss->burnParticle, nullptr);
        EXPECT_EQ(particles(*boss), 0) << "the flames go out with the death";
        // Calls by hand what a pose calls at its end, to show that it cannot bring a dead boss
        // back to idle.
        boss->attackEnd();
        EXPECT_EQ(boss->state, kBossDead) << "a late end of a pose leaves it dead";
        const float x = boss->getPositionX();
        // The local pointer keeps the boss alive after the layer lets it go, so its parent and
        // state can still be read.
        int frames = stepUntil(300, [&] { return boss->getParent() == nullptr; });
        EXPECT_NEAR(frames, c.seconds * 60, 1.01);
        if (boss->patrols()) {
            EXPECT_EQ(boss->getPositionX(), x) << "a dead boss does not patrol";
        }
        EXPECT_EQ(boss->state, kBossDead);
    }
}

TEST_F(BossActorTest, ASecondFlameRestartsTheBurnWithOneParticle)
{
    auto boss = place(2);
    boss->fireAction();
    // Half of the 2 s burn passes before the second flame. Had the first flame's clock run on, the
    // fire would go out 60 frames after the restart instead of 120.
    step(60);
    boss->fireAction();
    EXPECT_EQ(particles(*boss), 1);
    ASSERT_NE(boss->burnParticle, nullptr);
    EXPECT_EQ(boss->burnParticle->getPosition(), engine::Vec2(24, 40));
    EXPECT_EQ(boss->burnParticle->getZOrder(), 15);
    step(119);
    EXPECT_EQ(particles(*boss), 1) << "still burning 2 s after the second flame, less a frame";
    step(1);
    EXPECT_EQ(particles(*boss), 0);
    EXPECT_EQ(boss->burnParticle, nullptr);
}

TEST_F(BossActorTest, BossOnePatrolsTwoHundredPointsEitherSideOfHomeAfterResting)
{
    auto boss = place(1, { 500, 100 });
    boss->resumeBossAction();
    step(60);
    EXPECT_EQ(boss->state, kBossIdle) << "a second at rest first";
    EXPECT_EQ(boss->getPositionX(), 500);
    // The 61st frame both ends the rest and takes the first step: 500 - 1.5 = 498.5.
    step(1);
    EXPECT_EQ(boss->state, kBossWalk);
    EXPECT_FLOAT_EQ(boss->getPositionX(), 498.5f) << "1.5 points a frame";
    // 200 points at 1.5 a frame take 134 frames, so the turn comes well within the limit.
    ASSERT_GT(stepUntil(200, [&] { return !boss->isFacingLeft; }), 0);
    EXPECT_LE(boss->getPositionX(), 300);
    EXPECT_EQ(boss->getScaleX(), -1) << "mirrored to walk right";
    ASSERT_GT(stepUntil(400, [&] { return boss->state == kBossIdle; }), 0) << "the walk ends after 6 s";
    EXPECT_EQ(boss->getScaleX(), -1);
    boss->stopBossAction();
    const float x = boss->getPositionX();
    // 200 frames is far longer than the one second of rest, so a patrol still running would have
    // set off again.
    step(200);
    EXPECT_EQ(boss->getPositionX(), x) << "stopped, it stands";

    auto walker = place(2, { 500, 100 });
    walker->resumeBossAction();
    // 60 frames of rest and 2 of walking give 500 - 2 = 498.
    step(62);
    EXPECT_FLOAT_EQ(walker->getPositionX(), 498) << "boss 2 walks 1 point a frame";
    walker->state = kBossChase;
    step(10);
    EXPECT_FLOAT_EQ(walker->getPositionX(), 498) << "the scene's chase owns the boss";
}

TEST_F(BossActorTest, OnlyTheWalkersPatrolAndBossFiveNeverTurns)
{
    for (int k = 3; k <= 5; ++k) {
        auto boss = place(k);
        EXPECT_FALSE(boss->patrols()) << k;
        boss->resumeBossAction();
        // Long enough to outlast the second of rest after which a patrolling boss sets off.
        step(200);
        EXPECT_EQ(boss->getPositionX(), 500) << k;
        EXPECT_EQ(boss->state, kBossIdle) << k;
    }
    auto boss5 = place(5);
    boss5->state = kBossAttack;
    static_cast<Boss5&>(*boss5).attackSharkAction();
    // The shark pose lasts 4.6 s, 276 frames, so this covers all of it and some time after.
    step(300);
    EXPECT_EQ(boss5->getScaleX(), 1);
}

TEST_F(BossActorTest, BossFivesEyesSitAtTheirRigPlacesFromItsHome)
{
    auto boss = place(5, { 1000, 128 });
    // The sums come to (991, 259) here and (1054, 233) for the fifth eye. Eyes are numbered from 1
    // to 5, and a number outside that gives the zero point.
    EXPECT_EQ(static_cast<Boss5&>(*boss).getEyePos(1), engine::Vec2(1000 - 38 + 29, 128 + 131));
    EXPECT_EQ(static_cast<Boss5&>(*boss).getEyePos(5), engine::Vec2(1000 - 38 + 92, 128 + 105));
    EXPECT_EQ(static_cast<Boss5&>(*boss).getEyePos(0), engine::Vec2());
    EXPECT_EQ(static_cast<Boss5&>(*boss).getEyePos(6), engine::Vec2());
}

} // namespace
