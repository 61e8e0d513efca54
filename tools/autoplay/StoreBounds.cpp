/*
 * Checks saved settings in two independent ways: each value against a range, and some values
 * against whether the weapon they name is owned. rangeOf picks the range by key, from fixed tables
 * or, for a few keys, from a calculation; relationBroken applies the ownership rules. The
 * list-building functions run these over the stored entries and gather messages, and
 * violationsSince drops those whose key still has its starting value. That last step relies on the
 * messages beginning with the key and "=", so their format is part of the contract. Nothing here
 * writes to the store.
 */
#include "tools/autoplay/StoreBounds.h"

#include "foundation/BalanceTables.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <map>
#include <set>

namespace {

// Stored text is parsed as long long, so a value one above this bound, 2147483648, is still seen
// as too large instead of wrapping.
constexpr long long kNoLimit = INT_MAX;

// A direct grant (a prize, the login bonus, a won level's coins) adds without the clamp, so a balance near its
// bound may pass it until the next currency write clamps it; no more than the largest such grants can carry it.
long long coinGrantReach()
{
    // Each maximum starts at 0, so a source that grants no coins adds nothing to the reach.
    long long prize = 0, login = 0, win = 0;
    for (int i = 0; i < BalanceTables::spinPrizeCount; ++i)
        if (BalanceTables::spinPrizeKind(i) == RewardKind::Coins)
            prize = std::max<long long>(prize, BalanceTables::spinPrizeAmount(i));
    for (int i = 0; i < BalanceTables::dailyRewardCount; ++i)
        if (BalanceTables::dailyRewardType(i) == RewardKind::Coins)
            login = std::max<long long>(login, BalanceTables::dailyRewardAmount(i));
    for (int level = 1; level <= BalanceTables::levelCount; ++level)
        win = std::max<long long>(win, BalanceTables::levelCoinReward(level));
    // The three largest grants are added as if they came in a row with no clamp between: a prize
    // of 500, a login bonus of 300 and a win of 200 would give 500 + 300 + 400 = 1200.
    return prize + login + 2 * win; // a win's coins count double with the coin boost
}

// Only the login bonus is counted for diamonds, so the reach is its largest diamond amount, or 0
// if there is none.
long long diamondGrantReach()
{
    long long login = 0;
    for (int i = 0; i < BalanceTables::dailyRewardCount; ++i)
        if (BalanceTables::dailyRewardType(i) == RewardKind::Diamonds)
            login = std::max<long long>(login, BalanceTables::dailyRewardAmount(i));
    return login;
}

// Both bounds are inclusive, and the key must match in full.
struct Single {
    const char* key;
    long long low;
    long long high;
};

// Keys with one range of their own.
const Single kSingles[] = {
    { ProgressKey::medicine, 0, kNoLimit },
    { ProgressKey::grenade, 0, kNoLimit },
    { ProgressKey::missile, 0, kNoLimit },
    { ProgressKey::power, 0, kNoLimit },
    { ProgressKey::virtualScore, 0, kNoLimit },
    { ProgressKey::currentGun, 0, BalanceTables::gunCount - 1 },
    { ProgressKey::currentKnife, 0, BalanceTables::knifeCount - 1 },
    { ProgressKey::currentLevel, 1, BalanceTables::levelCount },
    { ProgressKey::selectedMap, 1, BalanceTables::worldCount },
    { ProgressKey::completeLevel, 0, BalanceTables::levelCount },
    { ProgressKey::mapcenterLevel, 0, BalanceTables::levelCount },
    { ProgressKey::levelScore, 0, kNoLimit },
    { ProgressKey::levelCoin, 0, kNoLimit },
    { ProgressKey::levelTime, 0, kNoLimit },
    { ProgressKey::levelSuccessType, 1, 3 },
    { ProgressKey::timelineTime, 0, kNoLimit },
    { ProgressKey::spinTotalPoint, 0, kMaxSpinPoints },
    { ProgressKey::spinFreeCount, 0, kNoLimit },
    { ProgressKey::continueDay, 0, kNoLimit },
    { ProgressKey::killKnife, 0, kNoLimit },
    { ProgressKey::killPistol, 0, kNoLimit },
    { ProgressKey::killRifle, 0, kNoLimit },
    { ProgressKey::useGrenade, 0, kNoLimit },
};

// Numbered families: the prefix, the range of the number, the range of the value.
struct Family {
    const char* prefix;
    // The number's bounds are inclusive; a key numbered outside them does not match the row and so
    // gets no range from it.
    int first;
    int last;
    // Bounds of the stored value, inclusive, shared by all numbers of the family.
    long long low;
    long long high;
};

// The rows are tried in order and the first match wins. The ammunition rows start at 16 where the
// weapon rows start at 11, so an ammunition key numbered 11 to 15 matches neither ammunition row.
const Family kFamilies[] = {
    { ProgressKey::weaponUnlock, 11, 31, 0, 1 },
    { ProgressKey::weaponBuy, 11, 31, 0, 1 },
    { ProgressKey::weaponLevel, 11, 31, 0, BalanceTables::weaponLevelCount - 1 },
    { ProgressKey::bulletEquipCount, 16, 31, 0, kEndlessReserve },
    { ProgressKey::bulletStackCount, 16, 31, 0, kEndlessReserve },
    { ProgressKey::itemLevel, 1, 3, 0, BalanceTables::itemLevelCount - 1 },
    { ProgressKey::myweaponUnlock, 1, 6, 0, 1 },
    { ProgressKey::successType, 1, 40, 1, 4 },
    { ProgressKey::startItem, 2, 6, 0, kNoLimit },
    { ProgressKey::timelineGet, 1, 5, 0, 1 },
    { ProgressKey::missionId, 1, 3, 0, BalanceTables::dailyMissionCount - 1 },
    { ProgressKey::missionGet, 1, 3, 0, 1 },
    { ProgressKey::achieveGet, 1, 32, 0, 1 },
};

// "prefix<number>" with the number in range, as ProgressStore::key builds it.
bool numberAfter(const std::string& key, const char* prefix, int first, int last, int& number)
{
    const size_t n = std::strlen(prefix);
    // A bare prefix is refused too, since it has no digits to read.
    if (key.size() <= n || key.compare(0, n, prefix) != 0)
        return false;
    const char* begin = key.data() + n;
    const char* end = key.data() + key.size();
    // This may set `number` even when the function then returns false for a number out of range,
    // so callers read it only after true.
    auto [ptr, ec] = std::from_chars(begin, end, number);
    // Reaching `end` rules out trailing text such as "16x". Rebuilding the key admits only the
    // spelling ProgressStore::key gives, so a padded "016" does not pass for 16 if the builder
    // writes "16".
    return ec == std::errc() && ptr == end && number >= first && number <= last
        && key == ProgressStore::key(prefix, number);
}

} // namespace

