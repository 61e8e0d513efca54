#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kWakeDistance = 150; // the hero this close wakes a hidden zombie and its group
constexpr int kWokenGroupZ = 9; // below the zombie that woke them
constexpr int kWakerZ = 11;
constexpr int kHiddenDrop = 16; // a hidden zombie stands this far below its map point
constexpr int kAppearZ = 10;
constexpr int kProjectileZ = 10;
constexpr float kKnifeSpinSeconds = 0.2f;
constexpr float kKnifeHitHalf = 20; // a thrown knife hits the hero with a 40 x 40 box around its point
constexpr int kKnifeHurt = BattleRules::hurtKindOf(EnemyType::KnifeThrower);
constexpr float kAppearGrowSeconds = 0.3f;
constexpr float kAppearColumnStart = 0.1f;
constexpr int kCoinSound = 36;
constexpr float kCoinFlySeconds = 0.2f;
constexpr float kCoinFlyRise = 30;
constexpr int kCoinWorthMin = 20; // a coin is worth 20 to 49, twice that with the lucky coin boost
constexpr int kCoinWorthSpread = 30;

long randomBelow(long n)
{
    return engine::Rand48::lrand48() % n;
}

constexpr float kBlowHeight = 60;
constexpr float kWallStepHeight = 20; // a zombie walks over an edge up to this high; a taller one stops it
constexpr float kWallMargin = 0.5f;
constexpr float kLaunchDelay = 0.2f;

// The body box of a zombie around its feet point, in the points of wherever that point is.
engine::Rect bodyBox(engine::Vec2 feet, int type)
{
    int w = BalanceTables::enemyBodyWidth(type);
    int h = BalanceTables::enemyBodyHeight(type);
    return { feet.x - float(w / 2), feet.y, float(w), float(h) };
}

// The side pushes of a zombie against an edge taller than it can step over; x is its middle, so half its body
// stays in the wall. `onlyAhead`: only the edge it walks into stops it.
void pushOffSides(Enemy* zombie, const engine::Rect& body, const engine::Rect& wall, bool onlyAhead)
{
    if (body.minY() >= wall.maxY() - kWallStepHeight)
        return;
    const bool left = zombie->isFacingLeft;
    if (body.minX() < wall.maxX() && body.maxX() > wall.maxX() && (!onlyAhead || left))
        zombie->setPositionX(wall.maxX() + kWallMargin);
    if (body.maxX() > wall.minX() && body.minX() < wall.minX() && (!onlyAhead || !left))
        zombie->setPositionX(wall.minX() - kWallMargin);
}

} // namespace

void BattleScene::showAppearEffect(int appear, engine::Vec2 at)
{
    if (appear != 1 && appear != 3)
        return;
    auto effect = appear == 1 ? engine::Sprite::create() : engine::Sprite::create("enemy/appear3_effect.png");
    effect->setAnchorPoint({ 0.5f, 0 });
    effect->setPosition(at);
    worldMap()->addChild(effect, kAppearZ);
    auto done = engine::CallFuncN::create([this](engine::Node* node) { removeNode(node); });
    if (appear == 1) {
        effect->runAction(engine::Sequence::create(engine::Animate::create("hide_eenmy_eff_anim"), done));
        return;
    }
    effect->setScaleY(kAppearColumnStart);
    effect->runAction(engine::Sequence::create(engine::ScaleBy::create(kAppearGrowSeconds, 1, 10), done));
}

Enemy* BattleScene::spawnHiddenEnemy(const HiddenEnemyRecord& entry, int z, int mark)
{
    showAppearEffect(entry.appear, { float(entry.x), float(entry.y) });
    auto zombie = Enemy::createEnemy(entry.id / 10);
    zombie->setPosition(float(entry.x), float(entry.y - kHiddenDrop));
    worldMap()->addChild(zombie, z);
    zombie->setInitValue(entry.x, entry.y - kHiddenDrop, entry.warnRep, false, mark);
    enemies.push_back(zombie);
    return zombie;
}

