/*
 * Pins down the balance data in three ways: the shape of the raw arrays, sample values read
 * through the BalanceTables accessors, and rules that tie several tables together. It then feeds
 * the accessors keys outside their range and expects a fixed default with a single log line. The
 * last group scripts the random source to check how drawWeightedSlot turns a number into a slot.
 * Log capture and the random script are global, so the tests start the capture before the calls
 * they watch and install a script before drawing.
 */
#include "foundation/BalanceTables.h"
#include "support/GameTestFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Rand48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using B = BalanceTables;

// Turns a reward kind into a number so that it fits the double columns of the case tables below.
// It also allows comparison with plain values such as 81 or 144, and arithmetic on them.
constexpr int kind(RewardKind k)
{
    return static_cast<int>(k);
}
// Does the same for mission types, so they can sit in one case table beside prices and speeds.
constexpr int mission(MissionType m)
{
    return static_cast<int>(m);
}

// Adds nothing to the fixture, but gives these tests a suite name of their own and serves as the
// base of the weighted draw tests.
class BalanceTablesTest : public GameTestFixture { };

TEST_F(BalanceTablesTest, EveryTableHasItsFullShape)
{
    // Pairs the measured size with the expected one. A table with a single dimension is entered
    // with 1 for both column fields, so its column check passes trivially.
    struct Shape {
        const char* name;
        size_t rows;
        size_t expectedRows;
        size_t columns;
        size_t expectedColumns;
    };
    // The sizes are written out as literals and not taken from the BalanceTables constants, so
    // changing a constant together with its table still fails here. The row counts follow the key
    // ranges: 40 levels are 8 worlds of 5, and 21 weapon rows serve the ids 11 to 31.
    // weaponMaxUpgradePrice is longer, with 24 rows, although its accessor accepts only those 21
    // weapon ids. A new row in a table needs the matching number changed here.
    const Shape shapes[] = {
        { "levelMapIds", std::size(levelMapIds), 40, std::size(levelMapIds[0]), 4 },
        { "levelMissionType", std::size(levelMissionType), 40, 1, 1 },
        { "levelTargetValue", std::size(levelTargetValue), 40, 1, 1 },
        { "levelHPFactor", std::size(levelHPFactor), 40, 1, 1 },
        { "levelCoinReward", std::size(levelCoinReward), 40, 1, 1 },
        { "levelParTime", std::size(levelParTime), 40, 1, 1 },
        { "levelPowerReward", std::size(levelPowerReward), 40, 1, 1 },
        { "bossIdByWorld", std::size(bossIdByWorld), 8, 1, 1 },
        { "enemyBaseHP", std::size(enemyBaseHP), 15, 1, 1 },
        { "enemyBodySize", std::size(enemyBodySize), 15, std::size(enemyBodySize[0]), 2 },
        { "enemyMoveSpeed", std::size(enemyMoveSpeed), 15, 1, 1 },
        { "enemyAttackRange", std::size(enemyAttackRange), 15, 1, 1 },
        { "enemyAttackInterval", std::size(enemyAttackInterval), 15, 1, 1 },
        { "enemyAttackDamage", std::size(enemyAttackDamage), 15, 1, 1 },
        { "enemyKillScore", std::size(enemyKillScore), 15, 1, 1 },
        { "enemyPatrolRange", std::size(enemyPatrolRange), 15, 1, 1 },
        { "gunAttackByLevel", std::size(gunAttackByLevel), 16, std::size(gunAttackByLevel[0]), 6 },
        { "gunMagazineSize", std::size(gunMagazineSize), 16, 1, 1 },
        { "gunStackSize", std::size(gunStackSize), 16, 1, 1 },
        { "gunFireInterval", std::size(gunFireInterval), 16, 1, 1 },
        { "gunReloadTime", std::size(gunReloadTime), 16, 1, 1 },
        { "gunBulletSpeed", std::size(gunBulletSpeed), 16, 1, 1 },
        { "gunCriticalChance", std::size(gunCriticalChance), 16, 1, 1 },
        { "gunCriticalMultiplier", std::size(gunCriticalMultiplier), 16, 1, 1 },
        { "gunClipPrice", std::size(gunClipPrice), 16, 1, 1 },
        { "knifeAttackByLevel", std::size(knifeAttackByLevel), 5, std::size(knifeAttackByLevel[0]), 6 },
        { "knifeCriticalChance", std::size(knifeCriticalChance), 5, 1, 1 },
        { "knifeCriticalMultiplier", std::size(knifeCriticalMultiplier), 5, 1, 1 },
        { "itemEffectByLevel", std::size(itemEffectByLevel), 3, std::size(itemEffectByLevel[0]), 11 },
        { "itemUpgradeCost", std::size(itemUpgradeCost), 3, std::size(itemUpgradeCost[0]), 10 },
        { "itemPackPrice", std::size(itemPackPrice), 3, std::size(itemPackPrice[0]), 2 },
        { "weaponUnlockMap", std::size(weaponUnlockMap), 21, 1, 1 },
        { "weaponPriceType", std::size(weaponPriceType), 21, 1, 1 },
        { "weaponPrice", std::size(weaponPrice), 21, 1, 1 },
        { "weaponUnlockDiamondPrice", std::size(weaponUnlockDiamondPrice), 21, 1, 1 },
        { "weaponPowerGain", std::size(weaponPowerGain), 21, std::size(weaponPowerGain[0]), 2 },
        { "weaponUpgradeCost", std::size(weaponUpgradeCost), 21, std::size(weaponUpgradeCost[0]), 5 },
        { "weaponMaxUpgradePrice", std::size(weaponMaxUpgradePrice), 24, 1, 1 },
        { "timeLineGiftSeconds", std::size(timeLineGiftSeconds), 5, 1, 1 },
        { "timeLineGiftCoins", std::size(timeLineGiftCoins), 5, 1, 1 },
        { "spinPointsByAction", std::size(spinPointsByAction), 10, 1, 1 },
        { "dailyRewardType", std::size(dailyRewardType), 7, 1, 1 },
        { "dailyRewardAmount", std::size(dailyRewardAmount), 7, 1, 1 },
        { "dailyMissionTarget", std::size(dailyMissionTarget), 18, 1, 1 },
        { "dailyMissionRewardCoins", std::size(dailyMissionRewardCoins), 18, 1, 1 },
        { "achieveTarget", std::size(achieveTarget), 32, 1, 1 },
        { "achieveRewardDiamonds", std::size(achieveRewardDiamonds), 32, 1, 1 },
        { "rankOpponentPower", std::size(rankOpponentPower), 30, 1, 1 },
        { "mapLevelPosition", std::size(mapLevelPosition), 8, std::size(mapLevelPosition[0]), 5 },
        { "luckyBoxBoost", std::size(luckyBoxBoost), 18, 1, 1 },
        { "readyItemPrice", std::size(readyItemPrice), 6, 1, 1 },
        { "shopCoinAmount", std::size(shopCoinAmount), 4, 1, 1 },
        { "shopCoinPrice", std::size(shopCoinPrice), 4, 1, 1 },
        { "shopDiamondAmount", std::size(shopDiamondAmount), 4, 1, 1 },
        { "shopDiamondPrice", std::size(shopDiamondPrice), 4, 1, 1 },
        { "spinPrizeKind", std::size(spinPrizeKind), 120, 1, 1 },
        { "spinPrizeAmount", std::size(spinPrizeAmount), 120, 1, 1 },
        { "spinPrizeRarity", std::size(spinPrizeRarity), 120, 1, 1 },
        { "spinPrizeWeight", std::size(spinPrizeWeight), 120, 1, 1 },
    };
    for (const Shape& shape : shapes) {
        // The trace puts the table's name on a failure, which would otherwise show only two
        // numbers.
        SCOPED_TRACE(shape.name);
        EXPECT_EQ(shape.rows, shape.expectedRows);
        EXPECT_EQ(shape.columns, shape.expectedColumns);
    }
    // The shape list covers two dimensions. This table has a third, the x and y of a map button,
    // which is checked on its own.
    EXPECT_EQ(std::size(mapLevelPosition[0][0]), 2u);
}

