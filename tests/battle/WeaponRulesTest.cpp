#include "battle/BattleRecords.h"
#include "battle/BattleRules.h"
#include "engine/core/Rand48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

namespace {

using namespace BattleRules;

constexpr int kIntMax = std::numeric_limits<int>::max();

// The generator hands out the queued values, then 0.
class WeaponRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Rand48::setScript([this] {
            if (queued.empty())
                return 0L;
            long v = queued.front();
            queued.pop_front();
            return v;
        });
    }
    void TearDown() override { engine::Rand48::reset(); }
    void queue(std::initializer_list<long> values) { queued.insert(queued.end(), values); }

    std::deque<long> queued;
};

// A loaded round is used up; an empty magazine reloads and still fires; a short reserve fills a whole magazine; an
// endless reserve is never drawn on, and nothing left means no shot.
TEST_F(WeaponRulesTest, TakeShotUsesAMagazineThenReloadsFromTheReserve)
{
    struct Case {
        const char* what;
        int magazine, reserve;
        bool fires, reloads, reserveChanged;
        int magazineAfter, reserveAfter;
    };
    const Case cases[] = {
        { "a round loaded", 5, 100, true, false, false, 4, 100 },
        { "the last round", 1, 0, true, false, false, 0, 0 },
        { "empty, endless reserve", 0, 999, true, true, false, 40, 999 },
        { "empty, a full magazine in reserve", 0, 100, true, true, true, 40, 60 },
        { "empty, a short reserve", 0, 10, true, true, true, 40, 0 },
        { "empty, nothing in reserve", 0, 0, false, false, false, 0, 0 },
    };
    for (const Case& c : cases) {
        ShotAmmo a = takeShot(c.magazine, c.reserve, 40);
        EXPECT_EQ(a.fires, c.fires) << c.what;
        EXPECT_EQ(a.reloads, c.reloads) << c.what;
        EXPECT_EQ(a.reserveChanged, c.reserveChanged) << c.what;
        EXPECT_EQ(a.magazine, c.magazineAfter) << c.what;
        EXPECT_EQ(a.reserve, c.reserveAfter) << c.what;
    }
}

// The first draw is the factor (0.8 + (r mod 4000) / 10000), the second the critical test ((r mod 100) / 100 at
// most the chance); a zero multiplier kills outright where the screen allows it and otherwise leaves the damage.
TEST_F(WeaponRulesTest, DamageRollDrawsTheFactorThenTheCriticalTest)
{
    struct Case {
        const char* what;
        long factorDraw, critDraw;
        float chance;
        int multiplier;
        bool zeroKills;
        int damage;
        bool critical, instantKill;
    };
    const Case cases[] = {
        { "lowest factor, no critical", 0, 99, 0.3f, 3, true, 800, false, false },
        { "highest factor, just past the chance", 3999, 31, 0.3f, 3, true, 1199, false, false },
        { "a factor draw wraps at 4000", 4000, 99, 0.3f, 3, true, 800, false, false },
        { "critical at the chance itself", 0, 30, 0.3f, 3, true, 2400, true, false },
        { "critical at a chance of 0.01", 0, 1, 0.01f, 2, true, 1600, true, false },
        { "zero multiplier in a level", 0, 0, 0.01f, 0, true, 0, true, true },
        { "zero multiplier against a boss", 500, 0, 0.01f, 0, false, 850, true, false },
    };
    for (const Case& c : cases) {
        queue({ c.factorDraw, c.critDraw });
        DamageRoll r = damageRoll(1000, c.chance, c.multiplier, 0, c.zeroKills);
        EXPECT_EQ(r.damage, c.damage) << c.what;
        EXPECT_EQ(r.critical, c.critical) << c.what;
        EXPECT_EQ(r.instantKill, c.instantKill) << c.what;
        EXPECT_TRUE(queued.empty()) << c.what << ": a hit takes exactly two draws";
    }
}

// The knife's chance of 0.2 shrinks with the world: in world 8 only remainders 0 to 2 (0.025) are critical, in world
// 2 remainders 0 to 10.
TEST_F(WeaponRulesTest, TheKnifesCriticalChanceIsDividedByTheWorld)
{
    const struct {
        int world;
        long lastCritical;
    } cases[] = { { 1, 20 }, { 2, 10 }, { 8, 2 } };
    for (const auto& c : cases) {
        for (long draw : { c.lastCritical, c.lastCritical + 1 }) {
            queue({ 0, draw });
            DamageRoll r = damageRoll(25, 0.2f / float(c.world), 2, 0, true);
            EXPECT_EQ(r.critical, draw == c.lastCritical) << "world " << c.world << ", remainder " << draw;
        }
    }
}

