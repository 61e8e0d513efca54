#pragma once

#include "foundation/EnemyType.h"

#include <array>
#include <span>

// The kind code of a reward: what the login bonus and a prize hand out. Codes 11 to 31 name a whole weapon by its
// WeaponId, 41 to 56 a bullet box of WeaponId kind - 25, and 61 to 144 part (kind - 61) % 4 + 1 of WeaponId
// (kind - 61) / 4 + 11. Code 5 is not used. None is what the accessors give for a bad index: it grants nothing.
enum class RewardKind : int {
    None = 0,
    Coins = 1,
    Diamonds = 2,
    Grenades = 3,
    HpBoxes = 4,
    Missiles = 6,
    FreeSpin = 7,
    WholeWeaponFirst = 11,
    WholeWeaponLast = 31,
    BulletBoxFirst = 41,
    BulletBoxLast = 56,
    WeaponPartFirst = 61,
    WeaponPartLast = 144,
};

// What a level asks of the player. No level uses ReachPoint.
enum class MissionType : int {
    KillZombies = 1,
    Survive = 2,
    ReachPoint = 3,
    FindChests = 4,
    KillWanted = 5,
    Boss = 6,
};

// The balance numbers more than one screen reads. The raw arrays below carry the names every screen knows and are
// indexed as stored (level - 1, EnemyType - 1, gunIndex, knifeIndex, ItemId - 1, WeaponId - 11, ...). Code that
// indexes with a value read back from the settings file or built from one goes through these accessors instead:
// each takes the table's natural key, and a key outside the table is logged once per table and key and answered
// with a safe default, so a damaged save never reads past an array:
// - amounts handed to the player (coins, diamonds, power, score, spin points, boosts, pack and prize amounts) give
//   0, so a bad key grants nothing;
// - prices and costs give unaffordablePrice, so a bad key refuses the purchase rather than making it free;
//   weaponUnlockDiamondPrice gives 0, its own "not offered", and the store's shown prices give 0;
// - prize kinds give RewardKind::None, prize weights 0 (never drawn) and prize rarities -1 (in no rarity list);
// - a bad section of a level's map list gives 0, "no further section";
// - everything else (stats, sizes, times, targets, thresholds, map ids, mission types, positions, unlock worlds,
//   price currencies, ranking powers) gives the table's first entry: level 1, EnemyType 1, gun 0, knife 0, item 1
//   at level 0, WeaponId 11, chest 1, the first mission, achievement 1, rank 1, world 1's first button. These are
//   real values, never zero where a caller divides or takes a modulo.
class BalanceTables {
public:
    static constexpr int levelCount = 40;
    static constexpr int worldCount = 8;
    static constexpr int levelsPerWorld = 5;
    static constexpr int levelSectionCount = 4;
    static constexpr int enemyTypeCount = kEnemyTypeCount; // EnemyType 1..15; 11..15 are the bosses
    static constexpr int gunCount = 16; // gunIndex 0..15 = WeaponId 16..31
    static constexpr int knifeCount = 5; // knifeIndex 0..4 = WeaponId 11..15
    static constexpr int weaponLevelCount = 6; // weapon levels 0..5
    static constexpr int itemCount = 3; // ItemId 1 grenade, 2 HP box, 3 body armour
    static constexpr int itemLevelCount = 11; // item levels 0..10
    static constexpr int itemUpgradeStepCount = 10;
    static constexpr int itemPackSizeCount = 2; // a single item, a pack of ten
    static constexpr int firstWeaponId = 11;
    static constexpr int weaponCount = 21; // WeaponId 11..31
    static constexpr int weaponUpgradeStepCount = 5;
    static constexpr int maxUpgradePriceCount = weaponCount + itemCount; // the weapons, then the three items
    static constexpr int timeLineGiftCount = 5;
    static constexpr int spinActionCount = 10;
    static constexpr int dailyRewardCount = 7;
    static constexpr int dailyMissionCount = 18;
    static constexpr int achieveCount = 32;
    static constexpr int rankCount = 30;
    static constexpr int luckyBoxOutcomeCount = 18;
    static constexpr int readyItemCount = 6;
    static constexpr int shopPackCount = 4;
    static constexpr int spinPrizeCount = 120;
    static constexpr int priceTypeCoins = 1;
    static constexpr int priceTypeDiamonds = 2;
    // Above every balance a player can hold, and small enough that a few of them still add up inside an int.
    static constexpr int unaffordablePrice = 99999999;

