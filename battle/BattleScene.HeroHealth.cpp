#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/overlays/GamePauseScene.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Rand48.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "foundation/StoreDialog.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kHurtSound = 42;
constexpr int kAlarmSound = 40;
constexpr int kBodyBlowSound = 89;
constexpr int kLowHP = 20; // from here down the flash pulses and the alarm sounds
constexpr int kFullHP = 100;
constexpr float kBarSeconds = 0.2f;
constexpr float kAlarmSeconds = 1.0f;
constexpr float kFlashHold = 0.12f;
constexpr float kFlashFade = 0.06f;
constexpr float kBloodTurn = 0.06f;
constexpr float kBloodHold = 0.1f;
constexpr int kBloodZ = 4;
constexpr float kBloodTextAbove = 40;
constexpr float kBloodTextTilt = 20;
constexpr int kReviveMedicine = 2;
constexpr int kReviveGrenades = 2;
constexpr int kCallMissileZ = 2;

} // namespace

void BattleScene::decreasePlayerHPValue(int hurtKind)
{
    CommonUtiles::playBtnClkSound(kHurtSound);
    // A share that is no percentage must not heal the hero or multiply his damage.
    const int damage = BattleRules::hurtDamage(
        hurtKind, selectedMap, ProgressStore::readPercent(ProgressKey::readyEnemyAttackMinus), variant.worldFactorCap);
    const BattleRules::HurtSplit hit = BattleRules::splitDamage(armour, playerHP, damage);

    if (armour > 0) {
        armourBar->stopAllActions();
        armourBar->runAction(engine::ProgressFromTo::create(kBarSeconds, BattleRules::armourPercent(armour, maxArmour),
            BattleRules::armourPercent(hit.armour, maxArmour)));
        armour = hit.armour;
        auto& store = engine::SettingsStore::shared();
        store.setInt(ProgressKey::bodyarmor, armour);
        store.flush();
    }
    if (!hit.reachesHp)
        return;

    hpBar->stopAllActions();
    hpBar->runAction(engine::ProgressFromTo::create(kBarSeconds, float(playerHP), float(hit.hp)));
    playerHP = hit.hp;
    if (variant.savesPlayerHp)
        engine::SettingsStore::shared().setInt(ProgressKey::playerHp, playerHP);

    if (playerHP > kLowHP) {
        bloodOverlay->stopAllActions();
        bloodOverlay->setOpacity(255);
        bloodOverlay->runAction(
            engine::Sequence::create(engine::DelayTime::create(kFlashHold), engine::FadeOut::create(kFlashFade)));
    } else if (playerHP > 0) {
        // A flash of an earlier hit still playing keeps the pulse and the alarm off until the next hit.
        if (bloodOverlay->numberOfRunningActions() > 0)
            return;
        bloodOverlay->setOpacity(255);
        // Each pulse starts again from full red: a short flash every 0.18 s.
        bloodOverlay->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::CallFunc::create([this] { bloodOverlay->setOpacity(255); }),
                engine::DelayTime::create(kFlashHold), engine::FadeOut::create(kFlashFade))));
        if (!alertHPTimerStartStatus) {
            alertHPTimerStartStatus = true;
            schedule(&BattleScene::alertHPEffectTimer, kAlarmSeconds);
        }
    } else {
        alertHPTimerStartStatus = false;
        unschedule(&BattleScene::alertHPEffectTimer);
        showSaveMe();
    }
}

void BattleScene::addPlayerHPValue(int n)
{
    playerHP = int(std::clamp<int64_t>(int64_t(playerHP) + n, 0, kFullHP));
    if (variant.savesPlayerHp)
        engine::SettingsStore::shared().setInt(ProgressKey::playerHp, playerHP);
    hpBar->stopAllActions();
    hpBar->runAction(engine::ProgressTo::create(kBarSeconds, float(playerHP)));
    if (playerHP > kLowHP) {
        // The tutorial has no blood flash.
        if (bloodOverlay) {
            bloodOverlay->stopAllActions();
            bloodOverlay->setOpacity(0);
        }
        alertHPTimerStartStatus = false;
        unschedule(&BattleScene::alertHPEffectTimer);
    }
}

bool BattleScene::applyPlayerHit(int hurtKind)
{
    // A fight that is won or lost, or a hero down under the revive offer, takes no more hits: a blow or a shot that
    // was already on its way must not cost the saved armour.
    if (playerHurtLock || fightIsOver())
        return false;
    playerHurtLock = true;
    decreasePlayerHPValue(hurtKind);
    showPlayerBloodEffect();
    return true;
}

