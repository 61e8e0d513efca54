#include "level/map/SectionMap.h"

#include "battle/FixtureMap.h"
#include "engine/core/Log.h"
#include "engine/formats/TmxMapData.h"

#include <gtest/gtest.h>

namespace {

SectionMap read(const FixtureMap& map, int sectionId, int world, MissionType mission, std::string* log = nullptr)
{
    engine::Log::startCapture();
    auto data = engine::parseTmx(map.tmx(), "", nullptr);
    EXPECT_TRUE(data.has_value());
    SectionMap section = readSectionMap(*data, sectionId, world, mission, "fixture");
    std::string lines = engine::Log::stopCapture();
    if (log)
        *log = lines;
    return section;
}

// The roads come in file order with their kinds; a road of no width (it would divide by zero on a slope) and roads
// past the fortieth are dropped with a log line, and absent values read as 0.
TEST(SectionMapTest, RoadsAreCheckedAtLoad)
{
    FixtureMap map;
    map.road(0, 0, 600, 120).road(600, 0, 0, 200).road(600, 0, 300, 160, 2);
    for (int i = 0; i < 40; ++i)
        map.road(900 + 10 * i, 0, 10, 100);
    map.bareRect("collisionShape", 5000, 0, 0, 50);
    std::string log;
    SectionMap s = read(map, 4, 1, MissionType::KillZombies, &log);
    ASSERT_EQ(s.roads.size(), 40u);
    EXPECT_EQ(s.roads[0].rect, engine::Rect(0, 0, 600, 120));
    EXPECT_EQ(s.roads[1].rect, engine::Rect(600, 0, 300, 160)) << "the zero-width road is skipped";
    EXPECT_EQ(s.roads[1].type, 2);
    EXPECT_EQ(s.roads[39].rect.minX(), 900 + 10 * 37);
    EXPECT_NE(log.find("2 road(s) of zero width ignored"), std::string::npos) << log;
    EXPECT_NE(log.find("2 road(s) past the 40th ignored"), std::string::npos) << log;
}

// Zombies are read from the group the section id and the world name; boss codes set the boss id and place
// nothing, the egg bomber and ids 110 to 999 are never placed, and an id of no zombie type is dropped with a log line.
TEST(SectionMapTest, ZombiesComeFromTheWorldsGroupWithTheirTypesChecked)
{
    struct Case {
        int sectionId;
        int world;
        const char* group;
    };
    for (const Case& c :
        { Case { 4, 1, "monster3" }, Case { 4, 3, "monster3" }, Case { 4, 4, "monster4" }, Case { 90, 6, "monster4" },
            Case { 43, 7, "monster5" }, Case { 8006, 8, "monster3" }, Case { 1001, 5, "monster3" } })
        EXPECT_STREQ(zombieGroupFor(c.sectionId, c.world), c.group) << c.sectionId << " in world " << c.world;

    FixtureMap map;
    map.road(0, 0, 800, 120);
    map.zombie("monster4", 500, 136, { { "id", 12 }, { "warnRep", 300 }, { "autoFollow", 1 } })
        .zombie("monster4", 600, 136, { { "id", 55 } })
        .zombie("monster4", 650, 136, { { "id", 230 } })
        .zombie("monster4", 700, 136, { { "id", 5 } })
        .zombie("monster4", 710, 136, { { "id", -20 } })
        .zombie("monster4", 720, 136, { { "id", 1030 } })
        .zombie("monster4", 730, 136, { { "id", 103 } })
        .zombie("monster3", 740, 136, { { "id", 21 } });
    std::string log;
    SectionMap s = read(map, 40, 5, MissionType::Boss, &log);
    ASSERT_EQ(s.zombies.size(), 2u);
    EXPECT_EQ(s.zombies[0].id, 12);
    EXPECT_EQ(s.zombies[0].x, 500);
    EXPECT_EQ(s.zombies[0].y, 136);
    EXPECT_EQ(s.zombies[0].warnRep, 300);
    EXPECT_EQ(s.zombies[0].autoFollow, 1);
    EXPECT_EQ(s.zombies[1].id, 103) << "type 10, the plane";
    EXPECT_EQ(s.bossId, 1030);
    EXPECT_NE(log.find("2 zombie(s) in \"monster4\" with an id of no zombie type ignored"), std::string::npos) << log;
}

// Hidden zombies keep their wake data; those past the fortieth and those of no zombie type are dropped and logged,
// those above type 10 quietly; the chest and wanted groups are read only by their missions.
TEST(SectionMapTest, HiddenZombiesChestsAndWantedZombies)
{
    FixtureMap map;
    map.road(0, 0, 800, 120);
    map.zombie("monster1", 300, 136, { { "id", 31 }, { "appear", 3 }, { "end", 2 }, { "warnRep", 400 } });
    map.zombie("monster1", 310, 136, { { "id", 120 }, { "appear", 1 } });
    map.zombie("monster1", 320, 136, { { "id", 2 }, { "appear", 1 } });
    for (int i = 0; i < 41; ++i)
        map.zombie("monster1", 400 + i, 136, { { "id", 50 }, { "appear", 1 }, { "end", 1 } });
    map.zombie("treasure", 700, 120, { { "id", 29 } });
    map.zombie("wanted", 720, 136, { { "warnRep", 500 } });

    std::string log;
    SectionMap chests = read(map, 5, 1, MissionType::FindChests, &log);
    ASSERT_EQ(chests.hidden.size(), 40u);
    const HiddenEnemyRecord& first = chests.hidden[0];
    EXPECT_EQ(first.x, 300);
    EXPECT_EQ(first.y, 136);
    EXPECT_EQ(first.id, 31);
    EXPECT_EQ(first.appear, 3);
    EXPECT_EQ(first.end, 2);
    EXPECT_EQ(first.warnRep, 400);
    EXPECT_EQ(chests.hidden[1].id, 50) << "the egg bomber may wake later";
    EXPECT_NE(log.find("1 hidden zombie(s) with an id of no zombie type ignored"), std::string::npos) << log;
    EXPECT_NE(log.find("2 hidden zombie(s) past the 40th ignored"), std::string::npos) << log;
    ASSERT_EQ(chests.treasures.size(), 1u);
    EXPECT_EQ(chests.treasures[0].id, 29);
    EXPECT_TRUE(chests.wanted.empty());

    SectionMap wanted = read(map, 5, 1, MissionType::KillWanted);
    EXPECT_TRUE(wanted.treasures.empty());
    ASSERT_EQ(wanted.wanted.size(), 1u);
    EXPECT_EQ(wanted.wanted[0].warnRep, 500);
}

// An obstacle keeps every value the game reads, absent ones as 0.
TEST(SectionMapTest, ObstaclesKeepTheirValues)
{
    FixtureMap map;
    map.road(0, 0, 800, 120);
    map.obstacle(640, 300, { { "id", 41 }, { "dir", 2 }, { "move", 96 }, { "speed", 2 } });
    map.obstacle(700, 120, { { "stop", 100 } });
    SectionMap s = read(map, 5, 1, MissionType::KillZombies);
    ASSERT_EQ(s.obstacles.size(), 2u);
    EXPECT_EQ(s.obstacles[0].x, 640);
    EXPECT_EQ(s.obstacles[0].y, 300);
    EXPECT_EQ(s.obstacles[0].id, 41);
    EXPECT_EQ(s.obstacles[0].dir, 2);
    EXPECT_EQ(s.obstacles[0].move, 96);
    EXPECT_EQ(s.obstacles[0].speed, 2);
    EXPECT_EQ(s.obstacles[1].id, 0);
    EXPECT_EQ(s.obstacles[1].stop, 100);
}

} // namespace
