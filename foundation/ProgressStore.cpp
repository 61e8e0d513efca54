/*
 * Keeps the player's saved progress in the settings store and guards what comes back out of it. A
 * read builds its key, fetches the value with a default and passes it through a range check that
 * either swaps in a fallback or takes the nearest end. Grants, purchases and daily resets read the
 * old value this way, compute the new one and write it at once. Coins, diamonds and the play-time
 * clock also live in globals, which are changed together with their keys so the two stay equal.
 * Many writes are left unflushed, so a caller that needs them on disk has to flush.
 */
#include "foundation/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameGlobals.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int firstGunWeaponId = 16;
// Gun ids are consecutive, so id minus firstGunWeaponId is the gun's table index: 16 gives 0 and
// 31 gives 15.
constexpr int lastGunWeaponId = firstGunWeaponId + BalanceTables::gunCount - 1;
constexpr int lastWeaponId = BalanceTables::firstWeaponId + BalanceTables::weaponCount - 1;
constexpr int weaponPartCount = 4;
// Slot 1 holds the knife, so searches for a gun start at slot 2.
constexpr int firstGunSlot = 2;
constexpr int equipSlotCount = 6;
constexpr int missionSlotCount = 3;
constexpr int lastLoginStreakSlot = BalanceTables::dailyRewardCount - 1;
constexpr int lastMapPage = 9;
// Grades count downwards: 1 is the best win, 3 the poorest win, and 4 means no win yet.
constexpr int bestGrade = 1;
constexpr int neverClearedGrade = 4;
constexpr int lastWonGrade = 3;
constexpr int spinPointsPerFreeSpin = 100;
constexpr int bodyArmourItem = 3;
constexpr int fullPercent = 100;

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

int saturate(int64_t value)
{
    // The clamp runs in 64 bits, so the cast to int cannot lose anything.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

bool isGunWeapon(int weaponId)
{
    return weaponId >= firstGunWeaponId && weaponId <= lastGunWeaponId;
}

bool isWeapon(int weaponId)
{
    return weaponId >= BalanceTables::firstWeaponId && weaponId <= lastWeaponId;
}

void logBadStored(const std::string& key, int value, int low, int high, int used)
{
    // The tag joins key and value, so a different bad value under the same key gets a tag of its
    // own.
    engine::Log::once("progress:" + key + "=" + std::to_string(value),
        "ProgressStore: \"%s\" holds %d, outside %d..%d; using %d", key.c_str(), value, low, high, used);
}

// A stored value that names a table entry: outside [low, high] the caller's fallback is used.
int readChecked(const std::string& key, int defaultValue, int low, int high, int fallback)
{
    // The default goes through the same test, so a default outside the range is logged and
    // replaced as well.
    const int value = store().getInt(key, defaultValue);
    if (value >= low && value <= high) {
        return value;
    }
    logBadStored(key, value, low, high, fallback);
    return fallback;
}

// A stored value on a scale (levels, counts): outside [low, high] the nearest end is used.
int readClamped(const std::string& key, int defaultValue, int low, int high)
{
    const int value = store().getInt(key, defaultValue);
    // std::clamp needs low <= high, which matters where the upper end is computed, as in
    // readBodyArmor.
    const int clamped = std::clamp(value, low, high);
    if (clamped != value) {
        logBadStored(key, value, low, high, clamped);
    }
    return clamped;
}

} // namespace

int ProgressStore::addToCount(const std::string& key, int readDefault, int amount)
{
    // A negative amount takes away, and the floor comes after the sum: 3 with -5 stores 0. The
    // default counts as held, so a first grant of 2 grenades stores 3, because an unwritten
    // grenade key reads 1.
    const int count = std::max(saturatedSum(readCount(key, readDefault), amount), 0);
    store().setInt(key, count);
    return count;
}

int ProgressStore::saturatedSum(int count, int amount)
{
    // Widening count first makes the whole addition 64-bit: 2147483647 plus 1 stays at 2147483647
    // instead of turning negative.
    return saturate(int64_t { count } + amount);
}

std::string ProgressStore::key(const char* prefix, int number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", number);
    return std::string(prefix) + buffer;
}

std::string ProgressStore::key(const char* prefix, int first, int second)
{
    // Two ints of at most 11 characters, the underscore and the terminator need 24 bytes, so the
    // buffer cannot cut a key short.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d_%d", first, second);
    return std::string(prefix) + buffer;
}

int ProgressStore::equipWeaponDefault(int slot)
{
    // The two zeros index different tables: slot 1 starts with knife 0, slot 2 with gun 0.
    return slot <= firstGunSlot ? 0 : -1;
}

