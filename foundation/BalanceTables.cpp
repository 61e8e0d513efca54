#include "foundation/BalanceTables.h"

#include "engine/core/Log.h"
#include "engine/core/Rand48.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The numbers are kept exactly as the game's balance sheet states them, including the few that look odd (see the
// notes at weaponUpgradeCost and itemPackPrice); changing one changes the game's economy.

constexpr int levelMapIds[BalanceTables::levelCount][BalanceTables::levelSectionCount] = {
    { 4, 8, 1001, 0 },
    { 1002, 0, 0, 0 },
    { 6, 12, 1001, 0 },
    { 5, 19, 20, 0 },
    { 17, 7, 1006, 0 },
    { 80, 82, 10001, 0 },
    { 81, 92, 10001, 0 },
    { 10002, 0, 0, 0 },
    { 83, 91, 10001, 0 },
    { 84, 90, 10006, 0 },
    { 41, 40, 3001, 0 },
    { 42, 54, 3001, 0 },
    { 43, 55, 53, 0 },
    { 48, 49, 3001, 0 },
    { 44, 46, 3006, 0 },
    { 5, 12, 4001, 0 },
    { 9, 10, 4001, 0 },
    { 21, 13, 14, 0 },
    { 11, 15, 4001, 0 },
    { 16, 17, 4006, 0 },
    { 45, 50, 5001, 0 },
    { 41, 43, 5001, 0 },
    { 5002, 0, 0, 0 },
    { 47, 51, 5001, 0 },
    { 52, 44, 5006, 0 },
    { 85, 82, 10001, 0 },
    { 86, 89, 10001, 0 },
    { 10002, 0, 0, 0 },
    { 87, 88, 10001, 0 },
    { 89, 91, 10006, 0 },
    { 4, 12, 18, 7001 },
    { 9, 11, 7, 7001 },
    { 14, 15, 18, 19 },
    { 10, 13, 16, 7001 },
    { 8, 6, 20, 7006 },
    { 50, 56, 40, 8001 },
    { 52, 57, 51, 8001 },
    { 53, 55, 56, 57 },
    { 48, 46, 49, 8001 },
    { 47, 43, 45, 8006 },
};

constexpr int levelMissionType[BalanceTables::levelCount] = {
    1,
    2,
    1,
    4,
    6,
    1,
    1,
    2,
    1,
    6,
    1,
    1,
    4,
    1,
    6,
    1,
    1,
    5,
    1,
    6,
    1,
    1,
    2,
    1,
    6,
    1,
    1,
    2,
    1,
    6,
    1,
    1,
    4,
    1,
    6,
    1,
    1,
    5,
    1,
    6,
};

constexpr int levelTargetValue[BalanceTables::levelCount] = {
    40,
    40,
    45,
    3,
    1,
    35,
    45,
    40,
    40,
    1,
    40,
    40,
    3,
    30,
    1,
    35,
    60,
    3,
    70,
    1,
    40,
    40,
    50,
    50,
    1,
    40,
    40,
    40,
    40,
    1,
    80,
    85,
    4,
    85,
    1,
    70,
    60,
    4,
    80,
    1,
};

constexpr float levelHPFactor[BalanceTables::levelCount] = {
    0.5f,
    0.6f,
    0.7f,
    2.0f,
    3.0f,
    5.0f,
    9.0f,
    13.0f,
    19.0f,
    30.0f,
    35.0f,
    54.0f,
    75.0f,
    105.0f,
    160.0f,
    180.0f,
    248.0f,
    322.0f,
    418.0f,
    600.0f,
    651.0f,
    781.0f,
    937.0f,
    1124.0f,
    1400.0f,
    1482.0f,
    1630.0f,
    1793.0f,
    1972.0f,
    2300.0f,
    2385.0f,
    2623.0f,
    2754.0f,
    2891.0f,
    3100.0f,
    3186.0f,
    3345.0f,
    3512.0f,
    3687.0f,
    4000.0f,
};

constexpr int levelCoinReward[BalanceTables::levelCount] = {
    500,
    600,
    650,
    700,
    1000,
    700,
    750,
    850,
    900,
    1250,
    950,
    1000,
    1100,
    1150,
    1500,
    1200,
    1250,
    1350,
    1400,
    2000,
    1700,
    1750,
    1850,
    1900,
    2500,
    2200,
    2250,
    2350,
    2400,
    3000,
    2700,
    2750,
    2850,
    2900,
    3500,
    3450,
    3500,
    3600,
    3650,
    4000,
};

