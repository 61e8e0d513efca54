/*
 * Turns a held trigger into shots, muzzle flashes, bullets and flying casings. playerShootGun is
 * fed the frame time; once the gun's interval has passed it takes ammunition, saves the counts,
 * starts a reload if one is due, and hands over to the pattern that the gun table names. The
 * patterns place their sprites in gameLayer and enter the bullets in the list chosen by
 * bulletListOf. An ejected casing carries its own flight record, which checkBulletShellMove
 * advances until the casing leaves the view or lands once too often. While a reload runs, the
 * reloading flag blocks fire, and the indicator's callback clears it.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Rand48.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <cmath>
#include <cstdio>

namespace {

// The eight ways a trigger pull comes out of a gun, and the list its bullets join.
enum class Pattern { Pistol1, Pistol2, Rifle1, Rifle2, Rifle3, Rifle4, Rifle5, Rifle6 };
// bulletListOf maps these values to the scene's lists, so a new value needs a case there; without
// one its bullets would join the normal list.
enum class ShotList { Normal, Piercing, Explosive, Homing, Flame, Laser };

// One row of the gun table. Pattern and list are independent: Rifle1 and Pistol1 guns can differ
// in nothing but the list or the pictures.
struct GunShot {
    Pattern pattern;
    ShotList list;
};

// By gunIndex.
constexpr GunShot kGunShots[BalanceTables::gunCount] = {
    { Pattern::Pistol1, ShotList::Normal }, // USP
    { Pattern::Pistol1, ShotList::Piercing }, // Revolver
    { Pattern::Pistol1, ShotList::Explosive }, // Golden Mauser
    { Pattern::Pistol2, ShotList::Normal }, // XT42
    { Pattern::Pistol2, ShotList::Piercing }, // Destroyer
    { Pattern::Rifle1, ShotList::Normal }, // MP5
    { Pattern::Rifle1, ShotList::Normal }, // AK47
    { Pattern::Rifle2, ShotList::Normal }, // M1 Shotgun
    { Pattern::Rifle6, ShotList::Flame }, // Flamethrower
    { Pattern::Rifle1, ShotList::Normal }, // Vulcan
    { Pattern::Rifle3, ShotList::Homing }, // Tracking Killer
    { Pattern::Rifle4, ShotList::Explosive }, // Rob Life
    { Pattern::Rifle1, ShotList::Normal }, // Energy Cannon
    { Pattern::Rifle5, ShotList::Laser }, // Laser Cannon
    { Pattern::Rifle4, ShotList::Explosive }, // Zombie Murder
    { Pattern::Rifle4, ShotList::Explosive }, // God Murder
};

// An index outside the table, such as -1, falls back to entry 0, a single normal bullet, instead
// of reading past the array.
const GunShot& gunShot(int gun)
{
    return kGunShots[gun >= 0 && gun < BalanceTables::gunCount ? gun : 0];
}

constexpr int kShellSound = 50;
constexpr int kShellEvery = 3; // shots per casing
constexpr float kFlashFade = 0.1f;
constexpr float kDoubleFlashOut = 0.07f;
constexpr float kDoubleFlashIn = 0.03f;
constexpr float kReloadIndicatorHeight = 120;
constexpr int kReloadIndicatorZ = 10;
constexpr float kLaserFlashAhead = 30;
constexpr float kLaserBeamBehind = 10;
constexpr float kLaserHold = 0.12f;
constexpr float kLaserShrink = 0.1f;
constexpr float kLaserFlashDelay = 0.1f;
constexpr int kLaserTag = 29;
constexpr float kFlameRise = 20;
constexpr int kFlameTag = 24;
constexpr float kTrailSeconds = 0.3f;
constexpr float kTrailStep = 60; // each trail piece drifts this much further back
constexpr float kShellBack = 50;
constexpr float kShellRise = 20;
constexpr float kShellSpeedX = 208.33334f;
constexpr float kShellSpeedY = 166.66667f;
constexpr float kShellGravity = 1388.8889f;
constexpr float kShellTurnSeconds = 1;
constexpr int kShellBounces = 2;
constexpr float kShellBounceLift = 10;

// Picture names: pistols count from 1 by gunIndex + 1, rifles from 1 by gunIndex - 4.
std::string pistolImage(const char* kind, int gun)
{
    // Index 0 with kind "bullet" gives shoot_effect/bullet_pistol1.png.
    char name[64];
    std::snprintf(name, sizeof name, "shoot_effect/%s_pistol%d.png", kind, gun + 1);
    return name;
}

std::string rifleImage(const char* kind, int gun, const char* suffix = "")
{
    // Index 15 with kind "bullet" and suffix "_2" gives shoot_effect/bullet_rifle11_2.png; index 5
    // is the first rifle.
    char name[64];
    std::snprintf(name, sizeof name, "shoot_effect/%s_rifle%d%s.png", kind, gun - 4, suffix);
    return name;
}

} // namespace

// Returns a reference to the scene's own list, so what a caller adds to it lands in the scene.
BattleScene::SpriteList& BattleScene::bulletListOf(int gunIndex)
{
    switch (gunShot(gunIndex).list) {
    case ShotList::Piercing:
        return piercingBullets;
    case ShotList::Explosive:
        return explosiveBullets;
    case ShotList::Homing:
        return homingBullets;
    case ShotList::Flame:
        return flameBullets;
    case ShotList::Laser:
        return laserBullets;
    case ShotList::Normal:
        break;
    }
    return bullets;
}

void BattleScene::playerShootGun(float dt)
{
    // Time also builds up while the trigger is up, so the wait between shots is not restarted by
    // pressing it again.
    fireTimer += dt;
    const float interval = BalanceTables::gunFireInterval(currentGun);
    const int pose = player->state;
    if (pose == kPlayerKnife || pose == kPlayerGrenade || pose == kPlayerMissile) {
        fireTimer = interval; // the first frame after the action fires at once
        return;
    }
    // The timer is left alone here, so a shot held back by a reload can go off as soon as the
    // reload ends.
    if (!isShooting || reloading || !BattleRules::clockReached(fireTimer, interval))
        return;
    // Time beyond the interval is dropped, not carried over: with an interval of 0.1 and a timer
    // at 0.116, the next wait is again a full 0.1.
    fireTimer = 0;

    // Saved counts are keyed by weapon id, while the balance tables and the gun table go by gun
    // index.
    const int weaponId = currentGun + BattleRules::kFirstGunWeaponId;
    // The counts are worked out first and copied back afterwards; the flags then decide separately
    // about saving, reloading and firing. One call covers the whole trigger pull, however many
    // bullets the pattern releases.
    const BattleRules::ShotAmmo ammo
        = BattleRules::takeShot(magazine, reserve, BalanceTables::gunMagazineSize(currentGun));
    magazine = ammo.magazine;
    reserve = ammo.reserve;
    if (ammo.fires) {
        auto& store = engine::SettingsStore::shared();
        store.setInt(ProgressStore::key(ProgressKey::bulletEquipCount, weaponId), magazine);
        if (ammo.reserveChanged)
            store.setInt(ProgressStore::key(ProgressKey::bulletStackCount, weaponId), reserve);
    }
    // A reload shows its indicator; the count on the HUD catches up with the next shot.
    if (ammo.reloads)
        startReload();
    else
        setBulletCount(magazine, reserve);
    // The new counts and the HUD or reload are already dealt with at this point; a pull that does
    // not fire makes no sound, bullet or casing.
    if (!ammo.fires) {
        runOutOfAmmunition();
        return;
    }

    // Gun shot sounds are numbered in gun index order from the first one.
    CommonUtiles::playBtnClkSound(CommonUtiles::kGunShotSoundFirst + currentGun);
    player->shootingAction();
    // When gunShoots says no, the sound and the hero's shooting action have already run, but
    // neither bullet nor casing follows.
    if (!gunShoots(currentGun))
        return;
    switch (gunShot(currentGun).pattern) {
    case Pattern::Pistol1:
        playerShootPistol1();
        break;
    case Pattern::Pistol2:
        playerShootPistol2();
        break;
    case Pattern::Rifle1:
        playerShootRifle1();
        break;
    case Pattern::Rifle2:
        playerShootRifle2();
        break;
    case Pattern::Rifle3:
        playerShootRifle3();
        break;
    case Pattern::Rifle4:
        playerShootRifle4();
        break;
    case Pattern::Rifle5:
        playerShootRifle5();
        break;
    case Pattern::Rifle6:
        playerShootRifle6();
        break;
    }
    // Resetting the count here means shots fired earlier with another gun do not bring the next
    // casing forward.
    if (!BattleRules::gunEjectsShells(currentGun)) {
        shellCounter = 0;
        return;
    }
    // The count goes 1, 2, 3, so the third shot throws a casing and the count starts over.
    if (++shellCounter >= kShellEvery) {
        shellCounter = 0;
        showBulletShell();
    }
}

// Blocks fire and shows a filling bar above the hero. The reload ends when the indicator's
// sequence reaches its callback, so stopping that sequence early without calling
// removeBulletRecharge would leave the gun blocked.
void BattleScene::startReload()
{
    reloading = true;
    const float seconds = BalanceTables::gunReloadTime(currentGun);
    engine::Vec2 hero = player->getPosition();
    auto indicator = engine::Sprite::create("common/recharge_bullet1.png");
    indicator->setAnchorPoint({ 0.5f, 0 });
    indicator->setPosition(hero.x, hero.y + kReloadIndicatorHeight);
    gameLayer->addChild(indicator, kReloadIndicatorZ, kTagReloadIndicator);
    indicator->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
        engine::CallFuncN::create([this](engine::Node* node) { removeBulletRecharge(node); })));

    auto bar = engine::ProgressBar::create("common/recharge_bullet2.png");
    bar->setType(engine::ProgressBar::Type::Bar);
    bar->setMidpoint({ 1, 0.5f }); // it grows from its right end
    bar->setBarChangeRate({ 1, 0 });
    bar->setPercentage(0);
    // The bar is a child of the indicator, so its position is relative to the indicator's corner,
    // and half the size centres it.
    engine::Size size = indicator->getContentSize();
    bar->setPosition(size.width / 2, size.height / 2);
    indicator->addChild(bar);
    // Uses the same seconds as the indicator's delay, so the bar is full just as the indicator
    // goes and takes the bar with it.
    bar->runAction(engine::ProgressFromTo::create(seconds, 0, 100));
}

// Halts the fight behind the purchase layer. Clearing the shooting and moving flags keeps the hero
// from carrying on with them when the driver starts again.
void BattleScene::runOutOfAmmunition()
{
    setMenuEnabled(false);
    isShooting = false;
    isMoving = false;
    stopUpdateTimer();
    showBuyBulletLayer(); // buying restarts the driver
}

// With a null node it returns early and reloading stays set. Otherwise the node goes first and the
// flag opens fire again; the node must not be touched after its removal.
void BattleScene::removeBulletRecharge(engine::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeFromParent(true);
    reloading = false;
}

// Puts the flash at the muzzle, turned along the aim, and returns a plain pointer to a sprite that
// gameLayer holds. It has no action yet, so the caller has to give it one that removes it.
engine::Sprite* BattleScene::addMuzzleFlash(const std::string& image)
{
    const engine::Vec2 hero = player->getPosition();
    const engine::Vec2 muzzle = player->getShootingPos();
    const float aim = player->getShootingRotation();
    auto flash = CommonUtiles::newSprite(image, 0, 0, gameLayer, kZFlash);
    flash->setScale(1);
    if (playerMovingDirection) {
        // Anchoring the back edge makes the flash reach forward from the muzzle and turn around
        // that point. Its position is therefore the muzzle itself, which the patterns use as the
        // starting point for bullets.
        flash->setAnchorPoint({ 0, 0.5f });
        flash->setPosition(hero.x + muzzle.x, hero.y + muzzle.y);
        flash->setRotation(aim);
    } else {
        flash->setAnchorPoint({ 1, 0.5f });
        flash->setPosition(hero.x - muzzle.x, hero.y + muzzle.y);
        flash->setFlipX(true);
        // The flash is mirrored when facing left, so the angle changes sign to keep the same tilt
        // up or down.
        flash->setRotation(-aim);
    }
    return flash.get();
}

// The flash fades for 0.1 s and is then removed; the returned pointer is meant for use right away,
// not for keeping.
engine::Sprite* BattleScene::addFadingMuzzleFlash(const std::string& image)
{
    engine::Sprite* flash = addMuzzleFlash(image);
    flash->runAction(engine::Sequence::create(
        engine::FadeOut::create(kFlashFade), engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
    return flash;
}

// Starts a bullet at a distance of ahead along the aim from the flash. spread turns the bullet but
// does not move its starting point, so the bullets of a fan leave from one spot.
engine::Sprite* BattleScene::addBullet(
    SpriteList& list, const std::string& image, engine::Vec2 flash, float ahead, float spread)
{
    const float aim = player->getShootingRotation();
    const double r = double(aim) * 3.141592 / 180;
    const double dx = ahead * std::cos(r);
    // A negative aim points up: facing right with aim -30 and ahead 10, dx is 8.66 and dy is -5,
    // so the bullet starts 8.66 to the right of the flash and 5 above it.
    const double dy = ahead * std::sin(r);
    auto bullet = CommonUtiles::newSprite(image, 0, 0, gameLayer, kZBullet);
    bullet->setScale(1);
    if (playerMovingDirection) {
        bullet->setPosition(float(flash.x + dx), float(flash.y - dy));
        float rotation = aim + spread;
        // Keeps the angle at zero or below without changing its direction: aim 0 with spread 8
        // becomes -352.
        bullet->setRotation(rotation > 0 ? rotation - 360 : rotation);
    } else {
        bullet->setPosition(float(flash.x - dx), float(flash.y - dy));
        // Turns the bullet to the left side: aim -30 without spread gives -150, which is up and to
        // the left.
        bullet->setRotation(-180 - aim + spread);
    }
    // The tag records the weapon that fired, so it still holds after the hero changes guns.
    bullet->setTag(currentGun + BattleRules::kFirstGunWeaponId);
    list.push_back(bullet);
    return bullet.get();
}

void BattleScene::playerShootPistol1()
{
    engine::Sprite* flash = addFadingMuzzleFlash(pistolImage("eff_shoot", currentGun));
    addBullet(bulletListOf(currentGun), pistolImage("bullet", currentGun), flash->getPosition(), 10, 0);
}

void BattleScene::playerShootPistol2()
{
    engine::Sprite* flash = addMuzzleFlash(pistolImage("eff_shoot", currentGun));
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(kDoubleFlashOut),
        engine::FadeIn::create(kDoubleFlashIn), engine::FadeOut::create(kDoubleFlashOut),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
    const std::string image = pistolImage("bullet", currentGun);
    for (float ahead : { 10.0f, 90.0f, 170.0f })
        addBullet(bulletListOf(currentGun), image, flash->getPosition(), ahead, 0);
}

// The rifle patterns share their flash; they differ in the bullets that leave it.
void BattleScene::playerShootRifle1()
{
    engine::Sprite* flash = addFadingMuzzleFlash(rifleImage("eff_shoot", currentGun));
    addBullet(bulletListOf(currentGun), rifleImage("bullet", currentGun), flash->getPosition(), 10, 0);
}

// Five bullets fan out 4 degrees apart. Facing right with aim 0, their rotations are -352, -356,
// 0, -4 and -8.
void BattleScene::playerShootRifle2()
{
    engine::Sprite* flash = addFadingMuzzleFlash(rifleImage("eff_shoot", currentGun));
    const std::string image = rifleImage("bullet", currentGun);
    for (float spread : { 8.0f, 4.0f, 0.0f, -4.0f, -8.0f })
        addBullet(bulletListOf(currentGun), image, flash->getPosition(), 10, spread);
}

// Three bullets leave 10 degrees apart.
void BattleScene::playerShootRifle3()
{
    engine::Sprite* flash = addFadingMuzzleFlash(rifleImage("eff_shoot", currentGun));
    const std::string image = rifleImage("bullet", currentGun);
    for (float spread : { 10.0f, 0.0f, -10.0f })
        addBullet(bulletListOf(currentGun), image, flash->getPosition(), 10, spread);
}

// The trail pieces are children of the bullet, so they travel, turn and disappear with it.
void BattleScene::playerShootRifle4()
{
    engine::Sprite* flash = addFadingMuzzleFlash(rifleImage("eff_shoot", currentGun));
    engine::Sprite* bullet
        = addBullet(bulletListOf(currentGun), rifleImage("bullet", currentGun), flash->getPosition(), 10, 0);
    // Five copies stream out behind the bullet; the last rifle's fade as they trail.
    const std::string image = rifleImage("bullet", currentGun, "_2");
    const engine::Size size = bullet->getContentSize();
    for (int k = 0; k >= -4; --k) {
        auto piece = engine::Sprite::create(image);
        // Positions here are in the bullet's own space, so the pieces start at its centre.
        piece->setPosition(size.width / 2, size.height / 2);
        // The remainder is 0 to 69, which gives a random scale from 0.30 to 0.99.
        piece->setScale(float(engine::Rand48::lrand48() % 70) / 100 + 0.3f);
        bullet->addChild(piece);
        // Negative x is backwards along the bullet whatever its rotation. The piece for k = 0
        // stays at the centre, and the one for k = -4 ends 240 behind it.
        auto drift = engine::MoveBy::create(kTrailSeconds, { kTrailStep * float(k), 0 });
        // The further back a piece drifts, the more it fades: the target opacities are 255, 205,
        // 155, 105 and 55.
        if (currentGun == 15)
            piece->runAction(engine::Spawn::create(drift, engine::FadeTo::create(kTrailSeconds, 255 + 50 * k)));
        else
            piece->runAction(drift);
    }
}

void BattleScene::playerShootRifle5()
{
    const engine::Vec2 hero = player->getPosition();
    const engine::Vec2 muzzle = player->getShootingPos();
    const bool right = playerMovingDirection;
    // The beam ignores the aim: it always goes straight ahead.
    const float x = right ? hero.x + muzzle.x + kLaserFlashAhead : hero.x - muzzle.x - kLaserFlashAhead;
    auto flash = CommonUtiles::newSprite(rifleImage("eff_shoot", currentGun), x, hero.y + muzzle.y, gameLayer, kZFlash);
    flash->setScale(1);
    flash->setFlipX(!right);
    // The flash waits 0.1 s on its still picture before its animation plays.
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(kLaserFlashDelay),
        engine::Animate::create("rifle9_shoot_first_anim"),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));

    auto beam = CommonUtiles::newSprite(rifleImage("bullet", currentGun), 0, 0, gameLayer, kZBullet);
    beam->setScale(1);
    beam->setRotation(0);
    // The edge nearest the hero is the anchor, so the beam reaches away from him on either side.
    // It starts 20 in front of the muzzle: 30 for the flash less 10.
    beam->setAnchorPoint({ right ? 0.0f : 1.0f, 0.5f });
    beam->setPosition(right ? x - kLaserBeamBehind : x + kLaserBeamBehind, hero.y + muzzle.y);
    beam->setTag(kLaserTag);
    laserBullets.push_back(beam);
    // The beam holds for 0.12 s, then shrinks to a fifth of its height at full length, and is gone
    // after 0.22 s.
    beam->runAction(
        engine::Sequence::create(engine::DelayTime::create(kLaserHold), engine::ScaleTo::create(kLaserShrink, 1, 0.2f),
            engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
}

// Like the laser, the flame ignores the aim and points straight ahead. It lasts as long as its
// animation and ends in removeFire, which also takes it out of flameBullets.
void BattleScene::playerShootRifle6()
{
    const engine::Vec2 hero = player->getPosition();
    const engine::Vec2 muzzle = player->getShootingPos();
    const bool right = playerMovingDirection;
    auto flame = engine::Sprite::create("animation/rifle4_shoot1.png");
    flame->setRotation(0);
    flame->setAnchorPoint({ right ? 0.0f : 1.0f, 0.5f });
    flame->setPosition(right ? hero.x + muzzle.x : hero.x - muzzle.x, hero.y + muzzle.y + kFlameRise);
    flame->setFlipX(!right);
    flame->setTag(kFlameTag);
    gameLayer->addChild(flame, kZBullet);
    flameBullets.push_back(flame);
    flame->runAction(engine::Sequence::create(engine::Animate::create("rifle4_shoot_anim"),
        engine::CallFuncN::create([this](engine::Node* n) { removeFire(n); })));
}

void BattleScene::removeFire(engine::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    // Matches by pointer, and a flame that is no longer listed does no harm. The list lets go
    // first, while the parent still holds the node for the call below.
    std::erase_if(flameBullets, [node](const engine::RefPtr<engine::Sprite>& s) { return s.get() == node; });
    node->removeFromParent(true);
}

// Throws one casing from 50 behind the muzzle and 20 above it. The sprite carries its flight data,
// so the movement code needs no second list kept in step with shells.
void BattleScene::showBulletShell()
{
    CommonUtiles::playBtnClkSound(kShellSound);
    const engine::Vec2 hero = player->getPosition();
    const engine::Vec2 muzzle = player->getShootingPos();
    const bool right = playerMovingDirection;
    // The casing leaves the gun backwards, against the way the hero faces.
    const float x = right ? hero.x + muzzle.x - kShellBack : hero.x - muzzle.x + kShellBack;
    auto shell
        = CommonUtiles::newSprite("shoot_effect/shells.png", x, hero.y + muzzle.y + kShellRise, gameLayer, kZBullet);
    shell->setScale(1);
    auto flight = std::make_unique<ShellFlight>();
    flight->vx = right ? -kShellSpeedX : kShellSpeedX;
    flight->vy = kShellSpeedY;
    flight->g = kShellGravity;
    // The sprite takes over the record here; flight is empty afterwards.
    shell->setUserRecord(std::move(flight));
    shells.push_back(shell);
    // The spin runs as an action of its own, while the position is set by checkBulletShellMove.
    shell->runAction(engine::RotateTo::create(kShellTurnSeconds, 180));
}

// Moves the casings and handles their landings. Once a casing is removed the pass ends, so the
// loop never goes on with indexes into a changed list; casings after it move on the next call.
void BattleScene::checkBulletShellMove(float dt)
{
    const engine::Size view { visibleWidth(), visibleHeight() };
    for (size_t i = 0; i < shells.size(); ++i) {
        engine::Sprite* shell = shells[i].get();
        // An empty entry or a sprite without a flight record is skipped and stays in the list.
        auto* flight = shell ? shell->userRecord<ShellFlight>() : nullptr;
        if (!flight)
            continue;
        engine::Vec2 p = BattleRules::shellStep(*flight, shell->getPosition(), dt);
        shell->setPosition(p);
        if (BattleRules::beyondView(p, 0, 0, view)) {
            removeShot(shells, i);
            return;
        }
        // Every road and platform it lands on in this frame counts; the third landing is its last.
        const engine::Rect box = shell->boundingBox();
        // Returns false when the casing has used up its bounces: the count goes from 0 to 1 and
        // from 1 to 2, and the third landing fails. The box is taken before any bounce, so the
        // lift does not affect the remaining surface checks of this frame.
        auto land = [&] {
            if (flight->bounces >= kShellBounces)
                return false;
            ++flight->bounces;
            flight->vy /= 2;
            // Restarts the flight time, so the next arc begins at this landing with half the
            // vertical speed.
            flight->t = 0;
            // Lifts the casing off the surface, so that it is less likely to count as landing
            // there again on the next frame.
            shell->setPositionY(shell->getPositionY() + kShellBounceLift);
            return true;
        };
        for (int r = 0; r < roadCount; ++r) {
            // land is called only after a hit, because && stops at the first false; the order of
            // the two conditions matters.
            if (BattleRules::collisionRoad(box, roadRect(r), roadTypes[r]) && !land()) {
                removeShot(shells, i);
                return;
            }
        }
        for (const auto& obstacle : obstacles) {
            if (!obstacle || obstacle->getTag() != kTagPlatform)
                continue;
            engine::Rect b = obstacle->boundingBox();
            b.origin = TruePos(b.origin);
            if (box.intersectsRect(b) && !land()) {
                removeShot(shells, i);
                return;
            }
        }
    }
}
