#include "foundation/BalanceTables.h"

#include "engine/core/Log.h"
#include "engine/core/Rand48.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

// The numbers are kept exactly as the game's balance sheet states them, including the few that look odd (see the
// notes at the weapon and item rows); changing one changes the game's economy.
//
// Each table is written as rows, one record per line with its index in the comment at the end, so that a level, a
// zombie kind or a gun reads as one line. The arrays every screen knows by name (levelHPFactor, gunMagazineSize, ...)
// are the columns of these rows, taken out once at compile time.

namespace {

// Missions and the login bonus's rewards are written by name in their rows.
using enum MissionType;
using enum RewardKind;

template <class T, std::size_t N> using Column = std::array<T, N>;

// One field of every row, in row order.
template <class Row, std::size_t N, class T> constexpr Column<T, N> column(const Row (&rows)[N], T Row::*field)
{
    Column<T, N> out {};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = rows[i].*field;
    return out;
}

// The same for a field of enum type, as its code.
template <class Row, std::size_t N, class E> constexpr Column<int, N> codes(const Row (&rows)[N], E Row::*field)
{
    Column<int, N> out {};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<int>(rows[i].*field);
    return out;
}

template <class T, std::size_t N, std::size_t M>
constexpr Column<T, N + M> joined(const Column<T, N>& first, const Column<T, M>& second)
{
    Column<T, N + M> out {};
    std::copy(first.begin(), first.end(), out.begin());
    std::copy(second.begin(), second.end(), out.begin() + N);
    return out;
}

struct LevelRow {
    std::array<int, BalanceTables::levelSectionCount> mapIds;
    MissionType missionType;
    int targetValue;
    float hpFactor;
    int coinReward;
    int parTime;
    int powerReward;
};

// Per level: the map ids of its sections (0: no further section), its mission, the mission's target (kills, seconds,
// chests or wanted zombies; 1 on a boss level), its scale of zombie HP, the coins of a win, the par time in seconds
// and the power of a first win. levelMissionType is read at (world - 1) * 5 + (level - 1) % 5, which for the world
// a level belongs to is its own row.
// clang-format off
constexpr LevelRow levelRows[] = {
    { { 4, 8, 1001, 0 },    KillZombies, 40,    0.5f,  500, 160,   100 }, // level 1 (world 1)
    { { 1002, 0, 0, 0 },    Survive,     40,    0.6f,  600,  40,   130 }, // level 2 (world 1)
    { { 6, 12, 1001, 0 },   KillZombies, 45,    0.7f,  650, 210,   160 }, // level 3 (world 1)
    { { 5, 19, 20, 0 },     FindChests,   3,    2.0f,  700, 310,   240 }, // level 4 (world 1)
    { { 17, 7, 1006, 0 },   Boss,         1,    3.0f, 1000, 170,   360 }, // level 5 (world 1)
    { { 80, 82, 10001, 0 }, KillZombies, 35,    5.0f,  700,  90,   460 }, // level 6 (world 2)
    { { 81, 92, 10001, 0 }, KillZombies, 45,    9.0f,  750,  90,   590 }, // level 7 (world 2)
    { { 10002, 0, 0, 0 },   Survive,     40,   13.0f,  850,  40,   740 }, // level 8 (world 2)
    { { 83, 91, 10001, 0 }, KillZombies, 40,   19.0f,  900, 100,   930 }, // level 9 (world 2)
    { { 84, 90, 10006, 0 }, Boss,         1,   30.0f, 1250, 140,  1170 }, // level 10 (world 2)
    { { 41, 40, 3001, 0 },  KillZombies, 40,   35.0f,  950,  70,  1430 }, // level 11 (world 3)
    { { 42, 54, 3001, 0 },  KillZombies, 40,   54.0f, 1000,  80,  1740 }, // level 12 (world 3)
    { { 43, 55, 53, 0 },    FindChests,   3,   75.0f, 1100,  90,  2110 }, // level 13 (world 3)
    { { 48, 49, 3001, 0 },  KillZombies, 30,  105.0f, 1150,  60,  2590 }, // level 14 (world 3)
    { { 44, 46, 3006, 0 },  Boss,         1,  160.0f, 1500, 120,  3170 }, // level 15 (world 3)
    { { 5, 12, 4001, 0 },   KillZombies, 35,  180.0f, 1200,  60,  3700 }, // level 16 (world 4)
    { { 9, 10, 4001, 0 },   KillZombies, 60,  248.0f, 1250,  80,  4330 }, // level 17 (world 4)
    { { 21, 13, 14, 0 },    KillWanted,   3,  322.0f, 1350, 120,  5070 }, // level 18 (world 4)
    { { 11, 15, 4001, 0 },  KillZombies, 70,  418.0f, 1400,  90,  5930 }, // level 19 (world 4)
    { { 16, 17, 4006, 0 },  Boss,         1,  600.0f, 2000, 210,  7360 }, // level 20 (world 4)
    { { 45, 50, 5001, 0 },  KillZombies, 40,  651.0f, 1700,  70,  7730 }, // level 21 (world 5)
    { { 41, 43, 5001, 0 },  KillZombies, 40,  781.0f, 1750,  80,  8620 }, // level 22 (world 5)
    { { 5002, 0, 0, 0 },    Survive,     50,  937.0f, 1850,  50,  9620 }, // level 23 (world 5)
    { { 47, 51, 5001, 0 },  KillZombies, 50, 1124.0f, 1900,  80, 10730 }, // level 24 (world 5)
    { { 52, 44, 5006, 0 },  Boss,         1, 1400.0f, 2500, 110, 12240 }, // level 25 (world 5)
    { { 85, 82, 10001, 0 }, KillZombies, 40, 1482.0f, 2200,  60, 12660 }, // level 26 (world 6)
    { { 86, 89, 10001, 0 }, KillZombies, 40, 1630.0f, 2250,  60, 13410 }, // level 27 (world 6)
    { { 10002, 0, 0, 0 },   Survive,     40, 1793.0f, 2350,  40, 14200 }, // level 28 (world 6)
    { { 87, 88, 10001, 0 }, KillZombies, 40, 1972.0f, 2400,  50, 15030 }, // level 29 (world 6)
    { { 89, 91, 10006, 0 }, Boss,         1, 2300.0f, 3000, 100, 16480 }, // level 30 (world 6)
    { { 4, 12, 18, 7001 },  KillZombies, 80, 2385.0f, 2700,  80, 16850 }, // level 31 (world 7)
    { { 9, 11, 7, 7001 },   KillZombies, 85, 2623.0f, 2750,  70, 17840 }, // level 32 (world 7)
    { { 14, 15, 18, 19 },   FindChests,   4, 2754.0f, 2850, 120, 18360 }, // level 33 (world 7)
    { { 10, 13, 16, 7001 }, KillZombies, 85, 2891.0f, 2900,  60, 18910 }, // level 34 (world 7)
    { { 8, 6, 20, 7006 },   Boss,         1, 3100.0f, 3500, 120, 19720 }, // level 35 (world 7)
    { { 50, 56, 40, 8001 }, KillZombies, 70, 3186.0f, 3450,  60, 20040 }, // level 36 (world 8)
    { { 52, 57, 51, 8001 }, KillZombies, 60, 3345.0f, 3500,  70, 20640 }, // level 37 (world 8)
    { { 53, 55, 56, 57 },   KillWanted,   4, 3512.0f, 3600, 150, 21250 }, // level 38 (world 8)
    { { 48, 46, 49, 8001 }, KillZombies, 80, 3687.0f, 3650,  80, 21880 }, // level 39 (world 8)
    { { 47, 43, 45, 8006 }, Boss,         1, 4000.0f, 4000, 140, 22970 }, // level 40 (world 8)
};
// clang-format on
static_assert(std::size(levelRows) == BalanceTables::levelCount);

struct EnemyRow {
    int baseHP;
    std::array<int, 2> bodySize;
    float moveSpeed;
    float attackRange;
    float attackInterval;
    int attackDamage;
    int killScore;
    float patrolRange;
};

// Per zombie kind and boss: base HP, body (the hit box, width and height, in points), move speed (points per
// frame), attack range (points), attack interval (seconds), attack damage, kill score, patrol range (points).
// clang-format off
constexpr EnemyRow enemyRows[] = {
    {   100, { 80, 120 },   1.2f,  80.0f, 2.0f,  5,   100, 50.0f }, // EnemyType 1
    {    80, { 70, 100 },   1.0f, 350.0f, 3.0f,  5,   200, 50.0f }, // EnemyType 2
    {   200, { 70, 130 },   1.0f,  80.0f, 4.0f,  6,   200, 50.0f }, // EnemyType 3
    {    50, { 130, 70 },   3.0f,  80.0f, 1.0f,  5,   200, 50.0f }, // EnemyType 4
    {    50, { 140, 140 },  2.0f,  20.0f, 3.0f,  5,   200, 50.0f }, // EnemyType 5
    {   100, { 70, 110 },   1.0f, 200.0f, 3.0f,  5,   200, 50.0f }, // EnemyType 6
    {   200, { 70, 100 },   0.5f, 250.0f, 5.0f,  6,   400, 50.0f }, // EnemyType 7
    {   200, { 70, 120 },   0.8f, 600.0f, 4.0f,  6,   400, 50.0f }, // EnemyType 8
    {   150, { 70, 100 },   3.0f,  90.0f, 1.0f,  5,   400, 50.0f }, // EnemyType 9
    {    20, { 100, 90 },  12.0f, 350.0f, 1.0f, 10,   200, 50.0f }, // EnemyType 10
    {  6000, { 80, 170 },   1.5f, 280.0f, 3.0f, 10,  4000, 50.0f }, // EnemyType 11 (boss 1)
    { 12000, { 120, 140 },  1.0f, 150.0f, 3.0f, 10, 20000, 50.0f }, // EnemyType 12 (boss 2)
    { 12000, { 100, 200 },  1.0f, 800.0f, 5.0f, 10, 20000, 50.0f }, // EnemyType 13 (boss 3)
    { 12000, { 100, 120 },  1.0f, 800.0f, 5.0f, 10, 20000, 50.0f }, // EnemyType 14 (boss 4)
    { 12000, { 200, 140 },  0.0f, 800.0f, 5.0f, 10, 20000, 50.0f }, // EnemyType 15 (boss 5)
};
// clang-format on
static_assert(std::size(enemyRows) == BalanceTables::enemyTypeCount);

struct GunRow {
    std::array<int, BalanceTables::weaponLevelCount> attackByLevel;
    int magazineSize;
    int stackSize;
    float fireInterval;
    float reloadTime;
    float bulletSpeed;
    float criticalChance;
    int criticalMultiplier;
    int clipPrice;
};

// Per gun (gunIndex is WeaponId - 16): a bullet's damage at weapon levels 0 to 5, magazine, stack (999: an endless
// reserve), fire interval and reload time (seconds), bullet speed (points per frame; 0: no travelling bullet),
// critical chance, critical multiplier (0: a critical hit kills outright), the coin price of a magazine.
// clang-format off
constexpr GunRow gunRows[] = {
    { { 40, 65, 110, 190, 305, 477 },                   60, 999,  0.3f, 1.0f, 18.0f,  0.3f, 3,    0 }, // gun 0
    { { 30, 51, 88, 155, 251, 395 },                    40,  40,  0.3f, 1.0f, 22.0f,  0.3f, 3,  130 }, // gun 1
    { { 175, 235, 343, 535, 811, 1225 },                35,  35,  0.3f, 1.0f, 27.0f,  0.5f, 2,  200 }, // gun 2
    { { 540, 694, 971, 1463, 2171, 3233 },              40,  40,  0.5f, 1.0f, 22.0f,  0.3f, 3,  340 }, // gun 3
    { { 685, 1507, 2986, 5616, 9397, 15068 },           35,  35,  0.5f, 1.0f, 22.0f,  0.3f, 3,  740 }, // gun 4
    { { 20, 33, 56, 97, 156, 245 },                    120, 240, 0.12f, 2.0f, 27.0f, 0.01f, 2,  100 }, // gun 5
    { { 75, 111, 175, 290, 455, 703 },                 160, 160, 0.12f, 2.0f, 27.0f, 0.01f, 2,  160 }, // gun 6
    { { 135, 411, 907, 1790, 3059, 4963 },              24,  24,  0.6f, 2.5f, 30.0f,  0.3f, 2,  390 }, // gun 7
    { { 120, 331, 710, 1385, 2355, 3810 },             120, 120, 0.15f, 3.0f,  0.0f, 0.01f, 2,  440 }, // gun 8
    { { 500, 636, 880, 1315, 1940, 2878 },             200, 200, 0.12f, 3.0f, 30.0f, 0.01f, 2,  580 }, // gun 9
    { { 1210, 2662, 5275, 9921, 16600, 26618 },         60,  60,  0.4f, 3.0f, 18.0f, 0.01f, 2,  740 }, // gun 10
    { { 2930, 6010, 11554, 21410, 35578, 56830 },       30,  30,  0.6f, 3.0f, 27.0f,  0.3f, 2,  840 }, // gun 11
    { { 2880, 3422, 4397, 6131, 8624, 12363 },         200, 200, 0.12f, 1.5f, 27.0f, 0.01f, 2, 1230 }, // gun 12
    { { 25550, 39719, 65223, 110563, 175740, 273506 },  20,  20,  1.0f, 3.0f,  0.0f, 0.01f, 2, 1600 }, // gun 13
    { { 3505, 5145, 8097, 13345, 20889, 32205 },        60,  60,  0.4f, 3.0f, 27.0f, 0.01f, 0, 1560 }, // gun 14
    { { 6255, 9678, 15839, 26792, 42537, 66155 },       60,  60,  0.5f, 3.0f, 27.0f, 0.01f, 0, 2460 }, // gun 15
};
// clang-format on
static_assert(std::size(gunRows) == BalanceTables::gunCount);

struct KnifeRow {
    std::array<int, BalanceTables::weaponLevelCount> attackByLevel;
    float criticalChance;
    int criticalMultiplier;
};

// Per knife (knifeIndex is WeaponId - 11): damage at weapon levels 0 to 5, critical chance, critical multiplier (0: a
// critical hit kills outright).
// clang-format off
constexpr KnifeRow knifeRows[] = {
    { { 25, 41, 69, 120, 193, 303 },      0.2f, 2 }, // knife 0
    { { 30, 49, 83, 143, 230, 361 },      0.2f, 3 }, // knife 1
    { { 35, 59, 102, 178, 288, 453 },     0.2f, 4 }, // knife 2
    { { 55, 82, 130, 216, 340, 526 },     0.2f, 0 }, // knife 3
    { { 90, 274, 605, 1193, 2039, 3308 }, 0.2f, 0 }, // knife 4
};
// clang-format on
static_assert(std::size(knifeRows) == BalanceTables::knifeCount);

struct WeaponRow {
    int unlockMap;
    int priceType;
    int price;
    int unlockDiamondPrice;
    std::array<int, 2> powerGain;
    std::array<int, BalanceTables::weaponUpgradeStepCount> upgradeCost;
    int maxUpgradePrice;
};

// Per weapon: the world whose fifth level, won for the first time, unlocks it; the currency of its price and upgrades
// (1 coins, 2 diamonds); its price; the diamonds that unlock and buy it at once (0: not offered); the power gained
// on getting it and per upgrade level; the price of each upgrade step, 0->1 to 4->5; the diamonds that take it
// straight to level 5. WeaponId 27's last two steps cost less than its third: kept as shipped.
// clang-format off
constexpr WeaponRow weaponRows[] = {
    { 0, 1,     0,   0, { 50, 10 },      { 620, 1110, 1980, 2850, 4270 },      50 }, // WeaponId 11
    { 0, 1,  4400,   0, { 70, 20 },      { 750, 1350, 2400, 3450, 5170 },      70 }, // WeaponId 12
    { 1, 2,    50, 100, { 100, 30 },     { 9, 16, 28, 41, 62 },                85 }, // WeaponId 13
    { 2, 2,    60, 120, { 200, 40 },     { 10, 18, 32, 46, 69 },              100 }, // WeaponId 14
    { 3, 2,   180, 250, { 400, 400 },    { 30, 54, 96, 138, 207 },            250 }, // WeaponId 15
    { 0, 1,     0,   0, { 50, 10 },      { 620, 1110, 1980, 2850, 4270 },      50 }, // WeaponId 16
    { 0, 1,  5290,   0, { 100, 30 },     { 910, 1630, 2910, 4180, 6270 },      80 }, // WeaponId 17
    { 2, 2,    80, 140, { 400, 60 },     { 13, 23, 41, 59, 89 },              115 }, // WeaponId 18
    { 3, 2,   110, 180, { 900, 120 },    { 18, 32, 57, 82, 124 },             180 }, // WeaponId 19
    { 4, 2,   300, 380, { 1900, 1140 },  { 51, 91, 163, 234, 351 },           455 }, // WeaponId 20
    { 0, 1,  1000,   0, { 0, 20 },       { 750, 1350, 2400, 3450, 5170 },     120 }, // WeaponId 21
    { 0, 1,  6370,   0, { 200, 40 },     { 1090, 1960, 3480, 5010, 7520 },    180 }, // WeaponId 22
    { 0, 2,   180,   0, { 400, 400 },    { 30, 54, 96, 138, 207 },            270 }, // WeaponId 23
    { 1, 2,   200, 250, { 600, 520 },    { 34, 61, 108, 156, 234 },           305 }, // WeaponId 24
    { 2, 1, 24960, 300, { 1300, 170 },   { 1430, 2570, 4570, 6570, 9860 },    220 }, // WeaponId 25
    { 3, 2,   300, 370, { 1900, 1140 },  { 51, 91, 163, 234, 351 },           455 }, // WeaponId 26
    { 4, 2,   340, 420, { 2800, 1470 },  { 58, 104, 185, 82, 124 },           520 }, // WeaponId 27
    { 5, 1, 50820, 590, { 7500, 700 },   { 2900, 5220, 9280, 13340, 20010 },  520 }, // WeaponId 28
    { 6, 2,   490, 600, { 10500, 2910 }, { 84, 151, 268, 386, 579 },          755 }, // WeaponId 29
    { 6, 2,   540, 640, { 14700, 3440 }, { 92, 165, 294, 423, 634 },          825 }, // WeaponId 30
    { 7, 2,   750, 860, { 24800, 6780 }, { 128, 230, 409, 588, 883 },        1150 }, // WeaponId 31
};
// clang-format on
static_assert(std::size(weaponRows) == BalanceTables::weaponCount);

// The items' prices to their top level, which weaponMaxUpgradePrice holds after the weapons' own.
constexpr Column<int, BalanceTables::itemCount> itemMaxUpgradePrice = { 250, 150, 150 }; // ItemId 1, 2, 3

struct TimeLineGiftRow {
    int seconds;
    int coins;
};

// The play-time chests: the seconds of play that open one, and its coins.
// clang-format off
constexpr TimeLineGiftRow timeLineGiftRows[] = {
    {   60,  100 }, // chest 1
    {  180,  200 }, // chest 2
    {  480,  500 }, // chest 3
    { 1380, 1000 }, // chest 4
    { 3180, 2000 }, // chest 5
};
// clang-format on
static_assert(std::size(timeLineGiftRows) == BalanceTables::timeLineGiftCount);

struct DailyRewardRow {
    RewardKind type;
    int amount;
};

// The login bonus, by login-streak day: what it gives and how much.
// clang-format off
constexpr DailyRewardRow dailyRewardRows[] = {
    { Coins,     500 }, // day 1 (slot 0)
    { Grenades,    5 }, // day 2 (slot 1)
    { Diamonds,   20 }, // day 3 (slot 2)
    { HpBoxes,     5 }, // day 4 (slot 3)
    { Coins,    3000 }, // day 5 (slot 4)
    { Diamonds,   50 }, // day 6 (slot 5)
    { Missiles,    3 }, // day 7 (slot 6)
};
// clang-format on
static_assert(std::size(dailyRewardRows) == BalanceTables::dailyRewardCount);

struct DailyMissionRow {
    int target;
    int rewardCoins;
};

// The daily missions: the target to reach and the coins it pays.
// clang-format off
constexpr DailyMissionRow dailyMissionRows[] = {
    {  100,  500 }, // mission 0
    {  300,  750 }, // mission 1
    {  150,  500 }, // mission 2
    {  350,  750 }, // mission 3
    {  300,  500 }, // mission 4
    {  500,  750 }, // mission 5
    {  600,  750 }, // mission 6
    { 1000, 1000 }, // mission 7
    {    3,  600 }, // mission 8
    {    5,  900 }, // mission 9
    {    8,  600 }, // mission 10
    {   10,  900 }, // mission 11
    {    3,  750 }, // mission 12
    {    4, 1000 }, // mission 13
    {    5, 1250 }, // mission 14
    {    3,  750 }, // mission 15
    {    4, 1000 }, // mission 16
    {    5, 1250 }, // mission 17
};
// clang-format on
static_assert(std::size(dailyMissionRows) == BalanceTables::dailyMissionCount);

struct AchieveRow {
    int target;
    int rewardDiamonds;
};

// The achievements: the target to reach and the diamonds it pays.
// clang-format off
constexpr AchieveRow achieveRows[] = {
    {     10,  5 }, // achievement 1
    {    100, 10 }, // achievement 2
    {   1000, 15 }, // achievement 3
    {  10000, 20 }, // achievement 4
    {     50,  5 }, // achievement 5
    {    500, 10 }, // achievement 6
    {   5000, 15 }, // achievement 7
    {  50000, 20 }, // achievement 8
    {    100,  5 }, // achievement 9
    {   1000, 10 }, // achievement 10
    {  10000, 15 }, // achievement 11
    { 100000, 20 }, // achievement 12
    {     10,  5 }, // achievement 13
    {     50, 10 }, // achievement 14
    {    200, 15 }, // achievement 15
    {    500, 20 }, // achievement 16
    {      1,  5 }, // achievement 17
    {      1, 10 }, // achievement 18
    {      1, 15 }, // achievement 19
    {      1, 20 }, // achievement 20
    {      1, 25 }, // achievement 21
    {      1, 30 }, // achievement 22
    {      1, 35 }, // achievement 23
    {      1, 40 }, // achievement 24
    {      5, 10 }, // achievement 25
    {     10, 20 }, // achievement 26
    {     15, 30 }, // achievement 27
    {     20, 40 }, // achievement 28
    {     25, 50 }, // achievement 29
    {     30, 60 }, // achievement 30
    {     35, 70 }, // achievement 31
    {     40, 80 }, // achievement 32
};
// clang-format on
static_assert(std::size(achieveRows) == BalanceTables::achieveCount);

struct ShopPackRow {
    int coinAmount;
    float coinPrice;
    int diamondAmount;
    float diamondPrice;
};

// The store's packs: coins and their shown price, diamonds and theirs (the host shell owns the real prices).
// clang-format off
constexpr ShopPackRow shopPackRows[] = {
    { 60000, 3.99f, 2000, 9.99f }, // pack 1
    { 40000, 2.99f,  600, 3.99f }, // pack 2
    { 24000, 1.99f,  240, 1.99f }, // pack 3
    { 10000, 0.99f,  100, 0.99f }, // pack 4
};
// clang-format on
static_assert(std::size(shopPackRows) == BalanceTables::shopPackCount);

struct SpinPrizeRow {
    int kind;
    int amount;
    int rarity;
    int weight;
};

// The prize catalogue: RewardKind (codes 11 to 31 a whole weapon, 41 to 56 a bullet box, 61 to 144 a weapon part),
// amount, rarity class 0 to 4, and the weight of the draw (0: shown but never drawn).
// clang-format off
constexpr SpinPrizeRow spinPrizeRows[] = {
    {   7,    0, 0,  10 }, // prize 0: one more free spin
    {   1,   20, 0, 100 }, // prize 1: coins
    {   1,   50, 0, 100 }, // prize 2: coins
    {   1,  100, 1,  50 }, // prize 3: coins
    {   1,  200, 1,  30 }, // prize 4: coins
    {   1,  500, 2,  20 }, // prize 5: coins
    {   1, 1000, 2,  10 }, // prize 6: coins
    {   1, 2000, 2,   5 }, // prize 7: coins
    {   1, 5000, 3,   0 }, // prize 8: coins
    {   3,    2, 2,  10 }, // prize 9: grenades
    {   3,    3, 2,   5 }, // prize 10: grenades
    {   3,    5, 2,   2 }, // prize 11: grenades
    {   3,    8, 2,   0 }, // prize 12: grenades
    {   3,   10, 3,   0 }, // prize 13: grenades
    {   4,    2, 0, 100 }, // prize 14: HP boxes
    {   4,    5, 1,   5 }, // prize 15: HP boxes
    {   4,    8, 2,   0 }, // prize 16: HP boxes
    {  13,    0, 4,   0 }, // prize 17: the whole WeaponId 13
    {  14,    0, 4,   0 }, // prize 18: the whole WeaponId 14
    {  18,    0, 4,   0 }, // prize 19: the whole WeaponId 18
    {  19,    0, 4,   0 }, // prize 20: the whole WeaponId 19
    {  25,    0, 4,   0 }, // prize 21: the whole WeaponId 25
    {  26,    0, 4,   0 }, // prize 22: the whole WeaponId 26
    {  27,    0, 4,   0 }, // prize 23: the whole WeaponId 27
    {  28,    0, 4,   0 }, // prize 24: the whole WeaponId 28
    {  29,    0, 4,   0 }, // prize 25: the whole WeaponId 29
    {  30,    0, 4,   0 }, // prize 26: the whole WeaponId 30
    {  81,    0, 2,   5 }, // prize 27: part 1 of WeaponId 16
    {  82,    0, 3,   0 }, // prize 28: part 2 of WeaponId 16
    {  83,    0, 2,   5 }, // prize 29: part 3 of WeaponId 16
    {  84,    0, 3,   0 }, // prize 30: part 4 of WeaponId 16
    {  85,    0, 3,   0 }, // prize 31: part 1 of WeaponId 17
    {  86,    0, 2,   5 }, // prize 32: part 2 of WeaponId 17
    {  87,    0, 3,   0 }, // prize 33: part 3 of WeaponId 17
    {  88,    0, 2,   5 }, // prize 34: part 4 of WeaponId 17
    {  89,    0, 2,   5 }, // prize 35: part 1 of WeaponId 18
    {  90,    0, 3,   0 }, // prize 36: part 2 of WeaponId 18
    {  91,    0, 2,   5 }, // prize 37: part 3 of WeaponId 18
    {  92,    0, 3,   0 }, // prize 38: part 4 of WeaponId 18
    {  93,    0, 3,   0 }, // prize 39: part 1 of WeaponId 19
    {  94,    0, 2,   5 }, // prize 40: part 2 of WeaponId 19
    {  95,    0, 3,   0 }, // prize 41: part 3 of WeaponId 19
    {  96,    0, 2,   5 }, // prize 42: part 4 of WeaponId 19
    {  97,    0, 2,   5 }, // prize 43: part 1 of WeaponId 20
    {  98,    0, 3,   0 }, // prize 44: part 2 of WeaponId 20
    {  99,    0, 2,   5 }, // prize 45: part 3 of WeaponId 20
    { 100,    0, 3,   0 }, // prize 46: part 4 of WeaponId 20
    { 101,    0, 3,   0 }, // prize 47: part 1 of WeaponId 21
    { 102,    0, 2,   5 }, // prize 48: part 2 of WeaponId 21
    { 103,    0, 3,   0 }, // prize 49: part 3 of WeaponId 21
    { 104,    0, 2,   5 }, // prize 50: part 4 of WeaponId 21
    { 105,    0, 2,   5 }, // prize 51: part 1 of WeaponId 22
    { 106,    0, 3,   0 }, // prize 52: part 2 of WeaponId 22
    { 107,    0, 2,   5 }, // prize 53: part 3 of WeaponId 22
    { 108,    0, 3,   0 }, // prize 54: part 4 of WeaponId 22
    { 109,    0, 2,   5 }, // prize 55: part 1 of WeaponId 23
    { 110,    0, 2,   5 }, // prize 56: part 2 of WeaponId 23
    { 111,    0, 2,   5 }, // prize 57: part 3 of WeaponId 23
    { 112,    0, 2,   5 }, // prize 58: part 4 of WeaponId 23
    { 113,    0, 2,   5 }, // prize 59: part 1 of WeaponId 24
    { 114,    0, 3,   0 }, // prize 60: part 2 of WeaponId 24
    { 115,    0, 2,   5 }, // prize 61: part 3 of WeaponId 24
    { 116,    0, 3,   0 }, // prize 62: part 4 of WeaponId 24
    { 117,    0, 3,   0 }, // prize 63: part 1 of WeaponId 25
    { 118,    0, 2,   5 }, // prize 64: part 2 of WeaponId 25
    { 119,    0, 3,   0 }, // prize 65: part 3 of WeaponId 25
    { 120,    0, 2,   5 }, // prize 66: part 4 of WeaponId 25
    { 121,    0, 2,   5 }, // prize 67: part 1 of WeaponId 26
    { 122,    0, 3,   0 }, // prize 68: part 2 of WeaponId 26
    { 123,    0, 2,   5 }, // prize 69: part 3 of WeaponId 26
    { 124,    0, 3,   0 }, // prize 70: part 4 of WeaponId 26
    { 125,    0, 3,   0 }, // prize 71: part 1 of WeaponId 27
    { 126,    0, 2,   5 }, // prize 72: part 2 of WeaponId 27
    { 127,    0, 3,   0 }, // prize 73: part 3 of WeaponId 27
    { 128,    0, 2,   5 }, // prize 74: part 4 of WeaponId 27
    { 129,    0, 2,   5 }, // prize 75: part 1 of WeaponId 28
    { 130,    0, 3,   0 }, // prize 76: part 2 of WeaponId 28
    { 131,    0, 2,   5 }, // prize 77: part 3 of WeaponId 28
    { 132,    0, 3,   0 }, // prize 78: part 4 of WeaponId 28
    { 133,    0, 3,   0 }, // prize 79: part 1 of WeaponId 29
    { 134,    0, 2,   5 }, // prize 80: part 2 of WeaponId 29
    { 135,    0, 3,   0 }, // prize 81: part 3 of WeaponId 29
    { 136,    0, 2,   5 }, // prize 82: part 4 of WeaponId 29
    { 137,    0, 2,   5 }, // prize 83: part 1 of WeaponId 30
    { 138,    0, 3,   0 }, // prize 84: part 2 of WeaponId 30
    { 139,    0, 2,   5 }, // prize 85: part 3 of WeaponId 30
    { 140,    0, 3,   0 }, // prize 86: part 4 of WeaponId 30
    { 141,    0, 3,   0 }, // prize 87: part 1 of WeaponId 31
    { 142,    0, 2,   5 }, // prize 88: part 2 of WeaponId 31
    { 143,    0, 3,   0 }, // prize 89: part 3 of WeaponId 31
    { 144,    0, 2,   5 }, // prize 90: part 4 of WeaponId 31
    {  61,    0, 2,   5 }, // prize 91: part 1 of WeaponId 11
    {  62,    0, 3,   0 }, // prize 92: part 2 of WeaponId 11
    {  63,    0, 2,   5 }, // prize 93: part 3 of WeaponId 11
    {  64,    0, 3,   0 }, // prize 94: part 4 of WeaponId 11
    {  65,    0, 3,   0 }, // prize 95: part 1 of WeaponId 12
    {  66,    0, 2,   5 }, // prize 96: part 2 of WeaponId 12
    {  67,    0, 3,   0 }, // prize 97: part 3 of WeaponId 12
    {  68,    0, 2,   5 }, // prize 98: part 4 of WeaponId 12
    {  69,    0, 2,   5 }, // prize 99: part 1 of WeaponId 13
    {  70,    0, 3,   0 }, // prize 100: part 2 of WeaponId 13
    {  71,    0, 2,   5 }, // prize 101: part 3 of WeaponId 13
    {  72,    0, 3,   0 }, // prize 102: part 4 of WeaponId 13
    {  73,    0, 3,   0 }, // prize 103: part 1 of WeaponId 14
    {  41,    0, 1,   5 }, // prize 104: a bullet box of WeaponId 16
    {  42,    0, 1,   5 }, // prize 105: a bullet box of WeaponId 17
    {  43,    0, 1,   5 }, // prize 106: a bullet box of WeaponId 18
    {  44,    0, 1,   5 }, // prize 107: a bullet box of WeaponId 19
    {  45,    0, 1,   5 }, // prize 108: a bullet box of WeaponId 20
    {  46,    0, 1,   5 }, // prize 109: a bullet box of WeaponId 21
    {  47,    0, 1,   5 }, // prize 110: a bullet box of WeaponId 22
    {  48,    0, 1,   5 }, // prize 111: a bullet box of WeaponId 23
    {  49,    0, 1,   5 }, // prize 112: a bullet box of WeaponId 24
    {  50,    0, 1,   5 }, // prize 113: a bullet box of WeaponId 25
    {  51,    0, 1,   5 }, // prize 114: a bullet box of WeaponId 26
    {  52,    0, 1,   5 }, // prize 115: a bullet box of WeaponId 27
    {  53,    0, 1,   5 }, // prize 116: a bullet box of WeaponId 28
    {  54,    0, 1,   5 }, // prize 117: a bullet box of WeaponId 29
    {  55,    0, 1,   5 }, // prize 118: a bullet box of WeaponId 30
    {  56,    0, 1,   5 }, // prize 119: a bullet box of WeaponId 31
};
// clang-format on
static_assert(std::size(spinPrizeRows) == BalanceTables::spinPrizeCount);

} // namespace

