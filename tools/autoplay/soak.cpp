// The soak: a monkey plays the game for an hour of game time (or as long as asked) and the run fails on a crash,
// a sanitizer report, a leak, a saved value out of its range or a node placed at a value that is not a number. Every
// event it sends is written to a script, and a failure prints the command that plays the same run again in the real
// binary.
//
//   soak --seed N [--minutes M | --frames F] [--open SCREEN] [--damaged] [--out DIR]
//
// Without --open the seed picks the screen the run starts on, so a handful of seeds covers the title, the menus,
// the arsenal, the ready screen, a level, a boss fight and the tutorial. With --damaged the seed also draws a
// damaged save (DamagedSave), written before the launch as --set flags, so the replay starts from it too; the
// saved values are then held to their ranges only where the game changed them. The run's user folder, script and
// game log go to DIR (default: a folder named after the seed under the temporary folder), emptied first.
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tools/autoplay/DamagedSave.h"
#include "tools/autoplay/DrivenRun.h"
#include "tools/autoplay/Monkey.h"
#include "tools/autoplay/SceneReading.h"
#include "tools/autoplay/StoreBounds.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t kFramesPerMinute = 60 * 60;
constexpr uint64_t kCheckEvery = 60; // frames between two looks at the saved values

struct Options {
    uint64_t seed = 1;
    uint64_t frames = 60 * kFramesPerMinute;
    std::string open;
    std::string out;
    bool damaged = false;
};

bool readNumber(const std::string& text, uint64_t& value)
{
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--damaged") {
            o.damaged = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "soak: %s needs a value\n", flag.c_str());
            return false;
        }
        std::string value = argv[++i];
        uint64_t n = 0;
        if (flag == "--seed" && readNumber(value, n)) {
            o.seed = n;
        } else if (flag == "--minutes" && readNumber(value, n) && n > 0) {
            o.frames = n * kFramesPerMinute;
        } else if (flag == "--frames" && readNumber(value, n) && n > 0) {
            o.frames = n;
        } else if (flag == "--open") {
            o.open = value;
        } else if (flag == "--out") {
            o.out = value;
        } else {
            std::fprintf(stderr,
                "soak: bad flag or value: %s %s\n"
                "usage: soak --seed N [--minutes M | --frames F] [--open SCREEN] [--damaged] [--out DIR]\n",
                flag.c_str(), value.c_str());
            return false;
        }
    }
    return true;
}

// The screen a seed starts on, round the list, with its level or boss drawn from the seed too.
std::string startScreenOf(uint64_t seed)
{
    const int level = int(1 + (seed * 7) % 40);
    const int boss = int(1 + (seed * 3) % 5);
    switch (seed % 7) {
    case 0:
        return "tutorial";
    case 1:
        return "title";
    case 2:
        return "level:" + std::to_string(level);
    case 3:
        return "menu";
    case 4:
        return "ready:" + std::to_string(level);
    case 5:
        return "arsenal";
    default:
        return "boss:" + std::to_string(boss);
    }
}

std::vector<std::string> lastLines(const std::string& path, size_t count)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() > count)
        lines.erase(lines.begin(), lines.end() - long(count));
    return lines;
}

// The monkey, and a look at every saved value and every node of the screen once a second of game time. A run from
// a damaged save looks only at the values the game changed from `damage`.
class SoakAgent : public Agent {
public:
    SoakAgent(uint64_t seed, uint64_t frames, std::vector<std::string> damage)
        : monkey(seed, frames)
        , damage(std::move(damage))
    { }

    bool play(uint64_t frame, std::vector<engine::ScriptEvent>& events) override
    {
        if (frame % kCheckEvery == 1) {
            if (!checksHold(frame - 1))
                return false;
            for (const std::string& name : SceneReading::shownLayers())
                ++met[name];
        }
        return monkey.play(frame, events);
    }

