#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct MissionRun {
    int level;
    const char* mission;
    const char* storyDoneKey; // the guide key the closed opening dialogue writes
};

// One level of each mission kind other than the kill levels of LevelWinScriptTest, played from the story's first
// tap to the success screen by a player with diamonds to spare: five taps close the opening dialogue, then the hero
// runs and fires, right for 1500 frames and left for 1500 (a chest or a wanted zombie may lie behind him), with a
// jump every 40 frames; taps where the revive offer's button and the refill dialog's buy button stand bring him back
// and reload him. The move-pad finger holds the pad's outer rim, clear of the revive offer's close button.
class LevelMissionScriptTest : public ::testing::TestWithParam<MissionRun> {
protected:
    static constexpr int kFrames = 36000;
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-mission-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream script(dir / "play.txt");
        for (int f = 200; f <= 360; f += 40)
            script << f << " tap 400 300\n";
        for (int f = 420; f < kFrames; f += 40)
            script << f << " key jump\n";
        bool right = true;
        for (int leg = 400; leg < kFrames; leg += 1500, right = !right)
            for (int f = leg; f < leg + 1500 && f < kFrames; f += 300) {
                const int x = right ? 170 : 30;
                script << f << " down 5 " << x << " 90\n"
                       << f << " press fire\n"
                       << f + 299 << " up 5 " << x << " 90\n"
                       << f + 299 << " release fire\n";
            }
        for (int f = 750; f < kFrames; f += 100)
            script << f << " tap 500 60\n" << f + 25 << " tap 640 110\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// The level is won and ends on the success screen: the first clear and its results are written, the mission's
// count on the HUD stands at 0, the opening dialogue is marked told, and the purse holds at least the level's coins.
TEST_P(LevelMissionScriptTest, TheLevelIsPlayedToItsSuccessScreen)
{
    const MissionRun& run = GetParam();
    const std::string out = runGame(dir,
        { "--headless", "--frames", std::to_string(kFrames), "--clock", "1798000000", "--dump-tree", "--print-store",
            "--userdir", (dir / "user").string(), "--set", "first_guide=true", "--set", "diamond=9999", "--script",
            (dir / "play.txt").string(), "--open", "level:" + std::to_string(run.level) })
                                .out;
    ASSERT_NE(out.find("\n    GameSuccessScene "), std::string::npos) << run.mission << "\n" << out.substr(0, 3000);
    EXPECT_NE(out.find("pos=(130,23) scale=(1,1) visible=1 text=\"0\""), std::string::npos)
        << "the target bar counts down to 0";
    EXPECT_EQ(storedValue(out, "complete_level"), run.level);
    const int grade = storedValue(out, "level_success_type");
    EXPECT_TRUE(grade >= 1 && grade <= 3) << grade;
    EXPECT_EQ(storedValue(out, "success_type" + std::to_string(run.level)), grade);
    EXPECT_GT(storedValue(out, "level_time"), 0);
    EXPECT_GT(storedValue(out, "level_score"), 0);
    const int levelCoin = storedValue(out, "level_coin");
    EXPECT_GT(levelCoin, 0);
    EXPECT_GE(storedValue(out, "coin"), 5000 + levelCoin);
    EXPECT_NE(out.find(std::string("\n") + run.storyDoneKey + "=true\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelMissionScriptTest,
    ::testing::Values(MissionRun { 2, "survive", "main_guide15" }, MissionRun { 4, "chests", "main_guide19" },
        MissionRun { 18, "wanted", "main_guide63" }),
    [](const ::testing::TestParamInfo<MissionRun>& info) { return std::string(info.param.mission); });

} // namespace
