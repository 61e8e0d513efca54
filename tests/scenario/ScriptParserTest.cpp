/*
 * Checks, inside the test process, the pieces that turn text into runs and runs into text: script
 * text into frame events, an argument list into options, and a node tree into dump lines. Both
 * parsers fill a result and an error string and return whether they succeeded, so the failure
 * tests are tables that pair a bad input with a fragment of its message. Events are compared
 * whole, source line included, which ties the expected lists to the exact layout of the script
 * text.
 */
#include "engine/frontend/CommandLine.h"
#include "engine/frontend/Script.h"
#include "engine/frontend/TreeDump.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;
using Kind = ScriptEvent::Kind;

namespace {

// Builds an expected event. Fields not set here keep their defaults, so comparing it with a parsed
// event also catches a parser that fills a field the event does not use.
ScriptEvent event(uint64_t frame, Kind kind, int line)
{
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.line = line;
    return e;
}

// Adds the finger and the point. A tap has no id in the script and is expected as touch 0, while
// down, move and up carry their own.
ScriptEvent touch(uint64_t frame, Kind kind, int id, float x, float y, int line)
{
    ScriptEvent e = event(frame, kind, line);
    e.touchId = id;
    e.point = { x, y };
    return e;
}

// Serves the press and release of a control, whose name travels in the same `key` field as that of
// a key event.
ScriptEvent keyEvent(uint64_t frame, Kind kind, const char* key, int line)
{
    ScriptEvent e = event(frame, kind, line);
    e.key = key;
    return e;
}

} // namespace

TEST(ScriptParserTest, EveryEventKindReadsAndEventsAreOrderedByFrameThenByLine)
{
    const char* text = "# a comment line\n"
                       "\n"
                       "30 dump   # trailing comment\n"
                       "10 tap 400.5 96\n"
                       "11 down 2 -5 1e2\r\n"
                       "11 move 2 10 20\n"
                       "12 up 2 10 20\n"
                       "5 key back\n"
                       "5 key fire\n"
                       "6 video\n"
                       "7 purchase 9\n"
                       "8 background\n"
                       "9 foreground\n"
                       "13 press left\n"
                       "14 release left\n";
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse(text, script, error)) << error;

    // Both key events fall on frame 5, so only their lines, 8 and 9, decide which comes first.
    ScriptEvent back = event(5, Kind::Key, 8);
    back.key = "back";
    ScriptEvent fire = event(5, Kind::Key, 9);
    fire.key = "fire";
    ScriptEvent purchase = event(7, Kind::Purchase, 11);
    purchase.product = 9;
    const std::vector<ScriptEvent> expected = {
        back,
        fire,
        event(6, Kind::Video, 10),
        purchase,
        event(8, Kind::Background, 12),
        event(9, Kind::Foreground, 13),
        touch(10, Kind::Down, 0, 400.5f, 96, 4),
        // the tap's release comes on the next frame, ahead of what later lines put on that frame
        touch(11, Kind::Up, 0, 400.5f, 96, 4),
        touch(11, Kind::Down, 2, -5, 100, 5),
        touch(11, Kind::Move, 2, 10, 20, 6),
        touch(12, Kind::Up, 2, 10, 20, 7),
        keyEvent(13, Kind::Press, "left", 14),
        keyEvent(14, Kind::Release, "left", 15),
        event(30, Kind::Dump, 3),
    };
    EXPECT_EQ(script.events(), expected);
}