constexpr int levelParTime[BalanceTables::levelCount] = {
    160,
    40,
    210,
    310,
    170,
    90,
    90,
    40,
    100,
    140,
    70,
    80,
    90,
    60,
    120,
    60,
    80,
    120,
    90,
    210,
    70,
    80,
    50,
    80,
    110,
    60,
    60,
    40,
    50,
    100,
    80,
    70,
    120,
    60,
    120,
    60,
    70,
    150,
    80,
    140,
};

constexpr int levelPowerReward[BalanceTables::levelCount] = {
    100,
    130,
    160,
    240,
    360,
    460,
    590,
    740,
    930,
    1170,
    1430,
    1740,
    2110,
    2590,
    3170,
    3700,
    4330,
    5070,
    5930,
    7360,
    7730,
    8620,
    9620,
    10730,
    12240,
    12660,
    13410,
    14200,
    15030,
    16480,
    16850,
    17840,
    18360,
    18910,
    19720,
    20040,
    20640,
    21250,
    21880,
    22970,
};

constexpr int enemyBaseHP[BalanceTables::enemyTypeCount]
    = { 100, 80, 200, 50, 50, 100, 200, 200, 150, 20, 6000, 12000, 12000, 12000, 12000 };

constexpr int enemyBodySize[BalanceTables::enemyTypeCount][2] = {
    { 80, 120 },
    { 70, 100 },
    { 70, 130 },
    { 130, 70 },
    { 140, 140 },
    { 70, 110 },
    { 70, 100 },
    { 70, 120 },
    { 70, 100 },
    { 100, 90 },
    { 80, 170 },
    { 120, 140 },
    { 100, 200 },
    { 100, 120 },
    { 200, 140 },
};

constexpr float enemyMoveSpeed[BalanceTables::enemyTypeCount]
    = { 1.2f, 1.0f, 1.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.8f, 3.0f, 12.0f, 1.5f, 1.0f, 1.0f, 1.0f, 0.0f };

constexpr float enemyAttackRange[BalanceTables::enemyTypeCount] = {
    80.0f,
    350.0f,
    80.0f,
    80.0f,
    20.0f,
    200.0f,
    250.0f,
    600.0f,
    90.0f,
    350.0f,
    280.0f,
    150.0f,
    800.0f,
    800.0f,
    800.0f,
};

constexpr float enemyAttackInterval[BalanceTables::enemyTypeCount]
    = { 2.0f, 3.0f, 4.0f, 1.0f, 3.0f, 3.0f, 5.0f, 4.0f, 1.0f, 1.0f, 3.0f, 3.0f, 5.0f, 5.0f, 5.0f };

constexpr int enemyAttackDamage[BalanceTables::enemyTypeCount] = { 5, 5, 6, 5, 5, 5, 6, 6, 5, 10, 10, 10, 10, 10, 10 };

constexpr int enemyKillScore[BalanceTables::enemyTypeCount]
    = { 100, 200, 200, 200, 200, 200, 400, 400, 400, 200, 4000, 20000, 20000, 20000, 20000 };

constexpr float enemyPatrolRange[BalanceTables::enemyTypeCount]
    = { 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f };

constexpr int gunAttackByLevel[BalanceTables::gunCount][BalanceTables::weaponLevelCount] = {
    { 40, 65, 110, 190, 305, 477 },
    { 30, 51, 88, 155, 251, 395 },
    { 175, 235, 343, 535, 811, 1225 },
    { 540, 694, 971, 1463, 2171, 3233 },
    { 685, 1507, 2986, 5616, 9397, 15068 },
    { 20, 33, 56, 97, 156, 245 },
    { 75, 111, 175, 290, 455, 703 },
    { 135, 411, 907, 1790, 3059, 4963 },
    { 120, 331, 710, 1385, 2355, 3810 },
    { 500, 636, 880, 1315, 1940, 2878 },
    { 1210, 2662, 5275, 9921, 16600, 26618 },
    { 2930, 6010, 11554, 21410, 35578, 56830 },
    { 2880, 3422, 4397, 6131, 8624, 12363 },
    { 25550, 39719, 65223, 110563, 175740, 273506 },
    { 3505, 5145, 8097, 13345, 20889, 32205 },
    { 6255, 9678, 15839, 26792, 42537, 66155 },
};

