#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The main menu opened straight from the command line (--open menu) and played by a script, as a developer looks
// at the shell without playing up to it.
class MenuScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-menu-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    GameRunResult runMenu(const std::string& script, int frames, const std::vector<std::string>& settings)
    {
        const fs::path file = dir / "script.txt";
        std::ofstream(file, std::ios::binary) << script;
        std::vector<std::string> args = { "--headless", "--open", "menu", "--frames", std::to_string(frames),
            "--userdir", (dir / "user").string(), "--clock", "1700000000", "--script", file.string(), "--dump-tree",
            "--print-store" };
        for (const auto& s : settings) {
            args.push_back("--set");
            args.push_back(s);
        }
        return runGame(dir, args);
    }

    fs::path dir;
};

// Level 6 (world 2) is the next level to play once complete_level is 5; level 7 is still locked.
const char* kWorldTwoScript = "150 tap 30 278\n" // the left arrow: back to world 1
                              "240 down 0 600 120\n" // a drag to the left: on to world 2
                              "241 move 0 450 120\n"
                              "242 move 0 300 120\n"
                              "243 up 0 300 120\n"
                              "340 tap 358 336\n" // level 7's locked marker
                              "360 tap 616 345\n"; // level 6

TEST_F(MenuScriptRunTest, TheLevelMapPagesToWorldTwoAndOpensTheReadyScreenForItsNextLevel)
{
    GameRunResult r = runMenu(kWorldTwoScript, 400, { "main_guide2=true", "complete_level=5" });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\n    GameReadyScene tag=-1 z=10 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ncurrent_level=6\n"), std::string::npos) << "level 6, not the locked 7";
    EXPECT_NE(r.out.find("\nselected_map=2\n"), std::string::npos);
}

TEST_F(MenuScriptRunTest, ALockedLevelOpensNothing)
{
    // complete_level 0: world 2 is all locked.
    GameRunResult r = runMenu("150 tap 770 278\n300 tap 616 345\n", 360, { "main_guide2=true", "complete_level=0" });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("GameReadyScene"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("current_level="), std::string::npos);
    EXPECT_NE(r.out.find("text=\"6\""), std::string::npos) << "the map shows world 2";
}

TEST_F(MenuScriptRunTest, AChestClaimedOnceItsTimeIsReachedAndOneSpinShowInTheStore)
{
    const char* script = "100 tap 425 30\n" // the activities tab
                         "400 tap 186 122\n" // chest 1, due since the play time reached 60 s at frame 300
                         "430 tap 242 430\n" // the wheel
                         "470 tap 491 212\n" // one spin for 10 diamonds
                         "600 dump\n";
    std::vector<std::string> settings = { "timeline_time=55" };
    for (int step : { 1, 2, 4, 5, 6, 8, 9, 10, 11, 12 })
        settings.push_back("main_guide" + std::to_string(step) + "=true");
    GameRunResult r = runMenu(script, 700, settings);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\ntimeline_get1=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ndiamond=40\n"), std::string::npos) << "the spin's 10 diamonds";
    EXPECT_NE(r.out.find("\nspin_play_count=1\n"), std::string::npos);
    // 5000 to start, 100 from the chest and the 20 coins the spin stopped on.
    EXPECT_NE(r.out.find("text=\"You got 20 coins!\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ncoin=5120\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ntimeline_time=65\n"), std::string::npos) << "the clock ran on after the claim";
}

} // namespace
