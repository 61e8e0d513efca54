#pragma once

#include "foundation/BalanceTables.h"

#include <string>

// The names of the saved-progress keys. Single keys stand alone; family prefixes take one number ("%s%d", as
// "weapon_level" + 21) or two ("%s%d_%d", as "weapon_part" + 3 + "_" + 17), built with ProgressStore::key.
namespace ProgressKey {

// Switches and tutorial.
inline constexpr const char* music = "music";
inline constexpr const char* soundEffect = "sound_effect";
inline constexpr const char* firstGuide = "first_guide";
inline constexpr const char* mainGuide = "main_guide"; // + guide step 1..120

// Currencies and scores.
inline constexpr const char* coin = "coin";
inline constexpr const char* diamond = "diamond";
inline constexpr const char* power = "power";
inline constexpr const char* virtualScore = "virtual_score";
inline constexpr const char* ranking = "ranking";

// Consumables.
inline constexpr const char* medicine = "medicine";
inline constexpr const char* grenade = "grenade";
inline constexpr const char* missile = "missile";
inline constexpr const char* bodyarmor = "bodyarmor";

// Weapons and equipment.
inline constexpr const char* weaponUnlock = "weapon_unlock"; // + WeaponId
inline constexpr const char* weaponBuy = "weapon_buy"; // + WeaponId
inline constexpr const char* weaponLevel = "weapon_level"; // + WeaponId
inline constexpr const char* weaponPart = "weapon_part"; // + part 1..4 + "_" + WeaponId
inline constexpr const char* bulletEquipCount = "bullet_equip_count"; // + gun WeaponId 16..31
inline constexpr const char* bulletStackCount = "bullet_stack_count"; // + gun WeaponId 16..31
inline constexpr const char* itemLevel = "item_level"; // + ItemId 1..3
inline constexpr const char* myweaponUnlock = "myweapon_unlock"; // + equip slot 1..6
inline constexpr const char* equipWeapon = "equip_weapon"; // + equip slot 1..6
inline constexpr const char* currentGun = "current_gun";
inline constexpr const char* currentKnife = "current_knife";

// Level selection and results.
inline constexpr const char* currentLevel = "current_level";
inline constexpr const char* selectedMap = "selected_map";
inline constexpr const char* completeLevel = "complete_level";
inline constexpr const char* mapcenterLevel = "mapcenter_level";
inline constexpr const char* playerHp = "player_hp";
inline constexpr const char* levelScore = "level_score";
inline constexpr const char* levelCoin = "level_coin";
inline constexpr const char* levelTime = "level_time";
inline constexpr const char* levelSuccessType = "level_success_type";
inline constexpr const char* successType = "success_type"; // + level 1..40

// Before a level.
inline constexpr const char* startItem = "start_item"; // + ready item 2..6
inline constexpr const char* readyGetcoinAdd = "ready_getcoin_add";
inline constexpr const char* readyPistolAttackAdd = "ready_pistol_attack_add";
inline constexpr const char* readyRifleAttackAdd = "ready_rifle_attack_add";
inline constexpr const char* readyKnifeAttackAdd = "ready_knife_attack_add";
inline constexpr const char* readyBombAttackAdd = "ready_bomb_attack_add";
inline constexpr const char* readyEnemyAttackMinus = "ready_enemy_attack_minus";
inline constexpr const char* readyEnemyHpMinus = "ready_enemy_hp_minus";
// The seven boosts in the order resetReadyBoosts clears them.
inline constexpr const char* readyBoosts[] = { readyGetcoinAdd, readyPistolAttackAdd, readyRifleAttackAdd,
    readyKnifeAttackAdd, readyBombAttackAdd, readyEnemyAttackMinus, readyEnemyHpMinus };

// Daily progress.
inline constexpr const char* firstLoginDay = "first_login_day";
inline constexpr const char* continueDay = "continue_day";
inline constexpr const char* isDailyReward = "is_daily_reward";
inline constexpr const char* timelineTime = "timeline_time";
inline constexpr const char* timelineGet = "timeline_get"; // + chest 1..5
inline constexpr const char* missionId = "mission_id"; // + mission slot 1..3
inline constexpr const char* missionGet = "mission_get"; // + mission slot 1..3
inline constexpr const char* missionKillKnife = "mission_kill_knife";
inline constexpr const char* missionKillPistol = "mission_kill_pistol";
inline constexpr const char* missionKillRifle = "mission_kill_rifle";
inline constexpr const char* missionKillZombie = "mission_kill_zombie";
inline constexpr const char* missionLevelS = "mission_level_s";
inline constexpr const char* missionLevelAHigh = "mission_level_a_high";
inline constexpr const char* weaponUpgradeCount = "weapon_upgrade_count";
inline constexpr const char* spinPlayCount = "spin_play_count";
// The eight daily-mission counters, counted since the last new login day.
inline constexpr const char* dailyMissionCounters[] = { missionKillKnife, missionKillPistol, missionKillRifle,
    missionKillZombie, missionLevelS, missionLevelAHigh, weaponUpgradeCount, spinPlayCount };
inline constexpr const char* spinTotalPoint = "spin_total_point";
inline constexpr const char* spinFreeCount = "spin_free_count";

// Lifetime counters.
inline constexpr const char* killKnife = "kill_knife";
inline constexpr const char* killPistol = "kill_pistol";
inline constexpr const char* killRifle = "kill_rifle";
inline constexpr const char* useGrenade = "use_grenade";
inline constexpr const char* achieveGet = "achieve_get"; // + achievement 1..32

} // namespace ProgressKey

