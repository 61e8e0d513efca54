/*
 * Puts a map section on screen: the tile map, pictures on it, the road arrays, the hero's start
 * and the curtain that covers a change of section. Roads and their limits are kept in the scene
 * and in globals, so a call to placeRoads replaces those of the section before. placeRoads must
 * run before placeHeroOnStartRoad, which reads the playerInitPosY that the first one sets.
 */
#include "level/map/SectionNodes.h"

#include "battle/BattleScene.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/GameGlobals.h"
#include "level/map/SectionMap.h"

namespace SectionNodes {

namespace {
constexpr float kHeroStartX = 150;
constexpr float kCurtainMoveSeconds = 1.0f;
constexpr float kCurtainHoldSeconds = 1.0f;
constexpr int kCameraHeadroom = 60; // the camera never follows a road whose top is this close to the map's top
constexpr int kLowestFollowedTop = 100;
} // namespace

engine::RefPtr<engine::TileMap> loadMap(const std::string& path)
{
    auto map = engine::TileMap::create(path);
    if (map)
        return map;
    engine::Log::line("level: map \"%s\" could not be loaded; the section is empty", path.c_str());
    return engine::makeRef<engine::TileMap>();
}

engine::Sprite* addMapSprite(engine::Node* map, const std::string& image, engine::Vec2 anchor, engine::Vec2 at, int z)
{
    auto sprite = engine::Sprite::create(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    map->addChild(sprite, z);
    return sprite;
}

void bob(engine::Node* node, engine::Vec2 by, float seconds)
{
    auto there = engine::MoveBy::create(seconds, by);
    // reverse() undoes the move exactly, so the node is back at its start after twice `seconds`
    // and does not drift.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(there, there->reverse())));
}

void placeRoads(BattleScene& scene, const SectionMap& section, bool flatOnly)
{
    // The limits start inverted so that the first road to pass each test below replaces them; if
    // none passes, they stay 0 and 1000.
    mapMaxRoadPosition = 0;
    mapMinRoadPosition = 1000;
    scene.roadCount = 0;
    for (int i = 0; i < BattleScene::kMaxRoads; ++i) {
        scene.roads[i] = engine::Rect();
        scene.roadTypes[i] = 0;
    }
    if (section.roads.empty())
        playerInitPosY = 0;
    for (const SectionRoad& road : section.roads) {
        int top = int(road.rect.maxY());
        if (scene.roadCount == 0)
            playerInitPosY = float(top);
        scene.roads[scene.roadCount] = road.rect;
        scene.roadTypes[scene.roadCount] = flatOnly ? 0 : road.type;
        ++scene.roadCount;
        // With a map height of 640, a top of 579 can raise the limit but 580 cannot, since 580 +
        // 60 is not below 640.
        if (top > mapMaxRoadPosition && top + kCameraHeadroom < scene.mapHeight)
            mapMaxRoadPosition = top;
        if (top < mapMinRoadPosition && top > kLowestFollowedTop)
            mapMinRoadPosition = top;
    }
}

void placeHeroOnStartRoad(BattleScene& scene)
{
    float viewHeight = playerInitPosY <= gShowScreenRoadHeightMax ? gShowScreenRoadHeightMin : gShowScreenRoadHeightMax;
    scene.player->setPosition(kHeroStartX, viewHeight);
    // A start road at 300 and a view height of 200 shift the map by -100, which draws the road at
    // 200.
    scene.backgroundMap->setPositionY(viewHeight - playerInitPosY);
    scene.worldMap()->setPositionY(viewHeight - playerInitPosY);
}

engine::Sprite* runCurtain(
    engine::Node* screen, int z, std::function<void(engine::Node*)> covered, std::function<void(engine::Node*)> gone)
{
    const float w = winSize.width;
    const float h = winSize.height;
    auto curtain = engine::Sprite::create("background/mask2.png");
    curtain->setAnchorPoint({ 0, 0.5f });
    curtain->setScale(fScaleY * fScaleRetina);
    curtain->setPosition(w, h / 2);
    screen->addChild(curtain, z);
    // Measured after setScale, because both moves need the scaled width: the first centres the
    // curtain, the last leaves its right edge at x 0.
    float width = curtain->boundingBox().size.width;
    curtain->runAction(engine::Sequence::create(
        engine::MoveTo::create(kCurtainMoveSeconds, { w / 2 - width / 2, h / 2 }),
        engine::CallFuncN::create(std::move(covered)), engine::DelayTime::create(kCurtainHoldSeconds),
        engine::MoveTo::create(kCurtainMoveSeconds, { -width, h / 2 }), engine::CallFuncN::create(std::move(gone))));
    return curtain;
}

} // namespace SectionNodes
