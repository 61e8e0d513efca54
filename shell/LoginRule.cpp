#include "shell/LoginRule.h"

#include "engine/settings/SettingsStore.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <climits>

int LoginRule::loginDay(int64_t clockSeconds)
{
    return static_cast<int>(std::clamp<int64_t>(clockSeconds / kSecondsPerDay, INT_MIN, INT_MAX));
}

LoginRule::Result LoginRule::apply(int today)
{
    engine::SettingsStore& store = engine::SettingsStore::shared();
    Result r;
    r.firstLoginDay = store.getInt(ProgressKey::firstLoginDay, 0);
    r.continueDay = store.getInt(ProgressKey::continueDay, 0);

    if (r.firstLoginDay == 0) {
        // The very first run: the streak starts today. The bonus flag is left as it is: nobody has set it yet.
        r.firstLoginDay = today;
        r.continueDay = 0;
        store.setInt(ProgressKey::firstLoginDay, r.firstLoginDay);
        store.setInt(ProgressKey::continueDay, r.continueDay);
        r.isDailyReward = store.getBool(ProgressKey::isDailyReward, false);
        r.newDay = true;
        resetDailyProgress();
        r.opens = Opens::DailyBonus;
        return r;
    }

    // In 64 bits: an edited file must not wrap the sums into a day that looks like today.
    const auto lastDay = [&r] { return int64_t { r.firstLoginDay } + r.continueDay; };
    if (today == lastDay() + 1) {
        r.continueDay = static_cast<int>(std::min<int64_t>(int64_t { r.continueDay } + 1, INT_MAX));
        store.setInt(ProgressKey::continueDay, r.continueDay);
        store.setBool(ProgressKey::isDailyReward, false);
        r.newDay = true;
        resetDailyProgress();
    }
    if (lastDay() + 1 < today) {
        r.continueDay = 0;
        r.firstLoginDay = today;
        store.setInt(ProgressKey::continueDay, r.continueDay);
        store.setInt(ProgressKey::firstLoginDay, r.firstLoginDay);
        store.setBool(ProgressKey::isDailyReward, false);
        r.newDay = true;
        resetDailyProgress();
    }
    r.isDailyReward = store.getBool(ProgressKey::isDailyReward, false);
    r.opens = r.isDailyReward ? Opens::GiftOffer : Opens::DailyBonus;
    return r;
}
