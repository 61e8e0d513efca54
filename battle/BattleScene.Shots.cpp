/*
 * Moves, steers and removes shots, rolls the damage of each kind of weapon and scatters the
 * shrapnel of two rifles. A shot's tag is its weapon id and selects attack, level and boost, so it
 * must survive from bullet to shrapnel piece. The rolls gather their numbers from the balance
 * tables and saved progress and leave the arithmetic to BattleRules.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kGrenadeItem = 1;
constexpr int kShrapnelGun14 = 30; // the tags of the two murder rifles, whose bursts scatter shrapnel
constexpr int kShrapnelGun15 = 31;
constexpr float kTrailHold = 0.3f;
constexpr float kTrailFade = 0.2f;
constexpr int kTrailZ = 3;

const float kShrapnelOf14[] = { -45, -135, -225, -315 };
const float kShrapnelOf15[] = { 0, 45, 90, 135, 180, 225, 270, 315 };

// A boost is a percentage bought before the level, read as a count: a negative one in the file would turn hits
// into heals, so it reads as none. Its keys are built once: they are read on every hit, and a hit must not build
// strings.
const std::string& shotBoostKey(int tag)
{
    // Function statics last until the program ends, so the returned reference stays valid.
    static const std::string pistol = ProgressKey::readyPistolAttackAdd;
    static const std::string rifle = ProgressKey::readyRifleAttackAdd;
    return tag <= BattleRules::kLastPistolWeaponId ? pistol : rifle;
}

const std::string& knifeBoostKey()
{
    static const std::string key = ProgressKey::readyKnifeAttackAdd;
    return key;
}

const std::string& bombBoostKey()
{
    static const std::string key = ProgressKey::readyBombAttackAdd;
    return key;
}

// Gun tables are indexed from the first gun, while saved levels and boosts go by the weapon id in
// the tag.
int gunOf(int tag)
{
    return tag - BattleRules::kFirstGunWeaponId;
}

} // namespace

// The direction comes from the sprite's rotation, so turning a shot is enough to steer it. No
// frame time enters: speed applies per call.
void BattleScene::moveShot(engine::Sprite* shot, float speed)
{
    shot->setPosition(BattleRules::shotStep(shot->getPosition(), shot->getRotation(), speed));
}

// Half the bounding box's width is the margin on both axes.
bool BattleScene::shotLeftView(const engine::Sprite* shot) const
{
    float half = shot->boundingBox().size.width / 2;
    return BattleRules::beyondView(shot->getPosition(), half, half, { visibleWidth(), visibleHeight() });
}

void BattleScene::removeShot(SpriteList& list, size_t i)
{
    // This reference keeps the sprite alive once the list lets go of it. Later entries move down
    // one place, so a loop must not step past index i after a removal.
    engine::RefPtr<engine::Sprite> shot = list[i];
    list.erase(list.begin() + std::ptrdiff_t(i));
    if (shot)
        shot->removeFromParent(true);
}

// Gives the index of the first road touched, or -1 for none.
int BattleScene::roadTouching(const engine::Rect& box) const
{
    for (int i = 0; i < roadCount; ++i)
        if (BattleRules::collisionRoad(box, roadRect(i), roadTypes[i]))
            return i;
    return -1;
}

BattleRules::DamageRoll BattleScene::rollShotDamage(int tag) const
{
    const int gun = gunOf(tag);
    const int attack = BalanceTables::gunAttackByLevel(gun, ProgressStore::readWeaponLevel(tag));
    return BattleRules::damageRoll(attack, BalanceTables::gunCriticalChance(gun),
        BalanceTables::gunCriticalMultiplier(gun), ProgressStore::readCount(shotBoostKey(tag), 0),
        variant.zeroMultiplierKills);
}

// The chance is divided by the map number, with anything below 1 taken as 1: a chance of 30 stays
// 30 on map 0 and becomes 10 on map 3.
BattleRules::DamageRoll BattleScene::rollKnifeDamage() const
{
    // The knife's critical chance shrinks with the world.
    const float chance = BalanceTables::knifeCriticalChance(currentKnife) / float(std::max(selectedMap, 1));
    return BattleRules::damageRoll(BalanceTables::knifeAttackByLevel(currentKnife, knifeLevel), chance,
        BalanceTables::knifeCriticalMultiplier(currentKnife), ProgressStore::readCount(knifeBoostKey(), 0),
        variant.zeroMultiplierKills);
}

// Uses the same attack and boost as rollShotDamage, but no critical chance or multiplier.
int BattleScene::rollShotPlainDamage(int tag) const
{
    const int attack = BalanceTables::gunAttackByLevel(gunOf(tag), ProgressStore::readWeaponLevel(tag));
    return BattleRules::plainDamageRoll(attack, ProgressStore::readCount(shotBoostKey(tag), 0));
}

int BattleScene::rollKnifePlainDamage() const
{
    return BattleRules::plainDamageRoll(BalanceTables::knifeAttackByLevel(currentKnife, knifeLevel), 0);
}

// An unboosted grenade passes 0 and does not read the saved boost.
int BattleScene::rollGrenadeDamage(bool boosted) const
{
    const int base = BalanceTables::itemEffectByLevel(kGrenadeItem, ProgressStore::readItemLevel(kGrenadeItem));
    return BattleRules::plainDamageRoll(base, boosted ? ProgressStore::readCount(bombBoostKey(), 0) : 0);
}

int BattleScene::rollMissileDamage() const
{
    // The base follows the level's HP factor: 1.5 gives 3000.
    return BattleRules::plainDamageRoll(double(BalanceTables::levelHPFactor(currentLevel) * 2000), 0);
}

// Changes the heading only; the shot travels along it at the next moveShot.
void BattleScene::turnShotToward(engine::Sprite* shot, engine::Vec2 p)
{
    const int angle = BattleRules::getAngleBetweenPoints(shot->getPosition(), p);
    const float r = shot->getRotation();
    shot->setRotation(BattleRules::homingTurn(r, BattleRules::headingGap(r, angle)));
}

void BattleScene::scatterShrapnel(const engine::Sprite* bullet)
{
    const int tag = bullet->getTag();
    // Stays empty until a tag matches; other guns return before any piece is made.
    std::span<const float> turns;
    if (tag == kShrapnelGun14)
        turns = kShrapnelOf14;
    else if (tag == kShrapnelGun15)
        turns = kShrapnelOf15;
    else
        return;
    char image[64];
    std::snprintf(image, sizeof image, "shoot_effect/bullet_rifle%d_small.png", tag == kShrapnelGun14 ? 10 : 11);
    // Tag 30 throws four pieces along the diagonals, tag 31 eight at steps of 45 degrees.
    for (float rotation : turns) {
        auto piece = CommonUtiles::newSprite(image, 0, 0, gameLayer, kZBullet);
        piece->setScale(1);
        piece->setPosition(bullet->getPosition());
        piece->setRotation(rotation);
        // The piece inherits the rifle's tag, so damage rolled from it uses that rifle's attack,
        // level and boost.
        piece->setTag(tag);
        homingBullets.push_back(piece);
    }
}

void BattleScene::drawShrapnelTrail(int tag, engine::Vec2 p0, engine::Vec2 p1)
{
    auto line = engine::Sprite::create(tag == kShrapnelGun14 ? "shoot_effect/line1.png" : "shoot_effect/line2.png");
    // Anchored at the middle of its left edge, the line starts at p0 and both stretches and turns
    // toward p1. Points 100 apart give a horizontal scale of 50.
    line->setAnchorPoint({ 0, 0.5f });
    line->setPosition(p0);
    line->setScaleX(0.5f * p0.distance(p1));
    line->setRotation(float(-BattleRules::getAngleBetweenPoints(p0, p1)));
    gameLayer->addChild(line, kTrailZ);
    // The trail removes itself after half a second: 0.3 held, 0.2 fading.
    line->runAction(engine::Sequence::create(engine::DelayTime::create(kTrailHold), engine::FadeOut::create(kTrailFade),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
}