using B = BalanceTables;

// Level tables.
constexpr std::array<std::array<int, B::levelSectionCount>, B::levelCount> levelMapIds
    = column(levelRows, &LevelRow::mapIds);
constexpr std::array<int, B::levelCount> levelMissionType = codes(levelRows, &LevelRow::missionType);
constexpr std::array<int, B::levelCount> levelTargetValue = column(levelRows, &LevelRow::targetValue);
constexpr std::array<float, B::levelCount> levelHPFactor = column(levelRows, &LevelRow::hpFactor);
constexpr std::array<int, B::levelCount> levelCoinReward = column(levelRows, &LevelRow::coinReward);
constexpr std::array<int, B::levelCount> levelParTime = column(levelRows, &LevelRow::parTime);
constexpr std::array<int, B::levelCount> levelPowerReward = column(levelRows, &LevelRow::powerReward);

// The boss each world's last level hands over to, by the boss id its last section and its arena carry (1000 is
// boss 1, 1010 boss 2, ... 1040 boss 5). Worlds 2 and 6 both end in section 10006, so they fight the same boss.
// clang-format off
constexpr int bossIdByWorld[B::worldCount] = {
    // world 1  2     3     4     5     6     7     8
       1000, 1010, 1020, 1030, 1040, 1010, 1030, 1040,
};
// clang-format on

