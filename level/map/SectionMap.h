#pragma once

#include "battle/BattleRecords.h"
#include "engine/core/Geometry.h"
#include "engine/formats/TmxMapData.h"
#include "foundation/BalanceTables.h"

#include <string>
#include <vector>

// One map section as the level reads it from its TMX object groups: plain numbers, checked once here so the scene
// that places them never meets a road it cannot divide by, a zombie type outside its tables or more entries than
// its arrays hold. What is dropped is logged with the map's name.

struct SectionRoad {
    engine::Rect rect; // map points, lower-left origin
    int type = 0; // BattleRules::kRoadFlat, kRoadHighLeft or kRoadHighRight
};

// An "obstacles" object: boxes, platforms, the weapon pick-up, the GO sign, the arrive point, the end stop.
struct SectionObstacle {
    int x = 0, y = 0, id = 0, dir = 0, move = 0, speed = 0, stop = 0, gun = 0;
};

// A zombie placed at load ("monster3", "monster4" or "monster5"); type = id / 10.
struct SectionZombie {
    int x = 0, y = 0, id = 0, warnRep = 0, autoFollow = 0;
};

struct SectionTreasure {
    int x = 0, y = 0, id = 0;
};

struct SectionWanted {
    int x = 0, y = 0, warnRep = 0;
};

struct SectionMap {
    static constexpr int kMaxRoads = 40;
    static constexpr int kMaxHiddenEnemies = 40;

    std::vector<SectionRoad> roads; // in file order, the first is the start road; at most kMaxRoads
    std::vector<SectionObstacle> obstacles;
    std::vector<SectionZombie> zombies; // only zombie kinds, and no EggBomber
    int bossId = 0; // the last boss code (id of 1000 or more) of the zombie group, 0 when none
    std::vector<HiddenEnemyRecord> hidden; // zombie kinds only; at most kMaxHiddenEnemies
    std::vector<SectionTreasure> treasures; // chest levels only
    std::vector<SectionWanted> wanted; // wanted levels only
};

// The zombie group a section is read from: the boss arenas and the sections of worlds 1 to 3 "monster3", the
// others by world.
const char* zombieGroupFor(int sectionId, int world);

// Reads the groups a section of `world` in a level of `mission` uses. `name` only labels the log lines.
SectionMap readSectionMap(
    const engine::TmxMapData& map, int sectionId, int world, MissionType mission, const std::string& name);