constexpr int gunMagazineSize[BalanceTables::gunCount]
    = { 60, 40, 35, 40, 35, 120, 160, 24, 120, 200, 60, 30, 200, 20, 60, 60 };

constexpr int gunStackSize[BalanceTables::gunCount]
    = { 999, 40, 35, 40, 35, 240, 160, 24, 120, 200, 60, 30, 200, 20, 60, 60 };

constexpr float gunFireInterval[BalanceTables::gunCount]
    = { 0.3f, 0.3f, 0.3f, 0.5f, 0.5f, 0.12f, 0.12f, 0.6f, 0.15f, 0.12f, 0.4f, 0.6f, 0.12f, 1.0f, 0.4f, 0.5f };

constexpr float gunReloadTime[BalanceTables::gunCount]
    = { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.5f, 3.0f, 3.0f, 3.0f, 3.0f, 1.5f, 3.0f, 3.0f, 3.0f };

constexpr float gunBulletSpeed[BalanceTables::gunCount] = {
    18.0f,
    22.0f,
    27.0f,
    22.0f,
    22.0f,
    27.0f,
    27.0f,
    30.0f,
    0.0f,
    30.0f,
    18.0f,
    27.0f,
    27.0f,
    0.0f,
    27.0f,
    27.0f,
};

constexpr float gunCriticalChance[BalanceTables::gunCount]
    = { 0.3f, 0.3f, 0.5f, 0.3f, 0.3f, 0.01f, 0.01f, 0.3f, 0.01f, 0.01f, 0.01f, 0.3f, 0.01f, 0.01f, 0.01f, 0.01f };

constexpr int gunCriticalMultiplier[BalanceTables::gunCount] = { 3, 3, 2, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0 };

constexpr int gunClipPrice[BalanceTables::gunCount]
    = { 0, 130, 200, 340, 740, 100, 160, 390, 440, 580, 740, 840, 1230, 1600, 1560, 2460 };

constexpr int knifeAttackByLevel[BalanceTables::knifeCount][BalanceTables::weaponLevelCount] = {
    { 25, 41, 69, 120, 193, 303 },
    { 30, 49, 83, 143, 230, 361 },
    { 35, 59, 102, 178, 288, 453 },
    { 55, 82, 130, 216, 340, 526 },
    { 90, 274, 605, 1193, 2039, 3308 },
};

constexpr float knifeCriticalChance[BalanceTables::knifeCount] = { 0.2f, 0.2f, 0.2f, 0.2f, 0.2f };

constexpr int knifeCriticalMultiplier[BalanceTables::knifeCount] = { 2, 3, 4, 0, 0 };

constexpr int itemEffectByLevel[BalanceTables::itemCount][BalanceTables::itemLevelCount] = {
    { 1000, 23000, 49000, 79000, 113000, 151000, 193000, 239000, 289000, 343000, 401000 },
    { 40, 46, 52, 58, 64, 70, 76, 82, 88, 94, 100 },
    { 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170 },
};

constexpr int itemUpgradeCost[BalanceTables::itemCount][BalanceTables::itemUpgradeStepCount] = {
    { 15, 25, 40, 60, 85, 115, 150, 190, 235, 285 },
    { 10, 15, 20, 25, 30, 35, 40, 45, 50, 55 },
    { 10, 15, 20, 25, 30, 35, 40, 45, 50, 55 },
};

// Body armour's pack prices are 0 as shipped: armour is topped up by the ready screen's repair, not sold by the
// piece, so a screen offering it must not read 0 as free.
constexpr int itemPackPrice[BalanceTables::itemCount][BalanceTables::itemPackSizeCount] = {
    { 500, 4500 },
    { 300, 2700 },
    { 0, 0 },
};

constexpr int weaponUnlockMap[BalanceTables::weaponCount]
    = { 0, 0, 1, 2, 3, 0, 0, 2, 3, 4, 0, 0, 0, 1, 2, 3, 4, 5, 6, 6, 7 };

constexpr int weaponPriceType[BalanceTables::weaponCount]
    = { 1, 1, 2, 2, 2, 1, 1, 2, 2, 2, 1, 1, 2, 2, 1, 2, 2, 1, 2, 2, 2 };

