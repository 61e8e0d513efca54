#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The value printed for a key by --print-store, or "" when the key was never written.
std::string printed(const std::string& out, const std::string& key)
{
    const std::string text = "\n" + out;
    const std::string line = "\n" + key + "=";
    size_t at = text.find(line);
    if (at == std::string::npos)
        return "";
    at += line.size();
    return text.substr(at, text.find('\n', at) - at);
}

class StoreScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The real game, headless, with the desktop's simulated host answering purchases as `purchases` says: what
    // it printed.
    std::string run(const std::string& purchases, const std::string& script, const std::vector<std::string>& flags)
    {
        std::ofstream(dir / "script.txt") << script;
        fs::remove_all(dir / "user");
        std::vector<std::string> args = { "--headless", "--frames", "460", "--clock", "1798000000", "--print-store",
            "--userdir", (dir / "user").string(), "--script", (dir / "script.txt").string(), "--purchases", purchases };
        args.insert(args.end(), flags.begin(), flags.end());
        return runGame(dir, args).out;
    }

    fs::path dir;
};

// Two ways to the packs, each pressing diamond pack 2 (600) and coin pack 4 (10000): the main menu's store tab
// (past the tutorial step that keeps the tabs locked), and the store dialog of the title screen (on a day whose
// bonus is taken, so the first-weapon gift opens by itself and is closed first).
TEST_F(StoreScenarioTest, ADiamondPackAndACoinPackAreCreditedOnceWhenTheHostGrantsAndNeverWhenItDeclines)
{
    struct Way {
        const char* name;
        std::vector<std::string> flags;
        std::string script;
    };
    const Way ways[] = {
        { "store tab", { "--open", "menu", "--set", "main_guide2=true" },
            "120 tap 320 30\n" // the store tab
            "200 tap 320 185\n" // diamonds 2, in the page's lower row
            "210 tap 640 345\n" }, // coins 4, in its upper row
        { "title's store dialog",
            { "--open", "title", "--set", "first_login_day=20810", "--set", "is_daily_reward=true", "--set",
                "main_guide1=true" },
            "100 tap 740 431\n" // the gift's close
            "300 tap 740 60\n" // the title's store button
            "340 tap 320 145\n" // diamonds 2: the dialog's page sits 40 points lower
            "350 tap 640 305\n" },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::string granted = run("grant", way.script, way.flags);
        EXPECT_EQ(printed(granted, "coin"), "15000") << granted;
        EXPECT_EQ(printed(granted, "diamond"), "650");
        EXPECT_EQ(printed(granted, "spin_total_point"), "100") << "30 at the launch, 50 and 20 for the packs";
        EXPECT_EQ(printed(granted, "spin_free_count"), "1");

        std::string declined = run("decline", way.script, way.flags);
        EXPECT_EQ(printed(declined, "coin"), "") << declined;
        EXPECT_EQ(printed(declined, "diamond"), "");
        EXPECT_EQ(printed(declined, "spin_total_point"), "30");
        EXPECT_EQ(printed(declined, "spin_free_count"), "");
    }
}

} // namespace
