/*
 * Drives the command line of the built game from outside: each test writes its input files into a
 * temporary folder, starts the binary through the fixture, and judges the run by its exit code,
 * its two output streams and the files it leaves. Runs within one test share that folder, so a
 * later run starts from the settings an earlier one saved, and several tests depend on that order.
 * Exit code 2 marks an invocation or script that is refused, 1 a run that cannot go ahead for want
 * of a writable log file or user folder.
 */
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the real grimtide binary in a fresh folder of its own, the way a tool or a person would.
class ScenarioTest : public ::testing::Test {
protected:
    // If no folder can be made, the fatal assertion makes GoogleTest skip the test body, and `dir`
    // stays empty.
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and
        // holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "grimtide-scenario-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // With an error_code, a file that cannot be deleted is ignored instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Returns the full path, ready to be passed to --script.
    fs::path write(const std::string& name, const std::string& text)
    {
        fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a child process reads it. Binary mode keeps the bytes exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the engine's demo scene (--demo) unless `game` asks for the game itself.
    GameRunResult run(std::vector<std::string> args, const std::string& environment = "", bool game = false)
    {
        // `args` is the function's own copy, so a caller can pass the same vector twice without
        // collecting a second --demo.
        if (!game)
            args.insert(args.begin(), "--demo");
        return runGame(dir, args, environment);
    }

    // Only names the folder and does not create it, which lets a test check whether a run did.
    std::string userDir() const { return (dir / "user").string(); }

    // Root for everything a test writes; TearDown deletes it with all its contents.
    fs::path dir;
};

// Lines of the demo scene's tree that tell a tap landed: the status label and the button it names.
const char* kStatusBefore = "Label tag=4 z=1 pos=(400,420) scale=(1,1) visible=1 text=\"tap a button\"\n";
// Differs from the line above in its text alone, so a match also shows that the tap left the
// label's place, scale and visibility as they were.
const char* kStatusAfterThree = "Label tag=4 z=1 pos=(400,420) scale=(1,1) visible=1 text=\"tapped 3\"\n";

} // namespace

