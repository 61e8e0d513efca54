#pragma once

#include <cstdint>

// The daily login rule the title screen runs once its character has slid in. The login day is the wall clock in
// seconds divided by 86400 (days change at midnight UTC). The streak counts visits, not claimed bonuses: visiting on
// the day after the streak's last day extends it, a later day restarts it; either way the daily progress is reset
// and today's bonus is open again. The same day, or a clock set back, changes nothing.
class LoginRule {
public:
    static constexpr int64_t kSecondsPerDay = 86400;

    enum class Opens { DailyBonus, GiftOffer };

    // What the rule left in "first_login_day", "continue_day" and "is_daily_reward", and what opens next.
    struct Result {
        int firstLoginDay = 0;
        int continueDay = 0;
        bool isDailyReward = false;
        bool newDay = false; // resetDailyProgress ran
        Opens opens = Opens::DailyBonus;
    };

    static int loginDay(int64_t clockSeconds);
    // Applies the rule for `today` to the stored streak and writes what changed (not flushed).
    static Result apply(int today);
};
