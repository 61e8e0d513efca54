/*
 * Plays the five boss fights frame by frame and checks the order, timing, reach and effect of
 * their attacks. An attack is found by watching the boss's state change and told apart by the
 * sound or the sprites that follow, so the helpers turn recorded frame numbers into names and into
 * seconds at 60 frames a second. A test either watches a whole round run by itself or jumps to one
 * attack by writing the scene's attack count and timer. The fight must be past its intro before
 * anything is measured. Where one test plays a second fight, it calls startFresh and SetUp first
 * and fetches the scene pointer again, because the old one belongs to the earlier fight.
 */
#include "BossFixture.h"

#include "battle/Enemy.h"
#include "engine/scene/ParticleNode.h"

#include <cmath>
#include <string>

namespace {

// Adds to the boss fixture the ways to reach an attack and to measure it. The helpers read the
// fixture's current boss and fight, so they follow along when a test opens a second fight.
class BossAttacksSceneTest : public BossFixture {
protected:
    // Opens the fight, lets the intro run out and keeps the hero from being hurt, so that a long fight runs on.
    void startFight(int k, float heroX = 150)
    {
        openBoss(k);
        heroAt(heroX);
        stepUntilFightStarts();
        // Set once the intro is over. A test in which a blow must land sets it back to false
        // before that blow.
        fight->playerHurtLock = true;
    }

    // Steps `frames` frames and returns the frames in which the boss began an attack.
    std::vector<uint64_t> attackStarts(int frames)
    {
        std::vector<uint64_t> starts;
        // Without a boss the state counts as 0, so the loop runs on even if the boss dies on the
        // way.
        int last = bossActor() ? bossActor()->state : 0;
        // The fight's first attack may begin in the frame the intro handed over.
        if (last == kBossAttack)
            starts.push_back(currentFrame());
        for (int i = 0; i < frames; ++i) {
            step();
            // Only the change into the attack state counts, so an attack that lasts 50 frames
            // gives one entry. Two attacks with no other state seen between them would give one
            // entry too.
            const int now = bossActor() ? bossActor()->state : 0;
            if (now == kBossAttack && last != kBossAttack)
                starts.push_back(currentFrame());
            last = now;
        }
        return starts;
    }

    // What each attack was, by the first of the sounds (id -> name) heard after it began.
    std::string attackNames(const std::vector<uint64_t>& starts, const std::vector<std::pair<int, const char*>>& sounds)
    {
        std::string names;
        for (uint64_t start : starts) {
            // Looks for the smallest sound frame at or after the start, over the whole list of
            // sounds. With starts at 100 and 280 and a hand sound at 145 and 325 the result is
            // "hand hand". There is no upper limit: a silent attack takes the name of the next
            // attack's sound, and "?" is left when none of the listed sounds follows.
            uint64_t first = UINT64_MAX;
            const char* name = "?";
            for (const auto& [id, what] : sounds)
                for (uint64_t f : soundFrames(id))
                    if (f >= start && f < first) {
                        first = f;
                        name = what;
                    }
            names += std::string(names.empty() ? "" : " ") + name;
        }
        return names;
    }

    // Lets the attack under way end, then makes the next one due at once, as attack number `count` + 1 of the
    // fight (bosses 2 and 3 count from what they have started or are about to start, the others before adding).
    template <class Scene> Scene* nextAttack(int count)
    {
        // The limit is -1 and not 0 because the boss may be out of its attack already, in which
        // case no frame has to be stepped.
        EXPECT_GT(stepUntil(400, [&] { return bossActor()->state != kBossAttack; }), -1);
        auto* scene = as<Scene>();
        // Written after the running attack has ended, so that the count and the timer belong to
        // the attack that comes next.
        scene->bossAttackCount = count;
        // The waits between attacks are 3 or 5 seconds, so 100 is past both. The attack itself
        // begins when the caller steps on.
        bossActor()->attackTime = 100;
        return scene;
    }