TEST_F(ScenarioTest, TheSameScriptedRunPrintsTheSameBytesEveryTime)
{
    // The tap on frame 10 lands on button 3. The touch held from frame 20 to 30 drifts by (10,4)
    // and is released on button 1, so that is the press the label shows by the dump on frame 90.
    auto script = write("s.txt",
        "# taps, held touches, keys, host events and a dump\n"
        "10 tap 550 96\n"
        "20 down 1 250 96\n"
        "25 move 1 260 100\n"
        "30 up 1 260 100\n"
        "40 key back\n"
        "45 key fire\n"
        "50 video\n"
        "55 purchase 3\n"
        "60 background\n"
        "70 foreground\n"
        "90 dump\n");
    // The fixed clock keeps the time of day out of the output, and 120 frames leave room for the
    // last event, on frame 90.
    const std::vector<std::string> args = { "--headless", "--frames", "120", "--script", script.string(), "--dump-tree",
        "--userdir", userDir(), "--clock", "1700000000" };
    GameRunResult first = run(args);
    // This run finds the user folder the first one left behind, so the comparison also covers
    // starting with a store that already exists.
    GameRunResult second = run(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // A scripted dump puts a "# frame N" line ahead of its tree, while the tree --dump-tree prints
    // has no such line.
    EXPECT_NE(first.out.find("# frame 90\nDemoScene "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("text=\"tapped 1\""), std::string::npos) << "the held touch pressed button 1";
    // The parser accepts 'fire' as a key name; that nothing is mapped to it is only a warning, and
    // the run still exits 0.
    EXPECT_NE(first.err.find("key 'fire' is not mapped"), std::string::npos) << first.err;
}

TEST_F(ScenarioTest, ATapOnADemoButtonShowsInTheDumpedTree)
{
    // The control run: without a script the label must still hold its first text, or the check
    // after the tap would prove nothing.
    GameRunResult untouched = run({ "--headless", "--frames", "5", "--dump-tree", "--userdir", userDir() });
    ASSERT_EQ(untouched.exitCode, 0) << untouched.err;
    EXPECT_NE(untouched.out.find(kStatusBefore), std::string::npos) << untouched.out;

    // A tap is a touch down on its own frame and a release on the next, here frames 3 and 4, both
    // inside the five frames of the run.
    auto script = write("tap.txt", "3 tap 550 96\n");
    GameRunResult tapped
        = run({ "--headless", "--frames", "5", "--script", script.string(), "--dump-tree", "--userdir", userDir() });
    ASSERT_EQ(tapped.exitCode, 0) << tapped.err;
    EXPECT_NE(tapped.out.find(kStatusAfterThree), std::string::npos) << tapped.out;

    // Down on frame 5, the last one, puts the release on frame 6. The label stays unchanged, which
    // shows that a button acts on the release and not on the touch.
    auto tooEarly = write("early.txt", "5 tap 550 96\n");
    GameRunResult unreleased
        = run({ "--headless", "--frames", "5", "--script", tooEarly.string(), "--dump-tree", "--userdir", userDir() });
    EXPECT_NE(unreleased.out.find(kStatusBefore), std::string::npos) << "the release on frame 6 never came";
}

TEST_F(ScenarioTest, AMalformedScriptLineStopsTheRunBeforeAnythingIsTouched)
{
    auto script = write("bad.txt", "10 tap 100 100\n\n20 tapp 100 100\n30 dump\n");
    fs::create_directory(dir / "empty");
    const std::string missing = (dir / "missing").string();

    // One user folder exists and must stay empty; the other does not and must not be created.
    for (const std::string& user : { (dir / "empty").string(), missing }) {
        // --set, --log and --print-store would each leave a trace, in the user folder, in log.txt
        // or on standard output. Finding none shows that the script is read before any of them
        // takes effect.
        GameRunResult r = run({ "--headless", "--frames", "60", "--script", script.string(), "--userdir", user, "--set",
            "coins=5", "--log", (dir / "log.txt").string(), "--print-store" });
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(script.string() + ":3: unknown event 'tapp'"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_TRUE(fs::is_empty(dir / "empty"));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(dir / "log.txt"));
}

TEST_F(ScenarioTest, SetKeysAreSavedAndPrintedSorted)
{
    // The keys are given as zeta, alpha_on, mid, so the expected output can come only from
    // sorting, not from the order of the flags.
    GameRunResult set = run({ "--headless", "--frames", "2", "--userdir", userDir(), "--set", "zeta=7", "--set",
        "alpha_on=true", "--set", "mid=-12", "--print-store" });
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, "alpha_on=true\nmid=-12\nzeta=7\n");

    // Sets zeta alone; the other two lines have to come from the store the first run saved, and 8
    // must replace the old 7.
    GameRunResult later
        = run({ "--headless", "--frames", "1", "--userdir", userDir(), "--set", "zeta=8", "--print-store" });
    EXPECT_EQ(later.out, "alpha_on=true\nmid=-12\nzeta=8\n") << "the next run reads what the last one saved";
}

TEST_F(ScenarioTest, WithoutUserdirTheStoreLivesUnderTheDataHome)
{
    const std::string xdg = (dir / "data").string();
    // HOME names a folder that does not exist, so the store cannot quietly land in the real home
    // of whoever runs the tests. The path is quoted because it becomes part of a shell command.
    GameRunResult r = run({ "--headless", "--frames", "1", "--set", "level=3", "--print-store" },
        "XDG_DATA_HOME=" + shellQuote(xdg) + " HOME=/nonexistent");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "level=3\n");
    EXPECT_TRUE(fs::is_directory(dir / "data" / "grimtide"));
    EXPECT_FALSE(fs::is_empty(dir / "data" / "grimtide"));
}

TEST_F(ScenarioTest, HelpExitsZeroAndBadInvocationsExitTwoWithAMessage)
{
    GameRunResult help = run({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos) << help.out;
    GameRunResult version = run({ "--version" });
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this tests a prefix; anywhere
    // else it gives npos.
    EXPECT_EQ(version.out.rfind("grimtide ", 0), 0u) << version.out;

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a fragment of the expected error. The last case leaves out --headless
    // because that flag would be refused together with --screenshot before the missing folder was
    // reported.
    const Case cases[] = {
        { { "--headless", "--no-such-flag" }, "unknown flag '--no-such-flag'" },
        { { "--headless", "--frames", "many" }, "--frames 'many'" },
        { { "--headless", "--set", "coins=lots" }, "integer or true/false" },
        { { "--headless", "--window", "800by480" }, "--window '800by480'" },
        { { "--headless", "--script", "no-such-script.txt" }, "script: " },
        { { "--headless", "--resources", "no-such-folder" }, "--resources 'no-such-folder'" },
        { { "--headless", "--clock", "1e19" }, "--clock '1e19'" },
        { { "--headless", "--screenshot", "shot.png" }, "cannot be used with --headless" },
        { { "--screenshot", "no/such/folder/shot.png" }, "the folder 'no/such/folder' does not exist" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Every case names the same user folder, so the one check after the loop covers them all.
        args.insert(args.end(), { "--userdir", userDir() });
        GameRunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(userDir())) << "no bad invocation created the user folder";
}

TEST_F(ScenarioTest, WithoutHeadlessTheRunOpensAWindowOrSaysWhyNotAndStillRuns)
{
    // Probes the binary once, since it can be built without its window. The expected texts below
    // depend on the answer.
    const bool windowBuilt
        = run({ "--frames", "1", "--userdir", userDir() }, "SDL_VIDEODRIVER=dummy").err.find("has no window front end")
        == std::string::npos;
    struct Case {
        const char* environment;
        const char* says;
    };
    // A machine without a display: no display named at all, one that cannot be reached (where SDL would quietly
    // fall back to its offscreen driver and run a window nobody sees), or a video driver that does not exist.
    const Case cases[] = {
        { "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
            windowBuilt ? "grimtide: window 800x480" : "running headless" },
        { "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy",
            windowBuilt ? "no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless"
                        : "running headless" },
        // SDL's look for a display goes through D-Bus, which keeps an allocation past exit that the sanitizer build
        // would report as ours.
        { "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:97 XDG_RUNTIME_DIR=/nonexistent SDL_AUDIODRIVER=dummy "
          "ASAN_OPTIONS=detect_leaks=0",
            windowBuilt ? "no display" : "running headless" },
        { "SDL_VIDEODRIVER=no-such-display SDL_AUDIODRIVER=dummy", "running headless" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // --verbose is needed because the line about the opened window is not a warning and would
        // otherwise stay off standard error.
        GameRunResult r = run({ "--frames", "3", "--userdir", userDir(), "--dump-tree", "--verbose" }, c.environment);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out.rfind("DemoScene ", 0), 0u) << r.out;
    }
}

TEST_F(ScenarioTest, LogLinesGoToTheLogFile)
{
    auto script = write("k.txt", "1 key grenade\n");
    GameRunResult r = run({ "--headless", "--frames", "2", "--userdir", userDir(), "--script", script.string(), "--log",
        (dir / "run.log").string() });
    EXPECT_EQ(r.exitCode, 0);
    // With --log the warning goes to the file instead of standard error, so it must be missing
    // here and present there.
    EXPECT_EQ(r.err.find("not mapped"), std::string::npos) << r.err;
    EXPECT_NE(
        readWholeFile(dir / "run.log").find(script.string() + ":1: key 'grenade' is not mapped"), std::string::npos);

    // The flags themselves are valid, so this fails with 1 and not 2. The log's parent folder is
    // missing, and the system's own error text must be part of the message.
    GameRunResult unwritable = run({ "--headless", "--frames", "2", "--userdir", userDir(), "--log",
        (dir / "no-such-folder" / "run.log").string() });
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write the log file"), std::string::npos) << unwritable.err;
    EXPECT_NE(unwritable.err.find("No such file or directory"), std::string::npos) << "it says why";
}

// Standard error is for what went wrong; the rest (each stand-in picture, the window, the sound library) is there
// with --verbose, and in a --log file always.
TEST_F(ScenarioTest, APlainRunShowsOnlyWarningsOnStandardErrorAndVerboseShowsTheRest)
{
    const std::string placeholder = "placeholder of the listed size";
    GameRunResult plain = run({ "--headless", "--frames", "200", "--userdir", userDir() }, "", true);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err.find(placeholder), std::string::npos) << plain.err;

    // Same command plus --verbose. Finding the text here proves that it was held back above, not
    // that there was nothing to report.
    GameRunResult verbose = run({ "--headless", "--frames", "200", "--userdir", userDir(), "--verbose" }, "", true);
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find(placeholder), std::string::npos) << verbose.err;

    // No --verbose this time: the file receives the line regardless.
    GameRunResult logged = run(
        { "--headless", "--frames", "200", "--userdir", userDir(), "--log", (dir / "all.log").string() }, "", true);
    EXPECT_NE(readWholeFile(dir / "all.log").find(placeholder), std::string::npos);
}

// A user folder that is there but refuses new files would lose every setting of the run, so the run does not
// start: it says why, exits 1 and leaves the folder as it was.
TEST_F(ScenarioTest, AUserFolderThatCannotBeWrittenStopsTheRunBeforeAnythingIsWritten)
{
    // /proc takes no new files even from root, so the loop has a case whoever runs it.
    std::vector<std::string> unwritable = { "/proc" };
    if (::geteuid() != 0) {
        // Permissions stop everyone but root.
        fs::create_directory(dir / "locked");
        // Read and execute without write: the folder can be entered and listed, but nothing can be
        // created in it.
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        unwritable.push_back((dir / "locked").string());
    }
    for (const std::string& folder : unwritable) {
        SCOPED_TRACE(folder);
        GameRunResult r
            = run({ "--headless", "--frames", "2", "--userdir", folder, "--set", "coins=5", "--print-store" });
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("cannot write in the user folder '" + folder + "': "), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    if (::geteuid() != 0) {
        EXPECT_TRUE(fs::is_empty(dir / "locked"));
        // Had a file landed in the folder, deleting it would need write permission here, so that
        // is given back before TearDown.
        fs::permissions(dir / "locked", fs::perms::owner_all);
    }
}

TEST_F(ScenarioTest, TheArsenalScriptBuysEquipsAndUpgradesARifleAndTheLevelStartsFromThoseKeys)
{
    // At 800 x 480: the rifle tab, the first rifle's buy button, a touch that closes the new-weapon layer, the
    // locked third slot and its dialog's buy button, equip, upgrade, and the dialog's one-level button.
    auto script = write("arsenal.txt",
        "70 tap 282 440\n"
        "90 tap 518 130\n"
        "120 tap 400 240\n"
        "300 tap 358 58\n"
        "340 tap 616 113\n"
        "370 tap 544 130\n"
        "400 tap 702 130\n"
        "430 tap 206 80\n");
    // The last tap is on frame 430, and 700 frames leave the upgrade time to finish before the
    // store is printed.
    GameRunResult arsenal = run({ "--headless", "--open", "arsenal", "--set", "main_guide2=true", "--frames", "700",
                                    "--script", script.string(), "--print-store", "--userdir", userDir() },
        "", true);
    ASSERT_EQ(arsenal.exitCode, 0) << arsenal.err;
    // The newline ends the value, so "weapon_buy21=1" cannot pass on a stored 10.
    for (const char* line : { "weapon_buy21=1\n", "weapon_unlock21=1\n", "weapon_level21=1\n", "equip_weapon3=5\n",
             "myweapon_unlock3=1\n", "bullet_equip_count21=120\n", "bullet_stack_count21=240\n", "coin=3250\n",
             "power=120\n", "weapon_upgrade_count=1\n" })
        EXPECT_NE(arsenal.out.find(line), std::string::npos) << line << arsenal.out;

    // No --set and the same user folder: the equipped slot and the weapon level can reach this run
    // only through what the arsenal run saved.
    GameRunResult level = run(
        { "--headless", "--open", "level:1", "--frames", "200", "--print-store", "--userdir", userDir() }, "", true);
    ASSERT_EQ(level.exitCode, 0) << level.err;
    EXPECT_NE(level.out.find("equip_weapon3=5\n"), std::string::npos) << level.out;
    EXPECT_NE(level.out.find("weapon_level21=1\n"), std::string::npos) << level.out;
}
