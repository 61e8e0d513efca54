#include "support/GameRun.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Level 3 played by the real game: the hero walks half a screen into the first zombies and stands there, never
// fighting back, with a tree dump every 100 frames.
class SaveMeScriptTest : public ::testing::Test {
protected:
    std::string run(int frames, const std::string& extraScript, std::vector<std::string> extraArgs = {})
    {
        std::ofstream script(dir / "run.txt");
        script << "200 press right\n230 release right\n" << extraScript;
        for (int f = 100; f <= frames; f += 100)
            script << f << " dump\n";
        script.close();
        std::vector<std::string> args = { "--headless", "--frames", std::to_string(frames), "--clock", "1798000000",
            "--print-store", "--userdir", (dir / "user").string(), "--script", (dir / "run.txt").string(), "--open",
            "level:3", "--set", "main_guide17=true" }; // level 3's opening story already told
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        fs::remove_all(dir / "user");
        return runGame(dir, args).out;
    }
    static int storeValue(const std::string& out, const std::string& key)
    {
        std::smatch m;
        if (!std::regex_search(out, m, std::regex("\\n" + key + "=(-?[0-9]+)\\n")))
            return -12345;
        return std::stoi(m[1]);
    }
    TempResourceRoot folder; // only a throw-away folder for the runs: no picture is looked up in it
    fs::path dir { folder.path() };
};

// Standing among the zombies the hero is worn down to 0 HP and the revive offer opens over the level; with 40
// diamonds, a tap on the offer's revive button brings him back with full HP and the level goes on.
TEST_F(SaveMeScriptTest, AHeroWhoStandsStillIsDownedAndARevivedOneFightsOn)
{
    const int frames = 6000;
    std::string out = run(frames, "");
    int offerFrame = 0;
    for (int f = 100; f <= frames && offerFrame == 0; f += 100)
        if (dumpAt(out, f).find("GameSaveMeScene tag=60") != std::string::npos)
            offerFrame = f;
    ASSERT_GT(offerFrame, 0) << out.substr(0, 3000);
    EXPECT_GT(offerFrame, 600) << "it takes a good many blows";
    const std::string down = dumpAt(out, offerFrame);
    EXPECT_TRUE(std::regex_search(down, std::regex("\\n +Player [^\\n]*visible=0"))) << "the hero is gone";
    EXPECT_EQ(storeValue(out, "player_hp"), 0);
    EXPECT_NE(dumpAt(out, frames).find("GameSaveMeScene tag=60"), std::string::npos) << "the offer waits";

    std::smatch button;
    ASSERT_TRUE(std::regex_search(
        down, button, std::regex("\\n +MenuItemSprite tag=0 [^\\n]*pos=\\(([-0-9.]+),([-0-9.]+)\\)[^\\n]*btn_saveme")));
    const int tapAt = offerFrame + 30;
    const int after = offerFrame + 300; // a dump frame
    std::string revived
        = run(after, std::to_string(tapAt) + " tap " + std::string(button[1]) + " " + std::string(button[2]) + "\n",
            { "--set", "diamond=40" });
    const std::string last = dumpAt(revived, after);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.find("GameSaveMeScene"), std::string::npos) << last.substr(0, 2000);
    EXPECT_TRUE(std::regex_search(last, std::regex("\\n +Player [^\\n]*visible=1")));
    EXPECT_EQ(storeValue(revived, "diamond"), 20);
    EXPECT_EQ(storeValue(revived, "medicine"), 3);
    EXPECT_EQ(storeValue(revived, "grenade"), 3);
    EXPECT_GT(storeValue(revived, "player_hp"), 80) << "full HP less the blows since";
}

} // namespace
