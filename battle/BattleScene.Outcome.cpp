#include "battle/BattleScene.h"

#include "arsenal/ShopScene.h"
#include "battle/Player.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {
constexpr int kReviveBoxes = 2;
constexpr int kReviveGrenades = 2;
constexpr int kFullHp = 100;
constexpr int kMissileSound = 51;
constexpr int kCallMissileZ = 2;
constexpr int kFirstWeaponId = 11;
constexpr int kLastWeaponId = 31;
constexpr int kLevelsPerWorld = 5;
constexpr int kVirtualScoreShare = 50; // a win adds a fiftieth of its score
constexpr float kMissileDamageDelay = 0.2f;
constexpr float kMissilePoseSeconds = 3.0f;

int saturatedSum(int a, long long b)
{
    return int(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

void addToCounter(const char* key, int n)
{
    auto& store = engine::SettingsStore::shared();
    store.setInt(key, saturatedSum(store.getInt(key, 0), n));
}
} // namespace

void BattleScene::growIn(engine::Node* overlay)
{
    overlay->setScale(0.2f);
    overlay->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.06f, 1)));
}

bool BattleScene::openSaveMe()
{
    if (levelEnded || getChildByTag(kTagSaveMe))
        return false;
    bloodOverlay->stopAllActions();
    bloodOverlay->setOpacity(0);
    stopUpdateTimer();
    cancelDelayedStart();
    setMenuEnabled(false);
    jumpCarriesMotion = false;
    isMoving = false;
    isShooting = false;
    player->setVisible(false);
    // Whatever dialog was open goes with the fight it served: the offer is the one thing left to answer.
    for (int tag : { kTagMissileDialog, kTagMedicineDialog, kTagGrenadeDialog, kTagBulletDialog })
        removeChildByTag(tag);
    std::vector<engine::Node*> stores;
    for (const auto& child : getChildren())
        if (dynamic_cast<ShopScene*>(child.get()))
            stores.push_back(child.get());
    for (engine::Node* store : stores)
        store->removeFromParent(true);
    shopLayer = nullptr;

    auto offer = GameSaveMeScene::create(variant.ownerSceneId);
    offer->setOwner(this);
    offer->setPosition(0, 0);
    addChild(offer, kZOverlay, kTagSaveMe);
    growIn(offer);
    saveMeLayer = offer;
    return true;
}

void BattleScene::reviveHero()
{
    setPlayerDiamond(gPlayerDiamond - GameSaveMeScene::kReviveDiamonds);
    medicineCount += kReviveBoxes;
    setMedicineCount(medicineCount);
    grenadeCount += kReviveGrenades;
    setGrenadeCount(grenadeCount);
    addPlayerHPValue(kFullHp);

    // The strike is free: the missile count stays as it is.
    CommonUtiles::playBtnClkSound(kMissileSound);
    player->missileAction();
    player->runAction(engine::Sequence::create(engine::DelayTime::create(kMissileDamageDelay),
        engine::CallFunc::create([this] { checkHitEnemyWithMissile(); }),
        engine::DelayTime::create(kMissilePoseSeconds), engine::CallFunc::create([this] { playerUseMissileOver(); })));
    auto call = engine::Sprite::create();
    call->setAnchorPoint({ 0.5f, 0 });
    call->setPosition(player->getPosition());
    gameLayer->addChild(call, kCallMissileZ);
    call->runAction(engine::Sequence::create(engine::Animate::create("call_missile_anim"),
        engine::CallFuncN::create([this](engine::Node* node) { removeNode(node); })));
}

void BattleScene::recordWin(int grade)
{
    auto& store = engine::SettingsStore::shared();
    if (completeLevel < currentLevel) {
        completeLevel = currentLevel;
        store.setInt(ProgressKey::completeLevel, completeLevel);
        store.setInt(ProgressKey::mapcenterLevel, completeLevel);
        // A world's fifth level is its boss level: its first clear unlocks the weapons of the worlds so far.
        if (currentLevel % kLevelsPerWorld == 0)
            for (int id = kFirstWeaponId; id <= kLastWeaponId; ++id)
                if (selectedMap >= BalanceTables::weaponUnlockMap(id))
                    store.setInt(ProgressStore::key(ProgressKey::weaponUnlock, id), 1);
    }
    const int reward = BalanceTables::levelCoinReward(currentLevel);
    store.setInt(ProgressKey::levelScore, levelScore);
    store.setInt(ProgressKey::levelCoin, saturatedSum(levelCoins, reward));
    store.setInt(ProgressKey::levelTime, int(levelTime));
    gPlayerVirtualScore = saturatedSum(gPlayerVirtualScore, levelScore / kVirtualScoreShare);
    store.setInt(ProgressKey::virtualScore, gPlayerVirtualScore);
    ProgressStore::grantCoins(reward);
    store.setInt(ProgressKey::levelSuccessType, grade);
    if (grade <= 2)
        addToCounter(ProgressKey::missionLevelAHigh, 1);
    if (grade == 1)
        addToCounter(ProgressKey::missionLevelS, 1);
}
