#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The real game, run headless over one user folder on successive days, as a player opening it each day would.
class TitleLoginRunTest : public ::testing::Test {
protected:
    static constexpr long kFirstDay = 1798000000; // day 20810, 05:06 UTC

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-login-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The title is up at frame 180 (after the 3 s logo); its bonus dialog stands by frame 250.
        std::ofstream(dir / "take-bonus.txt") << "280 tap 400 94\n";
        std::ofstream(dir / "no-input.txt") << "# nothing\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The store as printed at the end of a run on the day `days` after the first.
    std::string runOnDay(int days, const char* script)
    {
        std::string command = std::string(GRIMTIDE_BINARY) + " --headless --set first_guide=true --clock "
            + std::to_string(kFirstDay + days * 86400L) + " --frames 320 --print-store --userdir '"
            + (dir / "user").string() + "' --script '" + (dir / script).string() + "' 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }

    static bool has(const std::string& out, const std::string& line)
    {
        return out.find(line + "\n") != std::string::npos;
    }

    fs::path dir;
};

// A visit the next day grows the streak and pays the second day's bonus (5 grenades) when its pad is taken; a
// visit two days after that restarts the streak on that day.
TEST_F(TitleLoginRunTest, TheNextDayGrowsTheStreakAndAMissedDayRestartsIt)
{
    std::string first = runOnDay(0, "no-input.txt");
    EXPECT_TRUE(has(first, "first_login_day=20810")) << first;
    EXPECT_TRUE(has(first, "continue_day=0"));
    EXPECT_FALSE(has(first, "is_daily_reward=true"));

    std::string second = runOnDay(1, "take-bonus.txt");
    EXPECT_TRUE(has(second, "first_login_day=20810")) << second;
    EXPECT_TRUE(has(second, "continue_day=1"));
    EXPECT_TRUE(has(second, "is_daily_reward=true"));
    EXPECT_TRUE(has(second, "grenade=6")) << "1 to start with and the second day's 5";

    std::string fourth = runOnDay(3, "no-input.txt");
    EXPECT_TRUE(has(fourth, "first_login_day=20813")) << fourth;
    EXPECT_TRUE(has(fourth, "continue_day=0"));
    EXPECT_TRUE(has(fourth, "is_daily_reward=false"));
    EXPECT_TRUE(has(fourth, "grenade=6"));
}

} // namespace