void BattleScene::checkShowHideEnemy(float)
{
    const engine::Vec2 hero = player->getPosition();
    for (int i = 0; i < kMaxHiddenEnemies; ++i) {
        HiddenEnemyRecord& waker = hiddenEnemies[i];
        if (waker.x == 0)
            continue;
        if (hero.distance(TruePos({ float(waker.x), float(waker.y) })) >= kWakeDistance)
            continue;
        // A wake group comes in together, drawn below the one the hero walked up to.
        for (int j = 0; j < kMaxHiddenEnemies; ++j) {
            HiddenEnemyRecord& member = hiddenEnemies[j];
            if (j == i || member.x == 0 || member.end != waker.end)
                continue;
            spawnHiddenEnemy(member, kWokenGroupZ, kMarkNone);
            member = {};
        }
        spawnHiddenEnemy(waker, kWakerZ, kMarkNone);
        waker = {};
    }
}

void BattleScene::enemyShootKnife(engine::Node* node)
{
    auto* zombie = dynamic_cast<Enemy*>(node);
    if (!zombie || zombie->state == kEnemyDead)
        return;
    const engine::Vec2 at = zombie->getPosition();
    const engine::Vec2 hero = player->getPosition();

    // Higher arcs for a hero above the thrower, flatter ones for one below.
    const float thrower = TruePosY(at.y);
    float arc;
    if (hero.y < thrower - 50)
        arc = float(50 + randomBelow(70));
    else if (hero.y > thrower + 50)
        arc = float(120 + randomBelow(50));
    else
        arc = float(50 + randomBelow(100));
    const float half = float(randomBelow(10)) / 100 + 0.3f;
    const float reach = std::fabs(TruePosX(at.x) - hero.x) + float(randomBelow(200));

    auto flight = std::make_unique<KnifeFlight>();
    engine::Vec2 start;
    if (zombie->isFacingLeft) {
        start = { at.x + 50, at.y + 80 };
        flight->vx = -reach / (2 * half);
    } else {
        start = { at.x - 50, at.y + 80 };
        flight->vx = reach / (2 * half);
    }
    // It rises `arc` points in `half` seconds and is back at its start height, `reach` points away, after twice that.
    flight->vy = 2 * arc / half;
    flight->g = 2 * arc / (half * half);
    flight->t = 0;

    auto knife = engine::Sprite::create("enemy/enemy2_knife.png");
    knife->setPosition(start);
    knife->setUserRecord(std::move(flight));
    worldMap()->addChild(knife, kProjectileZ);
    knife->runAction(engine::RepeatForever::create(engine::RotateBy::create(kKnifeSpinSeconds, 360)));
    enemyKnives.push_back(knife);
}

bool BattleScene::projectileStopped(const engine::Sprite* shot)
{
    const engine::Rect box = shot->boundingBox();
    bool stopped = false;
    for (int r = 0; r < roadCount && !stopped; ++r)
        stopped = BattleRules::collisionRoad(box, roads[r], roadTypes[r]);
    for (size_t i = 0; i < obstacles.size() && !stopped; ++i)
        stopped = isSolid(obstacles[i]) && boxInsetRect(obstacles[i]).intersectsRect(box);
    if (stopped)
        showBulletCollisionOverEffect(shot->getPosition());
    return stopped;
}

bool BattleScene::useUpProjectile(SpriteList& list, size_t i)
{
    engine::RefPtr<engine::Sprite> shot = list[i];
    list.erase(list.begin() + long(i));
    removeNode(shot);
    return true;
}

bool BattleScene::checkHitPlayerWithKnives(float dt)
{
    const engine::Rect hero = heroHitBox();
    for (size_t i = 0; i < enemyKnives.size(); ++i) {
        engine::Sprite* knife = enemyKnives[i].get();
        auto* f = knife ? knife->userRecord<KnifeFlight>() : nullptr;
        if (!f)
            continue;
        const float t = f->t + dt;
        knife->setPosition(knife->getPositionX() + f->vx * dt, knife->getPositionY() + dt * f->vy - t * dt * f->g);
        f->t = t;

        if (projectileStopped(knife))
            return useUpProjectile(enemyKnives, i);
        const engine::Vec2 q = TruePos(knife->getPosition());
        if (engine::Rect(q.x - kKnifeHitHalf, q.y - kKnifeHitHalf, 2 * kKnifeHitHalf, 2 * kKnifeHitHalf)
                .intersectsRect(hero)) {
            applyPlayerHit(kKnifeHurt);
            return useUpProjectile(enemyKnives, i);
        }
    }
    return false;
}

void BattleScene::enemyAutoMove(float dt)
{
    const engine::Vec2 hero = player->getPosition();
    for (size_t i = 0; i < enemies.size(); ++i)
        if (Enemy* zombie = enemies[i].get(); zombie && zombie->state != kEnemyDead)
            decideZombie(zombie, hero, dt);
    for (size_t i = 0; i < enemies.size(); ++i)
        if (Enemy* zombie = enemies[i].get(); zombie && zombie->state != kEnemyDead)
            groundZombie(zombie, dt);
}

