/*
 * Builds each tutorial section and carries the hero from one to the next. addMapLayer loads the
 * two maps and turns the section's data into roads, hero, obstacles, zombies and hidden-enemy
 * records. At the right end, heroAtRightEnd either opens the closing prompt or starts the curtain,
 * whose first callback runs changeMap. That drops the old maps and resets the state tied to them
 * before addMapLayer runs again, and then the driver restarts.
 */
#include "level/GuideScene.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "level/map/SectionMap.h"
#include "level/map/SectionNodes.h"

#include <string>

namespace {

constexpr const char* kBackgroundMap = "tile/m_0_2.tmx"; // the same in every section
constexpr int kTutorialWorld = 1; // the tutorial reads its zombies from "monster3", as world 1 does
constexpr int kZMapObject = 10;
constexpr int kZZombie = 11;
constexpr int kZGoSign = 12;
constexpr int kZStopMarker = 9;
constexpr int kZombieWarnRange = 100; // every tutorial zombie chases the hero, noticing him at this range
constexpr float kResumeDelaySeconds = 0.3f;

enum ObstacleId {
    kBox = 2,
    kWeaponPickup = 30,
    kGoSign = 34,
    kStopMarker = 44,
};
constexpr int kFirstTriggerStop = 101; // "stop" 101 to 104: the scroll triggers

// Multiplies the tile count by the tile size and cuts any fraction: 60 tiles of 32 give 1920.
engine::Vec2 sizeOf(engine::TileMap* map)
{
    engine::Size tiles = map->getMapSize();
    engine::Size tile = map->getTileSize();
    return { float(int(tiles.width * tile.width)), float(int(tiles.height * tile.height)) };
}

} // namespace

void GuideScene::addMapLayer()
{
    auto back = SectionNodes::loadMap(kBackgroundMap);
    back->setAnchorPoint({ 0, 0 });
    gameLayer->addChild(back, kZBackgroundMap);
    backgroundMap = back;

    // sectionIndex counts from 0 and the files from 1, so index 0 loads "tile/map_1.tmx".
    std::string path = "tile/map_" + std::to_string(sectionIndex + 1) + ".tmx";
    auto map = SectionNodes::loadMap(path);
    map->setAnchorPoint({ 0, 0 });
    map->setPosition(0, 0);
    gameLayer->addChild(map, kZLevelMap);
    // Set before the place calls below, since placeObstacles and placeZombies add their sprites to
    // levelMap.
    levelMap = map;
    engine::Vec2 size = sizeOf(levelMap);
    mapWidth = int(size.x);
    mapHeight = int(size.y);
    size = sizeOf(backgroundMap);
    backgroundWidth = int(size.x);
    backgroundHeight = int(size.y);

    SectionMap section
        = readSectionMap(map->getMapData(), sectionIndex + 1, kTutorialWorld, MissionType::KillZombies, path);
    // The tutorial's sections are flat: whatever "type" a road carries, it is walked as flat.
    SectionNodes::placeRoads(*this, section, true);
    SectionNodes::placeHeroOnStartRoad(*this);
    placeObstacles(section);
    placeZombies(section);
    // Every record is blanked first, so a section with fewer hidden enemies keeps none from the
    // section before.
    for (HiddenEnemyRecord& entry : hiddenEnemies)
        entry = {};
    for (size_t i = 0; i < section.hidden.size(); ++i)
        hiddenEnemies[i] = section.hidden[i];
}