    // The saved values in their ranges, and no node of the screen at a place that is not a number.
    bool checksHold(uint64_t frame)
    {
        const engine::SettingsStore& store = engine::SettingsStore::shared();
        std::vector<std::string> found
            = damage.empty() ? StoreBounds::everyViolation(store) : StoreBounds::violationsSince(store, damage);
        if (std::string node = SceneReading::firstUnsoundNode(); !node.empty())
            found.push_back("a node is not at a number: " + node);
        if (found.empty())
            return true;
        failureFrame = frame;
        for (const std::string& v : found)
            failure += (failure.empty() ? "" : ", ") + v;
        return false;
    }

    Monkey monkey;
    std::vector<std::string> damage;
    std::map<std::string, uint64_t> met; // screens and dialogs, by the number of looks that found them showing
    std::string failure;
    uint64_t failureFrame = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o))
        return 2;
    if (o.open.empty())
        o.open = startScreenOf(o.seed);
    namespace fs = std::filesystem;
    const std::string seed = std::to_string(o.seed);
    DrivenRun run;
    std::string error;
    if (!run.placeIn(o.out.empty() ? (fs::temp_directory_path() / ("grimtide-soak-" + seed)).string() : o.out,
            "soak-" + seed + ".script", error)) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 1;
    }
    run.openScreen = o.open;
    // Past the tutorial unless the run is the tutorial's: its first level waits at the end of every menu path.
    if (o.open != "tutorial")
        run.settings.push_back("first_guide=true");
    const std::vector<std::string> damage = o.damaged ? DamagedSave::draw(o.seed) : std::vector<std::string> {};
    run.settings.insert(run.settings.end(), damage.begin(), damage.end());
    // A fixed clock per seed, so that the daily rules meet different days.
    run.clock = 1700000000.0 + double(o.seed % 400) * 86400.0 / 3;

    const std::string name = "soak seed " + std::to_string(o.seed);
    std::printf("%s: --open %s for %llu frames (%.1f minutes of game time); input to %s\n", name.c_str(),
        o.open.c_str(), static_cast<unsigned long long>(o.frames), double(o.frames) / kFramesPerMinute,
        run.scriptPath.c_str());
    if (o.damaged) {
        std::string keys;
        for (const std::string& setting : damage)
            keys += " " + setting;
        std::printf("%s: from a damaged save of %zu keys:%s\n", name.c_str(), damage.size(), keys.c_str());
    }
    std::fflush(stdout);
    auto [before, after] = run.replayAroundFrames();
    CrashNote::arm(name, before, after);

    SoakAgent agent(o.seed, o.frames, damage);
    DrivenRun::Result result = run.run(agent);
    if (agent.failure.empty())
        agent.checksHold(result.frames);

    std::string problem;
    if (result.exitStatus != 0)
        problem
            = "the game's run stopped with status " + std::to_string(result.exitStatus) + " (see " + run.logPath + ")";
    else if (!agent.failure.empty())
        problem
            = "after frame " + std::to_string(agent.failureFrame) + " saved values are out of range: " + agent.failure;
    else if (result.frames < o.frames)
        problem = "the game closed itself at frame " + std::to_string(result.frames);

    std::printf("%s: %llu frames played, %llu events sent in %llu gestures\n", name.c_str(),
        static_cast<unsigned long long>(result.frames), static_cast<unsigned long long>(result.events),
        static_cast<unsigned long long>(agent.monkey.gestures()));
    std::string screens;
    for (const auto& [layer, looks] : agent.met)
        screens += " " + layer + " " + std::to_string(looks * kCheckEvery / 60) + "s";
    std::printf("%s: met (game seconds):%s\n", name.c_str(), screens.c_str());
    if (problem.empty()) {
        std::printf("%s: passed, every %s value in range and every node at a number\n", name.c_str(),
            o.damaged ? "changed saved" : "saved");
        return 0;
    }
    std::printf("%s: FAILED: %s\nplay it again with:\n  %s\nthe script's last lines:\n", name.c_str(), problem.c_str(),
        run.replayCommand(agent.failure.empty() ? result.frames : agent.failureFrame).c_str());
    for (const std::string& line : lastLines(run.scriptPath, 12))
        std::printf("  %s\n", line.c_str());
    CrashNote::disarm();
    return 1;
}