bool BattleScene::zombieInView(const Enemy* zombie) const
{
    const engine::Rect box = zombieHitBox(zombie);
    if (box.minX() > visibleWidth() || box.maxX() < 0)
        return false;
    return variant.zombieViewByXOnly || !(box.minY() > visibleHeight() || box.maxY() < 0);
}

void BattleScene::faceHero(Enemy* zombie, float heroX)
{
    const float x = TruePosX(zombie->getPositionX());
    if (x > heroX && !zombie->isFacingLeft)
        zombie->setFacingLeft(true);
    else if (x < heroX && zombie->isFacingLeft)
        zombie->setFacingLeft(false);
}

void BattleScene::backToPatrol(Enemy* zombie)
{
    if (zombie->state == kEnemyAttack)
        zombie->runningAction();
    if (zombie->state == kEnemyChase || zombie->state == kEnemyAttack) {
        zombie->stateTime = 0;
        zombie->state = kEnemyPatrol;
    }
}

void BattleScene::decideZombie(Enemy* zombie, engine::Vec2 hero, float dt)
{
    if (!zombieInView(zombie)) {
        backToPatrol(zombie);
        return;
    }
    const int type = zombie->enemyType;
    const engine::Vec2 at = TruePos(zombie->getPosition());
    const float d = at.distance(hero);
    if (d < BalanceTables::enemyAttackRange(type)) {
        // Right above or below the hero such a zombie neither strikes nor walks away: it waits for him.
        if (!variant.zombieBlowsAtAnyHeight && BattleRules::zombieNeedsLevelHero(type)
            && std::fabs(at.y - hero.y) >= kBlowHeight)
            return;
        faceHero(zombie, hero.x);
        zombie->stateTime = 0;
        zombie->state = kEnemyAttack;
        if (zombie->attackTime == 0) {
            zombie->attackAction(getEnemyAttackRotation(zombie));
            launchZombieAttack(zombie);
        }
        zombie->attackTime += dt;
        if (BattleRules::clockReached(zombie->attackTime, BalanceTables::enemyAttackInterval(type)))
            zombie->attackTime = 0;
        return;
    }

    zombie->attackTime = 0;
    const bool notices = zombie->autoFollow || (zombie->warnRange >= 1 && d <= float(zombie->warnRange));
    if (!notices) {
        backToPatrol(zombie);
        return;
    }
    faceHero(zombie, hero.x);
    if (zombie->state == kEnemyAttack || zombie->state == kEnemyIdle)
        zombie->runningAction();
    zombie->stateTime = 0;
    zombie->state = kEnemyChase;
    // A fixed step per frame, as the patrol: the chase pace is part of the level's balance.
    const float speed = BalanceTables::enemyMoveSpeed(type);
    zombie->setPositionX(zombie->getPositionX() + (zombie->isFacingLeft ? -speed : speed));
}

void BattleScene::groundZombie(Enemy* zombie, float dt)
{
    // Flyers never fall, and an idle or attacking zombie stays where it is, ground or no ground.
    if (BattleRules::zombieFlies(zombie->enemyType))
        return;
    if (zombie->state != kEnemyPatrol && zombie->state != kEnemyChase)
        return;
    if (!zombieInView(zombie))
        return;
    const float x = zombie->getPositionX();
    const float y = zombie->getPositionY();
    const engine::Rect body = bodyBox({ x, y }, zombie->enemyType);
    const bool facingLeft = zombie->isFacingLeft;
    const float noUpwardSpeed = zombie->jumpSpeed / zombie->gravity;
    bool standing = false;

    for (int i = 0; i < roadCount; ++i) {
        const engine::Rect& road = roads[i];
        const int kind = roadTypes[i];
        if (!BattleRules::collisionRoad(body, road, kind))
            continue;
        standing = true;
        zombie->fallTime = noUpwardSpeed;
        if (kind == BattleRules::kRoadFlat) {
            pushOffSides(zombie, body, road, variant.zombieStoppedOnlyAhead);
            continue;
        }
        if (!(road.minX() < x && x < road.maxX()))
            continue;
        const bool climbing = (kind == BattleRules::kRoadHighRight) != facingLeft;
        float line = float(BattleRules::slopeLineY(road, kind, x));
        if (climbing ? line <= y : y <= line)
            continue;
        // Where a flat road runs over the slope, the zombie keeps to the higher ground.
        for (int j = 0; j < roadCount; ++j)
            if (roadTypes[j] == BattleRules::kRoadFlat && roads[j].containsPoint({ x, y }) && roads[j].maxY() > line)
                line = float(int(roads[j].maxY()));
        zombie->setPositionY(line);
    }

    for (const auto& obstacle : obstacles) {
        if (!isSolid(obstacle))
            continue;
        const engine::Rect box = boxInsetRect(obstacle);
        if (!box.intersectsRect(body))
            continue;
        standing = true;
        zombie->fallTime = noUpwardSpeed;
        pushOffSides(zombie, body, box, variant.zombieStoppedOnlyAhead);
    }

    if (!standing) {
        zombie->fallTime += dt;
        zombie->setPositionY(zombie->getPositionY() + dt * zombie->jumpSpeed - zombie->fallTime * dt * zombie->gravity);
    }
}

