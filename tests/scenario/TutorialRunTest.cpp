#include "support/GameRun.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The screen layer named right under the scene of a dump.
std::string screenIn(const std::string& dump)
{
    size_t line = dump.find("\nScene ");
    if (line == std::string::npos)
        return "";
    size_t start = dump.find_first_not_of(' ', dump.find('\n', line + 1) + 1);
    return dump.substr(start, dump.find(' ', start) - start);
}

// The text of the guide's speech bar while it shows, else "".
std::string promptIn(const std::string& dump)
{
    size_t bar = dump.find("image=\"common/guide_bar1.png\"");
    if (bar == std::string::npos)
        return "";
    size_t lineStart = dump.rfind('\n', bar);
    if (dump.substr(lineStart, bar - lineStart).find("visible=1") == std::string::npos)
        return "";
    size_t text = dump.find("text=\"", bar);
    if (text == std::string::npos)
        return "";
    text += 6;
    return dump.substr(text, dump.find('"', text) - text);
}

// A new player's first run, from an empty user folder: the logo, the loading tip, then the tutorial played through
// every prompt by the script in tests/data/tutorial_run.txt, its end bonus collected, and the title screen; the
// store holds the bonus and the tutorial is marked done.
TEST(TutorialRunTest, AFreshStartPlaysTheWholeTutorialIntoTheTitleScreen)
{
    TempResourceRoot dir; // the run's own folder: its user folder and what it prints
    GameRunResult run = runGame(dir.path(),
        { "--headless", "--frames", "2770", "--clock", "1798000000", "--userdir", dir.path("user"), "--script",
            std::string(GRIMTIDE_TEST_DATA) + "/tutorial_run.txt", "--print-store" });
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const std::string& out = run.out;

    EXPECT_EQ(screenIn(dumpAt(out, 179)), "SplashScene");
    EXPECT_EQ(screenIn(dumpAt(out, 299)), "LoadingScene");

    struct Prompt {
        int frame;
        const char* opens;
    };
    const Prompt prompts[] = {
        { 335, "Mark, you have been entered at the infected factory." },
        { 345, "I will guide you to safety" },
        { 355, "Here you can slide and move around!" },
        { 455, "Great! Continue forward!" },
        { 540, "Click here, attack zombies" },
        { 735, "Click here to jump" },
        { 850, "Tap to achieve continuous jump" },
        { 1010, "Zombies appear at any time" },
        { 1150, "You were injured" },
        { 1208, "A group of zombies attacking" },
        { 1395, "Through the front here" },
        { 1605, "In front of a weapon" },
        { 1720, "Try to test its firepower" },
        { 2645, "Finally we arrived at the laboratory." },
    };
    for (const Prompt& p : prompts) {
        std::string dump = dumpAt(out, p.frame);
        EXPECT_EQ(screenIn(dump), "GuideScene") << p.frame;
        EXPECT_EQ(promptIn(dump).rfind(p.opens, 0), 0u) << "frame " << p.frame << ": " << promptIn(dump);
    }
    EXPECT_NE(dumpAt(out, 365).find("common/guide_movingpad.png"), std::string::npos) << "the finger on the pad";
    EXPECT_NE(dumpAt(out, 1605).find("tmx=\"tile/map_2.tmx\""), std::string::npos);
    EXPECT_NE(dumpAt(out, 2645).find("tmx=\"tile/map_3.tmx\""), std::string::npos);
    EXPECT_NE(dumpAt(out, 2680).find("common/title_guide_bonus.png"), std::string::npos) << "the end bonus";
    EXPECT_EQ(screenIn(dumpAt(out, 2769)), "FirstScene");

    for (const char* key : { "first_guide=true", "medicine=6", "grenade=6", "start_item2=5", "start_item3=5",
             "current_gun=9", "bullet_equip_count25=200", "bullet_stack_count25=200" })
        EXPECT_NE(out.find(std::string("\n") + key + "\n"), std::string::npos) << key;
    // The 5000 a new player starts with, the bonus, and whatever coins the fights dropped on the way.
    size_t coin = out.find("\ncoin=");
    ASSERT_NE(coin, std::string::npos);
    EXPECT_GE(std::atoi(out.c_str() + coin + 6), 7000);
}

} // namespace
