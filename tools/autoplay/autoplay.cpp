// The automatic player: plays one level from --open level:N to its end through the game's own controls, and says
// how it went (won or lost, frames, kills, HP left, revives used, and where it got stuck). Exit status 0 when the
// level was won, 1 when not, 2 for a bad command line.
//
//   autoplay --level N [--revives R] [--minutes M] [--out DIR] [--trace]
//   autoplay --tutorial [--minutes M] [--out DIR] [--trace]
//
// The run starts from an empty user folder with the tutorial done and what a player who has come this far carries
// (Loadout.h), with enough diamonds for R revives (3 unless given); M minutes of game time is the most a level may
// take (15 unless given). Everything the player sent is written to a script in DIR (default: a folder under the
// temporary folder), and a level not won prints the command that plays it again in the real binary. --trace prints a
// line a second: where the hero is, his state and HP, the nearest zombies and the controls held.
//
// --tutorial plays a new player's first start instead: from an empty user folder through the splash and the loading
// screen, the whole tutorial with its end bonus, to the title screen.
#include "tools/autoplay/DrivenRun.h"
#include "tools/autoplay/LevelPlayer.h"
#include "tools/autoplay/Loadout.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool readNumber(const std::string& text, long& value)
{
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    LevelPlayer::Options options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--trace") {
            options.trace = true;
            continue;
        }
        if (flag == "--tutorial") {
            options.level = 0;
            continue;
        }
        long n = 0;
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[++i] : "";
        if (flag == "--level" && readNumber(value, n) && n >= 1 && n <= 40) {
            options.level = int(n);
        } else if (flag == "--revives" && readNumber(value, n) && n >= 0 && n <= 100) {
            options.revives = int(n);
        } else if (flag == "--minutes" && readNumber(value, n) && n >= 1 && n <= 600) {
            options.frameLimit = uint64_t(n) * 3600;
        } else if (flag == "--out" && hasValue) {
            out = value;
        } else {
            std::fprintf(stderr,
                "autoplay: bad flag or value: %s %s\n"
                "usage: autoplay --level N [--revives R] [--minutes M] [--out DIR] [--trace]\n"
                "       autoplay --tutorial [--minutes M] [--out DIR] [--trace]\n",
                flag.c_str(), value.c_str());
            return 2;
        }
    }
    namespace fs = std::filesystem;
    const bool tutorial = options.level == 0;
    const std::string name = tutorial ? std::string("tutorial") : "level-" + std::to_string(options.level);
    DrivenRun run;
    std::string error;
    if (!run.placeIn(out.empty() ? (fs::temp_directory_path() / ("grimtide-autoplay-" + name)).string() : out,
            name + ".script", error)) {
        std::fprintf(stderr, "autoplay: %s\n", error.c_str());
        return 1;
    }
    if (!tutorial) {
        run.openScreen = "level:" + std::to_string(options.level);
        run.settings = Loadout::settingsFor(options.level, options.revives);
    }
    auto [before, after] = run.replayAroundFrames();
    CrashNote::arm("autoplay " + name, before, after);

    LevelPlayer player(options);
    DrivenRun::Result result = run.run(player);
    const PlayReport& report = player.report();
    std::printf("%s\n", report.line().c_str());
    CrashNote::disarm();
    if (result.exitStatus != 0) {
        std::printf(
            "autoplay: the game's run stopped with status %d (see %s)\n", result.exitStatus, run.logPath.c_str());
        return 1;
    }
    if (report.won())
        return 0;
    std::printf("play it again with:\n  %s\n", run.replayCommand(result.frames).c_str());
    return 1;
}
