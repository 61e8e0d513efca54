/*
 * Checks the once-a-day rules: how a time in seconds becomes a day number, how that number and the
 * stored streak decide what opens at login, and what a new day writes. Apart from the day-number
 * test, each test fills the store by key, calls one rule and reads the keys back, along with the
 * global clock that mirrors one of them. Random numbers come from a scripted queue, so a mission
 * draw can be worked out by hand and the numbers it takes can be counted.
 */
#include "engine/core/Rand48.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "shell/LoginRule.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <map>
#include <string>

namespace {

class DailyRulesTest : public GameTestFixture {
protected:
    // The generator hands out these values, in order.
    static void queueRandom(std::deque<long> values)
    {
        // The lambda owns a copy of the deque and is mutable so that each call can drop the number
        // it returns. An empty queue has no fallback: a test must queue at least as many numbers
        // as the code draws.
        engine::Rand48::setScript([values]() mutable {
            long v = values.front();
            values.pop_front();
            return v;
        });
    }
};

// A day is 86400 seconds, rounded down: 1798000000 is 20810 days and 16000 seconds, so day 20810.
TEST(LoginDayTest, TheLoginDayChangesAtMidnightUtc)
{
    EXPECT_EQ(LoginRule::loginDay(0), 0);
    EXPECT_EQ(LoginRule::loginDay(86399), 0);
    EXPECT_EQ(LoginRule::loginDay(86400), 1);
    EXPECT_EQ(LoginRule::loginDay(1798000000), 20810);
}

// The login rule over the stored streak and today's day number: what it writes, whether the daily reset ran and
// whether the bonus or a gift offer opens.
TEST_F(DailyRulesTest, TheLoginRuleExtendsRestartsOrKeepsTheStreak)
{
    constexpr int D = 20000;
    struct Case {
        const char* what;
        int first, streak;
        bool taken;
        int today;
        int expectFirst, expectStreak;
        bool expectTaken, reset;
        LoginRule::Opens opens;
    };
    using O = LoginRule::Opens;
    // The last counted day is first + streak. One day past it extends the streak (D + 2 stored,
    // today D + 3: streak 3), a later day restarts it at today with streak 0, and the same or an
    // earlier day changes nothing. In the last row the sum exceeds INT_MAX; wrapped to 32 bits it
    // would be -22, long before today, and the streak would restart.
    const Case cases[] = {
        { "first run", 0, 0, false, D, D, 0, false, true, O::DailyBonus },
        { "first run leaves a stray flag alone", 0, 4, true, D, D, 0, true, true, O::DailyBonus },
        { "next day after a claim", D, 0, true, D + 1, D, 1, false, true, O::DailyBonus },
        { "next day without a claim still counts", D, 2, false, D + 3, D, 3, false, true, O::DailyBonus },
        { "eighth day", D, 6, true, D + 7, D, 7, false, true, O::DailyBonus },
        { "a missed day restarts", D, 2, true, D + 4, D + 4, 0, false, true, O::DailyBonus },
        { "same day, bonus taken", D, 2, true, D + 2, D, 2, true, false, O::GiftOffer },
        { "same day, bonus not taken", D, 2, false, D + 2, D, 2, false, false, O::DailyBonus },
        { "clock set back a day", D, 2, true, D + 1, D, 2, true, false, O::GiftOffer },
        { "clock set back before the first day", D, 2, false, D - 5, D, 2, false, false, O::DailyBonus },
        { "an edited streak does not wrap into today", INT_MAX - 10, INT_MAX - 10, true, D, INT_MAX - 10, INT_MAX - 10,
            true, false, O::GiftOffer },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->setInt("first_login_day", c.first);
        store->setInt("continue_day", c.streak);
        store->setBool("is_daily_reward", c.taken);
        // The marker 77 in both the store and the global shows whether the reset ran: it turns
        // both to 0.
        store->setInt("timeline_time", 77);
        gTimeLineCurrentTime = 77;

        const LoginRule::Result r = LoginRule::apply(c.today);
        EXPECT_EQ(store->getInt("first_login_day", -1), c.expectFirst);
        EXPECT_EQ(store->getInt("continue_day", -1), c.expectStreak);
        // The fallback is the opposite of the expected value, so a missing key fails, as -1 does
        // for the ints.
        EXPECT_EQ(store->getBool("is_daily_reward", !c.expectTaken), c.expectTaken);
        EXPECT_EQ(store->getInt("timeline_time", -1), c.reset ? 0 : 77) << "the daily reset";
        EXPECT_EQ(gTimeLineCurrentTime, c.reset ? 0 : 77);
        EXPECT_EQ(r.newDay, c.reset);
        EXPECT_EQ(r.opens, c.opens);
        EXPECT_EQ(r.continueDay, c.expectStreak);
        EXPECT_EQ(r.firstLoginDay, c.expectFirst);
    }
}

// The new-day reset writes the play-time clock, its chests, the spin points, the eight mission counters and a new
// mission draw, nothing else, and flushes nothing.
TEST_F(DailyRulesTest, TheDailyResetWritesExactlyItsKeysAndDoesNotFlush)
{
    gTimeLineCurrentTime = 500;
    store->setInt("spin_free_count", 2);
    store->setInt("coin", 1234);
    // Taken after the free spins and coins are stored, so both must come through the reset
    // unchanged.
    const auto before = written();
    const int flushes = store->flushCount();
    queueRandom({ 1, 1, 1, 1 });

    resetDailyProgress();

    std::map<std::string, std::string> expected = before;
    for (const char* key : { "timeline_time", "timeline_get1", "timeline_get2", "timeline_get3", "timeline_get4",
             "timeline_get5", "spin_total_point", "mission_kill_knife", "mission_kill_pistol", "mission_kill_rifle",
             "mission_kill_zombie", "mission_level_s", "mission_level_a_high", "weapon_upgrade_count",
             "spin_play_count", "mission_get1", "mission_get2", "mission_get3" })
        expected[key] = "0";
    // Four draws of 1: 1 % 8 = 1, 8 + 1 % 4 = 9, and the odd third number picks the wheel group,
    // 15 + 1 % 3 = 16.
    expected["mission_id1"] = "1";
    expected["mission_id2"] = "9";
    expected["mission_id3"] = "16";
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(store->flushCount(), flushes);
    EXPECT_EQ(gTimeLineCurrentTime, 0);
}

// Four draws a, b, c, d in that order: a picks mission 1 among 0..7, b mission 2 among 8..11, and c's parity chooses
// between the upgrade missions 12..14 and the wheel missions 15..17 that d picks from.
TEST_F(DailyRulesTest, TheMissionDrawTakesFourRandomNumbersInOrder)
{
    struct Case {
        long a, b, c, d;
        int first, second, third;
    };
    // First row: 13 % 8 = 5, 8 + 6 % 4 = 10, 3 is odd, 15 + 5 % 3 = 17. The last row needs
    // remainders that are never negative: -3 gives 5 of 8 and -2 gives 1 of 3, where a plain %
    // would leave the range.
    for (const Case& k :
        { Case { 13, 6, 3, 5, 5, 10, 17 }, Case { 8, 3, 4, 7, 0, 11, 13 }, Case { 7, 4, 0, 0, 7, 8, 12 },
            Case { 2147483647, 2147483647, 2147483647, 2147483647, 7, 11, 16 }, Case { -3, -1, -1, -2, 5, 11, 16 } }) {
        SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c << " " << k.d);
        store->setInt("mission_get2", 1);
        queueRandom({ k.a, k.b, k.c, k.d, 99 });
        drawDailyMissions();
        EXPECT_EQ(store->getInt("mission_id1", -1), k.first);
        EXPECT_EQ(store->getInt("mission_id2", -1), k.second);
        EXPECT_EQ(store->getInt("mission_id3", -1), k.third);
        EXPECT_EQ(store->getInt("mission_get2", -1), 0);
        EXPECT_EQ(engine::Rand48::lrand48(), 99) << "exactly four numbers taken";
    }
}

} // namespace