// Computed ranges come first, then the lists of plain counters, the single keys and the numbered
// families. The store is read only for body armour, whose upper bound depends on another key. When
// the result is false, `range` is left as it was.
bool StoreBounds::rangeOf(const std::string& key, const engine::SettingsStore& store, Range& range)
{
    if (key == ProgressKey::coin) {
        // The clamp limit alone would report a balance that a direct grant has just carried past
        // it.
        range = { 0, kMaxPlayerCoin + coinGrantReach() };
        return true;
    }
    if (key == ProgressKey::diamond) {
        range = { 0, kMaxPlayerDiamond + diamondGrantReach() };
        return true;
    }
    if (key == ProgressKey::bodyarmor) {
        // Full armour at the armour's level (item 3), an out-of-range level read as the nearest one.
        int level = std::clamp(
            store.getInt(ProgressStore::key(ProgressKey::itemLevel, 3), 0), 0, BalanceTables::itemLevelCount - 1);
        // The bound follows the level stored now, so the same armour value can pass at one level
        // and fail at a lower one.
        range = { 0, BalanceTables::itemEffectByLevel(3, level) };
        return true;
    }
    for (const char* counter : ProgressKey::dailyMissionCounters) {
        if (key == counter) {
            range = { 0, kNoLimit };
            return true;
        }
    }
    for (const char* boost : ProgressKey::readyBoosts) {
        if (key == boost) {
            range = { 0, kNoLimit };
            return true;
        }
    }
    for (const Single& s : kSingles) {
        if (key == s.key) {
            range = { s.low, s.high };
            return true;
        }
    }
    int number = 0;
    if (numberAfter(key, ProgressKey::equipWeapon, 1, 6, number)) {
        // Values are indexes from 0, not weapon ids. Slot 1 holds a knife and must be filled;
        // slots 2 to 6 hold guns and may be -1 for empty.
        range = number == 1 ? Range { 0, BalanceTables::knifeCount - 1 } : Range { -1, BalanceTables::gunCount - 1 };
        return true;
    }
    for (const Family& f : kFamilies) {
        if (numberAfter(key, f.prefix, f.first, f.last, number)) {
            range = { f.low, f.high };
            return true;
        }
    }
    return false;
}

std::vector<std::string> StoreBounds::violations(const engine::SettingsStore& store)
{
    std::vector<std::string> out;
    for (const auto& [key, text] : store.entries()) {
        Range range {};
        // Keys without a range are skipped before parsing, so settings holding text or true/false
        // raise no complaint.
        if (!rangeOf(key, store, range))
            continue;
        long long value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Empty text, "12x", "1.5" and a number too big for long long all end here, since the
        // whole text must parse. They are reported without a range.
        if (ec != std::errc() || ptr != text.data() + text.size()) {
            out.push_back(key + "=" + text + " (expected a whole number)");
            continue;
        }
        if (value < range.low || value > range.high)
            out.push_back(
                key + "=" + text + " (expected " + std::to_string(range.low) + ".." + std::to_string(range.high) + ")");
    }
    return out;
}