// Zombie and boss tables.
constexpr std::array<int, B::enemyTypeCount> enemyBaseHP = column(enemyRows, &EnemyRow::baseHP);
constexpr std::array<std::array<int, 2>, B::enemyTypeCount> enemyBodySize = column(enemyRows, &EnemyRow::bodySize);
constexpr std::array<float, B::enemyTypeCount> enemyMoveSpeed = column(enemyRows, &EnemyRow::moveSpeed);
constexpr std::array<float, B::enemyTypeCount> enemyAttackRange = column(enemyRows, &EnemyRow::attackRange);
constexpr std::array<float, B::enemyTypeCount> enemyAttackInterval = column(enemyRows, &EnemyRow::attackInterval);
constexpr std::array<int, B::enemyTypeCount> enemyAttackDamage = column(enemyRows, &EnemyRow::attackDamage);
constexpr std::array<int, B::enemyTypeCount> enemyKillScore = column(enemyRows, &EnemyRow::killScore);
constexpr std::array<float, B::enemyTypeCount> enemyPatrolRange = column(enemyRows, &EnemyRow::patrolRange);

// Gun tables.
constexpr std::array<std::array<int, B::weaponLevelCount>, B::gunCount> gunAttackByLevel
    = column(gunRows, &GunRow::attackByLevel);