TEST(ScriptParserTest, AMalformedLineIsReportedWithItsNumberAndNothingIsKept)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // Frames count from 1, so 0 is well formed but out of range, while twenty nines do not fit in
    // 64 bits and fail as a number. "nan", "inf" and 1e30 can all be read as floating point, yet
    // none is accepted as a coordinate. "back" is a key but not a control, so `press` refuses it.
    const Case cases[] = {
        { "tap 1 2", "bad frame 'tap'" },
        { "0 dump", "out of range" },
        { "-3 dump", "bad frame" },
        { "1.5 dump", "bad frame" },
        { "99999999999999999999 dump", "bad frame" },
        { "10", "missing event" },
        { "10 jump", "unknown event 'jump'" },
        { "10 tap 1", "missing fields" },
        { "10 tap 1 2 3", "too many fields" },
        { "10 tap x 2", "bad x 'x'" },
        { "10 tap 1 nan", "bad y 'nan'" },
        { "10 tap 1 inf", "bad y" },
        { "10 tap 1 1e30", "bad y" },
        { "10 tap 1 2px", "bad y" },
        { "10 down 1 2", "missing fields" },
        { "10 down -1 2 3", "bad touch id" },
        { "10 move a 2 3", "bad touch id" },
        { "10 key", "missing fields" },
        { "10 key escape", "unknown key 'escape'" },
        { "10 key back now", "too many fields" },
        { "10 press back", "unknown control 'back'" },
        { "10 release", "missing fields" },
        { "10 purchase", "missing fields" },
        { "10 purchase two", "bad product" },
        { "10 purchase 99999999999", "bad product" },
        { "10 video 1", "too many fields" },
        { "10 dump all", "too many fields" },
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        // The bad line sits third, after a good event and a comment, so the reported number must
        // count both, and there is an event already read that has to be dropped.
        std::string text = std::string("1 dump\n# fine so far\n") + c.line + "\n5 dump\n";
        EXPECT_FALSE(Script::parse(text, script, error)) << c.line;
        // Text parsed without a file goes by the name "script" in its errors.
        EXPECT_EQ(error.rfind("script:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " -> " << error;
        // A failed parse leaves no events, not even the valid "1 dump" that came first.
        EXPECT_TRUE(script.empty()) << c.line;
    }
}

TEST(ScriptParserTest, AMalformedLineOfAFileIsReportedWithTheFilesPath)
{
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::string path
        = (std::filesystem::temp_directory_path() / ("grimtide-script-" + std::to_string(::getpid()) + ".txt"))
              .string();
    std::ofstream(path) << "1 dump\n2 tapp 1 2\n";
    Script script;
    std::string error;
    EXPECT_FALSE(Script::load(path, script, error));
    // A loaded file is named by its path where parsed text says "script".
    EXPECT_EQ(error.rfind(path + ":2: unknown event 'tapp'", 0), 0u) << error;
    // Opening the stream again truncates the file, so only the valid line is left.
    std::ofstream(path) << "1 dump\n";
    ASSERT_TRUE(Script::load(path, script, error)) << error;
    EXPECT_EQ(script.name(), path) << "the run's log lines name it too";
    std::filesystem::remove(path);
}

TEST(ScriptParserTest, AFileThatCannotBeReadIsAnError)
{
    Script script;
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/script.txt", script, error));
    EXPECT_NE(error.find("script: "), std::string::npos);
    // On Linux a folder can often be opened like a file and fails only when read, so a check on
    // opening alone would not be enough.
    EXPECT_FALSE(Script::load("/tmp", script, error)) << "a folder is not a script";
}

TEST(CommandLineTest, EveryFlagReadsIntoItsOption)
{
    CommandLine cl;
    std::string error;
    // Values are given both as a separate argument and, for --resources, after an equals sign.
    // Nothing named here has to exist, since parsing only records the paths.
    ASSERT_TRUE(CommandLine::parse(
        { "--frames", "120", "--userdir", "/tmp/u", "--resources=/tmp/r", "--clock", "1500000000.5", "--set",
            "coins=-40", "--set", "music_on=true", "--window", "1024x600@2", "--script", "s.txt", "--dump-tree",
            "--print-store", "--log", "log.txt", "--fullscreen", "--screenshot", "shot.png", "--purchases", "decline",
            "--open", "level:3", "--verbose", "--mute" },
        cl, error))
        << error;
    EXPECT_FALSE(cl.headless);
    EXPECT_EQ(cl.frames, 120u);
    EXPECT_EQ(cl.userDir, "/tmp/u");
    EXPECT_EQ(cl.resources, "/tmp/r");
    // The half second survives, and since a double holds 1500000000.5 exactly, the plain
    // comparison is sound.
    EXPECT_EQ(cl.clock, 1500000000.5);
    // The second field tells a true/false setting from an integer one, and the value of the other
    // sort stays at 0 or false.
    const std::vector<CommandLine::Setting> settings
        = { { "coins", false, -40, false }, { "music_on", true, 0, true } };
    EXPECT_EQ(cl.settings, settings);
    EXPECT_EQ(cl.window.width, 1024);
    EXPECT_EQ(cl.window.height, 600);
    // The number after the @ in 1024x600@2 is the scale; without it the scale is 1, as the
    // defaults below show.
    EXPECT_EQ(cl.retina, 2);
    EXPECT_EQ(cl.scriptPath, "s.txt");
    EXPECT_TRUE(cl.dumpTree);
    EXPECT_TRUE(cl.printStore);
    EXPECT_EQ(cl.logPath, "log.txt");
    EXPECT_TRUE(cl.fullscreen);
    EXPECT_EQ(cl.screenshotPath, "shot.png");
    EXPECT_EQ(cl.purchases, SimulatedStore::Mode::Decline);
    EXPECT_EQ(cl.openScreen, "level:3");
    EXPECT_TRUE(cl.verbose);
    EXPECT_TRUE(cl.mute);
    EXPECT_FALSE(cl.help);
    EXPECT_FALSE(cl.version);

    // Parsed separately because --headless is refused together with --screenshot, which the long
    // list above contains.
    CommandLine headless;
    ASSERT_TRUE(CommandLine::parse({ "--headless", "--version" }, headless, error)) << error;
    EXPECT_TRUE(headless.headless);
    EXPECT_TRUE(headless.version);
    EXPECT_EQ(CommandLine::versionText().rfind("grimtide ", 0), 0u);

    CommandLine defaults;
    ASSERT_TRUE(CommandLine::parse({}, defaults, error));
    EXPECT_FALSE(defaults.frames.has_value()) << "no --frames runs until the game ends";
    EXPECT_EQ(defaults.window.width, 800);
    EXPECT_EQ(defaults.window.height, 480);
    EXPECT_EQ(defaults.retina, 1);
    // An empty optional keeps "not given" apart from any of the modes that can be asked for.
    EXPECT_FALSE(defaults.purchases.has_value());
}

TEST(CommandLineTest, BadFlagsAndValuesAreRejectedWithTheirName)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A value may begin with a dash: "-1" is taken as the value of --frames and then refused, not
    // read as a flag. The first equals sign ends the key in --set, so coins=1=2 has the value
    // "1=2", which is no integer. 99999999999 looks like one but is beyond 32 bits.
    const Case cases[] = {
        { { "--bogus" }, "unknown flag '--bogus'" },
        { { "stray" }, "unexpected argument 'stray'" },
        { { "--frames" }, "--frames needs a value" },
        { { "--frames", "-1" }, "--frames '-1'" },
        { { "--frames", "ten" }, "--frames 'ten'" },
        { { "--frames", "10x" }, "--frames '10x'" },
        { { "--headless=yes" }, "--headless takes no value" },
        { { "--clock", "soon" }, "--clock 'soon'" },
        { { "--clock", "-5" }, "--clock '-5'" },
        { { "--clock", "nan" }, "--clock 'nan'" },
        // Past what the clock can hold: refused, not quietly read as the epoch.
        { { "--clock", "1e19" }, "--clock '1e19': expected seconds since the epoch, from 0 to 1000000000000" },
        { { "--clock", "1000000000001" }, "--clock '1000000000001'" },
        { { "--headless", "--screenshot", "shot.png" }, "--screenshot needs the window" },
        { { "--verbose=1" }, "--verbose takes no value" },
        { { "--set", "coins" }, "expected KEY=VALUE" },
        { { "--set", "=5" }, "the key must be" },
        { { "--set", "coins=" }, "integer or true/false" },
        { { "--set", "coins=1.5" }, "integer or true/false" },
        { { "--set", "coins=yes" }, "integer or true/false" },
        { { "--set", "coins=99999999999" }, "integer or true/false" },
        { { "--set", "coins=1=2" }, "integer or true/false" },
        { { "--window", "800" }, "--window '800'" },
        { { "--window", "0x480" }, "--window" },
        { { "--window", "800x480@0" }, "--window" },
        { { "--window", "800x480@" }, "--window" },
        { { "--window", "x480" }, "--window" },
        { { "--window", "100000x480" }, "--window" },
        { { "--purchases", "maybe" }, "grant, decline or none" },
        { { "--userdir", "" }, "--userdir needs a non-empty value" },
        { { "--script" }, "--script needs a value" },
        { { "--open", "" }, "--open needs a non-empty value" },
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, cl, error)) << c.args[0];
        // Looks for a fragment, so the rest of a message can be reworded without touching the
        // table.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << " -> " << error;
    }
}

