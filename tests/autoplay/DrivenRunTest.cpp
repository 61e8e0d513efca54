/*
 * Lets a seeded monkey play the game inside the test process, which records its input as a script,
 * then replays that script in the game's own binary. The replay must print the same scene tree and
 * the same saved progress, so anything that makes a run depend on more than its input and settings
 * shows up as a difference.
 */
#include "tools/autoplay/DrivenRun.h"
#include "tools/autoplay/Monkey.h"

#include "support/GameRun.h"

#include "engine/core/EngineReset.h"
#include "engine/frontend/HeadlessRunner.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DrivenRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driven run works on this process's singletons and globals, so they are cleared
        // before it and again afterwards for the next test.
        engine::resetEngineSingletons();
        GameGlobals::reset();
        // The process id keeps test processes running side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("grimtide-driven-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "user");
    }
    void TearDown() override
    {
        engine::resetEngineSingletons();
        GameGlobals::reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The monkey, and the screen as it stood when the monkey was done.
struct Watched : Agent {
    Monkey monkey { 7, 3000 };
    std::string tree;
    bool play(uint64_t frame, std::vector<engine::ScriptEvent>& events) override
    {
        if (monkey.play(frame, events))
            return true;
        // Dumped on the monkey's last call, while its final scene is still running.
        tree = engine::HeadlessRunner::dumpRunningScene();
        return false;
    }
};

TEST_F(DrivenRunTest, AMonkeysRecordedRunPlaysAgainInTheRealBinaryToTheSameScreenAndSavedProgress)
{
    DrivenRun run;
    run.userDir = (dir / "user").string();
    run.openScreen = "title";
    run.settings = { "first_guide=true" };
    run.logPath = (dir / "driven.log").string();
    run.scriptPath = (dir / "monkey.script").string();
    Watched agent;
    DrivenRun::Result result = run.run(agent);
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.frames, 3000u);
    EXPECT_GT(result.events, 200u);
    const std::string store = engine::HeadlessRunner::storeText(engine::SettingsStore::shared());
    ASSERT_NE(agent.tree.find("\n  "), std::string::npos) << "a screen was running";
    ASSERT_EQ(agent.tree.find("FirstScene"), std::string::npos) << "the run left the title screen";

    // The copy keeps the opening screen, settings and script path; a user folder of its own keeps
    // the first run's progress out of the replay.
    DrivenRun again = run;
    again.userDir = (dir / "replay").string();
    again.logPath = (dir / "replay.log").string();
    std::vector<std::string> args = again.arguments(result.frames);
    args.insert(args.end(), { "--script", run.scriptPath, "--dump-tree", "--print-store" });
    GameRunResult replay = runGame(dir, args);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, agent.tree + store);
}

} // namespace
