// What a set and a flush cost with a realistic amount of progress (500 keys) on a real folder.
// The temporary folder's file system decides the flush figure: fsync on tmpfs costs nothing.
// A set is the game's hot path (one after every shot): its target is 2 us or less. The journal stays open, so a
// set is one write() and the record is built without allocating; most of what is left is that system call.
#include "engine/settings/FileSettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kKeys = 500;

struct Folder {
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "grimtide-bench-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

std::vector<std::string> makeKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("level_" + std::to_string(i / 10) + "_stat_" + std::to_string(i % 10));
    return keys;
}

void fill(engine::SettingsStore& store, const std::vector<std::string>& keys)
{
    for (int i = 0; i < kKeys; ++i)
        store.setInt(keys[i], i * 37);
    store.flush();
}

void BM_SetInt(benchmark::State& state)
{
    Folder folder;
    auto keys = makeKeys();
    engine::FileSettingsStore store(folder.path);
    fill(store, keys);
    int n = 0;
    for (auto _ : state) {
        store.setInt(keys[n % kKeys], n);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

void BM_FlushAfterOneSet(benchmark::State& state)
{
    Folder folder;
    auto keys = makeKeys();
    engine::FileSettingsStore store(folder.path);
    fill(store, keys);
    int n = 0;
    for (auto _ : state) {
        store.setInt(keys[n % kKeys], n);
        store.flush();
        ++n;
    }
}
BENCHMARK(BM_FlushAfterOneSet)->Unit(benchmark::kMicrosecond);

void BM_LoadWithJournal(benchmark::State& state)
{
    Folder folder;
    auto keys = makeKeys();
    {
        engine::FileSettingsStore store(folder.path);
        fill(store, keys);
        for (int i = 0; i < state.range(0); ++i)
            store.setInt(keys[i % kKeys], -i);
    }
    for (auto _ : state) {
        engine::FileSettingsStore store(folder.path);
        benchmark::DoNotOptimize(store.getInt(keys[0], 0));
    }
}
BENCHMARK(BM_LoadWithJournal)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