int ProgressStore::missionIdDefault(int slot)
{
    // Each default is the lowest id drawDailyMissions can give that slot, so a slot never drawn
    // still names a mission of its own group.
    switch (slot) {
    case 2:
        return 8;
    case 3:
        return 12;
    default:
        return 0;
    }
}

int ProgressStore::bulletEquipDefault(int weaponId)
{
    // Expects a gun's weapon id; a knife's id would give a negative index.
    return BalanceTables::gunMagazineSize(weaponId - firstGunWeaponId);
}

int ProgressStore::bulletStackDefault(int weaponId)
{
    return BalanceTables::gunStackSize(weaponId - firstGunWeaponId);
}

void ProgressStore::setCoinValue(int value)
{
    // The global takes the clamped value and the key is written from the global, so memory and
    // store cannot differ after an out-of-range request.
    gPlayerCoin = std::clamp(value, 0, kMaxPlayerCoin);
    store().setInt(ProgressKey::coin, gPlayerCoin);
    store().flush();
}

void ProgressStore::setDiamondValue(int value)
{
    gPlayerDiamond = std::clamp(value, 0, kMaxPlayerDiamond);
    store().setInt(ProgressKey::diamond, gPlayerDiamond);
    store().flush();
}

void ProgressStore::changeCoins(int delta)
{
    // Spending more than the balance leaves 0 and is not refused: 300 with -500 stores 0, so a
    // price has to be checked before the call.
    setCoinValue(saturatedSum(gPlayerCoin, delta));
}

void ProgressStore::changeDiamonds(int delta)
{
    setDiamondValue(saturatedSum(gPlayerDiamond, delta));
}

void ProgressStore::grantCoins(int amount)
{
    // A balance of 9999990 with 50 granted stands at 10000040 until changeCoins or setCoinValue
    // next runs; changeCoins(0) would bring it to 9999999.
    gPlayerCoin = saturatedSum(gPlayerCoin, amount);
    store().setInt(ProgressKey::coin, gPlayerCoin);
}

void ProgressStore::grantDiamonds(int amount)
{
    gPlayerDiamond = saturatedSum(gPlayerDiamond, amount);
    store().setInt(ProgressKey::diamond, gPlayerDiamond);
}

void ProgressStore::grantReward(RewardKind kind, int amount)
{
    const int code = static_cast<int>(kind);
    // Kinds with a single code return from the switch. Kinds that span a range of codes fall
    // through to the comparisons below it.
    switch (kind) {
    case RewardKind::Coins:
        grantCoins(amount);
        return;
    case RewardKind::Diamonds:
        grantDiamonds(amount);
        return;
    case RewardKind::Grenades:
        addToCount(ProgressKey::grenade, ProgressDefault::grenade, amount);
        return;
    case RewardKind::HpBoxes:
        addToCount(ProgressKey::medicine, ProgressDefault::medicine, amount);
        return;
    case RewardKind::Missiles:
        addToCount(ProgressKey::missile, ProgressDefault::missile, amount);
        return;
    case RewardKind::FreeSpin:
        // The amount is not used here: the reward is one spin.
        addToCount(ProgressKey::spinFreeCount, 0, 1);
        return;
    default:
        break;
    }
    if (code >= static_cast<int>(RewardKind::BulletBoxFirst) && code <= static_cast<int>(RewardKind::BulletBoxLast)) {
        // The subtraction turns the reward code into a weapon id, which addGunMagazine checks
        // again. The amount is not used; a box is one magazine.
        addGunMagazine(code - 25);
    } else if (code >= static_cast<int>(RewardKind::WeaponPartFirst)
        && code <= static_cast<int>(RewardKind::WeaponPartLast)) {
        // Each weapon takes four codes in a row, one per part. Offset 6 gives part 6 % 4 + 1 = 3
        // of the second weapon, since 6 / 4 = 1 is added to the first weapon id.
        const int offset = code - static_cast<int>(RewardKind::WeaponPartFirst);
        grantWeaponPart(offset % weaponPartCount + 1, offset / weaponPartCount + BalanceTables::firstWeaponId);
    } else if (code >= static_cast<int>(RewardKind::WholeWeaponFirst)
        && code <= static_cast<int>(RewardKind::WholeWeaponLast)) {
        engine::Log::line("ProgressStore: whole-weapon reward %d is never drawn; nothing granted", code);
    } else {
        engine::Log::line("ProgressStore: reward kind %d is not known; nothing granted", code);
    }
}

