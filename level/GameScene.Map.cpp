/*
 * Builds one section of a level from its tile map and replaces it with the next. addMapLayer loads
 * a background and the section's map, reads the map's data into a SectionMap, and hands that to
 * the place methods, which hang boxes, platforms, pick-ups and zombies on levelMap and note them
 * in the scene's lists and pointers. changeMap steps sectionIndex, drops the old maps, resets what
 * belonged to them and calls addMapLayer again, so its resets have to come before the build.
 * elivatorMove moves the platforms by the motion records attached to them here.
 */
#include "level/GameScene.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "level/map/PlatformPath.h"
#include "level/map/SectionMap.h"
#include "level/map/SectionNodes.h"

#include <string>

namespace {

constexpr int kBackgroundVariants = 3;
constexpr int kHighBoxHp = 200; // times the level's HP factor
constexpr int kHiddenDrop = 16; // hidden zombies stand this far below their map point
constexpr int kSurviveHealEvery = 8;
constexpr int kArriveTimeEvery = 15;
// Added to a gun index to get the weapon id under which ProgressStore keeps the gun's level: gun 0
// is weapon 16, gun 5 is weapon 21.
constexpr int kFirstGunWeaponId = 16;

// Obstacle ids that placeObstacles turns into something. An object with another id places nothing,
// but its stop value is still read.
enum ObstacleId {
    kBox1 = 2,
    kBox3 = 3,
    kHighBox = 4,
    kShortPlatformFirst = 10,
    kShortPlatformLast = 12,
    kWeaponPickup = 30,
    kGoSign = 34,
    kArrivePoint = 39,
    kLongPlatformFirst = 41,
    kLongPlatformLast = 43,
};

// "stop" values of an end stop.
constexpr int kStopEnd = 100;
constexpr int kStopEndAlt = 101;

using SectionNodes::addMapSprite;
using SectionNodes::bob;
using SectionNodes::loadMap;

} // namespace

void GameScene::addMapLayer()
{
    // The remainder is 0 to 2, so the added 1 gives file numbers 1 to 3; world 2 may get
    // tile/m_2_3.tmx. The draw is repeated for each section, so the background can change within a
    // level.
    std::string background = "tile/m_" + std::to_string(selectedMap) + "_"
        + std::to_string(engine::Rand48::lrand48() % kBackgroundVariants + 1) + ".tmx";
    auto back = loadMap(background);
    back->setAnchorPoint({ 0, 0 });
    gameLayer->addChild(back, kZBackgroundMap);
    backgroundMap = back;

    // An id of 0 means the level's row has no such section. With ids 12, 13, 0, stepping to index
    // 2 falls back to index 1 and plays map 13 again. Index 0 has nothing before it and is used as
    // it is.
    int id = BalanceTables::levelMapId(currentLevel, sectionIndex);
    if (id == 0 && sectionIndex > 0) {
        // No section here: the row's previous one is played again.
        --sectionIndex;
        id = BalanceTables::levelMapId(currentLevel, sectionIndex);
    }
    std::string path = "tile/map_" + std::to_string(id) + ".tmx";
    auto map = loadMap(path);
    map->setAnchorPoint({ 0, 0 });
    map->setPosition(0, 0);
    gameLayer->addChild(map, kZLevelMap);
    // Has to be set before the place methods run: they read the tile size from levelMap and add
    // their sprites to it.
    levelMap = map;
    engine::Size tiles = map->getMapSize();
    engine::Size tile = map->getTileSize();
    mapWidth = int(tiles.width * tile.width);
    mapHeight = int(tiles.height * tile.height);

    SectionMap section = readSectionMap(map->getMapData(), id, selectedMap, MissionType(missionType), path);
    SectionNodes::placeRoads(*this, section, false);
    SectionNodes::placeHeroOnStartRoad(*this);

    placeObstacles(section);
    placeZombies(section);
    placeHiddenZombies(section);
    placeTreasureAndWanted(section);
}

