/*
 * Handles the zombies' side of a level: it launches their eggs, shots and plane dives, sends in
 * extra waves, freezes and resumes them, and tests their attacks against the hero.
 * launchZombieAttack queues a launch on the zombie; the launch puts an egg or shot into eggBombs
 * or enemyBullets, and checkHitPlayer then moves and tests those lists frame by frame. Planes stay
 * in enemies and fly by an action of their own. Zombies and shots are placed in map points and the
 * hero in view points, so TruePos and MapPos must convert before the two are compared.
 */
#include "level/GameScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int kSpawnedZ = 9;
constexpr int kProjectileZ = 10;
constexpr int kPlaneBlastZ = 5;
constexpr int kHitBurstZ = 4;
// A zombie shot's tag says which way it flies.
constexpr int kShotFliesRight = 1;
constexpr int kShotFliesLeft = 2;
constexpr int kDiveActionTag = 0x504c; // a new dive order replaces the running one
constexpr float kLaunchDelay = 0.2f;
constexpr float kPlaneLaunchDelay = 0.3f;
constexpr int kEggSound = 80;
constexpr int kGunSound = 82;
constexpr int kPlaneSound = 83;
constexpr float kShotFlashSeconds = 0.1f;
constexpr float kShotSpeed = 10; // points per frame
constexpr float kShotMapMargin = 50;
constexpr float kDegreesToRadians = 3.141592f / 180;
// An egg starts at the top of its arc (its rise and its fall cancel at t 0.6) and drops straight down.
constexpr float kEggDrift = 120;
constexpr float kEggRise = 666.667f;
constexpr float kEggGravity = 1111.11f;
constexpr float kEggStartTime = 0.6f;
constexpr int kEggLastBounce = 2; // the contact after the third bounce explodes
constexpr float kEggBounceLift = 10;
constexpr int kHurtEgg = BattleRules::hurtKindOf(EnemyType::EggBomber);
constexpr int kHurtGunShot = BattleRules::hurtKindOf(EnemyType::Gunner);
constexpr int kHurtPlane = BattleRules::hurtKindOf(EnemyType::KamikazePlane);
constexpr int kClosingWaveSize = 4;
constexpr EnemyType kClosingWaveTypes[]
    = { EnemyType::Basic, EnemyType::KnifeThrower, EnemyType::OneLegged, EnemyType::Crawler };
constexpr float kClosingWaveGap = 32;
constexpr int kClosingWaveNotice = 800;
constexpr int kSurviveHealEvery = 8;

// Yields 0 to n - 1, since lrand48 is never negative; n must be above zero.
long randomBelow(long n)
{
    return engine::Rand48::lrand48() % n;
}

} // namespace

void GameScene::launchZombieAttack(Enemy* zombie)
{
    // The level's eggs, shots and planes; the knife and the blow are every fighting screen's.
    using BattleRules::ZombieAttack;
    const ZombieAttack attack = BattleRules::zombieAttack(zombie->enemyType);
    // Stays null for the blow and the knife, which return from the switch before it could be
    // called.
    void (GameScene::*launch)(engine::Node*) = nullptr;
    switch (attack) {
    case ZombieAttack::EggBomb:
        launch = &GameScene::enemyShootEggBomb;
        break;
    case ZombieAttack::GunShot:
        launch = &GameScene::enemyShootGun;
        break;
    case ZombieAttack::PlaneDive:
        launch = &GameScene::enemyShootPlane;
        break;
    case ZombieAttack::Blow:
    case ZombieAttack::Knife:
        BattleScene::launchZombieAttack(zombie);
        return;
    }
    const float delay = attack == ZombieAttack::PlaneDive ? kPlaneLaunchDelay : kLaunchDelay;
    // The launch comes only after the delay, and the zombie may die meanwhile, so the launch
    // functions check its state again.
    zombie->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::CallFuncN::create([this, launch](engine::Node* node) { (this->*launch)(node); })));
}

void GameScene::enemyShootEggBomb(engine::Node* node)
{
    auto* zombie = dynamic_cast<Enemy*>(node);
    if (!zombie || zombie->state == kEnemyDead)
        return;
    CommonUtiles::playBtnClkSound(kEggSound);
    const engine::Vec2 at = zombie->getPosition();
    const bool left = zombie->isFacingLeft;
    // The flight data travels with the egg as its user record; checkHitPlayerWithEggBombs reads it
    // back and passes over an egg that has none.
    auto flight = std::make_unique<EggBombFlight>();
    flight->bounces = 0;
    flight->vx = left ? -kEggDrift : kEggDrift;
    flight->vy = kEggRise;
    flight->g = kEggGravity;
    flight->t = kEggStartTime;
    auto egg = engine::Sprite::create("enemy/bomb_egg1.png");
    // The egg appears on the side the zombie faces away from: facing left at (500, 100), it starts
    // at (554, 120).
    egg->setPosition(left ? at.x + 54 : at.x - 54, at.y + 20);
    egg->setUserRecord(std::move(flight));
    levelMap->addChild(egg, kProjectileZ);
    eggBombs.push_back(egg);
}