constexpr int weaponPrice[BalanceTables::weaponCount]
    = { 0, 4400, 50, 60, 180, 0, 5290, 80, 110, 300, 1000, 6370, 180, 200, 24960, 300, 340, 50820, 490, 540, 750 };

constexpr int weaponUnlockDiamondPrice[BalanceTables::weaponCount]
    = { 0, 0, 100, 120, 250, 0, 0, 140, 180, 380, 0, 0, 0, 250, 300, 370, 420, 590, 600, 640, 860 };

constexpr int weaponPowerGain[BalanceTables::weaponCount][2] = {
    { 50, 10 },
    { 70, 20 },
    { 100, 30 },
    { 200, 40 },
    { 400, 400 },
    { 50, 10 },
    { 100, 30 },
    { 400, 60 },
    { 900, 120 },
    { 1900, 1140 },
    { 0, 20 },
    { 200, 40 },
    { 400, 400 },
    { 600, 520 },
    { 1300, 170 },
    { 1900, 1140 },
    { 2800, 1470 },
    { 7500, 700 },
    { 10500, 2910 },
    { 14700, 3440 },
    { 24800, 6780 },
};

// WeaponId 27 (row 16): its last two steps cost less than its third; kept as shipped.
constexpr int weaponUpgradeCost[BalanceTables::weaponCount][BalanceTables::weaponUpgradeStepCount] = {
    { 620, 1110, 1980, 2850, 4270 },
    { 750, 1350, 2400, 3450, 5170 },
    { 9, 16, 28, 41, 62 },
    { 10, 18, 32, 46, 69 },
    { 30, 54, 96, 138, 207 },
    { 620, 1110, 1980, 2850, 4270 },
    { 910, 1630, 2910, 4180, 6270 },
    { 13, 23, 41, 59, 89 },
    { 18, 32, 57, 82, 124 },
    { 51, 91, 163, 234, 351 },
    { 750, 1350, 2400, 3450, 5170 },
    { 1090, 1960, 3480, 5010, 7520 },
    { 30, 54, 96, 138, 207 },
    { 34, 61, 108, 156, 234 },
    { 1430, 2570, 4570, 6570, 9860 },
    { 51, 91, 163, 234, 351 },
    { 58, 104, 185, 82, 124 },
    { 2900, 5220, 9280, 13340, 20010 },
    { 84, 151, 268, 386, 579 },
    { 92, 165, 294, 423, 634 },
    { 128, 230, 409, 588, 883 },
};

// The 21 weapons, then the grenade, the HP box and the body armour.
constexpr int weaponMaxUpgradePrice[BalanceTables::maxUpgradePriceCount] = {
    50,
    70,
    85,
    100,
    250,
    50,
    80,
    115,
    180,
    455,
    120,
    180,
    270,
    305,
    220,
    455,
    520,
    520,
    755,
    825,
    1150,
    250,
    150,
    150,
};

constexpr int timeLineGiftSeconds[BalanceTables::timeLineGiftCount] = { 60, 180, 480, 1380, 3180 };

constexpr int timeLineGiftCoins[BalanceTables::timeLineGiftCount] = { 100, 200, 500, 1000, 2000 };

constexpr int spinPointsByAction[BalanceTables::spinActionCount] = { 30, 5, 30, 20, 5, 10, 50, 20, 10, 15 };

constexpr int dailyRewardAmount[BalanceTables::dailyRewardCount] = { 500, 5, 20, 5, 3000, 50, 3 };

constexpr int dailyRewardType[BalanceTables::dailyRewardCount] = { 1, 3, 2, 4, 1, 2, 6 };

constexpr int dailyMissionTarget[BalanceTables::dailyMissionCount]
    = { 100, 300, 150, 350, 300, 500, 600, 1000, 3, 5, 8, 10, 3, 4, 5, 3, 4, 5 };

constexpr int dailyMissionRewardCoins[BalanceTables::dailyMissionCount]
    = { 500, 750, 500, 750, 500, 750, 750, 1000, 600, 900, 600, 900, 750, 1000, 1250, 750, 1000, 1250 };

constexpr int achieveTarget[BalanceTables::achieveCount] = {
    10,
    100,
    1000,
    10000,
    50,
    500,
    5000,
    50000,
    100,
    1000,
    10000,
    100000,
    10,
    50,
    200,
    500,
    1,
    1,
    1,
    1,
    1,
    1,
    1,
    1,
    5,
    10,
    15,
    20,
    25,
    30,
    35,
    40,
};