// The value a reader passes while a key has never been written. Keys missing here read 0 (or false); families whose
// default depends on the number have a function in ProgressStore.
namespace ProgressDefault {

inline constexpr bool music = true;
inline constexpr bool soundEffect = true;
inline constexpr bool firstGuide = false;
inline constexpr int coin = 5000;
inline constexpr int diamond = 50;
inline constexpr int power = 100;
inline constexpr int virtualScore = 0;
inline constexpr int ranking = 10000;
inline constexpr int medicine = 1;
inline constexpr int grenade = 1;
inline constexpr int missile = 0;
inline constexpr int bodyarmor = 0;
inline constexpr int currentGun = 0;
inline constexpr int currentKnife = 0;
inline constexpr int currentLevel = 1;
inline constexpr int selectedMap = 1;
inline constexpr int completeLevel = 0;
inline constexpr int mapcenterLevel = 0;
inline constexpr int playerHp = 100;
inline constexpr int levelSuccessType = 3;
inline constexpr int successType = 4; // never cleared
inline constexpr int successTypeOnLevelMap = 3; // the level map's own reading

} // namespace ProgressDefault

// Bounds the currency write keeps the balances in.
inline constexpr int kMaxPlayerCoin = 9999999;
inline constexpr int kMaxPlayerDiamond = 99999;
// A reserve at or above this many rounds is endless; no top-up goes past it.
inline constexpr int kEndlessReserve = 999;
inline constexpr int kMaxSpinPoints = 600;

// The rules shared over the saved progress. Every write goes to engine::SettingsStore::shared() at once; only the
// currency write and resetReadyBoosts flush. Reads of values that index a table or that the game computes with are
// checked here: a damaged or edited settings file gives a logged line and the key's default (or, for levels, counts
// and other values on a scale, the nearest valid value), never a read past a table or a sum that wraps.
class ProgressStore {
public:
    static std::string key(const char* prefix, int number);
    static std::string key(const char* prefix, int first, int second);

    // Defaults of the families whose default depends on the number.
    static int equipWeaponDefault(int slot); // 0 for slots 1 and 2, -1 (empty) for the others
    static int missionIdDefault(int slot); // 0, 8, 12 for slots 1, 2, 3
    static int bulletEquipDefault(int weaponId); // the gun's magazine
    static int bulletStackDefault(int weaponId); // the gun's starting reserve

    // The currency write: clamps to 0..kMaxPlayerCoin (0..kMaxPlayerDiamond), stores the global, writes the key
    // and flushes. Screens with a figure refresh it themselves afterwards.
    static void setCoinValue(int value);
    static void setDiamondValue(int value);
    // The currency write of the balance plus delta, added in 64 bits so a large balance cannot wrap.
    static void changeCoins(int delta);
    static void changeDiamonds(int delta);

    // The direct grant: adds to the global and writes the key with no clamp to the currency bounds and no flush;
    // the next currency write clamps the total. The sum saturates at the int range instead of wrapping.
    static void grantCoins(int amount);
    static void grantDiamonds(int amount);

