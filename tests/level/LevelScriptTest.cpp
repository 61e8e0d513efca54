#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// The position of the first node line that names `what`.
bool positionOf(const std::string& dump, const std::string& what, float& x, float& y)
{
    std::smatch m;
    std::regex line("\\n *" + what + "[^\\n]*pos=\\(([-0-9.]+),([-0-9.]+)\\)");
    if (!std::regex_search(dump, m, line))
        return false;
    x = std::stof(m[1]);
    y = std::stof(m[2]);
    return true;
}

// The real game on the stand-in maps, driven only through its script: the move pad and the fire button held from
// frame 200 (after the loading screen's fade), a jump every 40 frames to climb the ledges, and both pressed again
// every 300 frames, as a finger would be after a section change (a held key goes down again by itself).
class LevelScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-level-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream script(dir / "run.txt");
        script << "200 press right\n200 press fire\n";
        for (int f = 220; f < 4000; f += 40)
            script << f << " key jump\n";
        for (int f = 500; f < 4000; f += 300)
            script << f << " release right\n"
                   << f << " release fire\n"
                   << f + 1 << " press right\n"
                   << f + 1 << " press fire\n";
        for (int f = 100; f < 4000; f += 100)
            script << f << " dump\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string run(int level, int frames)
    {
        return runGame(dir,
            { "--headless", "--frames", std::to_string(frames), "--clock", "1798000000", "--print-store", "--userdir",
                (dir / "user").string(), "--script", (dir / "run.txt").string(), "--open",
                "level:" + std::to_string(level), "--set", "main_guide21=true" }) // level 5's story already told
            .out;
    }
    fs::path dir;
};

// Level 1 from its start: holding the move pad advances the hero to the middle of the view and then scrolls the map;
// at the end of the first section the GO sign leads into the second.
TEST_F(LevelScriptTest, LevelOneRunsScrollsAndReachesItsSecondSection)
{
    std::string out = run(1, 1200);
    float heroX = 0, heroY = 0, mapX = 0, mapY = 0;
    ASSERT_TRUE(positionOf(dumpAt(out, 200), "Player ", heroX, heroY)) << out.substr(0, 2000);
    EXPECT_EQ(heroX, 157) << "one step in the frame the pad is pressed";
    ASSERT_TRUE(positionOf(dumpAt(out, 400), "Player ", heroX, heroY));
    EXPECT_EQ(heroX, 395) << "the hero holds the middle of the view";
    ASSERT_TRUE(positionOf(dumpAt(out, 400), "TileMap tag=-1 z=1 ", mapX, mapY));
    EXPECT_LT(mapX, -1000) << "and the map scrolls under him";
    EXPECT_NE(dumpAt(out, 400).find("tmx=\"tile/map_4.tmx\""), std::string::npos);
    EXPECT_NE(dumpAt(out, 1100).find("tmx=\"tile/map_8.tmx\""), std::string::npos) << "the second section";
}

// Level 5, world 1's boss level, ends at its last section's end stop in the first boss fight, with the level's time,
// score, coins and HP written for it.
TEST_F(LevelScriptTest, LevelFiveEndsInTheBossFightWithItsKeysWritten)
{
    std::string out = run(5, 3000);
    EXPECT_NE(out.find("tmx=\"tile/map_1006.tmx\""), std::string::npos) << "the last section";
    std::string last = dumpAt(out, 2900);
    EXPECT_NE(last.find("\n  Boss1BattleScene "), std::string::npos) << last.substr(0, 500);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("\\nlevel_time=([0-9]+)\\n")));
    EXPECT_GT(std::stoi(m[1]), 20) << "the seconds played before the boss";
    for (const char* key : { "level_score", "level_coin", "player_hp" })
        EXPECT_TRUE(std::regex_search(out, std::regex(std::string("\\n") + key + "=[0-9]+\\n"))) << key;
}

} // namespace