void ProgressStore::grantPrize(int prizeId)
{
    grantReward(BalanceTables::spinPrizeKind(prizeId), BalanceTables::spinPrizeAmount(prizeId));
}

int ProgressStore::readCurrentGun()
{
    const int value = store().getInt(ProgressKey::currentGun, ProgressDefault::currentGun);
    if (value >= 0 && value < BalanceTables::gunCount) {
        return value;
    }
    int fallback = 0;
    // Searched only after a bad value, which is why readChecked is not used. Empty slots read -1
    // and are passed over: with slot 2 empty and gun 5 in slot 3 the result is 5. The bad value
    // stays stored, so the next read searches again.
    for (int slot = firstGunSlot; slot <= equipSlotCount; ++slot) {
        const int gun = readEquipWeapon(slot);
        if (gun >= 0) {
            fallback = gun;
            break;
        }
    }
    logBadStored(ProgressKey::currentGun, value, 0, BalanceTables::gunCount - 1, fallback);
    return fallback;
}

int ProgressStore::readCurrentKnife()
{
    return readChecked(ProgressKey::currentKnife, ProgressDefault::currentKnife, 0, BalanceTables::knifeCount - 1,
        ProgressDefault::currentKnife);
}

int ProgressStore::readEquipWeapon(int slot)
{
    if (slot < 1 || slot > equipSlotCount) {
        engine::Log::line("ProgressStore: equip slot %d does not exist; reading it as empty", slot);
        return -1;
    }
    const std::string slotKey = key(ProgressKey::equipWeapon, slot);
    const int defaultValue = equipWeaponDefault(slot);
    if (slot == 1) {
        // The knife slot has no empty state, so -1 counts as bad there and reads as knife 0. Gun
        // slots accept -1; a stored 99 reads as gun 0 in slot 2 but as empty in slots 3 to 6.
        return readChecked(slotKey, defaultValue, 0, BalanceTables::knifeCount - 1, defaultValue);
    }
    return readChecked(slotKey, defaultValue, -1, BalanceTables::gunCount - 1, defaultValue);
}

int ProgressStore::readWeaponLevel(int weaponId)
{
    if (!isWeapon(weaponId)) {
        engine::Log::line("ProgressStore: weapon %d does not exist; reading level 0", weaponId);
        return 0;
    }
    // A level above the table reads as the top one, so a stored 9 gives 5 and the result can index
    // the level tables.
    return readClamped(key(ProgressKey::weaponLevel, weaponId), 0, 0, BalanceTables::weaponLevelCount - 1);
}

int ProgressStore::readItemLevel(int itemId)
{
    if (itemId < 1 || itemId > BalanceTables::itemCount) {
        engine::Log::line("ProgressStore: item %d does not exist; reading level 0", itemId);
        return 0;
    }
    return readClamped(key(ProgressKey::itemLevel, itemId), 0, 0, BalanceTables::itemLevelCount - 1);
}

int ProgressStore::readCurrentLevel()
{
    return readClamped(ProgressKey::currentLevel, ProgressDefault::currentLevel, 1, BalanceTables::levelCount);
}

int ProgressStore::readSelectedMap()
{
    return readClamped(ProgressKey::selectedMap, ProgressDefault::selectedMap, 1, BalanceTables::worldCount);
}

int ProgressStore::readCompleteLevel()
{
    return readClamped(ProgressKey::completeLevel, ProgressDefault::completeLevel, 0, BalanceTables::levelCount);
}

int ProgressStore::readMapcenterLevel()
{
    return readClamped(ProgressKey::mapcenterLevel, ProgressDefault::mapcenterLevel, 0, BalanceTables::levelCount);
}

int ProgressStore::readMapCenterPage()
{
    // Integer division moves the page on only when a whole world is done. With five levels to a
    // world, 4 gives page 1, 5 gives page 2 and 40 gives page 9, one past the eight worlds.
    return std::min(readMapcenterLevel() / BalanceTables::levelsPerWorld + 1, lastMapPage);
}

int ProgressStore::readLoginStreakSlot()
{
    // Only a negative streak is logged as bad. A long one is valid and stays on the last slot: 30
    // days read as 6.
    return std::min(readClamped(ProgressKey::continueDay, 0, 0, INT_MAX), lastLoginStreakSlot);
}

int ProgressStore::readDailyMissionId(int slot)
{
    if (slot < 1 || slot > missionSlotCount) {
        engine::Log::line("ProgressStore: daily mission slot %d does not exist; reading mission 0", slot);
        return 0;
    }
    const int defaultValue = missionIdDefault(slot);
    return readChecked(
        key(ProgressKey::missionId, slot), defaultValue, 0, BalanceTables::dailyMissionCount - 1, defaultValue);
}