    // Adds to a stored count (grenades, HP boxes, missiles, free spins, kills, boosts, ready items) read through
    // readCount with its default, writes it and returns the new count; the sum stops at 0..INT_MAX instead of
    // wrapping, so a damaged huge count stays at the top. Not flushed.
    static int addToCount(const std::string& key, int readDefault, int amount);
    // A count plus an amount, stopped at the int range: the sum of a count that is kept in memory for a while (a
    // level's coins) before it is written.
    static int saturatedSum(int count, int amount);

    // The effect of one reward: coins and diamonds by direct grant, grenades, HP boxes and missiles added to their
    // keys, a free spin added to "spin_free_count", a bullet box through addGunMagazine, a weapon part through
    // grantWeaponPart. A whole weapon grants nothing (such prizes are never drawn). Nothing is flushed.
    static void grantReward(RewardKind kind, int amount);
    // The prize grant: grantReward with the catalogue's kind and amount of the prize.
    static void grantPrize(int prizeId);

    // Checked reads of stored indexes.
    // current_gun: a gunIndex 0..15; a bad value falls back to the first equip slot (2..6) holding a gun, else 0.
    static int readCurrentGun();
    static int readCurrentKnife(); // knifeIndex 0..4
    // equip_weapon: slot 1 a knifeIndex 0..4, slots 2..6 a gunIndex 0..15 or -1 (empty).
    static int readEquipWeapon(int slot);
    static int readWeaponLevel(int weaponId); // 0..5
    static int readItemLevel(int itemId); // 0..10
    static int readCurrentLevel(); // 1..40
    static int readSelectedMap(); // world 1..8
    static int readCompleteLevel(); // 0..40
    static int readMapcenterLevel(); // 0..40
    static int readMapCenterPage(); // level-map page 1..9 that mapcenter_level opens
    static int readLoginStreakSlot(); // login-bonus slot 0..6 of continue_day
    static int readDailyMissionId(int slot); // mission id 0..17 of slot 1..3
    static int readSuccessType(int level, int defaultGrade); // SuccessGrade 1..4
    static int readLevelSuccessType(); // SuccessGrade 1..3 of the last win
    static int readSpinTotalPoint(); // 0..600

    // Checked reads of stored values on a scale: outside its range a value is used as the range's nearest end, with
    // one log line.
    // A count of what the player holds or did (items, kills, spins, boosts, balances, scores, seconds): 0..INT_MAX.
    static int readCount(const std::string& key, int readDefault);
    static int fullBodyArmor(); // the full armour of the armour's item level
    static int readBodyArmor(); // 0..fullBodyArmor
    static int missingBodyArmor(); // the points a repair fills: the full armour less readBodyArmor
    // The rounds of a gun (WeaponId 16..31), loaded and in reserve: 0..999, the gun's magazine and starting reserve
    // by default.
    static int readLoadedRounds(int weaponId);
    static int readReserveRounds(int weaponId);
    static int readPercent(const char* key); // a ready boost that takes a share off the zombies: 0..100
    // player_hp, the HP a level hands over to its boss fight: 1..100; any other value is stale or damaged and the
    // fight starts at full health (100).
    static int readPlayerHp();
};

// Adds spin points (total capped at 600); a free spin each time the total reaches or passes a multiple of 100 while
// it was below 600. Not flushed.
void addSpinPoints(int n);

// Adds one magazine to a gun's reserve (WeaponId 16..31). When loaded + reserve would reach the 999 cap, the rounds
// become 999 mod magazine loaded and the rest in reserve; an endless reserve is left alone. Not flushed.
void addGunMagazine(int weaponId);

// Marks part 1..4 of a weapon owned; with all four the weapon is owned and unlocked. Not flushed.
void grantWeaponPart(int part, int weaponId);

// The one-second play-time tick: the clock runs only while it is below the threshold of the first unclaimed chest,
// so it waits at a ready chest and stops once all five are claimed. Not flushed.
void timeLineClockTick();

// Clears the seven level boosts and flushes; run when a level is won or failed.
void resetReadyBoosts();

// The new login day: the play-time clock ("timeline_time" and gTimeLineCurrentTime) back to 0, the five chests
// unclaimed, the spin points and the eight daily-mission counters at 0, then drawDailyMissions. Not flushed.
void resetDailyProgress();

// Draws the three daily missions from four random numbers a, b, c, d taken in that order: slot 1 a kill mission
// a mod 8 (0..7), slot 2 a level mission 8 + b mod 4 (8..11), slot 3 an upgrade mission 12 + d mod 3 when c is even
// or a wheel mission 15 + d mod 3 when c is odd; all three unclaimed. Not flushed.
void drawDailyMissions();
