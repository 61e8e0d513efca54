/*
 * Turns a level into a world number, picks a gun and a knife for that world by scanning the
 * balance tables, and writes the result as KEY=VALUE strings. Weapons go by two numbers: an index
 * from 0 reads the attack tables, and an id, the index plus kFirstKnifeId or kFirstGunId, goes to
 * the unlock map and the per-weapon keys. Nothing is stored here; the strings are only returned.
 */
#include "tools/autoplay/Loadout.h"

#include "foundation/BalanceTables.h"
#include "foundation/ProgressStore.h"

namespace {

// Levels count from 0, so the top one is the count less one.
constexpr int kTopWeaponLevel = BalanceTables::weaponLevelCount - 1;
constexpr int kTopItemLevel = BalanceTables::itemLevelCount - 1;
constexpr int kArmourItem = 3;
constexpr int kHpBoxes = 5;
constexpr int kGrenades = 5;
constexpr int kRevivePrice = 20; // diamonds
constexpr int kFirstKnifeId = 11;
constexpr int kFirstGunId = 16;

// A world's fifth level, once won, unlocks the weapons of that world's number: by world W those of 0 to W - 1.
bool unlockedBy(int weaponId, int world)
{
    return BalanceTables::weaponUnlockMap(weaponId) < world;
}

std::string set(const std::string& key, int value)
{
    return key + "=" + std::to_string(value);
}

std::string set(const char* prefix, int number, int value)
{
    return set(ProgressStore::key(prefix, number), value);
}

} // namespace

int Loadout::bestGun(int world)
{
    int best = 0;
    float bestRate = 0;
    for (int gun = 0; gun < BalanceTables::gunCount; ++gun) {
        if (!unlockedBy(kFirstGunId + gun, world))
            continue;
        // The float cast keeps the fraction that would otherwise decide between close guns.
        const float rate
            = float(BalanceTables::gunAttackByLevel(gun, kTopWeaponLevel)) / BalanceTables::gunFireInterval(gun);
        // Strictly greater, so on a tie the lower index stays; with no gun unlocked the result is
        // 0.
        if (rate > bestRate) {
            bestRate = rate;
            best = gun;
        }
    }
    return best;
}

int Loadout::bestKnife(int world)
{
    // Knife 0 is the mark to beat, whether unlocked or not.
    int best = 0;
    for (int knife = 0; knife < BalanceTables::knifeCount; ++knife)
        if (unlockedBy(kFirstKnifeId + knife, world)
            && BalanceTables::knifeAttackByLevel(knife, kTopWeaponLevel)
                > BalanceTables::knifeAttackByLevel(best, kTopWeaponLevel))
            best = knife;
    return best;
}

std::vector<std::string> Loadout::settingsFor(int level, int revives)
{
    // Five levels to a world: 5 gives 4 / 5 + 1 = 1, and 6 gives 2.
    const int world = (level - 1) / 5 + 1;
    const int gun = bestGun(world);
    const int knife = bestKnife(world);
    const int gunId = kFirstGunId + gun;
    const int knifeId = kFirstKnifeId + knife;
    std::vector<std::string> out = { std::string(ProgressKey::firstGuide) + "=true" };
    for (int id : { gunId, knifeId }) {
        out.push_back(set(ProgressKey::weaponUnlock, id, 1));
        out.push_back(set(ProgressKey::weaponBuy, id, 1));
        out.push_back(set(ProgressKey::weaponLevel, id, kTopWeaponLevel));
    }
    out.push_back(set(ProgressKey::bulletStackCount, gunId, kEndlessReserve));
    // The equip slots hold indexes, not ids: 1 the knife, 2 the gun.
    out.push_back(set(ProgressKey::equipWeapon, 1, knife));
    out.push_back(set(ProgressKey::equipWeapon, 2, gun));
    out.push_back(set(ProgressKey::currentGun, gun));
    out.push_back(set(ProgressKey::currentKnife, knife));
    for (int item = 1; item <= BalanceTables::itemCount; ++item)
        out.push_back(set(ProgressKey::itemLevel, item, kTopItemLevel));
    // Armour is stored as points, so the item's effect goes in, not its level.
    out.push_back(set(ProgressKey::bodyarmor, BalanceTables::itemEffectByLevel(kArmourItem, kTopItemLevel)));
    out.push_back(set(ProgressKey::medicine, kHpBoxes));
    out.push_back(set(ProgressKey::grenade, kGrenades));
    // One price more than the revives allowed: 3 revives give 80 diamonds.
    out.push_back(set(ProgressKey::diamond, kRevivePrice * (revives + 1)));
    return out;
}