void GameScene::enemyShootGun(engine::Node* node)
{
    auto* zombie = dynamic_cast<Enemy*>(node);
    if (!zombie || zombie->state == kEnemyDead)
        return;
    CommonUtiles::playBtnClkSound(kGunSound);
    const engine::Vec2 at = zombie->getPosition();
    const float aim = zombie->attackRotation;
    const float a = aim * kDegreesToRadians;
    // The muzzle lies 80 points along the aim from a pivot 84 above the zombie's position. With an
    // aim of 30 degrees, sin gives 40, so the shot leaves 124 above it.
    const float y = at.y + 84 + 80 * std::sin(a);
    const bool left = zombie->isFacingLeft;
    // Facing right the pictures are mirrored and the aim turns the other way.
    auto place = [&](const char* image, float muzzle) {
        auto sprite = engine::Sprite::create(image);
        if (left) {
            // Anchoring on the right edge lets the picture reach out to the left from the muzzle;
            // the other branch mirrors this.
            sprite->setAnchorPoint({ 1, 0.5f });
            sprite->setPosition(at.x + muzzle - 80 * std::cos(a), y);
            sprite->setRotation(aim);
        } else {
            sprite->setAnchorPoint({ 0, 0.5f });
            sprite->setPosition(at.x - muzzle + 80 * std::cos(a), y);
            sprite->setFlipX(true);
            sprite->setRotation(-aim);
        }
        levelMap->addChild(sprite, kProjectileZ);
        return sprite;
    };
    auto flash = place("enemy/enemy_attack8.png", 30);
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(kShotFlashSeconds),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
    // A muzzle of 20 instead of the flash's 30 puts the shot 10 points further forward, whichever
    // way the zombie faces.
    auto shot = place("enemy/bullet_enemy8.png", 20);
    // The rotation alone does not tell left from right, so checkHitPlayerWithGunShots needs this
    // tag to choose the sign of the step.
    shot->setTag(left ? kShotFliesLeft : kShotFliesRight);
    enemyBullets.push_back(shot);
}

void GameScene::enemyShootPlane(engine::Node* node)
{
    auto* plane = dynamic_cast<Enemy*>(node);
    if (!plane || plane->state == kEnemyDead)
        return;
    CommonUtiles::playBtnClkSound(kPlaneSound);
    plane->setRotation(getEnemyAttackRotation(plane));
    // The dive aims at where the hero stands now and does not follow him, so he can step out of
    // its way.
    const engine::Vec2 hero = player->getPosition();
    // The table's speed is in points per frame, and 60 frames make a second: 300 points at a speed
    // of 5 take 1 second.
    const float seconds
        = TruePos(plane->getPosition()).distance(hero) / (BalanceTables::enemyMoveSpeed(Enemy::kPlaneType) * 60);
    // The old dive has to stop first, or its closing callback would remove the plane in the middle
    // of the new one.
    plane->stopActionByTag(kDiveActionTag);
    auto dive = engine::Sequence::create(engine::MoveTo::create(seconds, MapPos(hero)),
        engine::CallFuncN::create([this](engine::Node* n) { removePlane(n); }));
    dive->setTag(kDiveActionTag);
    plane->runAction(dive);
}

// Ends a dive that reached its goal without touching the hero, so it does no harm; a plane that
// meets him is taken out by checkHitPlayerWithPlanes.
void GameScene::removePlane(engine::Node* plane)
{
    if (!plane)
        return;
    // Erasing the plane from enemies gives up the list's reference, and the pointer is still
    // needed after that.
    engine::RefPtr<engine::Node> hold(plane);
    showEnemyPlaneExplodeEffect(TruePos(plane->getPosition()));
    // The plane is spent, not killed: it counts nothing.
    std::erase_if(enemies, [plane](const engine::RefPtr<Enemy>& z) { return z.get() == plane; });
    plane->removeFromParent(true);
}

