#include "engine/frontend/Launcher.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/frontend/CommandLine.h"
#include "engine/frontend/HeadlessRunner.h"
#include "engine/frontend/Script.h"
#include "engine/frontend/UserDir.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedStore.h"
#include "engine/scene/Scene.h"
#include "engine/settings/FileSettingsStore.h"
#include "engine/settings/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace engine {

namespace {

void print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The folder a screenshot goes into must be there and take files, or the run would be for nothing. Checked before
// anything runs, without writing.
bool screenshotFolderWritable(const std::string& path, std::string& error)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "the folder '" + folder.string() + "' does not exist";
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the folder '" + folder.string() + "' cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

struct LogFile {
    std::FILE* file = nullptr;
    ~LogFile()
    {
        if (!file)
            return;
        Log::setFile(nullptr);
        std::fclose(file);
    }
    // Why the run cannot go on: into the log, and on standard error too when the log is a file, since nobody
    // reads the file of a run that never started.
    void refuse(const std::string& why) const
    {
        Log::line("%s", why.c_str());
        if (file)
            std::fprintf(stderr, "%s\n", why.c_str());
    }
};

} // namespace

int Launcher::main(int argc, char** argv, const Launch& launch, const WindowFactory& makeWindow, const Screens& screens,
    const HeadlessRunner::Driver& driver)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::parse(args, options, error)) {
        Log::line("grimtide: %s (see grimtide --help)", error.c_str());
        return 2;
    }
    if (options.help) {
        print(CommandLine::helpText());
        return 0;
    }
    if (options.version) {
        print(CommandLine::versionText());
        return 0;
    }
    Log::setVerbose(options.verbose);
    if (!options.openScreen.empty()) {
        if (!screens.check || !screens.open) {
            Log::line(
                "grimtide: --open '%s': this run opens no screens (see grimtide --help)", options.openScreen.c_str());
            return 2;
        }
        if (!screens.check(options.openScreen, error)) {
            Log::line("grimtide: --open '%s': %s (see grimtide --help)", options.openScreen.c_str(), error.c_str());
            return 2;
        }
    }
    Script script;
    if (!options.scriptPath.empty() && !Script::load(options.scriptPath, script, error)) {
        Log::line("%s", error.c_str());
        return 2;
    }
    std::error_code ec;
    if (!options.resources.empty() && !std::filesystem::is_directory(options.resources, ec)) {
        Log::line("grimtide: --resources '%s' is not a folder", options.resources.c_str());
        return 2;
    }
    if (!options.screenshotPath.empty() && !screenshotFolderWritable(options.screenshotPath, error)) {
        Log::line("grimtide: --screenshot '%s': %s", options.screenshotPath.c_str(), error.c_str());
        return 2;
    }

    LogFile log;
    if (!options.logPath.empty()) {
        log.file = std::fopen(options.logPath.c_str(), "w");
        if (!log.file) {
            Log::line("grimtide: cannot write the log file '%s': %s", options.logPath.c_str(), std::strerror(errno));
            return 1;
        }
        Log::setFile(log.file);
    }

    std::string userDir = options.userDir.empty() ? UserDir::defaultPath() : options.userDir;
    if (!UserDir::ensure(userDir, error)) {
        log.refuse("grimtide: " + error);
        return 1;
    }

    Director& director = Director::shared();
    director.setWindowSize(options.window, options.retina);

    // Declared after the log file so that whatever the window says while closing still reaches it.
    std::unique_ptr<Window> window;
    if (!options.headless) {
        if (makeWindow)
            window = makeWindow();
        else
            Log::line("grimtide: this build has no window front end; running headless");
        if (window && !window->open(options))
            window.reset();
    }
    const bool paced = !options.headless;
    if (!window && !options.screenshotPath.empty()) {
        // A screenshot run exists for its picture: without a window there is none to take, so nothing is run.
        log.refuse("grimtide: --screenshot needs a window, and there is none; nothing was run "
                   "(SDL_VIDEODRIVER=offscreen gives a window without a display)");
        return 1;
    }
    if (!window && options.fullscreen)
        Log::line("grimtide: --fullscreen needs a window; ignored");
    if (options.clock)
        Clock::inject(*options.clock);
    if (!options.resources.empty())
        ImageCache::shared().setResourceRoot(options.resources);
    if (options.purchases)
        SimulatedStore::install(*options.purchases);

    SettingsStore::install(std::make_unique<FileSettingsStore>(userDir));
    SettingsStore& store = SettingsStore::shared();
    for (const auto& s : options.settings) {
        if (s.isBool)
            store.setBool(s.key, s.boolValue);
        else
            store.setInt(s.key, s.intValue);
    }

    launch();
    if (!options.openScreen.empty())
        screens.open(options.openScreen);
    int status = 0;
    if (window) {
        window->run(options, script, print);
        if (!options.screenshotPath.empty() && !window->saveScreenshot(options.screenshotPath))
            status = 1;
    } else {
        HeadlessRunner runner(script, print, driver);
        runner.run(options.frames, paced);
    }

    if (options.dumpTree)
        print(HeadlessRunner::dumpRunningScene());
    if (options.printStore)
        print(HeadlessRunner::storeText(store));

    // The game ends its run while the window and the sound device are still open; the scenes leave before the
    // store is compacted, so whatever they save on the way out is kept. The host's reports since the last frame
    // reach their screens first; one made while the run ends is still credited after them.
    HostBridge::deliverPendingReports();
    AppLifecycle::terminate();
    Director::reset();
    HostBridge::deliverPendingReports();
    store.flush();
    return status;
}

} // namespace engine