constexpr std::array<int, B::gunCount> gunMagazineSize = column(gunRows, &GunRow::magazineSize);
constexpr std::array<int, B::gunCount> gunStackSize = column(gunRows, &GunRow::stackSize);
constexpr std::array<float, B::gunCount> gunFireInterval = column(gunRows, &GunRow::fireInterval);
constexpr std::array<float, B::gunCount> gunReloadTime = column(gunRows, &GunRow::reloadTime);
constexpr std::array<float, B::gunCount> gunBulletSpeed = column(gunRows, &GunRow::bulletSpeed);
constexpr std::array<float, B::gunCount> gunCriticalChance = column(gunRows, &GunRow::criticalChance);
constexpr std::array<int, B::gunCount> gunCriticalMultiplier = column(gunRows, &GunRow::criticalMultiplier);
constexpr std::array<int, B::gunCount> gunClipPrice = column(gunRows, &GunRow::clipPrice);

// Knife tables.
constexpr std::array<std::array<int, B::weaponLevelCount>, B::knifeCount> knifeAttackByLevel
    = column(knifeRows, &KnifeRow::attackByLevel);
constexpr std::array<float, B::knifeCount> knifeCriticalChance = column(knifeRows, &KnifeRow::criticalChance);
constexpr std::array<int, B::knifeCount> knifeCriticalMultiplier = column(knifeRows, &KnifeRow::criticalMultiplier);

