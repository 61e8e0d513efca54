// A whole level played headless, as a scripted run plays it: the automatic player takes the level from --open
// level:N (the loading screen, the story, every section, the closing waves or the boss fight) to its success screen,
// through the real launch, the file settings store in a fresh user folder and the player's own reading of the scene
// every frame. "game_s/s" is game seconds played per wall second (60 frames are one game second). The run's user
// folder is made under the temporary folder: on a disk the figure is bound by the settings store's syncs (each
// progress write reaches the disk before the game goes on); TMPDIR=/dev/shm shows the game's and the player's own
// cost.
#include "tools/autoplay/DrivenRun.h"
#include "tools/autoplay/LevelPlayer.h"
#include "tools/autoplay/Loadout.h"

#include "engine/core/EngineReset.h"
#include "foundation/GameGlobals.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

static void BM_LevelPlayedHeadless(benchmark::State& state)
{
    const int level = int(state.range(0));
    const std::string folder = (std::filesystem::temp_directory_path()
        / ("grimtide-bench-level-" + std::to_string(level) + "-" + std::to_string(::getpid())))
                                   .string();
    uint64_t frames = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        engine::resetEngineSingletons();
        GameGlobals::reset();
        DrivenRun run;
        std::string error;
        if (!run.placeIn(folder, "level.script", error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        run.scriptPath.clear(); // what a scripted run reads, not what it writes
        run.openScreen = "level:" + std::to_string(level);
        run.settings = Loadout::settingsFor(level, 12);
        LevelPlayer::Options options;
        options.level = level;
        options.revives = 12;
        LevelPlayer player(options);
        state.ResumeTiming();
        const DrivenRun::Result result = run.run(player);
        state.PauseTiming();
        frames += result.frames;
        won = won && player.report().won();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.counters["game_s/s"] = benchmark::Counter(double(frames) / 60, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.SetLabel("level " + std::to_string(level) + (won ? ", won" : ", NOT won"));
}
BENCHMARK(BM_LevelPlayedHeadless)->Arg(1)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();
