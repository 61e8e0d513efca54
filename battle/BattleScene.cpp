/*
 * Holds what the fighting screens share: the schedule of the frame driver, the conversion between
 * world-map and gameLayer points, the hit rectangles, and the loading and replacing of the hero's
 * gun. The driver is one keyed schedule that calls the screen's own updateTimer, and a delayed
 * start is a tagged action that ends in the same schedule. Rectangles of world-map nodes are
 * shifted by the map's current position so that they can be tested against the hero's.
 * loadEquipment fills the counters and gun fields from saved progress, and pickUpLevelWeapon
 * overwrites the gun ones.
 */
#include "battle/BattleScene.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

namespace {
constexpr const char* kDriverKey = "updateTimer";
constexpr int kFirstGunWeaponId = 16; // gunIndex 0 is WeaponId 16
constexpr int kFirstKnifeWeaponId = 11;
constexpr int kFirstGunSlot = 2; // equip slots 2..6 hold guns
constexpr int kPickupSound = 35;
constexpr int kMessageGotWeapon = 3;
} // namespace

BattleScene::BattleScene(const BattleVariant& v)
    : variant(v)
{ }

BattleScene::~BattleScene() = default;

void BattleScene::startUpdateTimer()
{
    // Scheduling an already scheduled driver keeps the one schedule, so a resume racing a revive runs it once.
    schedule(kDriverKey, [this](float dt) { updateTimer(dt); });
}

// Leaves a waiting delayed start alone; cancelDelayedStart must be called as well to keep the
// driver from coming back.
void BattleScene::stopUpdateTimer()
{
    unschedule(kDriverKey);
}

// False while a delayed start is still waiting, since that is an action and not yet a schedule.
bool BattleScene::isUpdateTimerRunning() const
{
    return isScheduled(kDriverKey);
}

void BattleScene::startUpdateTimerAfter(float seconds)
{
    // A second call replaces the first wait, so at most one start is pending. Whether the fight is
    // over is asked when the wait ends, because it may be decided in between.
    cancelDelayedStart();
    auto start = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
        if (!fightIsOver())
            startUpdateTimer();
    }));
    start->setTag(kActionDelayedStart);
    runAction(start);
}

void BattleScene::cancelDelayedStart()
{
    stopActionByTag(kActionDelayedStart);
}

bool BattleScene::fightIsOver() const
{
    return levelEnded || getChildByTag(kTagSaveMe) != nullptr;
}

// Only the map's position is applied, read afresh on each call because the map scrolls. With the
// map at x -300, world x 500 is gameLayer x 200, and MapPosX(200) gives 500 back.
engine::Vec2 BattleScene::TruePos(engine::Vec2 p) const
{
    return p + worldMap()->getPosition();
}

float BattleScene::TruePosX(float x) const
{
    return x + worldMap()->getPositionX();
}

float BattleScene::TruePosY(float y) const
{
    return y + worldMap()->getPositionY();
}

engine::Vec2 BattleScene::MapPos(engine::Vec2 p) const
{
    return p - worldMap()->getPosition();
}

float BattleScene::MapPosX(float x) const
{
    return x - worldMap()->getPositionX();
}

float BattleScene::MapPosY(float y) const
{
    return y - worldMap()->getPositionY();
}

float BattleScene::visibleWidth()
{
    // The width is divided by the vertical scale too, as suits a layer scaled by fScaleY on both
    // axes.
    return winSize.width / fScaleY;
}

float BattleScene::visibleHeight()
{
    return winSize.height / fScaleY;
}

engine::Rect BattleScene::heroHitBox() const
{
    engine::Vec2 p = player->getPosition();
    return { p.x - playerWidth / 2, p.y, playerWidth, playerHeight };
}

engine::Rect BattleScene::boxHitRect(const engine::Node* box) const
{
    engine::Rect b = boxInsetRect(box);
    return { TruePosX(b.minX()), TruePosY(b.minY()), b.size.width, b.size.height };
}

engine::Rect BattleScene::boxInsetRect(const engine::Node* box)
{
    engine::Rect b = box->boundingBox();
    // A 100 x 80 picture at (200, 50) gives (220, 50, 60, 70): the bottom edge stays, the top
    // drops by 10.
    return { b.minX() + 20, b.minY(), b.size.width - 40, b.size.height - 10 };
}

engine::Rect BattleScene::zombieHitBox(const Enemy* zombie) const
{
    engine::Vec2 p = TruePos(zombie->getPosition());
    int w = BalanceTables::enemyBodyWidth(zombie->enemyType);
    int h = BalanceTables::enemyBodyHeight(zombie->enemyType);
    // The half width is an integer division: a body 45 wide starts 22 points left of the zombie's
    // position and ends 23 right of it.
    return { p.x - float(w / 2), p.y, float(w), float(h) };
}