// Item tables, one row per item: grenade damage, HP per box and full armour by item level 0 to 10; the diamonds of
// each upgrade step; coins for one and for ten. Body armour's pack prices are 0 as shipped: armour is topped up by
// the ready screen's repair, not sold by the piece, so a screen offering it must not read 0 as free.
// clang-format off
constexpr int itemEffectByLevel[B::itemCount][B::itemLevelCount] = {
    { 1000, 23000, 49000, 79000, 113000, 151000, 193000, 239000, 289000, 343000, 401000 }, // ItemId 1 (grenade)
    {   40,    46,    52,    58,     64,     70,     76,     82,     88,     94,    100 }, // ItemId 2 (HP box)
    {   20,    35,    50,    65,     80,     95,    110,    125,    140,    155,    170 }, // ItemId 3 (body armour)
};
constexpr int itemUpgradeCost[B::itemCount][B::itemUpgradeStepCount] = {
    { 15, 25, 40, 60, 85, 115, 150, 190, 235, 285 }, // ItemId 1 (grenade)
    { 10, 15, 20, 25, 30,  35,  40,  45,  50,  55 }, // ItemId 2 (HP box)
    { 10, 15, 20, 25, 30,  35,  40,  45,  50,  55 }, // ItemId 3 (body armour)
};
constexpr int itemPackPrice[B::itemCount][B::itemPackSizeCount] = {
    { 500, 4500 }, // ItemId 1 (grenade)
    { 300, 2700 }, // ItemId 2 (HP box)
    {   0,    0 }, // ItemId 3 (body armour)
};
// clang-format on