constexpr int achieveRewardDiamonds[BalanceTables::achieveCount] = {
    5,
    10,
    15,
    20,
    5,
    10,
    15,
    20,
    5,
    10,
    15,
    20,
    5,
    10,
    15,
    20,
    5,
    10,
    15,
    20,
    25,
    30,
    35,
    40,
    10,
    20,
    30,
    40,
    50,
    60,
    70,
    80,
};

constexpr int rankOpponentPower[BalanceTables::rankCount] = {
    568901,
    563528,
    560215,
    552112,
    545788,
    541080,
    535366,
    524790,
    511268,
    503940,
    495101,
    490457,
    476220,
    464890,
    453204,
    449901,
    446205,
    443780,
    442198,
    436705,
    433718,
    430269,
    428055,
    425440,
    421609,
    416890,
    413520,
    408762,
    404890,
    402376,
};

constexpr float mapLevelPosition[BalanceTables::worldCount][BalanceTables::levelsPerWorld][2] = {
    {
        { 0.76f, 0.68f },
        { 0.52f, 0.625f },
        { 0.204f, 0.66f },
        { 0.302f, 0.29f },
        { 0.7f, 0.36f },
    },
    {
        { 0.77f, 0.64f },
        { 0.447f, 0.621f },
        { 0.143f, 0.687f },
        { 0.675f, 0.349f },
        { 0.266f, 0.291f },
    },
    {
        { 0.817f, 0.69f },
        { 0.512f, 0.629f },
        { 0.215f, 0.659f },
        { 0.336f, 0.254f },
        { 0.765f, 0.366f },
    },
    {
        { 0.817f, 0.69f },
        { 0.488f, 0.646f },
        { 0.208f, 0.547f },
        { 0.442f, 0.295f },
        { 0.711f, 0.444f },
    },
    {
        { 0.816f, 0.409f },
        { 0.694f, 0.698f },
        { 0.47f, 0.7f },
        { 0.2f, 0.582f },
        { 0.337f, 0.302f },
    },
    {
        { 0.581f, 0.329f },
        { 0.816f, 0.548f },
        { 0.41f, 0.8f },
        { 0.266f, 0.5f },
        { 0.398f, 0.279f },
    },
    {
        { 0.826f, 0.279f },
        { 0.476f, 0.498f },
        { 0.8f, 0.79f },
        { 0.266f, 0.792f },
        { 0.303f, 0.302f },
    },
    {
        { 0.252f, 0.829f },
        { 0.289f, 0.289f },
        { 0.51f, 0.61f },
        { 0.802f, 0.782f },
        { 0.71f, 0.295f },
    },
};

constexpr int luckyBoxBoost[BalanceTables::luckyBoxOutcomeCount]
    = { 10, 20, 40, 10, 20, 40, 25, 50, 100, 10, 20, 40, 10, 20, 40, 100, 200, 400 };

constexpr int readyItemPrice[BalanceTables::readyItemCount] = { 500, 600, 600, 10, 10, 10 };

constexpr int shopCoinAmount[BalanceTables::shopPackCount] = { 60000, 40000, 24000, 10000 };

constexpr float shopCoinPrice[BalanceTables::shopPackCount] = { 3.99f, 2.99f, 1.99f, 0.99f };

constexpr int shopDiamondAmount[BalanceTables::shopPackCount] = { 2000, 600, 240, 100 };

constexpr float shopDiamondPrice[BalanceTables::shopPackCount] = { 9.99f, 3.99f, 1.99f, 0.99f };

