// Cost of one frame of the level battle scene with its driver running: level 40 (world 8) on the stand-in maps, at
// the start of its heaviest section (the most zombies, hidden zombies and obstacles), the whole HUD built. The
// zombies stand and patrol on their own timers; the hero stands on the start road.
#include "LevelBench.h"

#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "level/map/SectionMap.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLevel = 40;
constexpr int kWorld = 8;

// The section of the level with the most to test each frame.
int heaviestSection()
{
    int best = 0;
    size_t most = 0;
    for (int s = 0; s < GameScene::kMaxSections; ++s) {
        int id = BalanceTables::levelMapId(kLevel, s);
        if (id == 0)
            break;
        auto map = engine::TileMap::create("tile/map_" + std::to_string(id) + ".tmx");
        if (!map)
            continue;
        SectionMap section
            = readSectionMap(map->getMapData(), id, kWorld, BalanceTables::levelMissionType(kWorld, kLevel), "bench");
        size_t load = section.zombies.size() + section.hidden.size() + section.obstacles.size();
        if (load > most) {
            most = load;
            best = s;
        }
    }
    return best;
}

} // namespace

static void BM_LevelFrameHeaviestSectionOfLevel40(benchmark::State& state)
{
    LevelBench bench(kLevel, kWorld);
    int section = heaviestSection();
    GameScene* level = bench.open(section);

    for (auto _ : state)
        engine::Director::shared().mainLoopStep();
    state.SetLabel("section " + std::to_string(BalanceTables::levelMapId(kLevel, section)) + ", "
        + std::to_string(level->enemies.size()) + " zombies, " + std::to_string(level->obstacles.size())
        + " obstacles, " + std::to_string(level->roadCount) + " roads");
}
BENCHMARK(BM_LevelFrameHeaviestSectionOfLevel40)->Unit(benchmark::kMicrosecond);