// Weapon tables; weaponMaxUpgradePrice holds the 21 weapons, then the grenade, the HP box and the body armour.
constexpr std::array<int, B::weaponCount> weaponUnlockMap = column(weaponRows, &WeaponRow::unlockMap);
constexpr std::array<int, B::weaponCount> weaponPriceType = column(weaponRows, &WeaponRow::priceType);
constexpr std::array<int, B::weaponCount> weaponPrice = column(weaponRows, &WeaponRow::price);
constexpr std::array<int, B::weaponCount> weaponUnlockDiamondPrice = column(weaponRows, &WeaponRow::unlockDiamondPrice);
constexpr std::array<std::array<int, 2>, B::weaponCount> weaponPowerGain = column(weaponRows, &WeaponRow::powerGain);
constexpr std::array<std::array<int, B::weaponUpgradeStepCount>, B::weaponCount> weaponUpgradeCost
    = column(weaponRows, &WeaponRow::upgradeCost);
constexpr std::array<int, B::maxUpgradePriceCount> weaponMaxUpgradePrice
    = joined(column(weaponRows, &WeaponRow::maxUpgradePrice), itemMaxUpgradePrice);

// Reward tables.
constexpr std::array<int, B::timeLineGiftCount> timeLineGiftSeconds
    = column(timeLineGiftRows, &TimeLineGiftRow::seconds);
constexpr std::array<int, B::timeLineGiftCount> timeLineGiftCoins = column(timeLineGiftRows, &TimeLineGiftRow::coins);

// The spin points each action earns; the arsenal reads entry 2 (a weapon bought) and 4 (an item pack), the store 6
// (a diamond pack) and 7 (a coin pack).
// clang-format off
constexpr int spinPointsByAction[B::spinActionCount] = {
    // 0  1   2   3   4   5   6   7   8   9  (action)
      30, 5, 30, 20,  5, 10, 50, 20, 10, 15,
};
// clang-format on

constexpr std::array<int, B::dailyRewardCount> dailyRewardType = codes(dailyRewardRows, &DailyRewardRow::type);
constexpr std::array<int, B::dailyRewardCount> dailyRewardAmount = column(dailyRewardRows, &DailyRewardRow::amount);
constexpr std::array<int, B::dailyMissionCount> dailyMissionTarget = column(dailyMissionRows, &DailyMissionRow::target);
constexpr std::array<int, B::dailyMissionCount> dailyMissionRewardCoins
    = column(dailyMissionRows, &DailyMissionRow::rewardCoins);
constexpr std::array<int, B::achieveCount> achieveTarget = column(achieveRows, &AchieveRow::target);
constexpr std::array<int, B::achieveCount> achieveRewardDiamonds = column(achieveRows, &AchieveRow::rewardDiamonds);

// The ranking's thirty opponents, strongest first.
// clang-format off
constexpr int rankOpponentPower[B::rankCount] = {
    568901, 563528, 560215, 552112, 545788, 541080, 535366, 524790, 511268, 503940, // ranks 1 to 10
    495101, 490457, 476220, 464890, 453204, 449901, 446205, 443780, 442198, 436705, // ranks 11 to 20
    433718, 430269, 428055, 425440, 421609, 416890, 413520, 408762, 404890, 402376, // ranks 21 to 30
};
// clang-format on

// The five level buttons of each world's page of the level map, as fractions (x, y) of its panel.
// clang-format off
constexpr float mapLevelPosition[B::worldCount][B::levelsPerWorld][2] = {
    // button 0          1                   2                   3                   4
    { { 0.76f, 0.68f },  { 0.52f, 0.625f },  { 0.204f, 0.66f },  { 0.302f, 0.29f },  { 0.7f, 0.36f } },   // world 1
    { { 0.77f, 0.64f },  { 0.447f, 0.621f }, { 0.143f, 0.687f }, { 0.675f, 0.349f }, { 0.266f, 0.291f } }, // world 2
    { { 0.817f, 0.69f }, { 0.512f, 0.629f }, { 0.215f, 0.659f }, { 0.336f, 0.254f }, { 0.765f, 0.366f } }, // world 3
    { { 0.817f, 0.69f }, { 0.488f, 0.646f }, { 0.208f, 0.547f }, { 0.442f, 0.295f }, { 0.711f, 0.444f } }, // world 4
    { { 0.816f, 0.409f }, { 0.694f, 0.698f }, { 0.47f, 0.7f },   { 0.2f, 0.582f },   { 0.337f, 0.302f } }, // world 5
    { { 0.581f, 0.329f }, { 0.816f, 0.548f }, { 0.41f, 0.8f },   { 0.266f, 0.5f },   { 0.398f, 0.279f } }, // world 6
    { { 0.826f, 0.279f }, { 0.476f, 0.498f }, { 0.8f, 0.79f },   { 0.266f, 0.792f }, { 0.303f, 0.302f } }, // world 7
    { { 0.252f, 0.829f }, { 0.289f, 0.289f }, { 0.51f, 0.61f },  { 0.802f, 0.782f }, { 0.71f, 0.295f } },  // world 8
};
// clang-format on

// The ready screen's lucky box: the boost each outcome gives, in percent.
// clang-format off
constexpr int luckyBoxBoost[B::luckyBoxOutcomeCount] = {
     10,  20,  40, // outcomes 0 to 2: pistol damage
     10,  20,  40, // outcomes 3 to 5: rifle damage
     25,  50, 100, // outcomes 6 to 8: knife damage
     10,  20,  40, // outcomes 9 to 11: zombie attack taken off
     10,  20,  40, // outcomes 12 to 14: zombie HP taken off
    100, 200, 400, // outcomes 15 to 17: grenade damage
};
// clang-format on

// The ready screen's items 1 to 6: items 1 to 3 in coins, 4 to 6 in diamonds.
constexpr int readyItemPrice[B::readyItemCount] = { 500, 600, 600, 10, 10, 10 };

constexpr std::array<int, B::shopPackCount> shopCoinAmount = column(shopPackRows, &ShopPackRow::coinAmount);
constexpr std::array<float, B::shopPackCount> shopCoinPrice = column(shopPackRows, &ShopPackRow::coinPrice);
constexpr std::array<int, B::shopPackCount> shopDiamondAmount = column(shopPackRows, &ShopPackRow::diamondAmount);
constexpr std::array<float, B::shopPackCount> shopDiamondPrice = column(shopPackRows, &ShopPackRow::diamondPrice);

// Prize catalogue.
constexpr std::array<int, B::spinPrizeCount> spinPrizeKind = column(spinPrizeRows, &SpinPrizeRow::kind);
constexpr std::array<int, B::spinPrizeCount> spinPrizeAmount = column(spinPrizeRows, &SpinPrizeRow::amount);
constexpr std::array<int, B::spinPrizeCount> spinPrizeRarity = column(spinPrizeRows, &SpinPrizeRow::rarity);
constexpr std::array<int, B::spinPrizeCount> spinPrizeWeight = column(spinPrizeRows, &SpinPrizeRow::weight);

