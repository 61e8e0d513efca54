#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

// A player's progress must survive the game being killed outright: a value set during a run is
// still there on the next run, although the run never reached a flush.
TEST(CrashDurability, AValueSetBeforeASigkillIsThereOnTheNextRun)
{
    std::string pattern = (fs::temp_directory_path() / "grimtide-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    fs::path userdir = dir / "user";

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(GRIMTIDE_BINARY, GRIMTIDE_BINARY, "--headless", "--frames", "100000000", "--userdir", userdir.c_str(),
            "--set", "crash_probe=4242", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the set has been acknowledged (it is in the journal, or already compacted by a flush of the
    // launch), then kill without warning.
    bool journaled = false;
    for (int i = 0; i < 500 && !journaled; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        journaled = (readWholeFile(userdir / "settings.journal") + readWholeFile(userdir / "settings.txt"))
                        .find("crash_probe")
            != std::string::npos;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(journaled) << "the run never wrote the key";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

    std::string store
        = runGame(dir, { "--headless", "--frames", "1", "--print-store", "--userdir", userdir.string() }).out;
    EXPECT_NE(store.find("crash_probe=4242\n"), std::string::npos) << store;

    std::error_code ec;
    fs::remove_all(dir, ec);
}