// The ready boost is d x (B + 100) / 100 in whole numbers, in 64 bits: 100 with 15 % is 115 (1.15 as a float would
// give 114), a product past 32 bits still comes out right, and a hit too large for an int is held at its top.
TEST_F(WeaponRulesTest, BoostsAreAppliedInWholeNumbersWithoutWrapping)
{
    EXPECT_EQ(applyBoost(100, 15), 115);
    EXPECT_EQ(applyBoost(999, 0), 999);
    EXPECT_EQ(applyBoost(30000000, 100), 60000000) << "30 000 000 x 200 is past 32 bits";
    EXPECT_EQ(applyBoost(2000000000, 50), kIntMax);
    queue({ 0, 99 });
    EXPECT_EQ(damageRoll(40, 0.3f, 3, 200000000, true).damage, 64000032) << "32 x 200 000 100 / 100";
    queue({ 0 });
    EXPECT_EQ(plainDamageRoll(1000, 20), 960);
    queue({ 3999 });
    EXPECT_EQ(plainDamageRoll(1000, 20), 1438);
    queue({ 3999 });
    EXPECT_EQ(plainDamageRoll(8000000, 0), 9599200) << "level 40's missile strike";
    EXPECT_EQ(clampDamage(1e12), kIntMax);
}

// Facing right the arm turns up (negative) for targets above and to 360 - a below; facing left by a - 180.
TEST_F(WeaponRulesTest, AimRotationFollowsTheFacing)
{
    EXPECT_EQ(aimRotation(30, true), -30);
    EXPECT_EQ(aimRotation(340, true), 20);
    EXPECT_EQ(aimRotation(0, true), 0);
    EXPECT_EQ(aimRotation(150, false), -30);
    EXPECT_EQ(aimRotation(200, false), 20);
}

// From a hero at (100, 100) the aim starts at (100, 160) and goes to 0.9 of a box's top: a box counts only when it
// lies more than 80 points ahead and its deviation is below 40; the first of two equal candidates keeps the aim.
TEST_F(WeaponRulesTest, AutoAimPicksTheSmallestTurnAheadOfTheHero)
{
    const engine::Vec2 hero { 100, 100 };
    const engine::Size view { 800, 480 };
    // A 20-wide box whose aim point is (x, y): 0.9 of its top lands half a point above y, so whole differences hold.
    auto box = [](float midX, float aimY, float width = 20) {
        float top = (aimY + 0.5f) / 0.9f;
        return engine::Rect(midX - width / 2, top - 50, width, 50);
    };
    struct Case {
        const char* what;
        bool facingRight;
        std::vector<engine::Rect> boxes;
        int winner;
        float rotation;
    };
    const Case cases[] = {
        { "straight ahead", true, { box(300, 160) }, 0, 0 },
        { "near edge exactly 80 ahead", true, { engine::Rect(180, 100, 40, 80) }, -1, 0 },
        { "near edge just past 80 ahead", true, { engine::Rect(180.5f, 140, 39, 40) }, 0, -1 },
        { "behind the hero", true, { box(0, 160) }, -1, 0 },
        { "39 degrees up", true, { box(200, 244) }, 0, -39 },
        { "40 degrees up is too far", true, { box(200, 245) }, -1, 0 },
        { "below, 340 gives 20", true, { box(200, 127) }, 0, 20 },
        { "the smaller turn wins", true, { box(200, 244), box(300, 170) }, 1, -2 },
        { "a tie keeps the first", true, { box(300, 160), box(500, 160) }, 0, 0 },
        { "off the screen", true, { box(900, 160) }, -1, 0 },
        { "facing left, straight ahead", false, { box(300, 160), box(0, 160) }, 1, -1 },
        { "facing left, 162 degrees", false, { box(0, 190) }, 0, -18 },
        { "facing left, only a box behind", false, { box(300, 160) }, -1, 0 },
    };
    for (const Case& c : cases) {
        AimChoice aim(hero, c.facingRight, view, 40);
        for (const engine::Rect& b : c.boxes)
            aim.consider(b);
        EXPECT_EQ(aim.winner(), c.winner) << c.what;
        EXPECT_EQ(aim.rotation(), c.rotation) << c.what;
    }
}