    // Level tables, by level 1..40.
    static int levelMapId(int level, int section); // section 0..3
    static MissionType levelMissionType(int world, int level); // world 1..8 ("selected_map"), level 1..40
    static int levelTargetValue(int level);
    static float levelHPFactor(int level);
    static int levelCoinReward(int level);
    static int levelParTime(int level);
    static int levelPowerReward(int level);
    // The boss id (1000, 1010, ... 1040 for bosses 1 to 5) that a world's boss level hands over to and that its
    // arena holds, by world 1..8 ("selected_map").
    static int bossIdOfWorld(int world);

    // Zombie and boss tables, by EnemyType 1..15.
    static int enemyBaseHP(int enemyType);
    static int enemyBodyWidth(int enemyType);
    static int enemyBodyHeight(int enemyType);
    static float enemyMoveSpeed(int enemyType);
    static float enemyAttackRange(int enemyType);
    static float enemyAttackInterval(int enemyType);
    static int enemyAttackDamage(int enemyType);
    static int enemyKillScore(int enemyType);
    static float enemyPatrolRange(int enemyType);

    // Gun tables, by gunIndex 0..15 and weapon level 0..5.
    static int gunAttackByLevel(int gunIndex, int weaponLevel);
    static int gunMagazineSize(int gunIndex);
    static int gunStackSize(int gunIndex);
    static float gunFireInterval(int gunIndex);
    static float gunReloadTime(int gunIndex);
    static float gunBulletSpeed(int gunIndex);
    static float gunCriticalChance(int gunIndex);
    static int gunCriticalMultiplier(int gunIndex);
    static int gunClipPrice(int gunIndex);

    // Knife tables, by knifeIndex 0..4 and weapon level 0..5.
    static int knifeAttackByLevel(int knifeIndex, int weaponLevel);
    static float knifeCriticalChance(int knifeIndex);
    static int knifeCriticalMultiplier(int knifeIndex);

    // Item tables, by ItemId 1..3.
    static int itemEffectByLevel(int itemId, int itemLevel); // level 0..10
    static int itemUpgradeCost(int itemId, int itemLevel); // the step from itemLevel 0..9 to the next
    static int itemMaxUpgradePrice(int itemId);
    static int itemPackPrice(int itemId, int packSize); // packSize 0 one item, 1 ten

    // Weapon tables, by WeaponId 11..31.
    static int weaponUnlockMap(int weaponId);
    static int weaponPriceType(int weaponId);
    static int weaponPrice(int weaponId);
    static int weaponUnlockDiamondPrice(int weaponId);
    static int weaponPowerOnGet(int weaponId);
    static int weaponPowerPerUpgrade(int weaponId);
    static int weaponUpgradeCost(int weaponId, int weaponLevel); // the step from weaponLevel 0..4 to the next
    static int weaponMaxUpgradePrice(int weaponId);

    // Reward tables.
    static int timeLineGiftSeconds(int chest); // chest 1..5
    static int timeLineGiftCoins(int chest);
    static int spinPointsByAction(int entry); // entry 0..9
    static RewardKind dailyRewardType(int slot); // slot 0..6 = login-streak day 1..7
    static int dailyRewardAmount(int slot);
    static int dailyMissionTarget(int missionId); // 0..17
    static int dailyMissionRewardCoins(int missionId);
    static int achieveTarget(int achievement); // 1..32
    static int achieveRewardDiamonds(int achievement);
    static int rankOpponentPower(int rank); // 1..30
    static float mapLevelPositionX(int world, int button); // world 1..8, button 0..4
    static float mapLevelPositionY(int world, int button);
    static int luckyBoxBoost(int outcome); // 0..17
    static int readyItemPrice(int readyItem); // 1..6; items 1..3 in coins, 4..6 in diamonds
    static int shopCoinAmount(int pack); // pack 1..4
    static float shopCoinPrice(int pack);
    static int shopDiamondAmount(int pack);
    static float shopDiamondPrice(int pack);