namespace {

[[gnu::noinline, gnu::cold]] bool reportBadKey(const char* table, int key, int first, std::size_t count)
{
    engine::Log::once(std::string("BalanceTables.") + table + "." + std::to_string(key),
        "BalanceTables: %s has no entry for %d (valid %d to %d); using its safe default", table, key, first,
        first + static_cast<int>(count) - 1);
    return false;
}

// True when key lies in [first, first + count); otherwise logs once per table and key. The hit tests look up
// zombie sizes thousands of times a frame, so the good path stays inline.
inline bool validKey(const char* table, int key, int first, std::size_t count)
{
    if (key >= first && static_cast<std::size_t>(key - first) < count) [[likely]]
        return true;
    return reportBadKey(table, key, first, count);
}

template <class Table> using ValueOf = std::remove_cvref_t<decltype(std::declval<const Table&>()[0])>;

template <class Table>
ValueOf<Table> lookup(const char* table, const Table& values, int key, int first, ValueOf<Table> fallback)
{
    return validKey(table, key, first, std::size(values)) ? values[key - first] : fallback;
}

template <class Table> ValueOf<Table> lookupOrFirst(const char* table, const Table& values, int key, int first)
{
    return lookup(table, values, key, first, values[0]);
}

// Both keys are checked (and logged) on their own, so a bad column is reported even when the row is bad too.
template <class Table>
ValueOf<ValueOf<Table>> lookup2(const char* rowTable, const char* columnTable, const Table& values, int row,
    int rowFirst, int column, ValueOf<ValueOf<Table>> fallback)
{
    const bool rowValid = validKey(rowTable, row, rowFirst, std::size(values));
    const bool columnValid = validKey(columnTable, column, 0, std::size(values[0]));
    return rowValid && columnValid ? values[row - rowFirst][column] : fallback;
}

template <class Table>
ValueOf<ValueOf<Table>> lookup2OrFirst(
    const char* rowTable, const char* columnTable, const Table& values, int row, int rowFirst, int column)
{
    return lookup2(rowTable, columnTable, values, row, rowFirst, column, values[0][0]);
}

constexpr int weapon = BalanceTables::firstWeaponId;
constexpr int noPrice = BalanceTables::unaffordablePrice;

} // namespace

int BalanceTables::levelMapId(int level, int section)
{
    if (!validKey("levelMapIds section", section, 0, levelSectionCount))
        return 0;
    return lookup2OrFirst("levelMapIds level", "levelMapIds section", ::levelMapIds, level, 1, section);
}

MissionType BalanceTables::levelMissionType(int world, int level)
{
    const bool worldValid = validKey("levelMissionType world", world, 1, worldCount);
    const bool levelValid = validKey("levelMissionType level", level, 1, levelCount);
    const int index = worldValid && levelValid ? (world - 1) * levelsPerWorld + (level - 1) % levelsPerWorld : 0;
    return static_cast<MissionType>(::levelMissionType[index]);
}

int BalanceTables::levelTargetValue(int level)
{
    return lookupOrFirst("levelTargetValue", ::levelTargetValue, level, 1);
}

float BalanceTables::levelHPFactor(int level)
{
    return lookupOrFirst("levelHPFactor", ::levelHPFactor, level, 1);
}

int BalanceTables::levelCoinReward(int level)
{
    return lookup("levelCoinReward", ::levelCoinReward, level, 1, 0);
}

int BalanceTables::levelParTime(int level)
{
    return lookupOrFirst("levelParTime", ::levelParTime, level, 1);
}

int BalanceTables::levelPowerReward(int level)
{
    return lookup("levelPowerReward", ::levelPowerReward, level, 1, 0);
}

int BalanceTables::bossIdOfWorld(int world)
{
    return lookupOrFirst("bossIdByWorld", ::bossIdByWorld, world, 1);
}

int BalanceTables::enemyBaseHP(int enemyType)
{
    return lookupOrFirst("enemyBaseHP", ::enemyBaseHP, enemyType, 1);
}

int BalanceTables::enemyBodyWidth(int enemyType)
{
    return lookup2OrFirst("enemyBodySize", "enemyBodySize axis", ::enemyBodySize, enemyType, 1, 0);
}

int BalanceTables::enemyBodyHeight(int enemyType)
{
    return validKey("enemyBodySize", enemyType, 1, enemyTypeCount) ? ::enemyBodySize[enemyType - 1][1]
                                                                   : ::enemyBodySize[0][1];
}

float BalanceTables::enemyMoveSpeed(int enemyType)
{
    return lookupOrFirst("enemyMoveSpeed", ::enemyMoveSpeed, enemyType, 1);
}

float BalanceTables::enemyAttackRange(int enemyType)
{
    return lookupOrFirst("enemyAttackRange", ::enemyAttackRange, enemyType, 1);
}

float BalanceTables::enemyAttackInterval(int enemyType)
{
    return lookupOrFirst("enemyAttackInterval", ::enemyAttackInterval, enemyType, 1);
}

int BalanceTables::enemyAttackDamage(int enemyType)
{
    return lookupOrFirst("enemyAttackDamage", ::enemyAttackDamage, enemyType, 1);
}

int BalanceTables::enemyKillScore(int enemyType)
{
    return lookup("enemyKillScore", ::enemyKillScore, enemyType, 1, 0);
}

float BalanceTables::enemyPatrolRange(int enemyType)
{
    return lookupOrFirst("enemyPatrolRange", ::enemyPatrolRange, enemyType, 1);
}

int BalanceTables::gunAttackByLevel(int gunIndex, int weaponLevel)
{
    return lookup2OrFirst("gunAttackByLevel", "gunAttackByLevel level", ::gunAttackByLevel, gunIndex, 0, weaponLevel);
}

int BalanceTables::gunMagazineSize(int gunIndex)
{
    return lookupOrFirst("gunMagazineSize", ::gunMagazineSize, gunIndex, 0);
}

int BalanceTables::gunStackSize(int gunIndex)
{
    return lookupOrFirst("gunStackSize", ::gunStackSize, gunIndex, 0);
}

float BalanceTables::gunFireInterval(int gunIndex)
{
    return lookupOrFirst("gunFireInterval", ::gunFireInterval, gunIndex, 0);
}

float BalanceTables::gunReloadTime(int gunIndex)
{
    return lookupOrFirst("gunReloadTime", ::gunReloadTime, gunIndex, 0);
}

float BalanceTables::gunBulletSpeed(int gunIndex)
{
    return lookupOrFirst("gunBulletSpeed", ::gunBulletSpeed, gunIndex, 0);
}

float BalanceTables::gunCriticalChance(int gunIndex)
{
    return lookupOrFirst("gunCriticalChance", ::gunCriticalChance, gunIndex, 0);
}

int BalanceTables::gunCriticalMultiplier(int gunIndex)
{
    return lookupOrFirst("gunCriticalMultiplier", ::gunCriticalMultiplier, gunIndex, 0);
}

int BalanceTables::gunClipPrice(int gunIndex)
{
    return lookup("gunClipPrice", ::gunClipPrice, gunIndex, 0, noPrice);
}

int BalanceTables::knifeAttackByLevel(int knifeIndex, int weaponLevel)
{
    return lookup2OrFirst(
        "knifeAttackByLevel", "knifeAttackByLevel level", ::knifeAttackByLevel, knifeIndex, 0, weaponLevel);
}

float BalanceTables::knifeCriticalChance(int knifeIndex)
{
    return lookupOrFirst("knifeCriticalChance", ::knifeCriticalChance, knifeIndex, 0);
}

int BalanceTables::knifeCriticalMultiplier(int knifeIndex)
{
    return lookupOrFirst("knifeCriticalMultiplier", ::knifeCriticalMultiplier, knifeIndex, 0);
}

int BalanceTables::itemEffectByLevel(int itemId, int itemLevel)
{
    return lookup2OrFirst("itemEffectByLevel", "itemEffectByLevel level", ::itemEffectByLevel, itemId, 1, itemLevel);
}

int BalanceTables::itemUpgradeCost(int itemId, int itemLevel)
{
    return lookup2("itemUpgradeCost", "itemUpgradeCost level", ::itemUpgradeCost, itemId, 1, itemLevel, noPrice);
}