float BattleScene::getEnemyAttackRotation(Enemy* zombie)
{
    const engine::Vec2 at = TruePos(zombie->getPosition());
    const engine::Vec2 hero = player->getPosition();
    const float a = float(BattleRules::getAngleBetweenPoints(at, hero));
    if (at.x > hero.x)
        return 180 - a;
    if (a > 270)
        return a - 360;
    return a;
}

void BattleScene::launchZombieAttack(Enemy* zombie)
{
    const bool thrower = BattleRules::zombieAttack(zombie->enemyType) == BattleRules::ZombieAttack::Knife;
    zombie->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLaunchDelay), engine::CallFuncN::create([this, thrower](engine::Node* node) {
            if (thrower)
                enemyShootKnife(node);
            else
                enemyShootBody(node);
        })));
}

// At most one coin a frame: the first in the list that the hero touches.
void BattleScene::checkGetCoin()
{
    // Once the level has ended its results are booked: a coin touched later in the frame that won would reach the
    // purse but not "level_coin", so it stays where it lies.
    if (levelEnded)
        return;
    const engine::Rect hero = heroHitBox();
    for (size_t i = 0; i < coins.size(); ++i) {
        engine::RefPtr<engine::Sprite> coin = coins[i];
        if (!coin)
            continue;
        const engine::Rect box = coin->boundingBox();
        if (!engine::Rect(TruePosX(box.minX()), TruePosY(box.minY()), box.size.width, box.size.height)
                 .intersectsRect(hero))
            continue;
        CommonUtiles::playBtnClkSound(kCoinSound);
        coins.erase(coins.begin() + long(i));
        const engine::Vec2 q = TruePos(coin->getPosition());
        removeNode(coin);
        // It flies up off the hero and is credited when it lands in the purse.
        auto flying
            = CommonUtiles::newSprite("common/icon_coin.png", fScaleY * q.x, fScaleY * q.y, this, kZBloodOverlay);
        flying->setTag(kTagFlyingCoin);
        flying->runAction(
            engine::Sequence::create(engine::MoveBy::create(kCoinFlySeconds, { 0, kCoinFlyRise * fScaleN }),
                engine::CallFuncN::create([this](engine::Node* node) { removeEffCoin(node); })));
        return;
    }
}

void BattleScene::removeGetCoin(engine::Node* coin)
{
    if (!coin)
        return;
    engine::RefPtr<engine::Node> hold = coin;
    coin->stopAllActions();
    std::erase_if(coins, [coin](const engine::RefPtr<engine::Sprite>& c) { return c.get() == coin; });
    coin->removeFromParent(true);
}

void BattleScene::settleFlyingCoins()
{
    std::vector<engine::Node*> flying;
    for (const auto& child : getChildren())
        if (child->getTag() == kTagFlyingCoin)
            flying.push_back(child.get());
    for (engine::Node* coin : flying)
        removeEffCoin(coin);
}

void BattleScene::removeEffCoin(engine::Node* coin)
{
    removeNode(coin);
    int value = kCoinWorthMin + int(randomBelow(kCoinWorthSpread));
    if (engine::SettingsStore::shared().getInt(ProgressKey::readyGetcoinAdd, 0) == 1)
        value *= 2;
    setCoinValue(ProgressStore::saturatedSum(gPlayerCoin, value));
    levelCoins = ProgressStore::saturatedSum(levelCoins, value);
}