    // Prize catalogue, by prize id 0..119.
    static RewardKind spinPrizeKind(int prizeId);
    static int spinPrizeAmount(int prizeId);
    static int spinPrizeRarity(int prizeId);
    static int spinPrizeWeight(int prizeId);
};

// Picks one slot by weight: r = lrand48() mod the sum of the weights, and the slot whose range [sum of the weights
// before it, that sum + its own weight) holds r. A slot of weight 0 is never picked, and a negative weight counts
// as 0. Returns noWeightedSlot when there is nothing to draw (no slots, or every weight 0); no random number is
// taken then.
inline constexpr int noWeightedSlot = -1;
int drawWeightedSlot(std::span<const int> weights);

// The player's place in the ranking for a power: 1 to 30 among the fixed opponents (the first one the power reaches
// or passes), and below the last of them a place counted down from 10000 by one for every 40 points above 100, never
// better than 31.
int rankFromPower(int power);

// Level tables, at level - 1. levelMapIds lists a level's sections, 0 where there is none; levelMissionType is
// read at (world - 1) * 5 + (level - 1) % 5.
extern const std::array<std::array<int, BalanceTables::levelSectionCount>, BalanceTables::levelCount> levelMapIds;
extern const std::array<int, BalanceTables::levelCount> levelMissionType;
extern const std::array<int, BalanceTables::levelCount> levelTargetValue;
extern const std::array<float, BalanceTables::levelCount> levelHPFactor;
extern const std::array<int, BalanceTables::levelCount> levelCoinReward;
extern const std::array<int, BalanceTables::levelCount> levelParTime;
extern const std::array<int, BalanceTables::levelCount> levelPowerReward;

// The boss id each world's boss level hands over to, at world - 1.
extern const int bossIdByWorld[BalanceTables::worldCount];

// Zombie and boss tables, at EnemyType - 1. enemyBodySize is the hit box (width, height); speeds are points per
// frame, ranges points, intervals seconds.
extern const std::array<int, BalanceTables::enemyTypeCount> enemyBaseHP;
extern const std::array<std::array<int, 2>, BalanceTables::enemyTypeCount> enemyBodySize;
extern const std::array<float, BalanceTables::enemyTypeCount> enemyMoveSpeed;
extern const std::array<float, BalanceTables::enemyTypeCount> enemyAttackRange;
extern const std::array<float, BalanceTables::enemyTypeCount> enemyAttackInterval;
extern const std::array<int, BalanceTables::enemyTypeCount> enemyAttackDamage;
extern const std::array<int, BalanceTables::enemyTypeCount> enemyKillScore;
extern const std::array<float, BalanceTables::enemyTypeCount> enemyPatrolRange;

// Gun tables, at gunIndex. A gunStackSize of 999 is an endless reserve, a gunBulletSpeed of 0 a gun without a
// travelling bullet, a gunCriticalMultiplier of 0 a critical hit that kills outright.
extern const std::array<std::array<int, BalanceTables::weaponLevelCount>, BalanceTables::gunCount> gunAttackByLevel;
extern const std::array<int, BalanceTables::gunCount> gunMagazineSize;
extern const std::array<int, BalanceTables::gunCount> gunStackSize;
extern const std::array<float, BalanceTables::gunCount> gunFireInterval;
extern const std::array<float, BalanceTables::gunCount> gunReloadTime;
extern const std::array<float, BalanceTables::gunCount> gunBulletSpeed;
extern const std::array<float, BalanceTables::gunCount> gunCriticalChance;
extern const std::array<int, BalanceTables::gunCount> gunCriticalMultiplier;
extern const std::array<int, BalanceTables::gunCount> gunClipPrice;

