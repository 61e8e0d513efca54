/*
 * Builds the list of progress keys the game reads and draws a repeatable set of damaged settings
 * from it. Single keys come from a fixed table plus two lists in ProgressKey, while numbered keys
 * are spelled out from a table of prefixes and ranges. Both keysRead and draw use the same two
 * builders, so a key added to either table reaches both. No state is kept between calls: a draw
 * depends on its seed, these tables and kValues.
 */
#include "tools/autoplay/DamagedSave.h"

#include "foundation/BalanceTables.h"
#include "foundation/ProgressStore.h"

#include <random>

namespace {

constexpr int kFirstWeapon = BalanceTables::firstWeaponId;
constexpr int kLastWeapon = BalanceTables::firstWeaponId + BalanceTables::weaponCount - 1;
// Guns take the last gunCount weapon ids, hence the + 1: if the last id were 10 and there were 4
// guns, they would be 7 to 10.
constexpr int kFirstGun = kLastWeapon - BalanceTables::gunCount + 1;
constexpr int kWeaponParts = 4;
constexpr int kEquipSlots = 6;
constexpr int kMissionSlots = 3;
constexpr int kFewestKeys = 3;
constexpr int kMostKeys = 60;

// Keys with one value each; the two lists of ProgressKey are added to them.
const char* const kSingles[] = { ProgressKey::coin, ProgressKey::diamond, ProgressKey::power, ProgressKey::virtualScore,
    ProgressKey::ranking, ProgressKey::medicine, ProgressKey::grenade, ProgressKey::missile, ProgressKey::bodyarmor,
    ProgressKey::currentGun, ProgressKey::currentKnife, ProgressKey::currentLevel, ProgressKey::selectedMap,
    ProgressKey::completeLevel, ProgressKey::mapcenterLevel, ProgressKey::playerHp, ProgressKey::levelScore,
    ProgressKey::levelCoin, ProgressKey::levelTime, ProgressKey::levelSuccessType, ProgressKey::firstLoginDay,
    ProgressKey::continueDay, ProgressKey::timelineTime, ProgressKey::spinTotalPoint, ProgressKey::spinFreeCount,
    ProgressKey::killKnife, ProgressKey::killPistol, ProgressKey::killRifle, ProgressKey::useGrenade };

// Families of one number: the prefix and the numbers the game reads it with.
struct Family {
    const char* prefix;
    int first;
    int last;
};

// Both ends of a range are included. A family numbered by two values does not fit here; familyKeys
// adds that one itself.
const Family kFamilies[] = {
    { ProgressKey::weaponUnlock, kFirstWeapon, kLastWeapon },
    { ProgressKey::weaponBuy, kFirstWeapon, kLastWeapon },
    { ProgressKey::weaponLevel, kFirstWeapon, kLastWeapon },
    { ProgressKey::bulletEquipCount, kFirstGun, kLastWeapon },
    { ProgressKey::bulletStackCount, kFirstGun, kLastWeapon },
    { ProgressKey::itemLevel, 1, BalanceTables::itemCount },
    { ProgressKey::myweaponUnlock, 1, kEquipSlots },
    { ProgressKey::equipWeapon, 1, kEquipSlots },
    { ProgressKey::successType, 1, BalanceTables::levelCount },
    { ProgressKey::startItem, 1, BalanceTables::readyItemCount },
    { ProgressKey::timelineGet, 1, BalanceTables::timeLineGiftCount },
    { ProgressKey::missionId, 1, kMissionSlots },
    { ProgressKey::missionGet, 1, kMissionSlots },
    { ProgressKey::achieveGet, 1, BalanceTables::achieveCount },
};

std::vector<std::string> singleKeys()
{
    std::vector<std::string> keys(std::begin(kSingles), std::end(kSingles));
    keys.insert(keys.end(), std::begin(ProgressKey::readyBoosts), std::end(ProgressKey::readyBoosts));
    keys.insert(keys.end(), std::begin(ProgressKey::dailyMissionCounters), std::end(ProgressKey::dailyMissionCounters));
    return keys;
}

std::vector<std::string> familyKeys()
{
    std::vector<std::string> keys;
    for (const Family& f : kFamilies)
        for (int n = f.first; n <= f.last; ++n)
            keys.push_back(ProgressStore::key(f.prefix, n));
    // Part keys carry two numbers, the part first and then the weapon id.
    for (int part = 1; part <= kWeaponParts; ++part)
        for (int id = kFirstWeapon; id <= kLastWeapon; ++id)
            keys.push_back(ProgressStore::key(ProgressKey::weaponPart, part, id));
    return keys;
}

} // namespace

std::vector<std::string> DamagedSave::keysRead()
{
    std::vector<std::string> keys = singleKeys();
    const std::vector<std::string> families = familyKeys();
    keys.insert(keys.end(), families.begin(), families.end());
    return keys;
}

// The seed fixes the result through the order of the calls to numbers(): one for the count, then
// pool, key and value for each entry. Adding or reordering a call, or reordering a table, changes
// what existing seeds give.
std::vector<std::string> DamagedSave::draw(uint64_t seed)
{
    // Its own numbers, apart from the monkey's; taken modulo rather than through a distribution, whose results the
    // standard leaves to each library, so a seed damages the same keys everywhere.
    std::mt19937_64 numbers(seed ^ 0x6461'6d61'6765'6421ull);
    // Half the keys from the single ones, or the families' hundreds of keys would crowd them out.
    std::vector<std::string> pools[] = { singleKeys(), familyKeys() };
    // The remainder runs from 0 to 57, so the count runs from 3 to 60, both included.
    const size_t count = kFewestKeys + numbers() % (kMostKeys - kFewestKeys + 1);
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) {
        // A long draw can use up the single keys, and the families then take over. Only the
        // singles are checked, so the families must hold at least kMostKeys keys.
        std::vector<std::string>& pool = pools[numbers() % 2 == 0 && !pools[0].empty() ? 0 : 1];
        const size_t pick = numbers() % pool.size();
        const int value = kValues[numbers() % std::size(kValues)];
        out.push_back(pool[pick] + "=" + std::to_string(value));
        // A drawn key leaves its pool, so no key is given two values in one draw.
        pool.erase(pool.begin() + long(pick));
    }
    return out;
}