void GuideScene::placeObstacles(const SectionMap& section)
{
    // A section may have fewer markers than slots; checkArriveStopPosition skips the slots left
    // null.
    for (engine::Sprite*& marker : stopMarkers)
        marker = nullptr;
    obstacles.clear();
    const float halfTile = levelMap->getTileSize().height / 2;
    int markers = 0;
    for (const SectionObstacle& o : section.obstacles) {
        // Stop 103 fills guideTriggerX[2], the grenade prompt's trigger. This is separate from the
        // id tests below, so one obstacle can be both a trigger and a sprite.
        if (o.stop >= kFirstTriggerStop && o.stop < kFirstTriggerStop + kTriggerCount)
            guideTriggerX[o.stop - kFirstTriggerStop] = o.x;
        engine::Vec2 at(float(o.x), float(o.y));
        engine::Vec2 raised(at.x, at.y - halfTile);
        if (o.id == kBox) {
            engine::Sprite* box = SectionNodes::addMapSprite(levelMap, "tile/box1.png", { 0.5f, 0 }, at, kZMapObject);
            box->setTag(kTagBox);
            obstacles.push_back(box);
        } else if (o.id == kGoSign) {
            engine::Sprite* go = SectionNodes::addMapSprite(levelMap, "common/txt_go.png", { 1, 0 }, raised, kZGoSign);
            SectionNodes::bob(go, { -10, 0 }, 0.3f);
        } else if (o.id == kWeaponPickup && o.gun > 0) {
            // Guns count from 1 here: 0 places nothing, and gunCount is the last one accepted.
            if (o.gun > BalanceTables::gunCount) {
                engine::Log::line("tutorial: a weapon pick-up names gun %d, which does not exist; not placed", o.gun);
                continue;
            }
            engine::Sprite* pickup
                = SectionNodes::addMapSprite(levelMap, "animation/newweapon_effect1.png", { 0.5f, 0 }, at, kZMapObject);
            pickup->setTag(o.gun); // gunIndex + 1
            pickup->runAction(engine::RepeatForever::create(engine::Animate::create("newweapon_eff_anim")));
            auto picture = engine::Sprite::create(gunPicture(o.gun - 1));
            picture->setScale(0.7f);
            picture->setRotation(20);
            picture->setPosition(pickup->getContentSize().width / 2, 40);
            pickup->addChild(picture);
            weaponPickup = pickup;
        } else if (o.id == kStopMarker && markers < kStopMarkerCount) {
            engine::Sprite* marker = SectionNodes::addMapSprite(
                levelMap, "animation/guide_position1.png", { 0, 0.5f }, raised, kZStopMarker);
            marker->runAction(engine::RepeatForever::create(engine::Animate::create("guide_position_anim")));
            auto tip = engine::Sprite::create("common/icon_box_tip.png");
            tip->setAnchorPoint({ 0.5f, 0 });
            tip->setPosition(90, 100);
            marker->addChild(tip);
            SectionNodes::bob(tip, { 0, -10 }, 0.4f);
            // Slots fill in the order of section.obstacles, and checkArriveStopPosition picks the
            // lesson by slot: 1 is the jump, 2 the double jump. Reordering the markers in the map
            // reorders the lessons.
            stopMarkers[markers++] = marker;
        }
    }
}

void GuideScene::placeZombies(const SectionMap& section)
{
    enemies.clear();
    const float halfTile = levelMap->getTileSize().height / 2;
    for (const SectionZombie& z : section.zombies) {
        // The last digit of the id is dropped: 32 creates type 3.
        auto zombie = Enemy::createEnemy(z.id / 10);
        if (!zombie)
            continue;
        float y = float(z.y) - halfTile;
        zombie->setPosition(float(z.x), y);
        levelMap->addChild(zombie, kZZombie);
        zombie->setInitValue(z.x, int(y), kZombieWarnRange, true, kMarkNone);
        enemies.push_back(zombie);
    }
}

void GuideScene::heroAtRightEnd()
{
    // No GO sign here: the right end itself leads on, to the next section or to the last prompt.
    if (sectionIndex >= sectionCount - 1) {
        // With two sections, index 1 ends here. The driver stays stopped while step 14 waits for
        // its tap, which opens the bonus layer.
        stopUpdateTimer();
        openPrompt(14, 174);
        setItemsEnabled(false);
        return;
    }
    beginSectionChange();
}

void GuideScene::beginSectionChange()
{
    // Unlike the level, the controls stay live under the curtain.
    stopUpdateTimer();
    // The driver is stopped first because updateTimer reads levelMap, which the first callback
    // replaces. The second clears sectionMask only if it still names the curtain being removed.
    sectionMask = SectionNodes::runCurtain(
        this, kZCurtain, [this](engine::Node* node) { changeMap(node); },
        [this](engine::Node* node) {
            removeNode(node);
            if (node == sectionMask)
                sectionMask = nullptr;
        });
}

void GuideScene::changeMap(engine::Node* node)
{
    // Raised before addMapLayer, which builds the file name from it. heroAtRightEnd has already
    // made sure that a next section exists.
    ++sectionIndex;
    backgroundMap->removeFromParent(true);
    levelMap->removeFromParent(true);
    backgroundMap = nullptr;
    levelMap = nullptr;
    // Thrown knives and dropped coins lay on the old map and went with it; shots, grenades and casings fly in the
    // game layer and go on.
    enemyKnives.clear();
    coins.clear();
    enemies.clear();
    jumpCarriesMotion = false;
    doubleJumpUsed = false;
    playerMovingDirection = true;
    // Must come before addMapLayer, which writes the new positions. An x of 0 means no trigger,
    // and checkGuideTriggers passes over it.
    for (int i = 0; i < kTriggerCount; ++i) {
        guideTriggerDone[i] = false;
        guideTriggerX[i] = 0;
    }
    shellCounter = 0;
    reloading = false;
    // placeObstacles sets this only when it finds a pick-up, so without the reset
    // openWeaponPickupPrompt could use a sprite that went with the old map.
    weaponPickup = nullptr;
    player->setScaleX(1);
    player->normalAction();
    addMapLayer();
    if (sectionIndex == 1)
        openWeaponPickupPrompt();
    // Runs even while the pick-up prompt shows: the tap that answers step 12 does not start the
    // driver itself.
    startUpdateTimerAfter(kResumeDelaySeconds);
}