// Clears the list first, since changeMap leaves obstacles alone and relies on this for dropping
// the old section's entries. Boxes, high boxes and platforms go into the list; the go sign, the
// weapon pick-up and the arrive point are kept apart from it.
void GameScene::placeObstacles(const SectionMap& section)
{
    obstacles.clear();
    const float tileHeight = levelMap->getTileSize().height;
    for (const SectionObstacle& o : section.obstacles) {
        // Read before the id is looked at, so an object of any kind can mark the end. If several
        // do, the last one in the list wins.
        if (o.stop == kStopEnd || o.stop == kStopEndAlt)
            endStopX = o.x;
        engine::Vec2 at(float(o.x), float(o.y));
        if (o.id == kBox1 || o.id == kBox3) {
            engine::Sprite* box = addMapSprite(
                levelMap, o.id == kBox1 ? "tile/box1.png" : "tile/box3.png", { 0.5f, 0 }, at, kZMapObject);
            box->setTag(kTagBox);
            obstacles.push_back(box);
        } else if (o.id == kHighBox) {
            // Drawn one tile below its object; its own HP bar shows from the first hit.
            engine::Vec2 rest(at.x, at.y - tileHeight);
            engine::Sprite* box = addMapSprite(levelMap, "tile/box_high.png", { 0, 0 }, rest, kZMapObject);
            box->setTag(kTagHighBox);
            auto state = std::make_unique<HighBoxState>();
            state->x = o.x;
            state->y = int(rest.y);
            // The product is cut to a whole number: a level factor of 1.25 gives 250 HP.
            state->hp = int(BalanceTables::levelHPFactor(currentLevel) * kHighBoxHp);
            box->setUserRecord(std::move(state));
            // The bar is a child of its back, so hiding the back is enough to hide both. Their
            // tags let other code find them again from the box.
            auto hpBack = engine::Sprite::create("enemy/enemy_hp_bg.png");
            hpBack->setPosition(70, 300);
            hpBack->setVisible(false);
            box->addChild(hpBack, 1, kTagHighBoxHpBack);
            auto hpBar = engine::Sprite::create("enemy/enemy_hp_bar.png");
            hpBar->setAnchorPoint({ 0, 0.5f });
            hpBar->setPosition(1, 7);
            hpBar->setColor({ 23, 156, 110 });
            hpBack->addChild(hpBar, 1, kTagHighBoxHpBar);
            obstacles.push_back(box);
        } else if ((o.id >= kShortPlatformFirst && o.id <= kShortPlatformLast)
            || (o.id >= kLongPlatformFirst && o.id <= kLongPlatformLast)) {
            // The outer condition has already let through only the two id ranges, so one
            // comparison tells them apart. The image number counts from 1 within its range: id 11
            // uses bridge_short2, id 42 uses bridge_long2.
            bool isShort = o.id <= kShortPlatformLast;
            std::string image = isShort ? "tile/bridge_short" + std::to_string(o.id - kShortPlatformFirst + 1) + ".png"
                                        : "tile/bridge_long" + std::to_string(o.id - kLongPlatformFirst + 1) + ".png";
            engine::Sprite* platform = addMapSprite(levelMap, image, { 0, 0 }, at, kZMapObject);
            platform->setTag(kTagPlatform);
            auto motion = std::make_unique<PlatformMotion>();
            motion->id = o.id;
            motion->dir = o.dir;
            motion->speed = o.speed;
            motion->move = o.move;
            // The starting point is stored beside the motion values because the sprite's own
            // position changes with each step elivatorMove takes.
            motion->x0 = o.x;
            motion->y0 = o.y;
            platform->setUserRecord(std::move(motion));
            obstacles.push_back(platform);
        } else if (o.id == kGoSign) {
            engine::Vec2 sign(at.x, at.y - tileHeight / 2);
            engine::Sprite* go = addMapSprite(levelMap, "common/txt_go.png", { 1, 0 }, sign, kZGoSign);
            goSignY = sign.y;
            bob(go, { -10, 0 }, 0.3f);
        } else if (o.id == kWeaponPickup) {
            // 0 or less means no gun is named. That case is rejected further down, before gun - 1
            // is used as an index.
            int gun = o.gun; // gunIndex + 1
            if (gun > BalanceTables::gunCount) {
                engine::Log::line("level: a weapon pick-up names gun %d, which does not exist; not placed", gun);
                continue;
            }
            bool equipped = false;
            for (int i = 0; i < equippedGunCount; ++i)
                equipped = equipped || equippedGuns[i] + 1 == gun;
            // Attack of the gun in hand at its saved level, to be compared with the offered gun at
            // level 0. The pick-up is left out only when the held gun is strictly stronger, so an
            // equal one is still offered.
            int held = BalanceTables::gunAttackByLevel(
                currentGun, ProgressStore::readWeaponLevel(currentGun + kFirstGunWeaponId));
            if (gun < 1 || missionType == int(MissionType::Boss) || equipped
                || held > BalanceTables::gunAttackByLevel(gun - 1, 0))
                continue;
            engine::Sprite* pickup
                = addMapSprite(levelMap, "animation/newweapon_effect1.png", { 0.5f, 0 }, at, kZMapObject);
            // The tag carries the gun number counted from 1, while the picture below needs the
            // index counted from 0.
            pickup->setTag(gun);
            pickup->runAction(engine::RepeatForever::create(engine::Animate::create("newweapon_eff_anim")));
            auto picture = engine::Sprite::create(gunPicture(gun - 1));
            picture->setScale(0.7f);
            picture->setRotation(20);
            picture->setPosition(pickup->getContentSize().width / 2, 40);
            pickup->addChild(picture);
            weaponPickup = pickup;
        } else if (o.id == kArrivePoint) {
            arrivePoint = addMapSprite(levelMap, "common/icon_arrive_point.png", { 0.5f, 0 }, at, 0);
        }
    }
}