int ProgressStore::readSuccessType(int level, int defaultGrade)
{
    // readChecked returns its fallback untested, so the caller's grade is brought into range
    // first; a default of 0 would read as 1 for an unplayed level.
    const int fallback = std::clamp(defaultGrade, bestGrade, neverClearedGrade);
    return readChecked(key(ProgressKey::successType, level), defaultGrade, bestGrade, neverClearedGrade, fallback);
}

int ProgressStore::readLevelSuccessType()
{
    // Grade 4 is refused here because it does not describe a win.
    return readChecked(ProgressKey::levelSuccessType, ProgressDefault::levelSuccessType, bestGrade, lastWonGrade,
        ProgressDefault::levelSuccessType);
}

int ProgressStore::readSpinTotalPoint()
{
    return readClamped(ProgressKey::spinTotalPoint, 0, 0, kMaxSpinPoints);
}

int ProgressStore::readCount(const std::string& key, int readDefault)
{
    return readClamped(key, readDefault, 0, INT_MAX);
}

int ProgressStore::fullBodyArmor()
{
    // The level is already clamped to the item's table when it is used as an index.
    return BalanceTables::itemEffectByLevel(bodyArmourItem, readItemLevel(bodyArmourItem));
}

int ProgressStore::readBodyArmor()
{
    // The upper end follows the armour's item level, so stored armour above that level's full
    // value reads as full.
    return readClamped(ProgressKey::bodyarmor, ProgressDefault::bodyarmor, 0, fullBodyArmor());
}

int ProgressStore::missingBodyArmor()
{
    // Cannot be negative, since readBodyArmor is capped by the same full value.
    return fullBodyArmor() - readBodyArmor();
}

int ProgressStore::readLoadedRounds(int weaponId)
{
    return readClamped(key(ProgressKey::bulletEquipCount, weaponId), bulletEquipDefault(weaponId), 0, kEndlessReserve);
}

int ProgressStore::readReserveRounds(int weaponId)
{
    return readClamped(key(ProgressKey::bulletStackCount, weaponId), bulletStackDefault(weaponId), 0, kEndlessReserve);
}

int ProgressStore::readPercent(const char* key)
{
    return readClamped(key, 0, 0, fullPercent);
}

int ProgressStore::readPlayerHp()
{
    // A bad value goes to full health and not to the nearest end: a stored 0 reads 100, where
    // clamping would give 1.
    return readChecked(
        ProgressKey::playerHp, ProgressDefault::playerHp, 1, ProgressDefault::playerHp, ProgressDefault::playerHp);
}

void addSpinPoints(int n)
{
    if (n <= 0) {
        engine::Log::line("ProgressStore: %d spin points asked for; nothing added", n);
        return;
    }
    const int points = ProgressStore::readSpinTotalPoint();
    // True when points % 100 + n reaches 100: with n = 5, a total of 95 earns a spin (95 > 94) and
    // 94 does not. One call gives at most one spin, however large n is. At 600 the first test ends
    // the spins until the total is reset.
    if (points < kMaxSpinPoints && points % spinPointsPerFreeSpin > spinPointsPerFreeSpin - 1 - n) {
        ProgressStore::addToCount(ProgressKey::spinFreeCount, 0, 1);
    }
    store().setInt(ProgressKey::spinTotalPoint, std::min(ProgressStore::saturatedSum(points, n), kMaxSpinPoints));
}

void addGunMagazine(int weaponId)
{
    // Has to come first, because the magazine size is looked up by this id and later used as a
    // divisor.
    if (!isGunWeapon(weaponId)) {
        engine::Log::line("ProgressStore: weapon %d is not a gun; no magazine added", weaponId);
        return;
    }
    const int magazine = ProgressStore::bulletEquipDefault(weaponId);
    int loaded = ProgressStore::readLoadedRounds(weaponId);
    int reserve = ProgressStore::readReserveRounds(weaponId);
    // Checked before the magazine is added, so an endless reserve is neither raised nor cut back
    // by the cap below.
    if (reserve >= kEndlessReserve) {
        return;
    }
    reserve += magazine;
    // With a magazine of 30, 20 loaded and 960 in reserve, the reserve becomes 990 and the sum
    // 1010. The gun then gets 999 % 30 = 9 loaded and 990 in reserve, 999 together.
    if (loaded + reserve >= kEndlessReserve) {
        loaded = kEndlessReserve % magazine;
        reserve = kEndlessReserve - loaded;
    }
    store().setInt(ProgressStore::key(ProgressKey::bulletEquipCount, weaponId), loaded);
    store().setInt(ProgressStore::key(ProgressKey::bulletStackCount, weaponId), reserve);
}