void BattleScene::showPlayerBloodEffect()
{
    const engine::Rect box = heroHitBox();
    const char* splashImage
        = engine::Rand48::lrand48() % 2 == 1 ? "player/player_blood2.png" : "player/player_blood1.png";
    auto splash = CommonUtiles::newSprite(splashImage, box.maxX(), box.maxY(), gameLayer, kBloodZ);
    splash->setScale(1);
    splash->setOpacity(0);
    splash->runAction(engine::Sequence::create(engine::FadeIn::create(kBloodTurn),
        engine::DelayTime::create(kBloodHold), engine::FadeOut::create(kBloodTurn),
        engine::CallFuncN::create([this](engine::Node* node) { removeNode(node); })));

    // The hit's text lasts about 0.34 s; until it ends, further hits do nothing.
    auto text = CommonUtiles::newSprite(
        "player/player_hitted_eff1.png", box.midX(), box.maxY() + kBloodTextAbove, gameLayer, kBloodZ);
    text->setScale(1);
    text->setRotation(kBloodTextTilt);
    text->runAction(engine::Sequence::create(engine::RotateBy::create(kBloodTurn, -25),
        engine::RotateBy::create(kBloodTurn, -10), engine::RotateBy::create(kBloodTurn, 10),
        engine::RotateBy::create(kBloodTurn, 5), engine::DelayTime::create(kBloodHold),
        engine::CallFuncN::create([this](engine::Node* node) { removeBloodText(node); })));
}

void BattleScene::removeBloodText(engine::Node* node)
{
    playerHurtLock = false;
    removeNode(node);
}

void BattleScene::alertHPEffectTimer(float)
{
    CommonUtiles::playBtnClkSound(kAlarmSound);
}

void BattleScene::enemyShootBody(engine::Node* node)
{
    auto* zombie = dynamic_cast<Enemy*>(node);
    if (!zombie || zombie->state == kEnemyDead)
        return;
    CommonUtiles::playBtnClkSound(kBodyBlowSound);
    if (TruePos(zombie->getPosition()).distance(player->getPosition())
        < BalanceTables::enemyAttackRange(zombie->enemyType))
        applyPlayerHit(BattleRules::hurtKindOf(EnemyType(zombie->enemyType)));
}

bool BattleScene::saveMeMayOpen() const
{
    return !levelEnded && !getChildByTag(kTagSaveMe);
}

void BattleScene::showSaveMe()
{
    if (!saveMeMayOpen())
        return;
    bloodOverlay->stopAllActions();
    bloodOverlay->setOpacity(0);
    stopUpdateTimer();
    setMenuEnabled(false);
    jumpCarriesMotion = isMoving = isShooting = false;
    player->setVisible(false);

    // Nothing may be bought under the offer: a purchase dialog and a store opened before the hero fell go with it.
    for (int tag : { kTagMissileDialog, kTagMedicineDialog, kTagGrenadeDialog, kTagBulletDialog })
        if (engine::Node* dialog = getChildByTag(tag))
            removeNode(dialog);
    buyMedicineItem = cancelMedicineItem = buyGrenadeItem = cancelGrenadeItem = nullptr;
    buyMissileItem = cancelMissileItem = buyBulletItem = cancelBulletItem = nullptr;
    // A boss's fire still burns under the pause overlay and can bring the hero down there: the offer takes the
    // pause's place, so that a revive does not run the fight on under a pause panel.
    std::vector<engine::Node*> covers;
    for (const auto& child : getChildren())
        if (dynamic_cast<StoreDialog*>(child.get()) || dynamic_cast<GamePauseScene*>(child.get()))
            covers.push_back(child.get());
    for (engine::Node* cover : covers)
        removeNode(cover);
    shopLayer = nullptr;
    pauseLayer = nullptr;

    auto offer = GameSaveMeScene::create(variant.ownerSceneId);
    offer->setPosition(0, 0);
    offer->setOwner(this);
    addChild(offer, kZOverlay, kTagSaveMe);
    DialogMotion::growIn(offer.get());
    saveMeLayer = offer;
}

void BattleScene::closeSaveMeOffer()
{
    if (engine::Node* offer = getChildByTag(kTagSaveMe))
        removeNode(offer);
    saveMeLayer = nullptr;
}

void BattleScene::resumeFromSaveMe()
{
    // The offer removes itself once the revive returns; it must not count as open while the fight restarts.
    closeSaveMeOffer();
    jumpCarriesMotion = isMoving = isShooting = false;
    setMenuEnabled(true);
    startUpdateTimer();
}

void BattleScene::payForRevive()
{
    setPlayerDiamond(gPlayerDiamond - GameSaveMeScene::kReviveDiamonds);
    medicineCount = ProgressStore::saturatedSum(medicineCount, kReviveMedicine);
    setMedicineCount(medicineCount);
    grenadeCount = ProgressStore::saturatedSum(grenadeCount, kReviveGrenades);
    setGrenadeCount(grenadeCount);
}

void BattleScene::fireFreeMissileStrike()
{
    playerShootMissile(); // the strike a button calls, with the call-in picture over the hero

    auto call = engine::Sprite::create();
    call->setAnchorPoint({ 0.5f, 0 });
    call->setPosition(player->getPosition());
    gameLayer->addChild(call, kCallMissileZ);
    call->runAction(engine::Sequence::create(engine::Animate::create("call_missile_anim"),
        engine::CallFuncN::create([this](engine::Node* node) { removeNode(node); })));
}