void GameScene::placeZombies(const SectionMap& section)
{
    // A section that names no boss leaves the earlier bossId standing.
    if (section.bossId != 0)
        bossId = section.bossId;
    const float drop = levelMap->getTileSize().height / 2;
    for (const SectionZombie& z : section.zombies) {
        int mark = 0;
        // Marks go by position in the list. A survive section marks the 1st, 9th and 17th zombie
        // with extra HP; a reach-point section marks the 15th and 30th with extra time. changeMap
        // zeroes both counters, so the count starts afresh in each section.
        if (missionType == int(MissionType::Survive)) {
            if (++surviveMarkCounter % kSurviveHealEvery == 1)
                mark = kMarkAddHP;
        } else if (missionType == int(MissionType::ReachPoint)) {
            if (++arriveMarkCounter % kArriveTimeEvery == 0)
                mark = kMarkAddTime;
        }
        // Whole division drops the last digit of the map's id: 35 creates kind 3. When nothing is
        // created the entry is skipped, but it has already advanced the mark counter, so a mark
        // that fell on it is lost.
        auto zombie = Enemy::createEnemy(z.id / 10);
        if (!zombie)
            continue;
        // Map points are lowered by half a tile. The sprite and setInitValue get the same lowered
        // height, the latter cut to a whole number.
        float y = float(z.y) - drop;
        zombie->setPosition(float(z.x), y);
        levelMap->addChild(zombie, kZZombie);
        zombie->setInitValue(z.x, int(y), z.warnRep, z.autoFollow == 1, mark);
        enemies.push_back(zombie);
    }
}

