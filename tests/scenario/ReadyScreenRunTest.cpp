#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string capture(const std::string& command)
{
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

// On the design window the ready screen's buttons sit at fixed points: the lucky box and item 2 in the left
// column, item 4 in the right one, play at the lower right.
TEST(ReadyScreenRunTest, BuyingOnTheReadyScreenAndPlayingEndsInTheLevelWithTheBoostsSaved)
{
    std::string pattern = (fs::temp_directory_path() / "grimtide-ready-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "script.txt") << "5 tap 349 369\n"
                                         "10 tap 349 309\n"
                                         "15 tap 709 369\n"
                                         "20 tap 736 50\n"
                                         "250 dump\n";
    const std::string out = capture(std::string(GRIMTIDE_BINARY)
        + " --headless --frames 250 --clock 1798000000 --open ready:1 --print-store --userdir '"
        + (dir / "user").string() + "' --script '" + (dir / "script.txt").string() + "' 2>/dev/null");
    fs::remove_all(dir);

    EXPECT_NE(
        out.find("# frame 250\nScene tag=-1 z=0 pos=(0,0) scale=(1,1) visible=1\n  GameScene "), std::string::npos)
        << "through the loading screen into level 1";
    // 5000 - 500 (the box) - 600 (item 2) coins, 50 - 10 (item 4) diamonds; the box's draw added to the pistols.
    for (const char* line :
        { "coin=3900\n", "diamond=40\n", "current_level=1\n", "ready_getcoin_add=1\n", "ready_pistol_attack_add=30\n",
            "ready_rifle_attack_add=20\n", "ready_knife_attack_add=20\n", "start_item2=0\n", "start_item4=0\n" })
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

} // namespace