namespace {

// Whether the player owns the weapon: what the arsenal's buttons, the parts and the gifts write when they grant it.
bool owned(int weaponId, const engine::SettingsStore& store)
{
    // A missing key counts as not owned, and so does any value other than 1.
    return store.getInt(ProgressStore::key(ProgressKey::weaponBuy, weaponId), 0) == 1;
}

// `what` is the phrase that links the value to the weapon, such as "levelled" or "equipped with".
// The text must begin with the key and "=", because violationsSince cuts the key out of it.
std::string notOwned(const std::string& key, long long value, int weaponId, const char* what)
{
    return key + "=" + std::to_string(value) + " but " + ProgressStore::key(ProgressKey::weaponBuy, weaponId)
        + " is not 1 (" + what + " a weapon the player does not own)";
}

} // namespace

std::string StoreBounds::relationBroken(const std::string& key, const engine::SettingsStore& store)
{
    // An absent key reads as 0, which breaks no rule for levels and reserves; for an equip slot or
    // the knife in hand, 0 names the first weapon and is checked.
    const long long value = store.getInt(key, 0);
    // Weapon ids run knives first, then guns. With a first id of 11 and five knives, guns would
    // start at 16.
    const int firstGunId = BalanceTables::firstWeaponId + BalanceTables::knifeCount;
    const int lastWeaponId = BalanceTables::firstWeaponId + BalanceTables::weaponCount - 1;
    int number = 0;
    if (numberAfter(key, ProgressKey::weaponLevel, BalanceTables::firstWeaponId, lastWeaponId, number)) {
        if (value > 0 && !owned(number, store))
            return notOwned(key, value, number, "levelled");
    } else if (numberAfter(key, ProgressKey::bulletStackCount, firstGunId, lastWeaponId, number)) {
        // A gun whose default stack is already endless is exempt, since holding that much shows no
        // grant.
        if (value >= kEndlessReserve && ProgressStore::bulletStackDefault(number) < kEndlessReserve
            && !owned(number, store))
            return notOwned(key, value, number, "an endless reserve for");
    } else if (numberAfter(key, ProgressKey::equipWeapon, 1, 6, number)) {
        const bool knife = number == 1;
        const long long count = knife ? BalanceTables::knifeCount : BalanceTables::gunCount;
        // An empty slot (-1) or a value outside the slot's range is the range check's.
        if (value >= 0 && value < count) {
            // Turns the slot's index into a weapon id: if guns start at 16, value 2 in slot 3 is
            // weapon 18, while value 2 in the knife slot counts from the first weapon id instead.
            const int id = int(value) + (knife ? BalanceTables::firstWeaponId : firstGunId);
            if (!owned(id, store))
                return notOwned(key, value, id, "equipped with");
        }
    } else if (key == ProgressKey::currentKnife) {
        // The range test comes first, so an index outside the knives is never turned into an id
        // and is left to violations().
        if (value >= 0 && value < BalanceTables::knifeCount && !owned(int(value) + BalanceTables::firstWeaponId, store))
            return notOwned(key, value, int(value) + BalanceTables::firstWeaponId, "holding");
    }
    return "";
}

std::vector<std::string> StoreBounds::relationViolations(const engine::SettingsStore& store)
{
    std::vector<std::string> out;
    for (const auto& entry : store.entries()) {
        if (std::string broken = relationBroken(entry.first, store); !broken.empty())
            out.push_back(std::move(broken));
    }
    return out;
}

// Range messages come before ownership messages. One key can appear in both, for example a level
// above its maximum on a weapon that is not owned.
std::vector<std::string> StoreBounds::everyViolation(const engine::SettingsStore& store)
{
    std::vector<std::string> found = violations(store);
    for (std::string& broken : relationViolations(store))
        found.push_back(std::move(broken));
    return found;
}

std::vector<std::string> StoreBounds::violationsSince(
    const engine::SettingsStore& store, const std::vector<std::string>& start)
{
    // Indexes the current text by key, so that each starting setting can be looked up directly.
    std::map<std::string, std::string> now;
    for (const auto& [key, text] : store.entries())
        now[key] = text;
    std::set<std::string> unchanged;
    for (const std::string& setting : start) {
        const size_t eq = setting.find('=');
        // Only the first "=" splits the setting, so a value may contain others. Without any "=",
        // the whole string becomes the key and the comparison below cannot succeed.
        const std::string key = setting.substr(0, eq);
        // Compares text, not history: a value that was changed and then put back counts as
        // unchanged. A key that is gone from the store does not.
        if (auto it = now.find(key); it != now.end() && key + "=" + it->second == setting)
            unchanged.insert(key);
    }
    // Each violation starts with the key it is of and "=".
    std::vector<std::string> out;
    for (const std::string& v : everyViolation(store))
        if (!unchanged.count(v.substr(0, v.find('='))))
            out.push_back(v);
    return out;
}