// First, last and a middle entry of every table, read through the accessors so that each key offset is checked
// too. A short initialiser (zero-filled tail) fails the last-entry cases.
TEST_F(BalanceTablesTest, AccessorsReadTheShippedValues)
{
    // Holds results as double so that int, float and enum tables can share one list. A double
    // represents the integers used here exactly.
    struct Case {
        const char* what;
        double actual;
        double expected;
    };
    // Keys do not start at the same number everywhere. Levels, worlds, enemies, items and ranks
    // count from 1, guns, knives and upgrade levels from 0, and weapons from 11. The entry for
    // level 33, section 3 therefore belongs to row 32, column 3, and weapon 31 to row 20. Picking
    // both ends of a range exposes an offset that is wrong by one, which a middle entry alone
    // could miss where neighbouring values are equal. The world passed to levelMissionType has to
    // match its level: 33 lies in world 7, since (33 - 1) / 5 + 1 = 7.
    const Case cases[] = {
        { "levelMapId 1/0", double(B::levelMapId(1, 0)), 4 },
        { "levelMapId 2/0", double(B::levelMapId(2, 0)), 1002 },
        { "levelMapId 2/1", double(B::levelMapId(2, 1)), 0 },
        { "levelMapId 33/3", double(B::levelMapId(33, 3)), 19 },
        { "levelMapId 40/3", double(B::levelMapId(40, 3)), 8006 },
        { "levelMissionType 1/1", double(mission(B::levelMissionType(1, 1))), 1 },
        { "levelMissionType 7/33", double(mission(B::levelMissionType(7, 33))), mission(MissionType::FindChests) },
        { "levelMissionType 4/18", double(mission(B::levelMissionType(4, 18))), mission(MissionType::KillWanted) },
        { "levelMissionType 8/40", double(mission(B::levelMissionType(8, 40))), mission(MissionType::Boss) },
        { "levelTargetValue 1", double(B::levelTargetValue(1)), 40 },
        { "levelTargetValue 33", double(B::levelTargetValue(33)), 4 },
        { "levelTargetValue 40", double(B::levelTargetValue(40)), 1 },
        { "levelHPFactor 1", B::levelHPFactor(1), 0.5 },
        { "levelHPFactor 20", B::levelHPFactor(20), 600 },
        { "levelHPFactor 40", B::levelHPFactor(40), 4000 },
        { "levelCoinReward 1", double(B::levelCoinReward(1)), 500 },
        { "levelCoinReward 20", double(B::levelCoinReward(20)), 2000 },
        { "levelCoinReward 40", double(B::levelCoinReward(40)), 4000 },
        { "levelParTime 1", double(B::levelParTime(1)), 160 },
        { "levelParTime 21", double(B::levelParTime(21)), 70 },
        { "levelParTime 40", double(B::levelParTime(40)), 140 },
        { "levelPowerReward 1", double(B::levelPowerReward(1)), 100 },
        { "levelPowerReward 20", double(B::levelPowerReward(20)), 7360 },
        { "levelPowerReward 40", double(B::levelPowerReward(40)), 22970 },
        // Worlds 2 and 6 end in the same section, so they fight the same boss; 7 and 8 meet bosses 4 and 5 again.
        { "bossIdOfWorld 1", double(B::bossIdOfWorld(1)), 1000 },
        { "bossIdOfWorld 2", double(B::bossIdOfWorld(2)), 1010 },
        { "bossIdOfWorld 5", double(B::bossIdOfWorld(5)), 1040 },
        { "bossIdOfWorld 6", double(B::bossIdOfWorld(6)), 1010 },
        { "bossIdOfWorld 8", double(B::bossIdOfWorld(8)), 1040 },
        { "enemyBaseHP 1", double(B::enemyBaseHP(1)), 100 },
        { "enemyBaseHP 10", double(B::enemyBaseHP(10)), 20 },
        { "enemyBaseHP 15", double(B::enemyBaseHP(15)), 12000 },
        { "enemyBodyWidth 1", double(B::enemyBodyWidth(1)), 80 },
        { "enemyBodyWidth 4", double(B::enemyBodyWidth(4)), 130 },
        { "enemyBodyWidth 15", double(B::enemyBodyWidth(15)), 200 },
        { "enemyBodyHeight 1", double(B::enemyBodyHeight(1)), 120 },
        { "enemyBodyHeight 13", double(B::enemyBodyHeight(13)), 200 },
        { "enemyBodyHeight 15", double(B::enemyBodyHeight(15)), 140 },
        { "enemyMoveSpeed 1", B::enemyMoveSpeed(1), 1.2 },
        { "enemyMoveSpeed 10", B::enemyMoveSpeed(10), 12 },
        { "enemyMoveSpeed 15", B::enemyMoveSpeed(15), 0 },
        { "enemyAttackRange 1", B::enemyAttackRange(1), 80 },
        { "enemyAttackRange 8", B::enemyAttackRange(8), 600 },
        { "enemyAttackRange 15", B::enemyAttackRange(15), 800 },
        { "enemyAttackInterval 1", B::enemyAttackInterval(1), 2 },
        { "enemyAttackInterval 7", B::enemyAttackInterval(7), 5 },
        { "enemyAttackInterval 15", B::enemyAttackInterval(15), 5 },
        { "enemyAttackDamage 1", double(B::enemyAttackDamage(1)), 5 },
        { "enemyAttackDamage 8", double(B::enemyAttackDamage(8)), 6 },
        { "enemyAttackDamage 15", double(B::enemyAttackDamage(15)), 10 },
        { "enemyKillScore 1", double(B::enemyKillScore(1)), 100 },
        { "enemyKillScore 11", double(B::enemyKillScore(11)), 4000 },
        { "enemyKillScore 15", double(B::enemyKillScore(15)), 20000 },
        { "enemyPatrolRange 1", B::enemyPatrolRange(1), 50 },
        { "enemyPatrolRange 15", B::enemyPatrolRange(15), 50 },
        { "gunAttackByLevel 0/0", double(B::gunAttackByLevel(0, 0)), 40 },
        { "gunAttackByLevel 7/3", double(B::gunAttackByLevel(7, 3)), 1790 },
        { "gunAttackByLevel 15/5", double(B::gunAttackByLevel(15, 5)), 66155 },
        { "gunMagazineSize 0", double(B::gunMagazineSize(0)), 60 },
        { "gunMagazineSize 7", double(B::gunMagazineSize(7)), 24 },
        { "gunMagazineSize 15", double(B::gunMagazineSize(15)), 60 },
        { "gunStackSize 0", double(B::gunStackSize(0)), 999 },
        { "gunStackSize 5", double(B::gunStackSize(5)), 240 },
        { "gunStackSize 15", double(B::gunStackSize(15)), 60 },
        { "gunFireInterval 0", B::gunFireInterval(0), 0.3 },
        { "gunFireInterval 8", B::gunFireInterval(8), 0.15 },
        { "gunFireInterval 15", B::gunFireInterval(15), 0.5 },
        { "gunReloadTime 0", B::gunReloadTime(0), 1 },
        { "gunReloadTime 7", B::gunReloadTime(7), 2.5 },
        { "gunReloadTime 15", B::gunReloadTime(15), 3 },
        { "gunBulletSpeed 0", B::gunBulletSpeed(0), 18 },
        { "gunBulletSpeed 8", B::gunBulletSpeed(8), 0 },
        { "gunBulletSpeed 15", B::gunBulletSpeed(15), 27 },
        { "gunCriticalChance 0", B::gunCriticalChance(0), 0.3 },
        { "gunCriticalChance 2", B::gunCriticalChance(2), 0.5 },
        { "gunCriticalChance 15", B::gunCriticalChance(15), 0.01 },
        { "gunCriticalMultiplier 0", double(B::gunCriticalMultiplier(0)), 3 },
        { "gunCriticalMultiplier 13", double(B::gunCriticalMultiplier(13)), 2 },
        { "gunCriticalMultiplier 15", double(B::gunCriticalMultiplier(15)), 0 },
        { "gunClipPrice 0", double(B::gunClipPrice(0)), 0 },
        { "gunClipPrice 7", double(B::gunClipPrice(7)), 390 },
        { "gunClipPrice 15", double(B::gunClipPrice(15)), 2460 },
        { "knifeAttackByLevel 0/0", double(B::knifeAttackByLevel(0, 0)), 25 },
        { "knifeAttackByLevel 2/3", double(B::knifeAttackByLevel(2, 3)), 178 },
        { "knifeAttackByLevel 4/5", double(B::knifeAttackByLevel(4, 5)), 3308 },
        { "knifeCriticalChance 0", B::knifeCriticalChance(0), 0.2 },
        { "knifeCriticalChance 4", B::knifeCriticalChance(4), 0.2 },
        { "knifeCriticalMultiplier 0", double(B::knifeCriticalMultiplier(0)), 2 },
        { "knifeCriticalMultiplier 2", double(B::knifeCriticalMultiplier(2)), 4 },
        { "knifeCriticalMultiplier 4", double(B::knifeCriticalMultiplier(4)), 0 },
        { "itemEffectByLevel 1/0", double(B::itemEffectByLevel(1, 0)), 1000 },
        { "itemEffectByLevel 2/5", double(B::itemEffectByLevel(2, 5)), 70 },
        { "itemEffectByLevel 3/10", double(B::itemEffectByLevel(3, 10)), 170 },
        { "itemUpgradeCost 1/0", double(B::itemUpgradeCost(1, 0)), 15 },
        { "itemUpgradeCost 2/5", double(B::itemUpgradeCost(2, 5)), 35 },
        { "itemUpgradeCost 3/9", double(B::itemUpgradeCost(3, 9)), 55 },
        { "itemMaxUpgradePrice 1", double(B::itemMaxUpgradePrice(1)), 250 },
        { "itemMaxUpgradePrice 3", double(B::itemMaxUpgradePrice(3)), 150 },
        { "itemPackPrice 1/0", double(B::itemPackPrice(1, 0)), 500 },
        { "itemPackPrice 2/1", double(B::itemPackPrice(2, 1)), 2700 },
        { "itemPackPrice 3/1", double(B::itemPackPrice(3, 1)), 0 },
        { "weaponUnlockMap 11", double(B::weaponUnlockMap(11)), 0 },
        { "weaponUnlockMap 20", double(B::weaponUnlockMap(20)), 4 },
        { "weaponUnlockMap 31", double(B::weaponUnlockMap(31)), 7 },
        { "weaponPriceType 11", double(B::weaponPriceType(11)), B::priceTypeCoins },
        { "weaponPriceType 25", double(B::weaponPriceType(25)), B::priceTypeCoins },
        { "weaponPriceType 31", double(B::weaponPriceType(31)), B::priceTypeDiamonds },
        { "weaponPrice 11", double(B::weaponPrice(11)), 0 },
        { "weaponPrice 25", double(B::weaponPrice(25)), 24960 },
        { "weaponPrice 31", double(B::weaponPrice(31)), 750 },
        { "weaponUnlockDiamondPrice 11", double(B::weaponUnlockDiamondPrice(11)), 0 },
        { "weaponUnlockDiamondPrice 20", double(B::weaponUnlockDiamondPrice(20)), 380 },
        { "weaponUnlockDiamondPrice 31", double(B::weaponUnlockDiamondPrice(31)), 860 },
        { "weaponPowerOnGet 11", double(B::weaponPowerOnGet(11)), 50 },
        { "weaponPowerOnGet 25", double(B::weaponPowerOnGet(25)), 1300 },
        { "weaponPowerOnGet 31", double(B::weaponPowerOnGet(31)), 24800 },
        { "weaponPowerPerUpgrade 11", double(B::weaponPowerPerUpgrade(11)), 10 },
        { "weaponPowerPerUpgrade 21", double(B::weaponPowerPerUpgrade(21)), 20 },
        { "weaponPowerPerUpgrade 31", double(B::weaponPowerPerUpgrade(31)), 6780 },
        { "weaponUpgradeCost 11/0", double(B::weaponUpgradeCost(11, 0)), 620 },
        { "weaponUpgradeCost 27/3", double(B::weaponUpgradeCost(27, 3)), 82 },
        { "weaponUpgradeCost 31/4", double(B::weaponUpgradeCost(31, 4)), 883 },
        { "weaponMaxUpgradePrice 11", double(B::weaponMaxUpgradePrice(11)), 50 },
        { "weaponMaxUpgradePrice 21", double(B::weaponMaxUpgradePrice(21)), 120 },
        { "weaponMaxUpgradePrice 31", double(B::weaponMaxUpgradePrice(31)), 1150 },
        { "timeLineGiftSeconds 1", double(B::timeLineGiftSeconds(1)), 60 },
        { "timeLineGiftSeconds 3", double(B::timeLineGiftSeconds(3)), 480 },
        { "timeLineGiftSeconds 5", double(B::timeLineGiftSeconds(5)), 3180 },
        { "timeLineGiftCoins 1", double(B::timeLineGiftCoins(1)), 100 },
        { "timeLineGiftCoins 5", double(B::timeLineGiftCoins(5)), 2000 },
        { "spinPointsByAction 0", double(B::spinPointsByAction(0)), 30 },
        { "spinPointsByAction 2 weapon", double(B::spinPointsByAction(2)), 30 },
        { "spinPointsByAction 4 item pack", double(B::spinPointsByAction(4)), 5 },
        { "spinPointsByAction 6 diamond pack", double(B::spinPointsByAction(6)), 50 },
        { "spinPointsByAction 7 coin pack", double(B::spinPointsByAction(7)), 20 },
        { "spinPointsByAction 9", double(B::spinPointsByAction(9)), 15 },
        { "dailyRewardType 0", double(kind(B::dailyRewardType(0))), kind(RewardKind::Coins) },
        { "dailyRewardType 2", double(kind(B::dailyRewardType(2))), kind(RewardKind::Diamonds) },
        { "dailyRewardType 6", double(kind(B::dailyRewardType(6))), kind(RewardKind::Missiles) },
        { "dailyRewardAmount 0", double(B::dailyRewardAmount(0)), 500 },
        { "dailyRewardAmount 4", double(B::dailyRewardAmount(4)), 3000 },
        { "dailyRewardAmount 6", double(B::dailyRewardAmount(6)), 3 },
        { "dailyMissionTarget 0", double(B::dailyMissionTarget(0)), 100 },
        { "dailyMissionTarget 8", double(B::dailyMissionTarget(8)), 3 },
        { "dailyMissionTarget 17", double(B::dailyMissionTarget(17)), 5 },
        { "dailyMissionRewardCoins 0", double(B::dailyMissionRewardCoins(0)), 500 },
        { "dailyMissionRewardCoins 7", double(B::dailyMissionRewardCoins(7)), 1000 },
        { "dailyMissionRewardCoins 17", double(B::dailyMissionRewardCoins(17)), 1250 },
        { "achieveTarget 1", double(B::achieveTarget(1)), 10 },
        { "achieveTarget 12", double(B::achieveTarget(12)), 100000 },
        { "achieveTarget 24", double(B::achieveTarget(24)), 1 },
        { "achieveTarget 25", double(B::achieveTarget(25)), 5 },
        { "achieveTarget 32", double(B::achieveTarget(32)), 40 },
        { "achieveRewardDiamonds 1", double(B::achieveRewardDiamonds(1)), 5 },
        { "achieveRewardDiamonds 24", double(B::achieveRewardDiamonds(24)), 40 },
        { "achieveRewardDiamonds 32", double(B::achieveRewardDiamonds(32)), 80 },
        { "rankOpponentPower 1", double(B::rankOpponentPower(1)), 568901 },
        { "rankOpponentPower 15", double(B::rankOpponentPower(15)), 453204 },
        { "rankOpponentPower 30", double(B::rankOpponentPower(30)), 402376 },
        { "mapLevelPositionX 1/0", B::mapLevelPositionX(1, 0), 0.76 },
        { "mapLevelPositionY 1/0", B::mapLevelPositionY(1, 0), 0.68 },
        { "mapLevelPositionX 4/2", B::mapLevelPositionX(4, 2), 0.208 },
        { "mapLevelPositionY 4/2", B::mapLevelPositionY(4, 2), 0.547 },
        { "mapLevelPositionX 8/4", B::mapLevelPositionX(8, 4), 0.71 },
        { "mapLevelPositionY 8/4", B::mapLevelPositionY(8, 4), 0.295 },
        { "luckyBoxBoost 0", double(B::luckyBoxBoost(0)), 10 },
        { "luckyBoxBoost 8", double(B::luckyBoxBoost(8)), 100 },
        { "luckyBoxBoost 17", double(B::luckyBoxBoost(17)), 400 },
        { "readyItemPrice 1", double(B::readyItemPrice(1)), 500 },
        { "readyItemPrice 3", double(B::readyItemPrice(3)), 600 },
        { "readyItemPrice 6", double(B::readyItemPrice(6)), 10 },
        { "shopCoinAmount 1", double(B::shopCoinAmount(1)), 60000 },
        { "shopCoinAmount 4", double(B::shopCoinAmount(4)), 10000 },
        { "shopCoinPrice 1", B::shopCoinPrice(1), 3.99 },
        { "shopCoinPrice 4", B::shopCoinPrice(4), 0.99 },
        { "shopDiamondAmount 1", double(B::shopDiamondAmount(1)), 2000 },
        { "shopDiamondAmount 4", double(B::shopDiamondAmount(4)), 100 },
        { "shopDiamondPrice 1", B::shopDiamondPrice(1), 9.99 },
        { "shopDiamondPrice 4", B::shopDiamondPrice(4), 0.99 },
        { "spinPrizeKind 0", double(kind(B::spinPrizeKind(0))), kind(RewardKind::FreeSpin) },
        { "spinPrizeKind 26", double(kind(B::spinPrizeKind(26))), 30 },
        { "spinPrizeKind 27", double(kind(B::spinPrizeKind(27))), 81 },
        { "spinPrizeKind 90", double(kind(B::spinPrizeKind(90))), 144 },
        { "spinPrizeKind 91", double(kind(B::spinPrizeKind(91))), 61 },
        { "spinPrizeKind 103", double(kind(B::spinPrizeKind(103))), 73 },
        { "spinPrizeKind 104", double(kind(B::spinPrizeKind(104))), 41 },
        { "spinPrizeKind 119", double(kind(B::spinPrizeKind(119))), 56 },
        { "spinPrizeAmount 0", double(B::spinPrizeAmount(0)), 0 },
        { "spinPrizeAmount 8", double(B::spinPrizeAmount(8)), 5000 },
        { "spinPrizeAmount 16", double(B::spinPrizeAmount(16)), 8 },
        { "spinPrizeRarity 8", double(B::spinPrizeRarity(8)), 3 },
        { "spinPrizeRarity 28", double(B::spinPrizeRarity(28)), 3 },
        { "spinPrizeRarity 58", double(B::spinPrizeRarity(58)), 2 },
        { "spinPrizeRarity 103", double(B::spinPrizeRarity(103)), 3 },
        { "spinPrizeRarity 119", double(B::spinPrizeRarity(119)), 1 },
        { "spinPrizeWeight 0", double(B::spinPrizeWeight(0)), 10 },
        { "spinPrizeWeight 1", double(B::spinPrizeWeight(1)), 100 },
        { "spinPrizeWeight 8", double(B::spinPrizeWeight(8)), 0 },
        { "spinPrizeWeight 27", double(B::spinPrizeWeight(27)), 5 },
        { "spinPrizeWeight 28", double(B::spinPrizeWeight(28)), 0 },
        { "spinPrizeWeight 119", double(B::spinPrizeWeight(119)), 5 },
    };
    // Capture spans all the reads, so a range check that wrongly rejects one of these keys shows
    // up in the log even when its default happens to equal the expected value, as for level 1.
    engine::Log::startCapture();
    // Both sides are narrowed to float because a fraction such as 0.76 stored as float widens to a
    // slightly different double. The comparison allows 4 units in the last place, which is about
    // 0.25 at 568901, so integers that differ by one still fail.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(float(c.actual), float(c.expected)) << c.what;
    EXPECT_EQ(engine::Log::stopCapture(), "") << "a valid key was reported as bad";
}