constexpr int spinPrizeKind[BalanceTables::spinPrizeCount] = {
    7, // 0 free spin
    1, 1, 1, 1, 1, 1, 1, 1, // 1-8 coins
    3, 3, 3, 3, 3, // 9-13 grenades
    4, 4, 4, // 14-16 HP boxes
    13, 14, 18, 19, 25, 26, 27, 28, 29, 30, // 17-26 whole weapons
    81, 82, 83, 84, // 27-30 parts of weapon 16
    85, 86, 87, 88, // 31-34 parts of weapon 17
    89, 90, 91, 92, // 35-38 parts of weapon 18
    93, 94, 95, 96, // 39-42 parts of weapon 19
    97, 98, 99, 100, // 43-46 parts of weapon 20
    101, 102, 103, 104, // 47-50 parts of weapon 21
    105, 106, 107, 108, // 51-54 parts of weapon 22
    109, 110, 111, 112, // 55-58 parts of weapon 23
    113, 114, 115, 116, // 59-62 parts of weapon 24
    117, 118, 119, 120, // 63-66 parts of weapon 25
    121, 122, 123, 124, // 67-70 parts of weapon 26
    125, 126, 127, 128, // 71-74 parts of weapon 27
    129, 130, 131, 132, // 75-78 parts of weapon 28
    133, 134, 135, 136, // 79-82 parts of weapon 29
    137, 138, 139, 140, // 83-86 parts of weapon 30
    141, 142, 143, 144, // 87-90 parts of weapon 31
    61, 62, 63, 64, // 91-94 parts of weapon 11
    65, 66, 67, 68, // 95-98 parts of weapon 12
    69, 70, 71, 72, // 99-102 parts of weapon 13
    73, // 103 part 1 of weapon 14
    41, 42, 43, 44, 45, 46, 47, 48, // 104-111 bullet boxes of weapons 16 to 23
    49, 50, 51, 52, 53, 54, 55, 56, // 112-119 bullet boxes of weapons 24 to 31
};

constexpr int spinPrizeAmount[BalanceTables::spinPrizeCount] = {
    0, // 0 free spin
    20, 50, 100, 200, 500, 1000, 2000, 5000, // 1-8 coins
    2, 3, 5, 8, 10, // 9-13 grenades
    2, 5, 8, // 14-16 HP boxes
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 17-26 whole weapons
    0, 0, 0, 0, // 27-30 parts of weapon 16
    0, 0, 0, 0, // 31-34 parts of weapon 17
    0, 0, 0, 0, // 35-38 parts of weapon 18
    0, 0, 0, 0, // 39-42 parts of weapon 19
    0, 0, 0, 0, // 43-46 parts of weapon 20
    0, 0, 0, 0, // 47-50 parts of weapon 21
    0, 0, 0, 0, // 51-54 parts of weapon 22
    0, 0, 0, 0, // 55-58 parts of weapon 23
    0, 0, 0, 0, // 59-62 parts of weapon 24
    0, 0, 0, 0, // 63-66 parts of weapon 25
    0, 0, 0, 0, // 67-70 parts of weapon 26
    0, 0, 0, 0, // 71-74 parts of weapon 27
    0, 0, 0, 0, // 75-78 parts of weapon 28
    0, 0, 0, 0, // 79-82 parts of weapon 29
    0, 0, 0, 0, // 83-86 parts of weapon 30
    0, 0, 0, 0, // 87-90 parts of weapon 31
    0, 0, 0, 0, // 91-94 parts of weapon 11
    0, 0, 0, 0, // 95-98 parts of weapon 12
    0, 0, 0, 0, // 99-102 parts of weapon 13
    0, // 103 part 1 of weapon 14
    0, 0, 0, 0, 0, 0, 0, 0, // 104-111 bullet boxes of weapons 16 to 23
    0, 0, 0, 0, 0, 0, 0, 0, // 112-119 bullet boxes of weapons 24 to 31
};

constexpr int spinPrizeRarity[BalanceTables::spinPrizeCount] = {
    0, // 0 free spin
    0, 0, 1, 1, 2, 2, 2, 3, // 1-8 coins
    2, 2, 2, 2, 3, // 9-13 grenades
    0, 1, 2, // 14-16 HP boxes
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, // 17-26 whole weapons
    2, 3, 2, 3, // 27-30 parts of weapon 16
    3, 2, 3, 2, // 31-34 parts of weapon 17
    2, 3, 2, 3, // 35-38 parts of weapon 18
    3, 2, 3, 2, // 39-42 parts of weapon 19
    2, 3, 2, 3, // 43-46 parts of weapon 20
    3, 2, 3, 2, // 47-50 parts of weapon 21
    2, 3, 2, 3, // 51-54 parts of weapon 22
    2, 2, 2, 2, // 55-58 parts of weapon 23
    2, 3, 2, 3, // 59-62 parts of weapon 24
    3, 2, 3, 2, // 63-66 parts of weapon 25
    2, 3, 2, 3, // 67-70 parts of weapon 26
    3, 2, 3, 2, // 71-74 parts of weapon 27
    2, 3, 2, 3, // 75-78 parts of weapon 28
    3, 2, 3, 2, // 79-82 parts of weapon 29
    2, 3, 2, 3, // 83-86 parts of weapon 30
    3, 2, 3, 2, // 87-90 parts of weapon 31
    2, 3, 2, 3, // 91-94 parts of weapon 11
    3, 2, 3, 2, // 95-98 parts of weapon 12
    2, 3, 2, 3, // 99-102 parts of weapon 13
    3, // 103 part 1 of weapon 14
    1, 1, 1, 1, 1, 1, 1, 1, // 104-111 bullet boxes of weapons 16 to 23
    1, 1, 1, 1, 1, 1, 1, 1, // 112-119 bullet boxes of weapons 24 to 31
};