// The blast hangs on gameLayer and not on the map, so p must already have gone through TruePos, as
// both callers see to.
void GameScene::showEnemyPlaneExplodeEffect(engine::Vec2 p)
{
    auto blast = engine::Sprite::create();
    blast->setPosition(p);
    gameLayer->addChild(blast, kPlaneBlastZ);
    blast->runAction(engine::Sequence::create(engine::Animate::create("enemy10_shoot_fire_anim"),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
}

void GameScene::surviveCreateHideEnemyTimer(float)
{
    // An x of 0 marks an empty entry. With five zombies in a longer table the calls send entries 0
    // and 1, then 2 and 3, then 4 alone; the cursor then stands on the empty entry 6 and goes back
    // to 0.
    if (hiddenEnemies[surviveSpawnCursor].x == 0)
        surviveSpawnCursor = 0;
    // The table is walked two entries a call and round again: a survive level never runs out of zombies.
    for (int i = surviveSpawnCursor; i < surviveSpawnCursor + 2 && i < kMaxHiddenEnemies; ++i) {
        const HiddenEnemyRecord& entry = hiddenEnemies[i];
        if (entry.x == 0)
            continue;
        ++surviveMarkCounter;
        // The counter is raised first, so the 1st, 9th and 17th zombies carry the health mark.
        const int mark = surviveMarkCounter % kSurviveHealEvery == 1 ? kMarkAddHP : kMarkNone;
        spawnHiddenEnemy(entry, kSpawnedZ, mark);
    }
    surviveSpawnCursor += 2;
    // Keeps the cursor at most two below the table's size, so the read at the top of the next call
    // stays in range.
    if (surviveSpawnCursor > kMaxHiddenEnemies - 2)
        surviveSpawnCursor = 0;
}

void GameScene::normalCreateEnemyTimer(float)
{
    const engine::Vec2 hero = MapPos(player->getPosition());
    // The wave begins between 200 points left and 199 right of the hero and runs on to the right.
    // A draw of 50 puts the four zombies at -150, -118, -86 and -54 from him.
    const float x0 = hero.x + float(randomBelow(400)) - 200;
    const int appear = randomBelow(2) == 1 ? 3 : 1;
    for (int k = 0; k < kClosingWaveSize; ++k) {
        const engine::Vec2 at(x0 + kClosingWaveGap * float(k), hero.y);
        showAppearEffect(appear, at);
        // The type is drawn anew for each zombie, so a wave may hold the same one several times,
        // while the appear effect is drawn once for the whole wave.
        auto zombie = Enemy::createEnemy(int(kClosingWaveTypes[randomBelow(long(std::size(kClosingWaveTypes)))]));
        zombie->setPosition(at);
        levelMap->addChild(zombie, kSpawnedZ);
        zombie->setInitValue(int(at.x), int(at.y), kClosingWaveNotice, false, kMarkNone);
        enemies.push_back(zombie);
    }
}

void GameScene::enemyStopAllActions()
{
    for (auto& zombie : enemies)
        if (zombie)
            zombie->stopEnemyAction();
}

void GameScene::enemyResumeAllActions()
{
    for (auto& zombie : enemies)
        if (zombie)
            zombie->resumeEnemyAction();
}

// Under the pause the zombies freeze and a survive level sends no more; the closing waves go on.
void GameScene::pauseWorld()
{
    enemyStopAllActions();
    if (missionType == int(MissionType::Survive))
        unschedule(&GameScene::surviveCreateHideEnemyTimer);
}

// The zombies' shots against the hero, group by group; the first one used up ends the test for this frame.
void GameScene::checkHitPlayer(float dt)
{
    // The egg and gun-shot tests also do the moving, so when an earlier group uses up a shot, the
    // later ones stand still for this frame.
    if (checkHitPlayerWithKnives(dt) || checkHitPlayerWithEggBombs(dt) || checkHitPlayerWithGunShots())
        return;
    checkHitPlayerWithPlanes();
}

bool GameScene::checkHitPlayerWithEggBombs(float dt)
{
    const engine::Rect hero = heroHitBox();
    for (size_t i = 0; i < eggBombs.size(); ++i) {
        engine::Sprite* egg = eggBombs[i].get();
        auto* f = egg ? egg->userRecord<EggBombFlight>() : nullptr;
        if (!f)
            continue;
        const float t = f->t + dt;
        // The climb is vy less g times the time in flight. On a first step of 0.1 seconds t
        // becomes 0.7, and the egg moves by 66.7 - 77.8, about 11 points down.
        egg->setPositionY(egg->getPositionY() + f->vy * dt - t * dt * f->g);
        // Sideways drift begins with the first bounce; until then the egg falls straight.
        if (f->bounces > 0)
            egg->setPositionX(egg->getPositionX() + f->vx * dt);
        f->t = t;

        // Every ground it touches this frame counts as a contact; the fourth explodes.
        auto contact = [&]() -> bool {
            if (f->bounces > kEggLastBounce) {
                showBombExplode(egg->getPosition(), 2);
                const engine::Vec2 q = TruePos(egg->getPosition());
                // The blast reaches 100 points to either side and 150 up from the egg. The egg is
                // spent whether or not the hero stands inside.
                if (engine::Rect(q.x - 100, q.y, 200, 150).intersectsRect(hero))
                    applyPlayerHit(kHurtEgg);
                return true;
            }
            ++f->bounces;
            // With t back at 0 the halved speed starts a new hop: 333 points per second rises
            // about 50 points, and the next hop, at half that, about 12.
            f->vy *= 0.5f;
            f->t = 0;
            // Lifts the egg off the ground, so that resting on it is less likely to count as
            // another contact at once.
            egg->setPositionY(egg->getPositionY() + kEggBounceLift);
            return false;
        };
        // The box is read afresh for each road because a bounce has just moved the egg. contact
        // runs only on a touch and is true only when the egg explodes.
        for (int r = 0; r < roadCount; ++r)
            if (BattleRules::collisionRoad(egg->boundingBox(), roads[r], roadTypes[r]) && contact())
                return useUpProjectile(eggBombs, i);
        for (const auto& obstacle : obstacles)
            if (obstacle && obstacle->getTag() == kTagPlatform
                && obstacle->boundingBox().intersectsRect(egg->boundingBox()) && contact())
                return useUpProjectile(eggBombs, i);

        const engine::Rect box = egg->boundingBox();
        // A direct hit uses a fixed 30 by 35 box from the egg's lower left corner, not the size of
        // its picture.
        if (engine::Rect(TruePosX(box.minX()), TruePosY(box.minY()), 30, 35).intersectsRect(hero)) {
            applyPlayerHit(kHurtEgg);
            // The burst shows on the hero whether or not the hit got through his lock.
            showBurst(gameLayer, kHitBurstZ, { hero.midX(), hero.maxY() - 10 }, { hero.midX(), hero.maxY() - 30 });
            return useUpProjectile(eggBombs, i);
        }
    }
    return false;
}

bool GameScene::checkHitPlayerWithGunShots()
{
    const engine::Rect hero = heroHitBox();
    for (size_t i = 0; i < enemyBullets.size(); ++i) {
        engine::Sprite* shot = enemyBullets[i].get();
        if (!shot)
            continue;
        const float r = shot->getRotation() * kDegreesToRadians;
        const float n = shot->getTag() == kShotFliesLeft ? -1.0f : 1.0f;
        engine::Vec2 p = shot->getPosition();
        // At an aim of 30 degrees a left shot has rotation 30 and n -1, a right one rotation -30
        // and n 1; they move 8.7 points left or right, and both rise by 5.
        p.x += std::cos(r) * kShotSpeed * n;
        p.y -= std::sin(r) * kShotSpeed * n;
        shot->setPosition(p);

        // A shot that leaves the map or is stopped is used up without a hit, and it too ends the
        // pass for this frame.
        if (p.x > float(mapWidth) + kShotMapMargin || p.x < -kShotMapMargin || p.y > float(mapHeight) + kShotMapMargin
            || p.y < -kShotMapMargin || projectileStopped(shot))
            return useUpProjectile(enemyBullets, i);
        const engine::Vec2 q = TruePos(p);
        if (engine::Rect(q.x - 20, q.y - 20, 40, 40).intersectsRect(hero)) {
            applyPlayerHit(kHurtGunShot);
            return useUpProjectile(enemyBullets, i);
        }
    }
    return false;
}

bool GameScene::checkHitPlayerWithPlanes()
{
    const engine::Rect hero = heroHitBox();
    for (size_t i = 0; i < enemies.size(); ++i) {
        Enemy* plane = enemies[i].get();
        // Dead planes are passed over, so a plane shot down on its way cannot hurt the hero.
        if (!plane || plane->enemyType != Enemy::kPlaneType || plane->state == kEnemyDead)
            continue;
        const engine::Vec2 q = TruePos(plane->getPosition());
        if (!engine::Rect(q.x - 10, q.y - 10, 20, 20).intersectsRect(hero))
            continue;
        showEnemyPlaneExplodeEffect(q);
        applyPlayerHit(kHurtPlane);
        // A crash is no kill: it counts nothing and scores nothing.
        engine::RefPtr<Enemy> hold = enemies[i];
        // The reference taken above keeps the plane alive through the erase. The return that
        // follows matters too, as the later entries have moved down by one.
        enemies.erase(enemies.begin() + long(i));
        hold->removeFromParent(true);
        return true;
    }
    return false;
}