// The rules other screens build on: boss levels, the mission lookup by world, the modulo of addGunMagazine and the
// prize kinds that the grant decodes into a weapon and a part.
TEST_F(BalanceTablesTest, TablesAgreeWithTheRulesThatReadThem)
{
    for (int level = 1; level <= B::levelCount; ++level) {
        SCOPED_TRACE(level);
        // Levels count from 1, hence the subtraction before dividing: level 5 gives 4 / 5 + 1 = 1
        // and level 6 gives 5 / 5 + 1 = 2. Without it level 5 would already fall into world 2.
        const int world = (level - 1) / B::levelsPerWorld + 1;
        // Compares the lookup by world and level with the raw array, which is indexed from 0. This
        // covers all the levels, where the sample list above covers only a few.
        EXPECT_EQ(B::levelMissionType(world, level), MissionType(levelMissionType[level - 1]));
        // Only the first section needs a map. Later sections may hold 0, as section 1 of level 2
        // does.
        EXPECT_NE(B::levelMapId(level, 0), 0);
        const bool boss = level % B::levelsPerWorld == 0;
        // Comparing two booleans checks both directions at once: levels 5, 10 and so on up to 40
        // must be boss missions, and no other level may be one.
        EXPECT_EQ(B::levelMissionType(world, level) == MissionType::Boss, boss);
        // The enum has this mission type, but no level in the table may use it.
        EXPECT_NE(B::levelMissionType(world, level), MissionType::ReachPoint);
        if (boss) {
            // One boss is the whole target of such a level. Other missions carry larger counts,
            // such as 40 for level 1.
            EXPECT_EQ(B::levelTargetValue(level), 1);
        }
    }
    for (int gun = 0; gun < B::gunCount; ++gun) {
        // The size is used as a divisor, so a zero entry would make the modulo undefined.
        EXPECT_GT(B::gunMagazineSize(gun), 0) << gun;
        // A stack must hold at least one full magazine. Equality is allowed and does occur: gun 15
        // has 60 for both.
        EXPECT_GE(B::gunStackSize(gun), B::gunMagazineSize(gun)) << gun;
    }
    for (int prize = 0; prize < B::spinPrizeCount; ++prize) {
        SCOPED_TRACE(prize);
        const int k = kind(B::spinPrizeKind(prize));
        // The higher range has to be tested first. A part kind such as 61 also lies above the
        // start of the bullet boxes, so with the branches swapped it would be taken for a box and
        // fail the upper limit there.
        if (k >= kind(RewardKind::WeaponPartFirst)) {
            EXPECT_LE(k, kind(RewardKind::WeaponPartLast));
            // Four consecutive kinds belong to one weapon, starting at 61 for weapon 11. Kinds 61
            // to 64 give 11, kind 81 gives 20 / 4 + 11 = 16, and kind 144 gives 83 / 4 + 11 = 31,
            // with the division rounding down.
            const int weaponId = (k - 61) / 4 + 11;
            EXPECT_GE(weaponId, 11);
            EXPECT_LE(weaponId, 31);
        } else if (k >= kind(RewardKind::BulletBoxFirst)) {
            EXPECT_LE(k, kind(RewardKind::BulletBoxLast));
            // A box kind less 25 is the weapon it feeds. Kind 41 of prize 104 gives 16, the lowest
            // id allowed, and kind 56 of prize 119 gives 31. Kinds below the box range, such as 30
            // of prize 26, enter neither branch.
            EXPECT_GE(k - 25, 16);
        }
        // Rare classes 3 and 4 are shown on the wheel and the cards but never drawn.
        if (B::spinPrizeRarity(prize) >= 3) {
            // A zero weight leaves the slot an empty share of the range, so the draw cannot land
            // on it. Prize 8 is an example, with rarity 3 and weight 0.
            EXPECT_EQ(B::spinPrizeWeight(prize), 0);
        }
    }
}

