/*
 * Turns the TMX object groups of one map section into a SectionMap of plain numbers.
 * readSectionMap starts from an empty result and passes it to one reader per group; each appends
 * in file order, so the readers share nothing but that result. Entries that fail a check are
 * skipped, not repaired, and the rest of the group is still read. Roads and hidden zombies are
 * also capped, and most kinds of drop are counted and logged once per group rather than per
 * object.
 */
#include "level/map/SectionMap.h"

#include "engine/core/Log.h"

namespace {

constexpr int kFirstBossId = 1000;
constexpr int kIdsPerType = 10; // a zombie's "id" is its type x 10 plus a variant 0 to 9
// readZombies tells bosses from zombies by the id alone, so an overlap would turn a zombie into a
// boss. The sum is the highest variant of the last type: a type of 12 would end at 12 x 10 + 9 =
// 129.
static_assert(int(kLastZombieType) * kIdsPerType + kIdsPerType - 1 < kFirstBossId,
    "the ids of every zombie kind stay below the boss ids");

void readRoads(const engine::TmxMapData& map, SectionMap& out, const std::string& name)
{
    int zeroWidth = 0;
    int overflow = 0;
    for (const engine::ObjectDict& o : map.objectGroup("collisionShape")) {
        int width = engine::tmxInt(o, "width");
        // Tested before the cap, so a road of zero width never uses up one of the kMaxRoads
        // places.
        if (width == 0) {
            ++zeroWidth;
            continue;
        }
        if (int(out.roads.size()) == SectionMap::kMaxRoads) {
            ++overflow;
            continue;
        }
        engine::Rect rect(float(engine::tmxInt(o, "x")), float(engine::tmxInt(o, "y")), float(width),
            float(engine::tmxInt(o, "height")));
        out.roads.push_back({ rect, engine::tmxInt(o, "type") });
    }
    if (zeroWidth > 0)
        engine::Log::line("map %s: %d road(s) of zero width ignored", name.c_str(), zeroWidth);
    if (overflow > 0)
        engine::Log::line("map %s: %d road(s) past the %dth ignored", name.c_str(), overflow, SectionMap::kMaxRoads);
    if (out.roads.empty())
        engine::Log::line("map %s: no road to stand on", name.c_str());
}

void readObstacles(const engine::TmxMapData& map, SectionMap& out)
{
    for (const engine::ObjectDict& o : map.objectGroup("obstacles")) {
        SectionObstacle ob;
        ob.x = engine::tmxInt(o, "x");
        ob.y = engine::tmxInt(o, "y");
        ob.id = engine::tmxInt(o, "id");
        ob.dir = engine::tmxInt(o, "dir");
        ob.move = engine::tmxInt(o, "move");
        ob.speed = engine::tmxInt(o, "speed");
        ob.stop = engine::tmxInt(o, "stop");
        ob.gun = engine::tmxInt(o, "gun");
        out.obstacles.push_back(ob);
    }
}

void readZombies(const engine::TmxMapData& map, const char* group, SectionMap& out, const std::string& name)
{
    int badType = 0;
    for (const engine::ObjectDict& o : map.objectGroup(group)) {
        int id = engine::tmxInt(o, "id");
        int type = id / kIdsPerType;
        // Must come before the type test: id 1000 gives type 100, which is above the last zombie
        // type and would be dropped there. A second boss in the group overwrites the first.
        if (id >= kFirstBossId) {
            out.bossId = id;
            continue;
        }
        if (type > int(kLastZombieType) || isType(type, EnemyType::EggBomber))
            continue; // not placed at load, by design: the egg bomber flies in later
        if (!isZombieType(type)) {
            ++badType;
            continue;
        }
        out.zombies.push_back({ engine::tmxInt(o, "x"), engine::tmxInt(o, "y"), id, engine::tmxInt(o, "warnRep"),
            engine::tmxInt(o, "autoFollow") });
    }
    if (badType > 0)
        engine::Log::line(
            "map %s: %d zombie(s) in \"%s\" with an id of no zombie type ignored", name.c_str(), badType, group);
}

void readHidden(const engine::TmxMapData& map, SectionMap& out, const std::string& name)
{
    int badType = 0;
    int overflow = 0;
    for (const engine::ObjectDict& o : map.objectGroup("monster1")) {
        int id = engine::tmxInt(o, "id");
        int type = id / kIdsPerType;
        // Skipped without a count or a log line. Boss ids end here too, since 1000 / 10 = 100 lies
        // past every zombie type; bossId is set from the zombie group only. Unlike readZombies,
        // there is no separate test for the egg bomber.
        if (type > int(kLastZombieType))
            continue;
        if (!isZombieType(type)) {
            ++badType;
            continue;
        }
        if (int(out.hidden.size()) == SectionMap::kMaxHiddenEnemies) {
            ++overflow;
            continue;
        }
        out.hidden.push_back({ engine::tmxInt(o, "x"), engine::tmxInt(o, "y"), id, engine::tmxInt(o, "appear"),
            engine::tmxInt(o, "end"), engine::tmxInt(o, "warnRep") });
    }
    if (badType > 0)
        engine::Log::line("map %s: %d hidden zombie(s) with an id of no zombie type ignored", name.c_str(), badType);
    if (overflow > 0)
        engine::Log::line(
            "map %s: %d hidden zombie(s) past the %dth ignored", name.c_str(), overflow, SectionMap::kMaxHiddenEnemies);
}

} // namespace

const char* zombieGroupFor(int sectionId, int world)
{
    // The section id wins over the world: section 1001 in world 8 still reads "monster3", while an
    // ordinary section there reads "monster5".
    if (sectionId >= 1001 || world <= 3)
        return "monster3";
    return world <= 6 ? "monster4" : "monster5";
}

SectionMap readSectionMap(
    const engine::TmxMapData& map, int sectionId, int world, MissionType mission, const std::string& name)
{
    SectionMap out;
    readRoads(map, out, name);
    readObstacles(map, out);
    readZombies(map, zombieGroupFor(sectionId, world), out, name);
    readHidden(map, out, name);
    // In any other mission the list stays empty, even if the map has a "treasure" group.
    if (mission == MissionType::FindChests) {
        for (const engine::ObjectDict& o : map.objectGroup("treasure"))
            out.treasures.push_back({ engine::tmxInt(o, "x"), engine::tmxInt(o, "y"), engine::tmxInt(o, "id") });
    }
    if (mission == MissionType::KillWanted) {
        for (const engine::ObjectDict& o : map.objectGroup("wanted"))
            out.wanted.push_back({ engine::tmxInt(o, "x"), engine::tmxInt(o, "y"), engine::tmxInt(o, "warnRep") });
    }
    return out;
}