engine::Rect BattleScene::onLayerRect(const engine::Node* mapNode) const
{
    engine::Rect b = mapNode->boundingBox();
    return { TruePosX(b.minX()), TruePosY(b.minY()), b.size.width, b.size.height };
}

void BattleScene::removeNode(engine::Node* node)
{
    if (!node)
        return;
    // A caller that keeps a raw pointer to the node must null it afterwards, as pickUpLevelWeapon
    // does.
    node->stopAllActions();
    node->removeFromParent(true);
}

void BattleScene::loadEquipment()
{
    auto& store = engine::SettingsStore::shared();
    armour = ProgressStore::readBodyArmor();
    maxArmour = ProgressStore::fullBodyArmor();
    missileCount = ProgressStore::readCount(ProgressKey::missile, ProgressDefault::missile);
    medicineCount = ProgressStore::readCount(ProgressKey::medicine, ProgressDefault::medicine);
    grenadeCount = ProgressStore::readCount(ProgressKey::grenade, ProgressDefault::grenade);
    useGrenade = ProgressStore::readCount(ProgressKey::useGrenade, 0);

    currentKnife = ProgressStore::readCurrentKnife();
    knifeLevel = ProgressStore::readWeaponLevel(currentKnife + kFirstKnifeWeaponId);

    for (int& gun : equippedGuns)
        gun = -1;
    equippedGunCount = 0;
    currentGun = ProgressStore::readCurrentGun();
    // Empty slots read as negative and are skipped, so the guns sit packed at the front and the
    // rest of the array stays -1.
    for (int slot = kFirstGunSlot; slot < kFirstGunSlot + kMaxEquippedGuns; ++slot) {
        int gun = ProgressStore::readEquipWeapon(slot);
        if (gun >= 0)
            equippedGuns[equippedGunCount++] = gun;
    }
    int found = -1;
    for (int i = 0; i < kMaxEquippedGuns && found < 0; ++i)
        if (equippedGuns[i] == currentGun)
            found = i;
    // With guns 3 and 7 equipped and 7 current, found is 1 and the swap gives 7, 3. At 0 the gun
    // already leads.
    if (found > 0)
        std::swap(equippedGuns[0], equippedGuns[found]);
    if (found < 0) {
        if (equippedGunCount == 0) {
            // A save with every gun slot empty: the hero still needs the gun in hand, so it stands in slot one.
            engine::Log::line("battle: no gun is equipped; playing with gun %d", currentGun);
            equippedGuns[0] = currentGun;
            equippedGunCount = 1;
        } else {
            currentGun = equippedGuns[0];
            store.setInt(ProgressKey::currentGun, currentGun);
        }
    }

    // Starts at the full interval, as if the last shot were already that long ago.
    fireTimer = BalanceTables::gunFireInterval(currentGun);
    // Must follow the choice of gun above, since the rounds are stored by weapon id: gun 3 reads
    // those of weapon 19.
    int weaponId = currentGun + kFirstGunWeaponId;
    magazine = ProgressStore::readLoadedRounds(weaponId);
    reserve = ProgressStore::readReserveRounds(weaponId);
}

bool BattleScene::pickUpLevelWeapon()
{
    if (!weaponPickup || !heroHitBox().intersectsRect(onLayerRect(weaponPickup)))
        return false;
    CommonUtiles::playBtnClkSound(kPickupSound);
    showMessage(kMessageGotWeapon, gMsgGotNewWeapon);
    // The tag is the gun index plus one, so tag 5 is gun 4. An untagged or out-of-range pickup is
    // taken off the map without changing the gun.
    const int gun = weaponPickup->getTag() - 1;
    if (gun < 0 || gun >= BalanceTables::gunCount) {
        removeNode(weaponPickup);
        weaponPickup = nullptr;
        return false;
    }
    currentGun = gun;
    engine::SettingsStore::shared().setInt(ProgressKey::currentGun, currentGun);
    if (weaponIcon)
        weaponIcon->setImage(gunPicture(currentGun));
    if (player->state == kPlayerRunning)
        player->runningAction();
    else
        player->normalAction();
    magazine = BalanceTables::gunMagazineSize(currentGun);
    reserve = BalanceTables::gunStackSize(currentGun);
    setBulletCount(magazine, reserve);
    removeNode(weaponPickup);
    weaponPickup = nullptr;
    return true;
}