constexpr int spinPrizeWeight[BalanceTables::spinPrizeCount] = {
    10, // 0 free spin
    100, 100, 50, 30, 20, 10, 5, 0, // 1-8 coins
    10, 5, 2, 0, 0, // 9-13 grenades
    100, 5, 0, // 14-16 HP boxes
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 17-26 whole weapons
    5, 0, 5, 0, // 27-30 parts of weapon 16
    0, 5, 0, 5, // 31-34 parts of weapon 17
    5, 0, 5, 0, // 35-38 parts of weapon 18
    0, 5, 0, 5, // 39-42 parts of weapon 19
    5, 0, 5, 0, // 43-46 parts of weapon 20
    0, 5, 0, 5, // 47-50 parts of weapon 21
    5, 0, 5, 0, // 51-54 parts of weapon 22
    5, 5, 5, 5, // 55-58 parts of weapon 23
    5, 0, 5, 0, // 59-62 parts of weapon 24
    0, 5, 0, 5, // 63-66 parts of weapon 25
    5, 0, 5, 0, // 67-70 parts of weapon 26
    0, 5, 0, 5, // 71-74 parts of weapon 27
    5, 0, 5, 0, // 75-78 parts of weapon 28
    0, 5, 0, 5, // 79-82 parts of weapon 29
    5, 0, 5, 0, // 83-86 parts of weapon 30
    0, 5, 0, 5, // 87-90 parts of weapon 31
    5, 0, 5, 0, // 91-94 parts of weapon 11
    0, 5, 0, 5, // 95-98 parts of weapon 12
    5, 0, 5, 0, // 99-102 parts of weapon 13
    0, // 103 part 1 of weapon 14
    5, 5, 5, 5, 5, 5, 5, 5, // 104-111 bullet boxes of weapons 16 to 23
    5, 5, 5, 5, 5, 5, 5, 5, // 112-119 bullet boxes of weapons 24 to 31
};

namespace {

// True when key lies in [first, first + count); otherwise logs once per table and key.
bool validKey(const char* table, int key, int first, std::size_t count)
{
    if (key >= first && static_cast<std::size_t>(key - first) < count)
        return true;
    engine::Log::once(std::string("BalanceTables.") + table + "." + std::to_string(key),
        "BalanceTables: %s has no entry for %d (valid %d to %d); using its safe default", table, key, first,
        first + static_cast<int>(count) - 1);
    return false;
}

template <typename T, std::size_t N> T lookup(const char* table, const T (&values)[N], int key, int first, T fallback)
{
    return validKey(table, key, first, N) ? values[key - first] : fallback;
}

template <typename T, std::size_t N> T lookupOrFirst(const char* table, const T (&values)[N], int key, int first)
{
    return lookup(table, values, key, first, values[0]);
}

// Both keys are checked (and logged) on their own, so a bad column is reported even when the row is bad too.
template <typename T, std::size_t N, std::size_t M>
T lookup2(const char* rowTable, const char* columnTable, const T (&values)[N][M], int row, int rowFirst, int column,
    T fallback)
{
    const bool rowValid = validKey(rowTable, row, rowFirst, N);
    const bool columnValid = validKey(columnTable, column, 0, M);
    return rowValid && columnValid ? values[row - rowFirst][column] : fallback;
}

template <typename T, std::size_t N, std::size_t M>
T lookup2OrFirst(
    const char* rowTable, const char* columnTable, const T (&values)[N][M], int row, int rowFirst, int column)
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