void grantWeaponPart(int part, int weaponId)
{
    if (part < 1 || part > weaponPartCount || !isWeapon(weaponId)) {
        engine::Log::line("ProgressStore: part %d of weapon %d does not exist; nothing granted", part, weaponId);
        return;
    }
    // Written before the loop so that the new part is counted. Granting a part twice changes
    // nothing.
    store().setInt(ProgressStore::key(ProgressKey::weaponPart, part, weaponId), 1);
    for (int p = 1; p <= weaponPartCount; ++p) {
        // The first missing part ends the call, so the two writes below run only for a complete
        // set.
        if (store().getInt(ProgressStore::key(ProgressKey::weaponPart, p, weaponId), 0) != 1) {
            return;
        }
    }
    store().setInt(ProgressStore::key(ProgressKey::weaponBuy, weaponId), 1);
    store().setInt(ProgressStore::key(ProgressKey::weaponUnlock, weaponId), 1);
}

void timeLineClockTick()
{
    for (int chest = 1; chest <= BalanceTables::timeLineGiftCount; ++chest) {
        // Claimed chests are skipped, so the first unclaimed one decides whether the clock runs.
        if (store().getInt(ProgressStore::key(ProgressKey::timelineGet, chest), 0) != 0) {
            continue;
        }
        // The clock stops exactly on the threshold: at 60 seconds, 59 becomes 60 and then stays
        // there.
        if (gTimeLineCurrentTime < BalanceTables::timeLineGiftSeconds(chest)) {
            ++gTimeLineCurrentTime;
            store().setInt(ProgressKey::timelineTime, gTimeLineCurrentTime);
        }
        // Leaving here keeps later chests from adding a second tick in the same call.
        return;
    }
}

void resetReadyBoosts()
{
    // Works through the shared list, so a boost missing from ProgressKey::readyBoosts would carry
    // over into the next level.
    for (const char* boost : ProgressKey::readyBoosts) {
        store().setInt(boost, 0);
    }
    store().flush();
}

void resetDailyProgress()
{
    // The global must be cleared along with the key, or the next timeLineClockTick would write the
    // old time back.
    gTimeLineCurrentTime = 0;
    store().setInt(ProgressKey::timelineTime, 0);
    for (int chest = 1; chest <= BalanceTables::timeLineGiftCount; ++chest) {
        store().setInt(ProgressStore::key(ProgressKey::timelineGet, chest), 0);
    }
    // Only the points go; free spins already earned have their own key and are kept.
    store().setInt(ProgressKey::spinTotalPoint, 0);
    for (const char* counter : ProgressKey::dailyMissionCounters) {
        store().setInt(counter, 0);
    }
    drawDailyMissions();
}

void drawDailyMissions()
{
    // A scripted generator may hand out negative numbers; a mission id never is.
    const auto below = [](long value, int n) { return static_cast<int>((value % n + n) % n); };
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be left to the compiler. All four are taken every time, whatever c turns out to be.
    const long a = engine::Rand48::lrand48();
    const long b = engine::Rand48::lrand48();
    const long c = engine::Rand48::lrand48();
    const long d = engine::Rand48::lrand48();
    constexpr int killMissions = 8;
    constexpr int firstLevelMission = 8;
    constexpr int levelMissions = 4;
    constexpr int firstUpgradeMission = 12;
    constexpr int firstWheelMission = 15;
    constexpr int lastSlotMissions = 3;
    store().setInt(ProgressStore::key(ProgressKey::missionId, 1), below(a, killMissions));
    store().setInt(ProgressStore::key(ProgressKey::missionId, 2), firstLevelMission + below(b, levelMissions));
    // The parity of c picks the group and d the mission in it: c = 3 and d = 7 give 15 + 1 = 16,
    // while c = 4 gives 12 + 1 = 13.
    const int lastSlotFirst = below(c, 2) == 1 ? firstWheelMission : firstUpgradeMission;
    store().setInt(ProgressStore::key(ProgressKey::missionId, 3), lastSlotFirst + below(d, lastSlotMissions));
    for (int slot = 1; slot <= missionSlotCount; ++slot) {
        // The claim mark belongs to the slot and not to the mission, so without this a slot
        // claimed earlier would still count as claimed with its new mission.
        store().setInt(ProgressStore::key(ProgressKey::missionGet, slot), 0);
    }
}