// Knife tables, at knifeIndex; a knifeCriticalMultiplier of 0 is a critical hit that kills outright.
extern const std::array<std::array<int, BalanceTables::weaponLevelCount>, BalanceTables::knifeCount> knifeAttackByLevel;
extern const std::array<float, BalanceTables::knifeCount> knifeCriticalChance;
extern const std::array<int, BalanceTables::knifeCount> knifeCriticalMultiplier;

// Item tables, at ItemId - 1: grenade damage, HP per box, full armour; upgrade steps in diamonds; pack prices in
// coins for one and for ten.
extern const int itemEffectByLevel[BalanceTables::itemCount][BalanceTables::itemLevelCount];
extern const int itemUpgradeCost[BalanceTables::itemCount][BalanceTables::itemUpgradeStepCount];
extern const int itemPackPrice[BalanceTables::itemCount][BalanceTables::itemPackSizeCount];

// Weapon tables, at WeaponId - 11. weaponPowerGain is {on getting it, per upgrade level}; weaponUnlockDiamondPrice 0
// means not offered. weaponMaxUpgradePrice holds the 21 weapons and then the three items (at 21 + ItemId - 1).
extern const std::array<int, BalanceTables::weaponCount> weaponUnlockMap;
extern const std::array<int, BalanceTables::weaponCount> weaponPriceType;
extern const std::array<int, BalanceTables::weaponCount> weaponPrice;
extern const std::array<int, BalanceTables::weaponCount> weaponUnlockDiamondPrice;
extern const std::array<std::array<int, 2>, BalanceTables::weaponCount> weaponPowerGain;
extern const std::array<std::array<int, BalanceTables::weaponUpgradeStepCount>, BalanceTables::weaponCount>
    weaponUpgradeCost;
extern const std::array<int, BalanceTables::maxUpgradePriceCount> weaponMaxUpgradePrice;

// Reward tables, from index 0. dailyRewardType holds RewardKind codes; mapLevelPosition is (x, y) as fractions of
// the level map's panel; luckyBoxBoost is in percent; shop prices are only shown, the host shell owns the real ones.
extern const std::array<int, BalanceTables::timeLineGiftCount> timeLineGiftSeconds;
extern const std::array<int, BalanceTables::timeLineGiftCount> timeLineGiftCoins;
extern const int spinPointsByAction[BalanceTables::spinActionCount];
extern const std::array<int, BalanceTables::dailyRewardCount> dailyRewardType;
extern const std::array<int, BalanceTables::dailyRewardCount> dailyRewardAmount;
extern const std::array<int, BalanceTables::dailyMissionCount> dailyMissionTarget;
extern const std::array<int, BalanceTables::dailyMissionCount> dailyMissionRewardCoins;
extern const std::array<int, BalanceTables::achieveCount> achieveTarget;
extern const std::array<int, BalanceTables::achieveCount> achieveRewardDiamonds;
extern const int rankOpponentPower[BalanceTables::rankCount];
extern const float mapLevelPosition[BalanceTables::worldCount][BalanceTables::levelsPerWorld][2];
extern const int luckyBoxBoost[BalanceTables::luckyBoxOutcomeCount];
extern const int readyItemPrice[BalanceTables::readyItemCount];
extern const std::array<int, BalanceTables::shopPackCount> shopCoinAmount;
extern const std::array<float, BalanceTables::shopPackCount> shopCoinPrice;
extern const std::array<int, BalanceTables::shopPackCount> shopDiamondAmount;
extern const std::array<float, BalanceTables::shopPackCount> shopDiamondPrice;

// Prize catalogue, at prize id. spinPrizeKind holds RewardKind codes; a spinPrizeWeight of 0 is shown but never
// drawn.
extern const std::array<int, BalanceTables::spinPrizeCount> spinPrizeKind;
extern const std::array<int, BalanceTables::spinPrizeCount> spinPrizeAmount;
extern const std::array<int, BalanceTables::spinPrizeCount> spinPrizeRarity;
extern const std::array<int, BalanceTables::spinPrizeCount> spinPrizeWeight;