TEST_F(BalanceTablesTest, BadKeysGiveTheSafeDefaultAndAreLoggedOnce)
{
    // Serves as the fallback for prices such as gunClipPrice and itemUpgradeCost, where 0 would
    // read as free. weaponUnlockDiamondPrice and the two shop prices fall back on 0 instead.
    constexpr int noPrice = B::unaffordablePrice;
    constexpr int none = kind(RewardKind::None);
    struct Case {
        const char* what;
        // Takes a single key. For an accessor with two keys the lambda fixes the other one at a
        // valid value, so that exactly one key is bad and the default can be traced to it.
        std::function<double(int)> read;
        int first; // the table's first valid key; first - 1 and first + count are the bad keys tried
        int count;
        double fallback;
    };
    // Many defaults repeat the table's first entry: a bad enemy has the 100 hit points of enemy 1,
    // and a bad gun the magazine of gun 0. Amounts that are granted mostly fall back on 0. The
    // fixed second key is often chosen so that the two differ: levelMissionType is read with level
    // 10, a boss level, yet a bad world must give mission 1. levelMapId has two defaults, 4 for a
    // bad level and 0 for a bad section. The rarity default is -1, which the rule for classes 3
    // and above does not match.
    const Case cases[] = {
        { "levelMapId level", [](int k) { return B::levelMapId(k, 0); }, 1, 40, 4 },
        { "levelMapId section", [](int k) { return B::levelMapId(1, k); }, 0, 4, 0 },
        { "levelMissionType world", [](int k) { return mission(B::levelMissionType(k, 10)); }, 1, 8, 1 },
        { "levelMissionType level", [](int k) { return mission(B::levelMissionType(2, k)); }, 1, 40, 1 },
        { "levelTargetValue", [](int k) { return B::levelTargetValue(k); }, 1, 40, 40 },
        { "levelHPFactor", [](int k) { return B::levelHPFactor(k); }, 1, 40, 0.5 },
        { "levelCoinReward", [](int k) { return B::levelCoinReward(k); }, 1, 40, 0 },
        { "levelParTime", [](int k) { return B::levelParTime(k); }, 1, 40, 160 },
        { "levelPowerReward", [](int k) { return B::levelPowerReward(k); }, 1, 40, 0 },
        { "bossIdByWorld", [](int k) { return B::bossIdOfWorld(k); }, 1, 8, 1000 },
        { "enemyBaseHP", [](int k) { return B::enemyBaseHP(k); }, 1, 15, 100 },
        { "enemyBodyWidth", [](int k) { return B::enemyBodyWidth(k); }, 1, 15, 80 },
        { "enemyBodyHeight", [](int k) { return B::enemyBodyHeight(k); }, 1, 15, 120 },
        { "enemyMoveSpeed", [](int k) { return B::enemyMoveSpeed(k); }, 1, 15, 1.2 },
        { "enemyAttackRange", [](int k) { return B::enemyAttackRange(k); }, 1, 15, 80 },
        { "enemyAttackInterval", [](int k) { return B::enemyAttackInterval(k); }, 1, 15, 2 },
        { "enemyAttackDamage", [](int k) { return B::enemyAttackDamage(k); }, 1, 15, 5 },
        { "enemyKillScore", [](int k) { return B::enemyKillScore(k); }, 1, 15, 0 },
        { "enemyPatrolRange", [](int k) { return B::enemyPatrolRange(k); }, 1, 15, 50 },
        { "gunAttackByLevel gun", [](int k) { return B::gunAttackByLevel(k, 2); }, 0, 16, 40 },
        { "gunAttackByLevel level", [](int k) { return B::gunAttackByLevel(3, k); }, 0, 6, 40 },
        { "gunMagazineSize", [](int k) { return B::gunMagazineSize(k); }, 0, 16, 60 },
        { "gunStackSize", [](int k) { return B::gunStackSize(k); }, 0, 16, 999 },
        { "gunFireInterval", [](int k) { return B::gunFireInterval(k); }, 0, 16, 0.3 },
        { "gunReloadTime", [](int k) { return B::gunReloadTime(k); }, 0, 16, 1 },
        { "gunBulletSpeed", [](int k) { return B::gunBulletSpeed(k); }, 0, 16, 18 },
        { "gunCriticalChance", [](int k) { return B::gunCriticalChance(k); }, 0, 16, 0.3 },
        { "gunCriticalMultiplier", [](int k) { return B::gunCriticalMultiplier(k); }, 0, 16, 3 },
        { "gunClipPrice", [](int k) { return B::gunClipPrice(k); }, 0, 16, noPrice },
        { "knifeAttackByLevel knife", [](int k) { return B::knifeAttackByLevel(k, 1); }, 0, 5, 25 },
        { "knifeAttackByLevel level", [](int k) { return B::knifeAttackByLevel(1, k); }, 0, 6, 25 },
        { "knifeCriticalChance", [](int k) { return B::knifeCriticalChance(k); }, 0, 5, 0.2 },
        { "knifeCriticalMultiplier", [](int k) { return B::knifeCriticalMultiplier(k); }, 0, 5, 2 },
        { "itemEffectByLevel item", [](int k) { return B::itemEffectByLevel(k, 4); }, 1, 3, 1000 },
        { "itemEffectByLevel level", [](int k) { return B::itemEffectByLevel(2, k); }, 0, 11, 1000 },
        { "itemUpgradeCost item", [](int k) { return B::itemUpgradeCost(k, 0); }, 1, 3, noPrice },
        { "itemUpgradeCost level", [](int k) { return B::itemUpgradeCost(1, k); }, 0, 10, noPrice },
        { "itemMaxUpgradePrice", [](int k) { return B::itemMaxUpgradePrice(k); }, 1, 3, noPrice },
        { "itemPackPrice item", [](int k) { return B::itemPackPrice(k, 0); }, 1, 3, noPrice },
        { "itemPackPrice size", [](int k) { return B::itemPackPrice(1, k); }, 0, 2, noPrice },
        { "weaponUnlockMap", [](int k) { return B::weaponUnlockMap(k); }, 11, 21, 0 },
        { "weaponPriceType", [](int k) { return B::weaponPriceType(k); }, 11, 21, 1 },
        { "weaponPrice", [](int k) { return B::weaponPrice(k); }, 11, 21, noPrice },
        { "weaponUnlockDiamondPrice", [](int k) { return B::weaponUnlockDiamondPrice(k); }, 11, 21, 0 },
        { "weaponPowerOnGet", [](int k) { return B::weaponPowerOnGet(k); }, 11, 21, 0 },
        { "weaponPowerPerUpgrade", [](int k) { return B::weaponPowerPerUpgrade(k); }, 11, 21, 0 },
        { "weaponUpgradeCost weapon", [](int k) { return B::weaponUpgradeCost(k, 0); }, 11, 21, noPrice },
        { "weaponUpgradeCost level", [](int k) { return B::weaponUpgradeCost(11, k); }, 0, 5, noPrice },
        { "weaponMaxUpgradePrice", [](int k) { return B::weaponMaxUpgradePrice(k); }, 11, 21, noPrice },
        { "timeLineGiftSeconds", [](int k) { return B::timeLineGiftSeconds(k); }, 1, 5, 60 },
        { "timeLineGiftCoins", [](int k) { return B::timeLineGiftCoins(k); }, 1, 5, 0 },
        { "spinPointsByAction", [](int k) { return B::spinPointsByAction(k); }, 0, 10, 0 },
        { "dailyRewardType", [](int k) { return kind(B::dailyRewardType(k)); }, 0, 7, none },
        { "dailyRewardAmount", [](int k) { return B::dailyRewardAmount(k); }, 0, 7, 0 },
        { "dailyMissionTarget", [](int k) { return B::dailyMissionTarget(k); }, 0, 18, 100 },
        { "dailyMissionRewardCoins", [](int k) { return B::dailyMissionRewardCoins(k); }, 0, 18, 0 },
        { "achieveTarget", [](int k) { return B::achieveTarget(k); }, 1, 32, 10 },
        { "achieveRewardDiamonds", [](int k) { return B::achieveRewardDiamonds(k); }, 1, 32, 0 },
        { "rankOpponentPower", [](int k) { return B::rankOpponentPower(k); }, 1, 30, 568901 },
        { "mapLevelPositionX world", [](int k) { return B::mapLevelPositionX(k, 3); }, 1, 8, 0.76 },
        { "mapLevelPositionY button", [](int k) { return B::mapLevelPositionY(5, k); }, 0, 5, 0.68 },
        { "luckyBoxBoost", [](int k) { return B::luckyBoxBoost(k); }, 0, 18, 0 },
        { "readyItemPrice", [](int k) { return B::readyItemPrice(k); }, 1, 6, noPrice },
        { "shopCoinAmount", [](int k) { return B::shopCoinAmount(k); }, 1, 4, 0 },
        { "shopCoinPrice", [](int k) { return B::shopCoinPrice(k); }, 1, 4, 0 },
        { "shopDiamondAmount", [](int k) { return B::shopDiamondAmount(k); }, 1, 4, 0 },
        { "shopDiamondPrice", [](int k) { return B::shopDiamondPrice(k); }, 1, 4, 0 },
        { "spinPrizeKind", [](int k) { return kind(B::spinPrizeKind(k)); }, 0, 120, none },
        { "spinPrizeAmount", [](int k) { return B::spinPrizeAmount(k); }, 0, 120, 0 },
        { "spinPrizeRarity", [](int k) { return B::spinPrizeRarity(k); }, 0, 120, -1 },
        { "spinPrizeWeight", [](int k) { return B::spinPrizeWeight(k); }, 0, 120, 0 },
    };
    for (const Case& c : cases) {
        // For example, both gunAttackByLevel cases try -1000000. Without a fresh start the second
        // would find its message already spent and log nothing.
        startFresh(); // some accessors share a table name, and so its once-keys
        // Tries the keys just outside either end and one far below. For weapons, with first key 11
        // and 21 entries, these are 10, 32 and -1000000. An accessor that checks only one end
        // fails at the other.
        for (int bad : { c.first - 1, c.first + c.count, -1000000 }) {
            SCOPED_TRACE(std::string(c.what) + " key " + std::to_string(bad));
            // Capture restarts for each bad key, so the line count below belongs to that key
            // alone.
            engine::Log::startCapture();
            EXPECT_FLOAT_EQ(float(c.read(bad)), float(c.fallback));
            // The second read must give the same default but stay silent in the log. A message
            // that is repeated on each call would make the count 2.
            EXPECT_FLOAT_EQ(float(c.read(bad)), float(c.fallback));
            const std::string log = engine::Log::stopCapture();
            // The message has to contain the offending key, not just the table's name.
            EXPECT_NE(log.find(std::to_string(bad)), std::string::npos) << log;
            // One newline stands for one log line. There is no fresh start between the three bad
            // keys, so the logging must remember the key as well as the table: a table that logged
            // only its first bad key would give 0 for the next.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
    }
}

// Replaces the random source with a scripted one, so a test decides which number a draw receives
// and can tell whether a number was taken at all.
class DrawWeightedSlotTest : public BalanceTablesTest {
protected:
    // Scripts lrand48 to give these numbers in turn and counts how many were taken.
    void script(std::vector<long> values)
    {
        // Resetting the counter makes the new script start at its first value and lets a test
        // count the draws since its last call to script.
        draws = 0;
        // The lambda owns the values, since the parameter is gone by the time a draw happens. The
        // index wraps round, so a script of one value returns it for as long as draws are made.
        // The list must not be empty, because its size is the divisor. The lambda also holds a
        // pointer to this fixture and may run only while the fixture exists.
        engine::Rand48::setScript([this, values = std::move(values)]() { return values[draws++ % values.size()]; });
    }
    // Serves both as the position in the script and as the number of values taken since the script
    // was set.
    size_t draws = 0;
};

TEST_F(DrawWeightedSlotTest, EachSlotOwnsExactlyItsWeightOfTheRange)
{
    // Zero weights at the start, in the middle and at the end; every r of [0, sum) must land on a weighted slot, and
    // each slot must receive exactly as many r as its weight.
    const std::vector<int> weights = { 0, 100, 0, 5, 30, 0 };
    // The sum of the weights, 100 + 5 + 30. Changing a weight means changing this too, or the loop
    // no longer covers the range exactly once.
    const int sum = 135;
    std::vector<int> hits(weights.size(), 0);
    // Walks through the whole range once. Numbers 0 to 99 belong to slot 1, 100 to 104 to slot 3
    // and 105 to 134 to slot 4.
    for (int r = 0; r < sum; ++r) {
        script({ r });
        const int slot = drawWeightedSlot(weights);
        // These two checks must end the test on failure, because the slot is used as an index into
        // hits just below.
        ASSERT_GE(slot, 0) << r;
        ASSERT_LT(slot, int(weights.size())) << r;
        ++hits[slot];
        // One draw may use only one random number. Taking more would shift the sequence for
        // whatever draws next.
        EXPECT_EQ(draws, 1u);
    }
    // With one hit per number, the counts must equal the weights themselves. That includes the
    // zeros, so an unweighted slot that was hit even once fails here.
    EXPECT_EQ(hits, weights);
}

TEST_F(DrawWeightedSlotTest, BoundariesOfTheWheelExample)
{
    // Prizes 1, 2 and 8 on the wheel: weights 100, 100 and 0.
    const int weights[] = { B::spinPrizeWeight(1), B::spinPrizeWeight(2), B::spinPrizeWeight(8) };
    // The slot is a position in the weights array and not a prize number, so slot 0 stands for
    // prize 1 and slot 1 for prize 2. The sum is 200: 99 is the last number of slot 0 and 100 the
    // first of slot 1, while 200 wraps to 0 and 399 to 199. Slot 2 has weight 0 and never appears.
    const struct {
        long random;
        int slot;
    } cases[] = {
        { 0, 0 }, { 99, 0 }, { 100, 1 }, { 199, 1 }, { 200, 0 }, { 399, 1 },
        { 2147483647, 0 }, // the largest lrand48 value: 2^31 - 1 mod 200 = 47
    };
    for (const auto& c : cases) {
        script({ c.random });
        // Passes a plain array where the other tests pass a vector, so the function has to accept
        // both.
        EXPECT_EQ(drawWeightedSlot(weights), c.slot) << c.random;
    }
}

TEST_F(DrawWeightedSlotTest, NothingToDrawGivesNoSlotWithoutTakingANumber)
{
    const std::vector<int> allZero = { 0, 0, 0 };
    const std::vector<int> empty;
    // A negative weight counts as zero, so this list has nothing to draw either. It must end like
    // the other two and not work with a sum of -5.
    const std::vector<int> negativeAndZero = { -5, 0 };
    // The script is there to notice a draw, and its value does not matter.
    script({ 7 });
    EXPECT_EQ(drawWeightedSlot(allZero), noWeightedSlot);
    EXPECT_EQ(drawWeightedSlot(empty), noWeightedSlot);
    EXPECT_EQ(drawWeightedSlot(negativeAndZero), noWeightedSlot);
    // The empty case has to be settled before the random source is asked. That leaves the sequence
    // untouched for later draws and avoids a modulo by zero.
    EXPECT_EQ(draws, 0u);
    // Callers can tell this result from a real slot because slots start at 0.
    EXPECT_EQ(noWeightedSlot, -1);
}

TEST_F(DrawWeightedSlotTest, NegativeWeightCountsAsZeroAndIsLogged)
{
    // The usable sum is 20. Adding the -50 as it stands would give -30, and the two valid slots
    // could no longer be drawn.
    const std::vector<int> weights = { -50, 10, 10 };
    engine::Log::startCapture();
    for (int r = 0; r < 20; ++r) {
        script({ r });
        // Numbers 0 to 9 fall to slot 1 and 10 to 19 to slot 2. The negative entry takes no share
        // and does not shift the others, and the positions still count it as slot 0.
        EXPECT_EQ(drawWeightedSlot(weights), r < 10 ? 1 : 2) << r;
    }
    const std::string log = engine::Log::stopCapture();
    EXPECT_NE(log.find("negative"), std::string::npos);
    // Twenty draws with the same bad weight must leave a single line, so a faulty table does not
    // fill the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(DrawWeightedSlotTest, ANegativeScriptedNumberStillLandsInRange)
{
    // The real lrand48 returns no negative numbers, but a script can. In C++ the remainder keeps
    // the sign of the dividend, so -1 % 10 is -1 and has to be brought into the range 0 to 9
    // before the slots are compared.
    const std::vector<int> weights = { 3, 0, 7 };
    script({ -1 }); // -1 mod 10 taken as 9
    // Slot 0 owns 0 to 2 and slot 2 owns 3 to 9, so the 9 falls to slot 2.
    EXPECT_EQ(drawWeightedSlot(weights), 2);
    script({ -8 }); // 2
    // The remainder of -8 is -8, and adding 10 gives 2, the last number of slot 0. Dropping the
    // sign instead would give 8 and land in slot 2, so this case tells the two methods apart.
    EXPECT_EQ(drawWeightedSlot(weights), 0);
}

} // namespace