TEST(CommandLineTest, HelpNamesEveryFlagTheEnvironmentItReadsAndTheFullScreenKey)
{
    const std::string help = CommandLine::helpText();
    // A list kept by hand: a new flag is checked only once it is added here.
    for (const char* flag : { "--headless", "--frames", "--userdir", "--resources", "--clock", "--set", "--window",
             "--script", "--dump-tree", "--print-store", "--log", "--verbose", "--purchases", "--mute", "--fullscreen",
             "--screenshot", "--open", "--version", "--help" })
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    for (const char* variable :
        { "XDG_DATA_HOME", "GRIMTIDE_FONT_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY", "F11" })
        EXPECT_NE(help.find(variable), std::string::npos) << variable;
}

TEST(TreeDumpTest, NumbersAreRoundedToTwoDecimalsWithoutTrailingZerosOrNegativeZero)
{
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before trimming: 100.999 becomes 101.00 and then 101, and -0.001 becomes a
    // negative zero that must print as plain 0. Only zeros after the decimal point go, so 400
    // stays 400.
    const Case cases[] = {
        { 400, "400" },
        { 0.5, "0.5" },
        { 12.345678, "12.35" },
        { 333.333333, "333.33" },
        { -0.0, "0" },
        { -0.001, "0" },
        { -2.5, "-2.5" },
        { 1e-9, "0" },
        { 100.999, "101" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeDump::formatNumber(c.value), c.text) << c.value;
}

TEST(TreeDumpTest, OneLinePerNodeInDrawOrderIndentedByDepthWithItsExtras)
{
    auto root = Node::create();
    // The quotes and the line break must come out escaped, or one node would spread over two lines
    // of the dump.
    auto top = Label::create("say \"hi\"\nthere", "Arial", 12);
    top->setPosition(10.25f, -3);
    // A hidden node is still listed, with visible=0.
    top->setVisible(false);
    auto below = Node::create();
    below->setScale(-1, 0.5f);
    auto grandchild = Sprite::create();
    grandchild->setTag(7);
    // Added first but with z 2, so it must come after the node with z -1 that is added next. The
    // dump follows z and not the order of adding.
    root->addChild(top.get(), 2);
    // The third argument is the tag; nodes that are given none show -1.
    root->addChild(below.get(), -1, 3);
    below->addChild(grandchild.get());

    // Each level of depth indents by two spaces, and a child follows its parent before the
    // parent's next sibling. Only the Sprite and the Label add a field of their own at the end.
    EXPECT_EQ(TreeDump::dump(*root),
        "Node tag=-1 z=0 pos=(0,0) scale=(1,1) visible=1\n"
        "  Node tag=3 z=-1 pos=(0,0) scale=(-1,0.5) visible=1\n"
        "    Sprite tag=7 z=0 pos=(0,0) scale=(1,1) visible=1 image=\"\"\n"
        "  Label tag=-1 z=2 pos=(10.25,-3) scale=(1,1) visible=0 text=\"say \\\"hi\\\"\\nthere\"\n");
}
