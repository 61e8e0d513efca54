/*
 * Books a won level into the saved progress. The furthest level and weapon unlocks move on only at
 * a first clear, while the result keys, virtual score and coin reward are written on each call, so
 * one win must be booked once. Score, coins and time have to be final by then.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

namespace {
constexpr int kVirtualScoreShare = 50; // a win adds a fiftieth of its score
} // namespace

void BattleScene::recordWin(int kills)
{
    auto& store = engine::SettingsStore::shared();
    if (completeLevel < currentLevel) {
        completeLevel = currentLevel;
        store.setInt(ProgressKey::completeLevel, completeLevel);
        store.setInt(ProgressKey::mapcenterLevel, completeLevel);
        // A world's fifth level is its boss level: its first clear unlocks the weapons of the worlds so far.
        if (currentLevel % BalanceTables::levelsPerWorld == 0)
            for (int id = BalanceTables::firstWeaponId; id < BalanceTables::firstWeaponId + BalanceTables::weaponCount;
                 ++id)
                if (selectedMap >= BalanceTables::weaponUnlockMap(id))
                    store.setInt(ProgressStore::key(ProgressKey::weaponUnlock, id), 1);
    }
    const int reward = BalanceTables::levelCoinReward(currentLevel);
    store.setInt(ProgressKey::levelScore, levelScore);
    // The saved sum includes the coins picked up, but only the reward is granted below:
    // removeEffCoin has already put the others in the purse.
    store.setInt(ProgressKey::levelCoin, ProgressStore::saturatedSum(levelCoins, reward));
    const int seconds = BattleRules::wholeSeconds(levelTime);
    store.setInt(ProgressKey::levelTime, seconds);
    // Whole-number division: a score of 1234 adds 24, and one under 50 adds nothing.
    gPlayerVirtualScore = ProgressStore::saturatedSum(gPlayerVirtualScore, levelScore / kVirtualScoreShare);
    store.setInt(ProgressKey::virtualScore, gPlayerVirtualScore);
    ProgressStore::grantCoins(reward);
    const int grade
        = BattleRules::gradeFor(missionType, float(seconds), BalanceTables::levelParTime(currentLevel), kills);
    store.setInt(ProgressKey::levelSuccessType, grade);
    // Grade 1 raises both counters, grade 2 just this one.
    if (grade <= 2)
        ProgressStore::addToCount(ProgressKey::missionLevelAHigh, 0, 1);
    if (grade == 1)
        ProgressStore::addToCount(ProgressKey::missionLevelS, 0, 1);
}