int BalanceTables::itemMaxUpgradePrice(int itemId)
{
    return validKey("itemMaxUpgradePrice", itemId, 1, itemCount) ? ::weaponMaxUpgradePrice[weaponCount + itemId - 1]
                                                                 : noPrice;
}

int BalanceTables::itemPackPrice(int itemId, int packSize)
{
    return lookup2("itemPackPrice", "itemPackPrice size", ::itemPackPrice, itemId, 1, packSize, noPrice);
}

int BalanceTables::weaponUnlockMap(int weaponId)
{
    return lookupOrFirst("weaponUnlockMap", ::weaponUnlockMap, weaponId, weapon);
}

int BalanceTables::weaponPriceType(int weaponId)
{
    return lookupOrFirst("weaponPriceType", ::weaponPriceType, weaponId, weapon);
}

int BalanceTables::weaponPrice(int weaponId)
{
    return lookup("weaponPrice", ::weaponPrice, weaponId, weapon, noPrice);
}

int BalanceTables::weaponUnlockDiamondPrice(int weaponId)
{
    return lookup("weaponUnlockDiamondPrice", ::weaponUnlockDiamondPrice, weaponId, weapon, 0);
}

int BalanceTables::weaponPowerOnGet(int weaponId)
{
    return lookup2("weaponPowerGain", "weaponPowerGain column", ::weaponPowerGain, weaponId, weapon, 0, 0);
}

int BalanceTables::weaponPowerPerUpgrade(int weaponId)
{
    return lookup2("weaponPowerGain", "weaponPowerGain column", ::weaponPowerGain, weaponId, weapon, 1, 0);
}

int BalanceTables::weaponUpgradeCost(int weaponId, int weaponLevel)
{
    return lookup2(
        "weaponUpgradeCost", "weaponUpgradeCost level", ::weaponUpgradeCost, weaponId, weapon, weaponLevel, noPrice);
}

int BalanceTables::weaponMaxUpgradePrice(int weaponId)
{
    return validKey("weaponMaxUpgradePrice", weaponId, weapon, weaponCount) ? ::weaponMaxUpgradePrice[weaponId - weapon]
                                                                            : noPrice;
}

int BalanceTables::timeLineGiftSeconds(int chest)
{
    return lookupOrFirst("timeLineGiftSeconds", ::timeLineGiftSeconds, chest, 1);
}

int BalanceTables::timeLineGiftCoins(int chest)
{
    return lookup("timeLineGiftCoins", ::timeLineGiftCoins, chest, 1, 0);
}

int BalanceTables::spinPointsByAction(int entry)
{
    return lookup("spinPointsByAction", ::spinPointsByAction, entry, 0, 0);
}

RewardKind BalanceTables::dailyRewardType(int slot)
{
    return static_cast<RewardKind>(
        lookup("dailyRewardType", ::dailyRewardType, slot, 0, static_cast<int>(RewardKind::None)));
}

int BalanceTables::dailyRewardAmount(int slot)
{
    return lookup("dailyRewardAmount", ::dailyRewardAmount, slot, 0, 0);
}

int BalanceTables::dailyMissionTarget(int missionId)
{
    return lookupOrFirst("dailyMissionTarget", ::dailyMissionTarget, missionId, 0);
}

int BalanceTables::dailyMissionRewardCoins(int missionId)
{
    return lookup("dailyMissionRewardCoins", ::dailyMissionRewardCoins, missionId, 0, 0);
}

int BalanceTables::achieveTarget(int achievement)
{
    return lookupOrFirst("achieveTarget", ::achieveTarget, achievement, 1);
}

int BalanceTables::achieveRewardDiamonds(int achievement)
{
    return lookup("achieveRewardDiamonds", ::achieveRewardDiamonds, achievement, 1, 0);
}

int BalanceTables::rankOpponentPower(int rank)
{
    return lookupOrFirst("rankOpponentPower", ::rankOpponentPower, rank, 1);
}

namespace {

float mapLevelPositionAxis(int world, int button, int axis)
{
    const bool worldValid = validKey("mapLevelPosition world", world, 1, BalanceTables::worldCount);
    const bool buttonValid = validKey("mapLevelPosition button", button, 0, BalanceTables::levelsPerWorld);
    return worldValid && buttonValid ? ::mapLevelPosition[world - 1][button][axis] : ::mapLevelPosition[0][0][axis];
}

} // namespace

float BalanceTables::mapLevelPositionX(int world, int button)
{
    return mapLevelPositionAxis(world, button, 0);
}

float BalanceTables::mapLevelPositionY(int world, int button)
{
    return mapLevelPositionAxis(world, button, 1);
}

int BalanceTables::luckyBoxBoost(int outcome)
{
    return lookup("luckyBoxBoost", ::luckyBoxBoost, outcome, 0, 0);
}

int BalanceTables::readyItemPrice(int readyItem)
{
    return lookup("readyItemPrice", ::readyItemPrice, readyItem, 1, noPrice);
}

int BalanceTables::shopCoinAmount(int pack)
{
    return lookup("shopCoinAmount", ::shopCoinAmount, pack, 1, 0);
}

float BalanceTables::shopCoinPrice(int pack)
{
    return lookup("shopCoinPrice", ::shopCoinPrice, pack, 1, 0.0f);
}

int BalanceTables::shopDiamondAmount(int pack)
{
    return lookup("shopDiamondAmount", ::shopDiamondAmount, pack, 1, 0);
}

float BalanceTables::shopDiamondPrice(int pack)
{
    return lookup("shopDiamondPrice", ::shopDiamondPrice, pack, 1, 0.0f);
}

RewardKind BalanceTables::spinPrizeKind(int prizeId)
{
    return static_cast<RewardKind>(
        lookup("spinPrizeKind", ::spinPrizeKind, prizeId, 0, static_cast<int>(RewardKind::None)));
}

int BalanceTables::spinPrizeAmount(int prizeId)
{
    return lookup("spinPrizeAmount", ::spinPrizeAmount, prizeId, 0, 0);
}

int BalanceTables::spinPrizeRarity(int prizeId)
{
    return lookup("spinPrizeRarity", ::spinPrizeRarity, prizeId, 0, -1);
}

int BalanceTables::spinPrizeWeight(int prizeId)
{
    return lookup("spinPrizeWeight", ::spinPrizeWeight, prizeId, 0, 0);
}

int drawWeightedSlot(std::span<const int> weights)
{
    int64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] < 0) {
            engine::Log::once("drawWeightedSlot.negative",
                "drawWeightedSlot: weight %d of slot %zu is negative; it counts as 0", weights[i], i);
            continue;
        }
        sum += weights[i];
    }
    if (sum == 0)
        return noWeightedSlot;

    // lrand48 never gives a negative number, but a scripted source might; keep r inside [0, sum) regardless.
    int64_t r = static_cast<int64_t>(engine::Rand48::lrand48()) % sum;
    if (r < 0)
        r += sum;

    int64_t before = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        if (r < before + weights[i])
            return static_cast<int>(i);
        before += weights[i];
    }
    return noWeightedSlot; // not reached: r < sum
}

int rankFromPower(int power)
{
    constexpr int lastOpponentRank = BalanceTables::rankCount;
    if (power >= ::rankOpponentPower[lastOpponentRank - 1]) {
        for (int i = 0; i < lastOpponentRank; ++i) {
            if (power >= ::rankOpponentPower[i])
                return i + 1;
        }
    }
    // Truncating toward zero, as the ranking always has: a power below 100 lands a little past 10000.
    constexpr int64_t unrankedStart = 10000;
    constexpr int64_t basePower = 100;
    constexpr int64_t pointsPerPlace = 40;
    const int64_t rank = unrankedStart + (int64_t { power } - basePower) / -pointsPerPlace;
    return static_cast<int>(std::max<int64_t>(rank, lastOpponentRank + 1));
}