    // Seconds between neighbouring frames: 100, 280 and 460 give 3.0 and 3.0. The frames must
    // ascend, as the difference is unsigned. An empty list or a single frame gives no gap, and a
    // loop over the result then checks nothing, so the number of starts needs its own check.
    static std::vector<double> gaps(const std::vector<uint64_t>& frames)
    {
        std::vector<double> out;
        for (size_t i = 1; i < frames.size(); ++i)
            out.push_back(double(frames[i] - frames[i - 1]) / 60);
        return out;
    }
};

// Boss 1 ---------------------------------------------------------------------------------------------------------

TEST_F(BossAttacksSceneTest, BossOneStandsAndLashesItsTongueEveryThreeSecondsAtTwoHundredFifty)
{
    // The boss stands at screen x 480, so the tests write the hero's place as 480 minus the
    // distance they want.
    startFight(1, 480 - 250);
    const float x = bossActor()->getPositionX();
    // Seven seconds hold the starts at 0, 3 and 6 s, and the third tongue at 6.8 s still falls
    // inside.
    const auto starts = attackStarts(7 * 60);
    ASSERT_EQ(starts.size(), 3u);
    for (double gap : gaps(starts))
        EXPECT_NEAR(gap, 3.0, 0.02);
    const auto tongue = soundFrames(4);
    ASSERT_EQ(tongue.size(), 3u);
    // 0.8 s is 48 frames. The tolerance of 0.02 s is 1.2 frames, so one frame early or late still
    // passes.
    EXPECT_NEAR(double(tongue[0] - starts[0]) / 60, 0.8, 0.02) << "launched 0.8 s into the pose";
    EXPECT_TRUE(soundFrames(5).empty()) << "no punch from that far";
    EXPECT_EQ(bossActor()->getPositionX(), x) << "in reach it stands";
    EXPECT_TRUE(bossActor()->isFacingLeft);
}

TEST_F(BossAttacksSceneTest, BossOneTurnsToItsHandWhenTheHeroEscapesTheTongueAndBackWhenHeEscapesTheHand)
{
    startFight(1, 480 - 250);
    auto* one = as<Boss1BattleScene>();
    ASSERT_GT(stepUntil(60, [&] { return one->tongueSprite != nullptr; }), 0);
    // The new distance is set once the boss is idle again, so that the next step is the one that
    // chooses what it does.
    ASSERT_GT(stepUntil(60, [&] { return bossActor()->state == kBossIdle; }), 0);
    // 300 is beyond the 250 from which the tongue was used, so the hero now counts as escaped.
    heroAt(bossOnScreen().x - 300);
    step();
    EXPECT_EQ(one->bossAttackMode, 1) << "escaping the tongue brings the boss closer for the hand";
    EXPECT_EQ(bossActor()->state, kBossChase);
    const float x = bossActor()->getPositionX();
    step();
    EXPECT_FLOAT_EQ(bossActor()->getPositionX(), x - 1.5f) << "it walks 1.5 points a frame";
    ASSERT_GT(stepUntil(400, [&] { return bossActor()->state == kBossAttack; }), 0);
    // The gap starts at 300 and shrinks by 1.5 a frame: after 80 steps it is exactly 180, which is
    // not yet below, and after 81 it is 178.5. That is why the lower bound can be as tight as 178.
    const float d = bossOnScreen().x - fight->player->getPositionX();
    EXPECT_LT(d, 180) << "it punches as soon as it is within 180";
    EXPECT_GE(d, 178);
    ASSERT_GT(stepUntil(60, [&] { return soundFrames(5).size() == 1; }), 0);
    EXPECT_NE(one->handSprite, nullptr);
    ASSERT_GT(stepUntil(120, [&] { return bossActor()->state != kBossAttack; }), 0);
    // 200 lies outside the hand's 180 but within the tongue's reach, so the boss can use the
    // tongue from there without closing in first.
    heroAt(bossOnScreen().x - 200);
    step();
    EXPECT_EQ(one->bossAttackMode, 0) << "escaping the hand brings back the tongue";
    // Sounds are counted from the start of the fight, so the second tongue sound is the first one
    // after the switch back.
    ASSERT_GT(stepUntil(400, [&] { return soundFrames(4).size() == 2; }), 0) << "the tongue again, from 200";
}

TEST_F(BossAttacksSceneTest, BossOneAttacksAHeroAlreadyCloseWithItsTongueFirst)
{
    // 150 is within the hand's 180 as well, so the distance alone would allow a punch. The tongue
    // comes because the fight begins in that mode.
    startFight(1, 480 - 150);
    ASSERT_GT(stepUntil(60, [&] { return !soundFrames(4).empty(); }), 0);
    EXPECT_TRUE(soundFrames(5).empty());
}

// The tongue that finds the hero while another hit's lock is on does nothing and cannot hurt any more; a boss killed
// before its launch launches nothing.
TEST_F(BossAttacksSceneTest, BossOnesTongueHurtsOnceAtMostAndNotAfterTheBossIsDead)
{
    startFight(1, 480 - 200);
    auto* one = as<Boss1BattleScene>();
    const int hp = fight->playerHP;
    ASSERT_GT(stepUntil(60, [&] { return one->tongueSprite != nullptr; }), 0);
    // The sprite outlives its power to hurt: contact clears tongueArmed while tongueSprite stays
    // set.
    ASSERT_GT(stepUntil(20, [&] { return !one->tongueArmed; }), 0) << "it touched the hero under the lock";
    EXPECT_NE(one->tongueSprite, nullptr) << "and flies on, harmless";
    EXPECT_EQ(fight->playerHP, hp);

    // A second fight for the dead boss, since the first has already launched its tongue and
    // recorded its sound.
    startFresh();
    SetUp();
    startFight(1, 480 - 200);
    one = as<Boss1BattleScene>();
    // Ten frames into the pose is well before the launch at 48, so the boss dies with the tongue
    // still pending.
    step(10);
    ASSERT_EQ(bossActor()->state, kBossAttack);
    fight->hitBoss(bossActor()->getHPValue(), false);
    EXPECT_EQ(fight->boss, nullptr);
    // With the ten frames before, 70 have passed, so the moment of the launch is over when the
    // checks run.
    step(60);
    EXPECT_EQ(one->tongueSprite, nullptr);
    EXPECT_TRUE(soundFrames(4).empty()) << "no tongue, no sound";
}

// Boss 2 ---------------------------------------------------------------------------------------------------------

TEST_F(BossAttacksSceneTest, BossTwoStrikesThreeTimesThenFiresAVolleyEveryThreeSecondsInReach)
{
    startFight(2, 480 - 100);
    // Seventeen seconds hold six starts, at 0, 3, 6, 9, 12 and 15 s, which is one round of four
    // and the beginning of the next.
    const auto starts = attackStarts(17 * 60);
    EXPECT_EQ(attackNames(starts, { { 9, "hand" }, { 8, "volley" } }), "hand hand hand volley hand hand");
    for (double gap : gaps(starts))
        EXPECT_NEAR(gap, 3.0, 0.02);
    const auto hands = soundFrames(9);
    ASSERT_FALSE(hands.empty());
    EXPECT_NEAR(double(hands[0] - starts[0]) / 60, 0.75, 0.02);
    const auto volley = soundFrames(8);
    ASSERT_EQ(volley.size(), 1u);
    // The fourth start is the volley. Its sound at 2.1 s comes before the next attack at 3 s, so
    // the two cannot be mixed up.
    EXPECT_NEAR(double(volley[0] - starts[3]) / 60, 2.1, 0.02) << "from the air, 2.1 s into the volley";
}

TEST_F(BossAttacksSceneTest, BossTwosVolleyFansDownTowardTheSideItFaces)
{
    startFight(2, 480 - 100);
    // A count of 3 stands for the three hand strikes done, which makes the volley next.
    auto* two = nextAttack<Boss2BattleScene>(3);
    ASSERT_GT(stepUntil(200, [&] { return !two->spreadShots.empty(); }), 0);
    ASSERT_EQ(two->spreadShots.size(), 3u);
    EXPECT_FLOAT_EQ(bossActor()->getPositionY(), kFloorTop + 70) << "the boss fires 70 up in the air";
    // The first shot goes down at 45 degrees and has already flown 16 points when it is seen, so
    // it is about 11.3 lower: 150 - 11.3 = 138.7 above the boss's position.
    EXPECT_NEAR(two->spreadShots[0]->getPositionY() - bossOnScreen().y, 150 - 16 * std::sin(45 * 3.14159 / 180), 1e-3)
        << "fired 150 above its feet, then moved one frame";
    EXPECT_EQ(two->spreadShots[0]->getRotation(), -45);
    EXPECT_EQ(two->spreadShots[2]->getRotation(), -15);
    // The middle shot lies between -45 and -15, at -30 degrees. One frame of 16 points takes it
    // about 13.9 to the left and 8 down.
    const engine::Vec2 p = two->spreadShots[1]->getPosition();
    step();
    EXPECT_NEAR(two->spreadShots[1]->getPositionX(), p.x - 16 * std::cos(30 * 3.14159 / 180), 1e-3);
    EXPECT_NEAR(two->spreadShots[1]->getPositionY(), p.y - 16 * std::sin(30 * 3.14159 / 180), 1e-3);
    ASSERT_GT(stepUntil(200, [&] { return two->spreadShots.size() < 3; }), 0) << "each flies until it leaves";

    startFresh();
    SetUp();
    startFight(2, 480 + 100);
    two = nextAttack<Boss2BattleScene>(3);
    ASSERT_GT(stepUntil(200, [&] { return !two->spreadShots.empty(); }), 0);
    EXPECT_FALSE(bossActor()->isFacingLeft);
    // Facing right mirrors the fan: -45 becomes -180 + 45 = -135 and -15 becomes -180 + 15 = -165.
    EXPECT_EQ(two->spreadShots[0]->getRotation(), -135);
    EXPECT_EQ(two->spreadShots[2]->getRotation(), -165);
}

TEST_F(BossAttacksSceneTest, BossTwoWalksUpToAHeroBeyondItsReachWithoutAttacking)
{
    startFight(2, 480 - 300);
    const float x = bossActor()->getPositionX();
    // In 60 frames the distance falls from 300 to 240, which is still out of reach, so the boss
    // keeps chasing for the whole stretch.
    step(60);
    EXPECT_FLOAT_EQ(bossActor()->getPositionX(), x - 60) << "a point a frame";
    EXPECT_EQ(bossActor()->state, kBossChase);
    EXPECT_TRUE(soundFrames(9).empty());
}

// Boss 3 ---------------------------------------------------------------------------------------------------------

TEST_F(BossAttacksSceneTest, BossThreeCastsFanFanAimedFanFanJumpEveryFiveSeconds)
{
    startFight(3);
    auto* three = as<Boss3BattleScene>();
    std::string kinds;
    std::vector<uint64_t> starts;
    std::vector<float> sides;
    for (int attack = 0; attack < 12; ++attack) {
        // The first attack may have begun in the frame the intro ended. Waiting is needed only
        // when the boss is not attacking yet.
        if (bossActor()->state != kBossAttack) {
            ASSERT_GT(stepUntil(700, [&] { return bossActor()->state == kBossAttack; }), 0);
        }
        starts.push_back(currentFrame());
        // Bombs from earlier casts may still be flying, so an attack is judged by what it adds to
        // these counts and not by the totals.
        const size_t fans = three->fanBombs.size();
        const size_t bombs = three->bombs.size();
        const float x = bossActor()->getPositionX();
        // Forty frames are enough to tell the kinds apart: a fan adds at least eight fan bombs, an
        // aimed cast adds to the other list, and what adds to neither is taken for a jump.
        step(40);
        const bool fan = three->fanBombs.size() >= fans + 8;
        const bool aimed = !fan && three->bombs.size() > bombs;
        kinds += fan ? "fan " : aimed ? "aimed " : "jump ";
        ASSERT_GT(stepUntil(400, [&] { return bossActor()->state != kBossAttack; }), 0);
        if (!fan && !aimed) {
            EXPECT_NE(bossActor()->getPositionX(), x);
            sides.push_back(bossOnScreen().x);
        }
    }
    EXPECT_EQ(kinds, "fan fan aimed fan fan jump fan fan aimed fan fan jump ");
    const auto between = gaps(starts);
    // Gap 5 runs from the sixth attack, the first jump, to the seventh, and is the long one. The
    // second jump is the twelfth and last attack, so no gap follows it. The limit of 700 frames
    // above is 11.7 s, enough for the 10.7.
    for (size_t i = 0; i < between.size(); ++i)
        EXPECT_NEAR(between[i], i == 5 ? 10.7 : 5.0, 0.03) << "gap " << i;
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_FLOAT_EQ(sides[0], 100) << "after the first jump 100 from the left edge";
    EXPECT_FLOAT_EQ(sides[1], 700) << "then 100 from the right";
}

TEST_F(BossAttacksSceneTest, BossThreesAimedBombsFlyAtWhereTheHeroWasWhenEachWasMade)
{
    startFight(3);
    // The aimed cast is third in the round, and this boss's count already includes the attack
    // about to start, so 3 selects it and not 2.
    auto* three = nextAttack<Boss3BattleScene>(3);
    ASSERT_GT(stepUntil(60, [&] { return three->bombs.size() == 1; }), 0);
    const auto* first = three->bombs[0]->userRecord<Boss3BattleScene::BombVelocity>();
    ASSERT_NE(first, nullptr);
    // The length of the velocity is 8 points a frame whatever the direction.
    EXPECT_NEAR(std::hypot(first->vx, first->vy), 8, 1e-4);
    EXPECT_LT(first->vx, 0) << "toward the hero on the left";
    // Moves the hero to the other side of the boss between the two bombs. A direction fixed once
    // for the whole cast would fail the next check.
    heroAt(600);
    ASSERT_GT(stepUntil(60, [&] { return three->bombs.size() == 2; }), 0);
    const auto* second = three->bombs[1]->userRecord<Boss3BattleScene::BombVelocity>();
    EXPECT_GT(second->vx, 0) << "the second toward where he stands now";
}

TEST_F(BossAttacksSceneTest, BossThreesFallingBombBurstsOnTheFloorAndItsBlastReachesSixtyPoints)
{
    startFight(3);
    auto* three = as<Boss3BattleScene>();
    // The lock is also the evidence here: it has to be off first, so that the blast can be seen to
    // switch it on.
    fight->playerHurtLock = false;
    // Puts the next cast five seconds away, far more than the 30 frames at most that this part
    // steps.
    bossActor()->attackTime = 0;
    // A bomb falling 50 points to the right of the hero's box.
    const engine::Vec2 hero = fight->player->getPosition();
    auto bomb = engine::Sprite::create("boss/boss3_bomb.png");
    auto v = std::make_unique<Boss3BattleScene::BombVelocity>();
    v->vy = -8;
    bomb->setUserRecord(std::move(v));
    // 24 is half the width of the hero's box. The bomb passes 50 beside the box, so it misses him
    // itself while he is within the blast's 60. From 40 above his feet, at 8 a frame, it comes
    // down in about five frames.
    bomb->setPosition(hero.x + 24 + 50, hero.y + 40);
    fight->gameLayer->addChild(bomb);
    three->bombs.push_back(bomb);
    // A bomb and its trail are added as a pair, so the two lists keep the same length and order.
    three->bombTrails.push_back(engine::ParticleNode::create("particle/xixue.plist"));
    ASSERT_GT(stepUntil(30, [&] { return three->bombs.empty(); }), 0);
    EXPECT_TRUE(fight->playerHurtLock) << "the blast hurt the hero";

    // A fan bomb passes through the floor.
    startFresh();
    SetUp();
    startFight(3);
    three = as<Boss3BattleScene>();
    bossActor()->attackTime = -100;
    auto fan = engine::Sprite::create("boss/boss3_bomb.png");
    auto down = std::make_unique<Boss3BattleScene::BombVelocity>();
    down->vy = -8;
    fan->setUserRecord(std::move(down));
    // Ten points above the floor's top at 120. Five frames at 8 take it to about 90, well inside
    // the floor, where the other kind of bomb would have burst.
    fan->setPosition(600, 130);
    fight->gameLayer->addChild(fan);
    three->fanBombs.push_back(fan);
    three->fanTrails.push_back(engine::ParticleNode::create("particle/xixue.plist"));
    step(5);
    ASSERT_EQ(three->fanBombs.size(), 1u);
    EXPECT_LT(three->fanBombs[0]->getPositionY(), 120) << "inside the floor, still flying";
}

// Boss 4 ---------------------------------------------------------------------------------------------------------

TEST_F(BossAttacksSceneTest, BossFourStrikesStrikesBurnsStrikesStrikesAndConjuresEveryFiveSeconds)
{
    startFight(4);
    // Twelve starts fit, at 0 to 55 s, and the three seconds left over let the last attack make
    // the sound it is named by.
    const auto starts = attackStarts(58 * 60);
    ASSERT_EQ(starts.size(), 12u);
    EXPECT_EQ(attackNames(starts, { { 16, "stick" }, { 18, "fire" }, { 19, "sticks" } }),
        "stick stick fire stick stick sticks stick stick fire stick stick sticks");
    for (double gap : gaps(starts))
        EXPECT_NEAR(gap, 5.0, 0.02);
}

TEST_F(BossAttacksSceneTest, BossFourBlinksInTwoHundredPointsBesideTheHeroToStrike)
{
    for (bool heroLeft : { true, false }) {
        SCOPED_TRACE(heroLeft ? "hero on the left" : "hero on the right");
        startFresh();
        SetUp();
        startFight(4, heroLeft ? 200 : 700);
        auto* four = as<Boss4BattleScene>();
        ASSERT_GT(stepUntil(120, [&] { return four->handStickSprite != nullptr; }), 0);
        const float hero = fight->player->getPositionX();
        EXPECT_FLOAT_EQ(bossOnScreen().x, heroLeft ? hero + 200 : hero - 200);
        // Holds the sprite after the scene has let it go, so that its final turn can still be
        // read.
        engine::RefPtr<engine::Sprite> stick = four->handStickSprite;
        EXPECT_EQ(stick->getScaleX(), heroLeft ? 1 : -1);
        ASSERT_GT(stepUntil(20, [&] { return four->handStickSprite == nullptr; }), 0) << "gone after 0.15 s";
        EXPECT_NEAR(stick->getRotation(), -30, 0.01) << "the same turn both ways";
    }
}

// A hit while the sticks still hover spends the attack's one hit, yet all four still aim, fly and go.
TEST_F(BossAttacksSceneTest, BossFoursRemoteSticksHurtOnceAndAlwaysFlyOff)
{
    startFight(4);
    auto* four = nextAttack<Boss4BattleScene>(5);
    // The lock has to be off, or the stick that touches the hero would not count as the attack's
    // hit.
    fight->playerHurtLock = false;
    ASSERT_GT(stepUntil(400, [&] { return four->flyingSticks.size() == 4; }), 0);
    const engine::Vec2 bossAt = bossOnScreen();
    EXPECT_EQ(four->flyingSticks[0]->getPosition(), bossAt + engine::Vec2(-30, 340)) << "up and left of the boss";
    // His position is at his feet, so standing 40 lower puts the stick's position within his body.
    fight->player->setPosition(four->flyingSticks[3]->getPosition() - engine::Vec2(0, 40));
    step();
    // Two lists are involved: the hit empties remoteSticks, while flyingSticks keeps the four that
    // still have to fly off.
    EXPECT_TRUE(four->remoteSticks.empty()) << "hurt once";
    EXPECT_TRUE(fight->playerHurtLock);
    heroAt(150);
    // He was lifted up to the stick, so his height is set back to the floor as well.
    fight->player->setPositionY(120);
    ASSERT_GT(stepUntil(400,
                  [&] {
                      for (const auto& stick : four->flyingSticks)
                          if (stick->getParent())
                              return false;
                      return true;
                  }),
        0)
        << "every stick flew off and went";
}

TEST_F(BossAttacksSceneTest, BossFoursSticksFlyDownTheirLineOrStraightOffWhenTheLineIsLevel)
{
    startFight(4);
    auto* four = as<Boss4BattleScene>();
    // Holds back the boss's own attacks, so that the sticks conjured by hand here are the ones
    // that get moved.
    bossActor()->attackTime = -100;
    four->bossAttackRemoteSticks();
    ASSERT_EQ(four->flyingSticks.size(), 4u);
    four->flyingSticks[0]->setPosition(300, 300);
    four->flyingSticks[0]->setRotation(180); // aimed level, to the right
    four->flyingSticks[1]->setPosition(300, 300);
    four->flyingSticks[1]->setRotation(-90); // straight down
    four->flyingSticks[2]->setPosition(300, 300);
    four->flyingSticks[2]->setRotation(135);
    four->bossAttackSticksMove(0);
    step(200);
    for (const auto& stick : four->flyingSticks)
        EXPECT_EQ(stick->getParent(), nullptr);
    // Where each flew: the last move's end point is where it stands.
    EXPECT_FLOAT_EQ(four->flyingSticks[0]->getPositionY(), 300);
    // A level line never comes down to the height where the others end, so this stick is sent
    // sideways past the right edge at 800 instead.
    EXPECT_GT(four->flyingSticks[0]->getPositionX(), 800);
    EXPECT_EQ(four->flyingSticks[1]->getPosition(), engine::Vec2(300, -100));
    // The flight ends 400 below the start. The tangent of 135 degrees is -1, so x is 300 - 400 =
    // -100.
    EXPECT_NEAR(four->flyingSticks[2]->getPositionX(), 300 + 400 / std::tan(135 * 3.14159 / 180), 0.01);
}

TEST_F(BossAttacksSceneTest, BossFoursFireballSettlesWhereTheHeroStoodAndBurnsForTenSeconds)
{
    startFight(4);
    auto* four = nextAttack<Boss4BattleScene>(2);
    ASSERT_GT(stepUntil(200, [&] { return four->fireballSprite != nullptr; }), 0);
    const uint64_t launched = currentFrame();
    // Taken in the frame the fireball appears and before the hero leaves: 60 above his feet. A
    // fireball that followed him would end near 700 instead.
    const engine::Vec2 target = fight->player->getPosition() + engine::Vec2(0, 60);
    heroAt(700);
    step(400);
    ASSERT_NE(four->fireballSprite, nullptr);
    EXPECT_EQ(four->fireballSprite->getPosition(), target);
    ASSERT_GT(stepUntil(400, [&] { return four->fireballSprite == nullptr; }), 0);
    // 10.4 s is 624 frames, within the 800 that the two waits allow together.
    EXPECT_NEAR(double(currentFrame() - launched) / 60, 10.4, 0.05);
    EXPECT_EQ(four->fireTicks, 25);
}

// Boss 5 ---------------------------------------------------------------------------------------------------------

TEST_F(BossAttacksSceneTest, BossFiveBreathesGasGasPlanesGasGasSharksEveryFiveSeconds)
{
    startFight(5);
    const auto starts = attackStarts(58 * 60);
    ASSERT_EQ(starts.size(), 12u);
    EXPECT_EQ(attackNames(starts, { { 25, "gas" }, { 24, "planes" }, { 26, "sharks" } }),
        "gas gas planes gas gas sharks gas gas planes gas gas sharks");
    for (double gap : gaps(starts))
        EXPECT_NEAR(gap, 5.0, 0.02);
}

TEST_F(BossAttacksSceneTest, BossFivesPlanesLeaveItsFiveEyesInTurnAndDiveAtWhereTheHeroWas)
{
    startFight(5);
    // Two attacks counted as done make the planes, third in the round, come next.
    auto* five = nextAttack<Boss5BattleScene>(2);
    heroAt(300);
    ASSERT_GT(stepUntil(300, [&] { return soundFrames(83).size() == 5; }), 0) << "five dives";
    // The last plane has just set off for where the hero stands; he steps aside.
    const engine::Vec2 target = fight->player->getPosition();
    heroAt(700);
    // Each plane dives 0.3 s after it leaves its eye.
    const std::vector<uint64_t> launches = soundFrames(83);
    for (double gap : gaps(launches))
        EXPECT_NEAR(gap, 0.6, 0.02);
    EXPECT_EQ(five->planeEyeIndex, 4) << "the fifth from the fifth eye";
    ASSERT_FALSE(five->planes.empty());
    // The newest plane is last in the list. The reference keeps it readable after the scene has
    // dropped it.
    engine::RefPtr<Enemy> plane = five->planes.back();
    EXPECT_EQ(plane->enemyType, Enemy::kPlaneType);
    ASSERT_GT(stepUntil(200, [&] { return plane->getParent() == nullptr; }), 0);
    EXPECT_EQ(plane->getPosition(), target) << "it explodes where he was, harmless";
    EXPECT_EQ(std::find(five->planes.begin(), five->planes.end(), plane), five->planes.end());
}

TEST_F(BossAttacksSceneTest, BossFivesSharksRiseAtOneHundredAndFiveHundredAndAMiddlePlaceDrawnPerWave)
{
    startFight(5);
    auto* five = nextAttack<Boss5BattleScene>(5);
    heroAt(300); // clear of every shark, so none is spent on him
    queueRandom({ 3, 4, 7, 2 }); // odd, even, odd, even: 380, 220, 380, 220
    std::vector<std::vector<float>> waves;
    size_t seen = 0;
    for (int i = 0; i < 400 && waves.size() < 4; ++i) {
        step();
        // A wave shows as three more sharks than in the frame before, and the last three in the
        // list are the new ones. The count is refreshed after each step, so sharks that leave
        // lower it and the next wave is still noticed.
        if (five->sharks.size() >= seen + 3) {
            std::vector<float> xs;
            for (size_t k = five->sharks.size() - 3; k < five->sharks.size(); ++k)
                xs.push_back(five->sharks[k]->getPositionX());
            waves.push_back(xs);
        }
        seen = five->sharks.size();
    }
    ASSERT_EQ(waves.size(), 4u);
    const float middles[] = { 380, 220, 380, 220 };
    for (size_t w = 0; w < 4; ++w)
        EXPECT_EQ(waves[w], (std::vector<float> { 100, middles[w], 500 })) << "wave " << w;
}

// A shark's ground mark rises from a flat line to full height, and shrinks evenly to a tenth of its size before it
// goes.
TEST_F(BossAttacksSceneTest, BossFivesGroundMarkRisesThenShrinksEvenlyAway)
{
    startFight(5);
    nextAttack<Boss5BattleScene>(5);
    heroAt(300);
    engine::RefPtr<engine::Node> mark;
    ASSERT_GT(stepUntil(400,
                  [&] {
                      // The scene keeps no pointer used here for the mark, so it is looked up
                      // among the layer's children by its image.
                      for (const auto& child : fight->gameLayer->getChildren())
                          if (auto* s = dynamic_cast<engine::Sprite*>(child.get());
                              s && s->getImagePath() == "boss/boss5_ground_effect.png")
                              mark = child;
                      return mark != nullptr;
                  }),
        0);
    EXPECT_EQ(mark->getScaleX(), 1);
    EXPECT_LT(mark->getScaleY(), 0.2f) << "a flat line at first";
    step(int(0.3 * 60));
    EXPECT_FLOAT_EQ(mark->getScaleY(), 1) << "full height in 0.3 s";
    // 18 frames of rising and 25 more bring the mark into its shrinking, where both scales have to
    // agree.
    step(int(0.4 * 60) + 1);
    engine::Vec2 last { mark->getScaleX(), mark->getScaleY() };
    while (mark->getParent()) {
        // Read before the step, so that the last value comes from a frame in which the mark was
        // still in the layer. The end scale itself may not be seen, hence the bound of 0.2 and not
        // 0.1.
        last = { mark->getScaleX(), mark->getScaleY() };
        EXPECT_FLOAT_EQ(last.x, last.y) << "it shrinks evenly";
        step();
    }
    EXPECT_LT(last.x, 0.2f) << "towards a tenth of its size";
}

} // namespace
