/*
 * Turns overlaps into damage, deaths and removals. straightShotPass moves each bullet and tests it
 * against the view, roads, obstacles and then zombies, while grenadeBlast tests one area; their
 * hits go to breakBox, tallBoxHit or hitZombie, and a fatal one on to killBookkeeping. These erase
 * from the obstacles and enemies lists, so a loop that continues after a hit walks a snapshot, and
 * one over the live list returns right after it.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Blink.h"
#include "engine/scene/Sprite.h"
#include "foundation/BalanceTables.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// What the hero's plain and piercing shots, the knife and a grenade's blast do to the boxes and zombies of a map:
// the level's and the tutorial's alike. What a kill books beyond the death and the coin is each screen's
// (killBookkeeping).

namespace {

constexpr float kHitNumberLift = 100;

bool isBoxOrTallBox(const engine::Node* o)
{
    return o && (o->getTag() == BattleScene::kTagBox || o->getTag() == BattleScene::kTagHighBox);
}

bool isPistolTag(int tag)
{
    return tag <= BattleRules::kLastPistolWeaponId;
}

} // namespace

bool BattleScene::isLive(const Enemy* zombie)
{
    return zombie && zombie->state != kEnemyDead;
}

// In map points, unlike zombieHitBox, with the position at the middle of the bottom edge. The half
// width is an integer: a width of 61 spans from x - 30 to x + 31.
engine::Rect BattleScene::zombieMapBox(const Enemy* zombie)
{
    engine::Vec2 p = zombie->getPosition();
    int w = BalanceTables::enemyBodyWidth(zombie->enemyType);
    int h = BalanceTables::enemyBodyHeight(zombie->enemyType);
    return { p.x - float(w / 2), p.y, float(w), float(h) };
}

// Builds one rectangle around the live zombies as a cheap first test for bullets. Zombies at 100
// to 140 and 300 to 350 give 100 to 350, so a bullet at 200 still needs the test against each
// zombie.
BattleScene::CrowdReach BattleScene::liveZombieReach() const
{
    CrowdReach reach;
    for (const auto& zombie : enemies) {
        if (!isLive(zombie.get()))
            continue;
        const engine::Rect box = zombieHitBox(zombie.get());
        const float x0 = box.minX(), x1 = box.maxX(), y0 = box.minY(), y1 = box.maxY();
        // Written as a negation so that NaN coordinates are caught as well as reversed edges; such
        // a box would spoil the minimum and maximum.
        if (!(x0 <= x1 && y0 <= y1)) {
            reach.anywhere = true;
            return reach;
        }
        if (!reach.any) {
            reach = { x0, y0, x1, y1, true };
            continue;
        }
        reach.minX = std::min(reach.minX, x0);
        reach.minY = std::min(reach.minY, y0);
        reach.maxX = std::max(reach.maxX, x1);
        reach.maxY = std::max(reach.maxY, y1);
    }
    return reach;
}

// An empty slot gets an empty rectangle, which keeps index k the same in both lists. The returned
// vector is a shared member that the next call overwrites.
const std::vector<engine::Rect>& BattleScene::obstacleHitRectsNow()
{
    obstacleHitRects.clear();
    for (const auto& o : obstacles)
        obstacleHitRects.push_back(o ? boxHitRect(o.get()) : engine::Rect {});
    return obstacleHitRects;
}

// The copy holds references, so zombies killed during a loop stay valid but remain listed; callers
// therefore check isLive again. Another call refills the same member, so none may happen while a
// loop over it is running.
const BattleScene::EnemyList& BattleScene::enemiesNow()
{
    enemySnapshot.assign(enemies.begin(), enemies.end());
    return enemySnapshot;
}

const BattleScene::SpriteList& BattleScene::obstaclesNow()
{
    obstacleSnapshot.assign(obstacles.begin(), obstacles.end());
    return obstacleSnapshot;
}

// mapPoints must match the space area is given in. damage is called once for each tall box hit,
// giving each its own roll; an ordinary box breaks without one.
void BattleScene::hitBoxesIn(const engine::Rect& area, bool mapPoints, const std::function<int()>& damage)
{
    for (const auto& o : obstaclesNow()) {
        if (!isBoxOrTallBox(o.get()) || !(mapPoints ? boxInsetRect(o.get()) : boxHitRect(o.get())).intersectsRect(area))
            continue;
        if (o->getTag() == kTagBox)
            breakBox(o.get());
        else
            tallBoxHit(o.get(), damage());
    }
}

// Plain and piercing bullets: the first removal ends the pass for the frame, and the bullets behind it wait.
void BattleScene::straightShotPass(SpriteList& list, bool piercing)
{
    if (list.empty())
        return;
    // Nothing moves a zombie or an obstacle while the shots fly; a hit on a box ends the pass.
    const CrowdReach crowd = liveZombieReach();
    const std::vector<engine::Rect>& walls = obstacleHitRectsNow();
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Sprite* b = list[i].get();
        if (!b)
            continue;
        // Kept in a local because it is needed after the bullet has been removed.
        const int tag = b->getTag();
        moveShot(b, BalanceTables::gunBulletSpeed(tag - BattleRules::kFirstGunWeaponId));
        if (shotLeftView(b)) {
            removeShot(list, i);
            return;
        }
        const engine::Rect box = b->boundingBox();
        if (roadTouching(box) >= 0) {
            showBulletCollisionOverEffect(MapPos(b->getPosition()));
            removeShot(list, i);
            return;
        }
        for (size_t k = 0; k < obstacles.size(); ++k) {
            const engine::RefPtr<engine::Sprite>& o = obstacles[k];
            const int kind = o ? o->getTag() : 0;
            if ((kind != kTagBox && kind != kTagHighBox && kind != kTagPlatform) || !walls[k].intersectsRect(box))
                continue;
            // Removing the bullet may destroy b, and breaking the box erases the slot o refers to,
            // so the box and the position are secured first.
            engine::RefPtr<engine::Sprite> hit = o;
            const engine::Vec2 at = b->getPosition();
            removeShot(list, i);
            if (kind == kTagBox)
                breakBox(hit.get());
            else if (kind == kTagHighBox)
                tallBoxHit(hit.get(), rollShotPlainDamage(tag));
            else
                showBulletCollisionOverEffect(MapPos(at));
            return;
        }
        // The reach was measured before the first bullet. A piercing kill since then leaves it too
        // large, which costs extra tests but misses nobody.
        if (!crowd.meets(box))
            continue;
        if (!piercing) {
            for (const auto& zombie : enemies) {
                if (!isLive(zombie.get()) || !zombieHitBox(zombie.get()).intersectsRect(box))
                    continue;
                engine::RefPtr<Enemy> hit = zombie;
                removeShot(list, i);
                shotHitsZombie(hit.get(), tag);
                return;
            }
            continue;
        }
        // A piercing bullet hurts everyone it overlaps, in this frame and every later one while it still does.
        for (const auto& zombie : enemiesNow())
            if (isLive(zombie.get()) && zombieHitBox(zombie.get()).intersectsRect(box))
                shotHitsZombie(zombie.get(), tag);
    }
}

// A grenade's blast on a map: each box and zombie in it draws its own damage; a platform burst gets no bomb boost.
void BattleScene::grenadeBlast(const engine::Rect& blastBox, bool roadBurst)
{
    // Boxes are compared in map points, the space zombieMapBox uses below, so one blastBox serves
    // both.
    hitBoxesIn(blastBox, true, [&] { return rollGrenadeDamage(roadBurst); });
    for (const auto& zombie : enemiesNow())
        if (isLive(zombie.get()) && zombieMapBox(zombie.get()).intersectsRect(blastBox))
            hitZombie(zombie.get(), { rollGrenadeDamage(roadBurst), false, false }, KillWeaponClass::None, false, true);
}

void BattleScene::shotHitsZombie(Enemy* zombie, int tag)
{
    hitZombie(
        zombie, rollShotDamage(tag), isPistolTag(tag) ? KillWeaponClass::Pistol : KillWeaponClass::Rifle, false, true);
}

// Returns true when the hit kills. The subtraction is done in 64 bits and clamped so that huge
// damage cannot wrap around: 30 HP less 50 gives -20 and a death, and exactly 0 is a death too. An
// instant kill ignores what is left.
bool BattleScene::hitZombie(
    Enemy* zombie, const BattleRules::DamageRoll& roll, KillWeaponClass weapon, bool knifeDeath, bool dropsCoin)
{
    engine::RefPtr<Enemy> hold = zombie;
    const engine::Vec2 p = TruePos(zombie->getPosition());
    showEnemyHitValueEffect(roll.damage, { p.x, p.y + kHitNumberLift }, roll.critical, roll.instantKill);
    const int64_t left = int64_t(zombie->getHPValue()) - roll.damage;
    const int hp = int(std::max<int64_t>(left, std::numeric_limits<int>::min()));
    if (hp < 1 || roll.instantKill) {
        killBookkeeping(zombie, hp, weapon, knifeDeath, dropsCoin);
        return true;
    }
    zombie->setHPValue(hp);
    return false;
}

void BattleScene::killBookkeeping(Enemy* zombie, int hp, KillWeaponClass, bool knifeDeath, bool dropsCoin)
{
    // Erasing the zombie below may drop the list's last reference, and the caller may have passed
    // a bare pointer.
    engine::RefPtr<Enemy> hold = zombie;
    zombie->setHPValue(hp); // an outright kill may leave HP above 0
    if (knifeDeath)
        zombie->diedKnifeAction();
    else
        zombie->diedGunAction();
    if (dropsCoin && BattleRules::zombieLeavesCoin(zombie->enemyType))
        showCreateCoinOfKill(zombie->getPosition());
    // Takes the zombie out of the list only; its node is not removed here, so the death action
    // just started can play.
    std::erase_if(enemies, [zombie](const engine::RefPtr<Enemy>& e) { return e.get() == zombie; });
}

void BattleScene::breakBox(engine::Sprite* box)
{
    // The position is read and the node detached around the erase, so the box must outlive its
    // place in the list.
    engine::RefPtr<engine::Sprite> hold = box;
    showCreateCoinOfKill(box->getPosition());
    showBoxBrokenEffect(box->getPosition());
    std::erase_if(obstacles, [box](const engine::RefPtr<engine::Sprite>& o) { return o.get() == box; });
    box->removeFromParent(true);
}

void BattleScene::tallBoxHit(engine::Sprite* box, int damage)
{
    // A box without this record has no HP to reduce and is left as it is.
    auto* state = box->userRecord<HighBoxState>();
    if (!state)
        return;
    const int64_t left = int64_t(state->hp) - damage;
    const int hp = int(std::max<int64_t>(left, std::numeric_limits<int>::min()));
    if (hp < 1) {
        engine::RefPtr<engine::Sprite> hold = box;
        showBoxBrokenEffect(box->getPosition());
        std::erase_if(obstacles, [box](const engine::RefPtr<engine::Sprite>& o) { return o.get() == box; });
        box->removeFromParent(true);
        return;
    }
    // With a level factor of 1 full is 200: at 100 HP the bar shrinks to half and turns red, and
    // at 50 it starts to blink.
    const float full = BalanceTables::levelHPFactor(currentLevel) * 200;
    if (engine::Node* back = box->getChildByTag(kTagHighBoxHpBack)) {
        back->setVisible(true);
        if (engine::Node* bar = back->getChildByTag(kTagHighBoxHpBar)) {
            bar->runAction(engine::ScaleTo::create(0.2f, float(hp) / full, 1));
            if (float(hp) <= full * 0.5f)
                bar->setColor({ 255, 0, 0 });
            if (float(hp) <= full * 0.25f && !bar->getActionByTag(kTagHighBoxHpBar)) {
                auto blink = engine::RepeatForever::create(engine::Blink::create(0.1f, 1));
                blink->setTag(kTagHighBoxHpBar); // one blink is enough, however many hits follow
                bar->runAction(blink);
            }
        }
    }
    state->hp = hp;
    // A hit may arrive in the middle of the last shake. Stopping it and returning to the stored
    // position first keeps the box from drifting, since the three moves, 3 - 6 + 3, add up to 0
    // only when all of them run.
    box->stopAllActions();
    box->setPosition(float(state->x), float(state->y));
    box->runAction(engine::Sequence::create(engine::MoveBy::create(0.05f, { 3, 0 }),
        engine::MoveBy::create(0.1f, { -6, 0 }), engine::MoveBy::create(0.05f, { 3, 0 })));
}