// Empties the whole table first, so that a section with fewer hidden zombies keeps none of the
// previous section's records.
void GameScene::placeHiddenZombies(const SectionMap& section)
{
    for (HiddenEnemyRecord& entry : hiddenEnemies)
        entry = {};
    int next = 0;
    for (const HiddenEnemyRecord& record : section.hidden) {
        hiddenEnemies[next++] = record;
        // A survive level calls its spawn table in at once, each with its appear effect.
        if (missionType == int(MissionType::Survive))
            spawnHiddenEnemy(record, kZZombie, kMarkNone);
    }
}

void GameScene::placeTreasureAndWanted(const SectionMap& section)
{
    for (const SectionTreasure& t : section.treasures) {
        if (t.id != 29)
            continue;
        engine::Sprite* chest
            = addMapSprite(levelMap, "common/icon_box.png", { 0.5f, 0 }, { float(t.x), float(t.y) }, kZMapObject);
        engine::Size size = chest->getContentSize();
        auto tip = engine::Sprite::create("common/icon_box_tip.png");
        tip->setAnchorPoint({ 0.5f, 0 });
        tip->setPosition(size.width / 2, size.height + 30);
        chest->addChild(tip);
        bob(tip, { 0, -20 }, 0.3f);
        treasureChest = chest;
    }
    // Wanted zombies are lowered by the fixed kHiddenDrop and not by half a tile: a map height of
    // 100 becomes 84. They join enemies like the others, and checkShowSpecZombieTip finds them
    // there by kMarkWanted.
    for (const SectionWanted& wz : section.wanted) {
        // The wanted zombie of a world is that world's own kind.
        auto zombie = Enemy::createEnemy(selectedMap);
        if (!zombie)
            continue;
        zombie->setPosition(float(wz.x), float(wz.y - kHiddenDrop));
        levelMap->addChild(zombie, kZZombie);
        zombie->setInitValue(wz.x, wz.y - kHiddenDrop, wz.warnRep, false, kMarkWanted);
        enemies.push_back(zombie);
    }
}

void GameScene::changeMap(engine::Node* node)
{
    ++sectionIndex;
    backgroundMap->removeFromParent(true);
    levelMap->removeFromParent(true);
    backgroundMap = nullptr;
    levelMap = nullptr;
    // What lived on the old map went with it; the lists only forget it.
    enemies.clear();
    enemyBullets.clear();
    enemyKnives.clear();
    eggBombs.clear();
    coins.clear();
    // Shots in these lists are taken off their parent one by one, as removing the map does not
    // clear them away; a slot may be empty, hence the test.
    for (SpriteList* list :
        { &bullets, &explosiveBullets, &piercingBullets, &homingBullets, &flameBullets, &grenades, &shells }) {
        for (auto& shot : *list)
            if (shot)
                shot->removeFromParent(true);
        list->clear();
    }
    jumpCarriesMotion = false;
    doubleJumpUsed = false;
    playerHurtLock = false;
    playerMovingDirection = true;
    endReached = false;
    // Zeroed before addMapLayer because the placing code writes these values only when the new
    // section has the matching object. Without the reset, a section lacking an end stop would keep
    // the old one's.
    endStopX = 0;
    goSignY = 0;
    shellCounter = 0;
    reloading = false;
    weaponPickup = nullptr;
    // The chest and the arrive point were children of the old map too; a section without them must not keep them.
    treasureChest = nullptr;
    arrivePoint = nullptr;
    surviveMarkCounter = 0;
    arriveMarkCounter = 0;
    chestFound = false;
    wantedKilled = false;
    player->setScaleX(1);
    player->normalAction();
    addMapLayer();
    // Holds the zombies just placed. setMenuAndTimer sets them going again, for instance when
    // removeChangeMapMask ends the curtain.
    enemyStopAllActions();
}

void GameScene::elivatorMove()
{
    for (auto& node : obstacles) {
        // The tag is tested before the record is read because high boxes in the same list carry a
        // record of a different type.
        if (!node || node->getTag() != kTagPlatform)
            continue;
        if (auto* motion = node->userRecord<PlatformMotion>())
            node->setPosition(stepPlatform(*motion, node->getPosition()));
    }
}
