#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The real game opened on a boss fight, driven only through its script.
class BossScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-boss-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Fire held from the end of the warning intro with a fully upgraded first pistol: boss 1 falls, the level is booked
// and the success screen opens over the arena.
TEST_F(BossScriptTest, BossOneFoughtWithFireHeldFallsAndTheLevelIsWon)
{
    std::ofstream(dir / "fire.txt") << "190 press fire\n1500 dump\n";
    const GameRunResult run = runGame(dir,
        { "--headless", "--frames", "1500", "--clock", "1798000000", "--userdir", (dir / "user").string(), "--set",
            "weapon_level16=5", "--open", "boss:1", "--script", (dir / "fire.txt").string(), "--print-store" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string last = dumpAt(run.out, 1500);
    EXPECT_NE(last.find("\n  Boss1BattleScene "), std::string::npos) << last.substr(0, 400);
    EXPECT_NE(last.find("GameSuccessScene"), std::string::npos) << "the success screen over the arena";
    EXPECT_EQ(last.find("Boss1 "), std::string::npos) << "the boss is gone";
    for (const char* line : { "\ncomplete_level=5\n", "\ncurrent_level=5\n", "\nlevel_score=4000\n",
             "\nlevel_coin=1000\n", "\nweapon_unlock24=1\n", "\nready_pistol_attack_add=0\n" })
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

} // namespace