// The homing turn closes a sixth of the gap between the heading (-r) and the target's direction, the shorter way,
// and keeps the rotation within -360..0.
TEST_F(WeaponRulesTest, HomingTurnsASixthOfTheGapTheShorterWay)
{
    EXPECT_EQ(headingGap(0, 0), 0);
    EXPECT_EQ(headingGap(-10, 40), 330); // heading 10, target 40: 30 to the left
    EXPECT_EQ(headingGap(-40, 10), 30);
    EXPECT_EQ(homingTurn(-40, 30), -35);
    EXPECT_EQ(homingTurn(-10, 330), -15);
    EXPECT_EQ(homingTurn(-2, 60), -352) << "past 0 it wraps";
    EXPECT_EQ(homingTurn(-358, 300), -8) << "below -360 it wraps";
    EXPECT_EQ(homingTurn(-350, 300), -360);
}

// The quick look never calls a point off the heading where the exact gap says the shot is lined up with it (within
// 6 degrees either side), and it does call the points well behind the shot off. Small differences are where the
// whole-number cut and the angle's rounding matter most.
TEST_F(WeaponRulesTest, AShotIsOnlyCalledFarOffAPointItIsNotLinedUpWith)
{
    int farOff = 0;
    int cases = 0;
    for (float rotation = -725; rotation <= 365; rotation += 5.5f) {
        const ShotHeading heading(rotation);
        for (float distance : { 0.5f, 1.0f, 2.0f, 3.5f, 12.0f, 150.0f, 4000.0f })
            for (int step = 0; step < 720; ++step) {
                const double a = step * 3.141592653589793 / 360; // half-degree steps
                const engine::Vec2 from { 100.25f, -40.75f };
                const engine::Vec2 to { from.x + distance * float(std::cos(a)),
                    from.y + distance * float(std::sin(a)) };
                const int gap = headingGap(rotation, getAngleBetweenPoints(from, to));
                ++cases;
                if (!heading.farOff(from, to))
                    continue;
                ++farOff;
                ASSERT_TRUE(gap >= 6 && gap <= 354) << "rotation " << rotation << ", to " << to.x << "," << to.y;
            }
    }
    EXPECT_GT(farOff, cases / 2) << "most directions are well off a heading";

    const engine::Vec2 at { 10, 10 };
    EXPECT_TRUE(ShotHeading(0).farOff(at, { 0, 10 })) << "straight behind";
    EXPECT_FALSE(ShotHeading(0).farOff(at, { 30, 10 })) << "straight ahead";
    EXPECT_FALSE(ShotHeading(0).farOff(at, { 10.5f, 10.5f })) << "on the shot, after the cut";
    EXPECT_FALSE(ShotHeading(1e9f).farOff(at, { 0, 10 })) << "a rotation headingGap cannot sum";
    EXPECT_FALSE(ShotHeading(std::nanf("")).farOff(at, { 0, 10 }));
    EXPECT_FALSE(ShotHeading(0).farOff(at, { std::nanf(""), 10 }));
}

// Standing, a grenade peaks about 40 above its start at 0.2 s and is back near its start height after 0.4 s, 160
// ahead; thrown in a jump, 70 and 240. Facing left it flies the other way. Stepped frame by frame the arc comes out
// a little lower than the smooth one.
TEST_F(WeaponRulesTest, GrenadeArcsRiseAndFallOverTheirReach)
{
    const struct {
        bool inAir, right;
        float reach, height;
    } cases[] = { { false, true, 160, 40 }, { true, true, 240, 70 }, { false, false, -160, 40 } };
    for (const auto& c : cases) {
        ThrowArc arc = grenadeArc(c.inAir, c.right);
        GrenadeFlight f;
        f.vx = arc.vx;
        f.vy = arc.vy;
        f.g = arc.g;
        engine::Vec2 p;
        float peak = 0;
        for (int frame = 1; frame <= 24; ++frame) {
            p = shellStep(f, p, 1.0f / 60);
            peak = std::max(peak, p.y);
        }
        EXPECT_NEAR(p.x, c.reach, 0.01) << c.reach;
        EXPECT_NEAR(p.y, 0, c.height * 0.2f) << c.reach;
        EXPECT_NEAR(peak, c.height, c.height * 0.1f) << c.reach;
        EXPECT_NEAR(f.t, 0.4f, 1e-5);
    }
}

} // namespace
