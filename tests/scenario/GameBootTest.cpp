#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The screen named on the line right under a dump's "# frame N" header.
std::string screenAt(const std::string& out, int frame)
{
    std::string header = "# frame " + std::to_string(frame) + "\n";
    size_t at = out.find(header);
    if (at == std::string::npos)
        return "";
    size_t line = out.find('\n', at + header.size());
    size_t start = out.find_first_not_of(' ', line + 1);
    return out.substr(start, out.find(' ', start) - start);
}

class GameBootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-boot-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream(dir / "script.txt") << "179 dump\n180 dump\n299 dump\n331 dump\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What a headless run of 400 frames prints, with the flags of `extra` (separated by spaces) added.
    std::string boot(const std::string& extra)
    {
        std::vector<std::string> args = { "--headless", "--frames", "400", "--clock", "1798000000", "--print-store",
            "--userdir", (dir / "user").string(), "--script", (dir / "script.txt").string() };
        std::istringstream words(extra);
        for (std::string word; words >> word;)
            args.push_back(word);
        return runGame(dir, args).out;
    }
    fs::path dir;
};

} // namespace

// A first start on an empty folder shows the logo for 3 s, the loading tip for 2 s, then the tutorial, and the
// store holds what the launch granted.
TEST_F(GameBootTest, AFirstStartRunsSplashThenLoadingThenTheTutorial)
{
    std::string out = boot("");
    EXPECT_EQ(screenAt(out, 179), "SplashScene");
    EXPECT_EQ(screenAt(out, 180), "LoadingScene") << "the splash hands over at once after 3 s";
    EXPECT_EQ(screenAt(out, 299), "LoadingScene");
    EXPECT_EQ(screenAt(out, 331), "GuideScene");
    for (const char* line : { "spin_total_point=30\n", "weapon_unlock11=1\n", "weapon_unlock23=1\n", "weapon_buy11=1\n",
             "weapon_buy16=1\n", "myweapon_unlock2=1\n" })
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

// Once the tutorial is done, the splash goes to the title screen instead.
TEST_F(GameBootTest, WithTheTutorialDoneTheSplashGoesToTheTitle)
{
    std::string out = boot("--set first_guide=true");
    EXPECT_EQ(screenAt(out, 179), "SplashScene");
    EXPECT_EQ(screenAt(out, 331), "FirstScene");
    EXPECT_NE(out.find("first_guide=true\n"), std::string::npos);
}

// --open starts the run on a named screen right after the launch: a level goes through the loading screen with the
// level map's keys written, whatever the tutorial state; a name the game does not know is refused before anything
// is written.
TEST_F(GameBootTest, OpenStartsOnTheNamedScreenAfterTheLaunch)
{
    std::ofstream(dir / "script.txt") << "2 dump\n200 dump\n";
    std::string level = boot("--open level:7");
    EXPECT_EQ(screenAt(level, 2), "LoadingScene");
    EXPECT_EQ(screenAt(level, 200), "GameScene");
    EXPECT_NE(level.find("current_level=7\n"), std::string::npos);
    EXPECT_NE(level.find("selected_map=2\n"), std::string::npos);
    EXPECT_NE(level.find("weapon_buy16=1\n"), std::string::npos) << "the launch grants still happen";

    struct Case {
        const char* screen;
        const char* first;
    };
    for (const Case& c :
        { Case { "title", "FirstScene" }, Case { "menu", "MainMenuScene" }, Case { "arsenal", "WeaponScene" },
            Case { "boss:3", "Boss3BattleScene" }, Case { "ready:2", "MainMenuScene" } })
        EXPECT_EQ(screenAt(boot(std::string("--open ") + c.screen), 2), c.first) << c.screen;

    for (const char* bad : { "level:0", "level:41", "boss:6", "ready", "level:1x", "credits" }) {
        fs::remove_all(dir / "user");
        std::string out = boot(std::string("--open ") + bad);
        EXPECT_EQ(out, "") << bad;
        EXPECT_FALSE(fs::exists(dir / "user")) << bad << ": a refused screen touches nothing";
    }
}

// On the design window the ready screen's buttons sit at fixed points: the lucky box and item 2 in the left column,
// item 4 in the right one, play at the lower right. What was bought is saved, and play goes on into the level.
TEST_F(GameBootTest, BuyingOnTheReadyScreenAndPlayingEndsInTheLevelWithTheBoostsSaved)
{
    std::ofstream(dir / "script.txt") << "5 tap 349 369\n10 tap 349 309\n15 tap 709 369\n20 tap 736 50\n250 dump\n";
    std::string out = boot("--open ready:1");
    EXPECT_EQ(screenAt(out, 250), "GameScene") << "through the loading screen into level 1";
    // 5000 - 500 (the box) - 600 (item 2) coins, 50 - 10 (item 4) diamonds; the box's draw added 10 to the pistols.
    for (const char* line :
        { "coin=3900\n", "diamond=40\n", "current_level=1\n", "ready_getcoin_add=1\n", "ready_pistol_attack_add=30\n",
            "ready_rifle_attack_add=20\n", "ready_knife_attack_add=20\n", "start_item2=0\n", "start_item4=0\n" })
        EXPECT_NE(out.find(line), std::string::npos) << line;
}
