// Map makers edit the maps in Tiled, and Tiled rewrites a map when it saves it (its own object ids, its property
// order, relative paths from wherever it saved to). These tests check that a saved map still plays the same.

#include "engine/formats/TmxMapData.h"
#include "tools/ResourceValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

#if defined(GRIMTIDE_TOOLS_FIXTURES) && defined(GRIMTIDE_COMMITTED_RESOURCES) && defined(GRIMTIDE_OVERLAY_RESOURCES)   \
    && defined(GRIMTIDE_TILED_SCRATCH)

namespace fs = std::filesystem;

namespace {

// What the game reads from a map: its size, what its tile layers draw and every object group.
void expectSameMap(const engine::TmxMapData& a, const engine::TmxMapData& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.tileWidth, b.tileWidth);
    EXPECT_EQ(a.tileHeight, b.tileHeight);
    EXPECT_EQ(a.properties, b.properties);
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (size_t i = 0; i < a.layers.size(); ++i) {
        EXPECT_EQ(a.layers[i].name, b.layers[i].name);
        EXPECT_TRUE(a.layers[i].gids == b.layers[i].gids) << "layer \"" << a.layers[i].name << "\" draws other tiles";
    }
    ASSERT_EQ(a.objectGroups.size(), b.objectGroups.size());
    for (size_t i = 0; i < a.objectGroups.size(); ++i) {
        EXPECT_EQ(a.objectGroups[i].name, b.objectGroups[i].name);
        EXPECT_EQ(a.objectGroups[i].objects, b.objectGroups[i].objects) << "group \"" << a.objectGroups[i].name << "\"";
    }
}

std::string onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

struct Export {
    fs::path in;
    fs::path out;
    fs::path log;
    pid_t pid = -1;
    int status = -1;
};

// `tiled --export-map tmx` is what pressing Save does. Tiled runs without a display on Qt's offscreen platform,
// and keeps its settings in `home`, inside the scratch folder.
pid_t startExport(const std::string& tiled, const Export& e, const fs::path& home)
{
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v) {
        const std::string entry = *v;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "HOME" && name != "QT_QPA_PLATFORM" && name.rfind("XDG_", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("HOME=" + home.string());
    for (const char* xdg : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" })
        env.push_back(std::string(xdg) + "=" + home.string());
    const std::vector<std::string> args = { tiled, "--export-map", "tmx", e.in.string(), e.out.string() };
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : env)
        envp.push_back(const_cast<char*>(v.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, e.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, tiled.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Runs the exports a few at a time, each running one with a home folder of its own so that they do not queue on
// one settings lock. One that has not finished by the deadline is ended and counts as failed.
void runExports(const std::string& tiled, std::vector<Export>& exports, const fs::path& homes)
{
    const size_t parallel = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<Export*> slots(parallel, nullptr);
    for (size_t slot = 0; slot < parallel; ++slot) {
        fs::create_directories(homes / std::to_string(slot));
        fs::permissions(homes / std::to_string(slot), fs::perms::owner_all); // Qt wants its runtime folder private
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    size_t next = 0;
    size_t running = 0;
    while (next < exports.size() || running > 0) {
        const bool late = std::chrono::steady_clock::now() > deadline;
        for (size_t slot = 0; slot < parallel; ++slot) {
            Export*& e = slots[slot];
            if (e) {
                if (late)
                    ::kill(e->pid, SIGKILL);
                int status = 0;
                const pid_t done = ::waitpid(e->pid, &status, late ? 0 : WNOHANG);
                if (done == 0 || (done < 0 && errno == EINTR))
                    continue;
                e->status = done == e->pid && !late && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                e = nullptr;
                --running;
            }
            while (!late && !e && next < exports.size()) {
                Export& candidate = exports[next++];
                candidate.pid = startExport(tiled, candidate, homes / std::to_string(slot));
                if (candidate.pid > 0) {
                    e = &candidate;
                    ++running;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string tail(const fs::path& log)
{
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

} // namespace

// The committed fixture was saved by Tiled from valid_section.tmx, so this half of the round trip needs no Tiled.
TEST(TiledRoundTrip, MapSavedByTiledReadsAsTheMapItWasSavedFrom)
{
    const std::string dir = GRIMTIDE_TOOLS_FIXTURES;
    std::string error;
    const auto original = engine::loadTmxFile(dir + "/valid_section.tmx", &error);
    ASSERT_TRUE(original) << error;
    const auto saved = engine::loadTmxFile(dir + "/tiled_saved_section.tmx", &error);
    ASSERT_TRUE(saved) << error;
    expectSameMap(*original, *saved);
    // Its hidden zombie carries Tiled's id 4; the game reads the zombie's own "id" property.
    ASSERT_EQ(saved->objectGroup("monster1").size(), 1u);
    EXPECT_EQ(engine::tmxInt(saved->objectGroup("monster1")[0], "id"), 11);
    EXPECT_EQ(engine::tmxInt(saved->objectGroup("monster1")[0], "warnRep"), 300);
}

TEST(TiledRoundTrip, EveryStandInMapSavedByTiledStillValidatesAndReadsTheSame)
{
    const std::string tiled = onPath("tiled");
    if (tiled.empty())
        GTEST_SKIP() << "tiled is not installed (scripts/setup installs it), so no map was saved through it";

    // The scratch folder stays in the build tree after the run, so the saved maps can be looked at and
    // validated by hand. Its folders are kept from run to run: removing them costs more than the exports.
    const fs::path committed = fs::path(GRIMTIDE_COMMITTED_RESOURCES);
    const fs::path scratch = fs::path(GRIMTIDE_TILED_SCRATCH);
    const fs::path savedMaps = scratch / "maps/tile";
    fs::create_directories(savedMaps);
    fs::create_directories(scratch / "logs");
    for (const fs::directory_entry& entry : fs::directory_iterator(savedMaps))
        fs::remove(entry.path()); // a map that failed to save must not pass on an older copy
    std::vector<Export> exports;
    for (const fs::directory_entry& entry : fs::directory_iterator(committed / "tile")) {
        if (entry.path().extension() != ".tmx")
            continue;
        exports.push_back({ entry.path(), savedMaps / entry.path().filename(),
            scratch / "logs" / entry.path().filename().replace_extension(".log") });
    }
    std::sort(exports.begin(), exports.end(), [](const Export& a, const Export& b) { return a.in < b.in; });
    ASSERT_FALSE(exports.empty()) << "no maps under " << committed / "tile";

    runExports(tiled, exports, scratch / "home");
    for (const Export& e : exports)
        EXPECT_TRUE(e.status == 0 && fs::is_regular_file(e.out))
            << "tiled could not save " << e.in << " (status " << e.status << "):\n"
            << tail(e.log);

    if (!HasFailure()) {
        // The validator over the saved maps, with the rest of the resources where the game finds them.
        tools::ResourceValidator validator(
            { (scratch / "maps").string(), GRIMTIDE_OVERLAY_RESOURCES, committed.string() });
        validator.checkAll();
        EXPECT_TRUE(validator.problems().empty()) << validator.report();

        for (const Export& e : exports) {
            SCOPED_TRACE(e.in.filename().string());
            std::string error;
            const auto original = engine::loadTmxFile(e.in.string(), &error);
            const auto saved = original ? engine::loadTmxFile(e.out.string(), &error) : std::nullopt;
            EXPECT_TRUE(original && saved) << error;
            if (original && saved)
                expectSameMap(*original, *saved);
        }
    }

    if (HasFailure())
        std::printf(
            "the maps Tiled saved are in %s, its output in %s\n", savedMaps.c_str(), (scratch / "logs").c_str());
}

#endif
