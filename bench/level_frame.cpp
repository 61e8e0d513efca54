// Cost of one frame of the level battle scene with its driver running: level 40 (world 8) on the stand-in maps, at
// the start of its heaviest section (the most zombies, hidden zombies and obstacles), the whole HUD built. The
// zombies stand and patrol on their own timers; the hero stands on the start road.
#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Log.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "level/GameScene.h"
#include "level/map/SectionMap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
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
    std::FILE* quiet = std::fopen("/dev/null", "w");
    engine::Log::setFile(quiet);
    engine::resetEngineSingletons();
    engine::SettingsStore::install(std::make_unique<engine::MemorySettingsStore>());
    GameGlobals::reset();
    engine::ImageCache::shared().setResourceRoots({ GRIMTIDE_OVERLAY_RESOURCES, GRIMTIDE_SOURCE_RESOURCES });
    engine::Director::shared().setWindowSize({ 800, 480 });
    GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
    auto& store = engine::SettingsStore::shared();
    store.setInt(ProgressKey::currentLevel, kLevel);
    store.setInt(ProgressKey::selectedMap, kWorld);

    int section = heaviestSection();
    auto scene = GameScene::scene();
    engine::Director::shared().runWithScene(scene);
    auto* level = dynamic_cast<GameScene*>(scene->getChildren().front().get());
    while (level->sectionIndex < section)
        level->changeMap(nullptr);
    while (!level->isUpdateTimerRunning())
        engine::Director::shared().mainLoopStep();

    for (auto _ : state)
        engine::Director::shared().mainLoopStep();
    state.SetLabel("section " + std::to_string(BalanceTables::levelMapId(kLevel, section)) + ", "
        + std::to_string(level->enemies.size()) + " zombies, " + std::to_string(level->obstacles.size())
        + " obstacles, " + std::to_string(level->roadCount) + " roads");

    engine::resetEngineSingletons();
    engine::Log::setFile(nullptr);
    std::fclose(quiet);
}
BENCHMARK(BM_LevelFrameHeaviestSectionOfLevel40)->Unit(benchmark::kMicrosecond);
