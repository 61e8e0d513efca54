#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Level 1 played to its win by a new player through the script alone: from frame 200 (the loading screen is over)
// the move pad is held right and the fire button held, a jump every 40 frames climbs the ledges, both are pressed
// again every 300 frames (as fingers would be after a section change), and a tap where the revive offer's button stands
// (where nothing else is during play) brings the hero back when the closing waves bring him down.
class LevelWinScriptTest : public ::testing::Test {
protected:
    static constexpr int kLastInput = 4900;
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-win-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream script(dir / "win.txt");
        script << "200 press right\n200 press fire\n";
        for (int f = 220; f <= kLastInput; f += 40)
            script << f << " key jump\n";
        for (int f = 500; f <= kLastInput; f += 300)
            script << f << " release right\n"
                   << f << " release fire\n"
                   << f + 1 << " press right\n"
                   << f + 1 << " press fire\n";
        for (int f = 550; f <= kLastInput; f += 100)
            script << f << " tap 500 60\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// The level is won and ends on the success screen, with the first clear, the kill keys, the score and the level's
// coins written; the purse holds the coins picked up and the reward, nothing twice.
TEST_F(LevelWinScriptTest, LevelOneIsWonWithThePadJumpAndFire)
{
    const std::string out = runGame(dir,
        { "--headless", "--frames", "6000", "--clock", "1798000000", "--dump-tree", "--print-store", "--userdir",
            (dir / "user").string(), "--script", (dir / "win.txt").string(), "--open", "level:1" })
                                .out;
    EXPECT_NE(out.find("\n  GameScene "), std::string::npos);
    EXPECT_NE(out.find("\n    GameSuccessScene "), std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(storedValue(out, "complete_level"), 1);
    EXPECT_EQ(storedValue(out, "mapcenter_level"), 1);
    EXPECT_GE(storedValue(out, "mission_kill_zombie"), 40);
    EXPECT_GT(storedValue(out, "kill_pistol"), 0);
    EXPECT_GT(storedValue(out, "level_score"), 0);
    EXPECT_GT(storedValue(out, "level_time"), 0);
    const int levelCoin = storedValue(out, "level_coin");
    EXPECT_GT(levelCoin, 500) << "the coins picked up and the reward of 500";
    EXPECT_EQ(storedValue(out, "coin"), 5000 + levelCoin) << "a new player's 5000 and this level's coins, once";
}

} // namespace
