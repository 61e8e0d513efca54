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
#include "engine/host/SimulatedStore.h"
#include "engine/scene/Scene.h"
#include "engine/settings/FileSettingsStore.h"
#include "engine/settings/SettingsStore.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

void print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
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
};

} // namespace

int Launcher::main(int argc, char** argv, const Launch& launch, const WindowFactory& makeWindow, const Screens& screens)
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

    LogFile log;
    if (!options.logPath.empty()) {
        log.file = std::fopen(options.logPath.c_str(), "w");
        if (!log.file) {
            Log::line("grimtide: cannot write the log file '%s'", options.logPath.c_str());
            return 1;
        }
        Log::setFile(log.file);
    }

    std::string userDir = options.userDir.empty() ? UserDir::defaultPath() : options.userDir;
    if (!UserDir::ensure(userDir, error)) {
        Log::line("grimtide: %s", error.c_str());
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
    if (!window && options.fullscreen)
        Log::line("grimtide: --fullscreen needs a window; ignored");
    if (!window && !options.screenshotPath.empty())
        Log::line("grimtide: --screenshot needs a window; ignored");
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
    if (window) {
        window->run(options, script, print);
    } else {
        HeadlessRunner runner(script, print);
        runner.run(options.frames, paced);
    }

    if (options.dumpTree)
        print(HeadlessRunner::dumpRunningScene());
    if (options.printStore)
        print(HeadlessRunner::storeText(store));

    // The game ends its run while the window and the sound device are still open; the scenes leave before the
    // store is compacted, so whatever they save on the way out is kept.
    AppLifecycle::terminate();
    Director::reset();
    store.flush();
    return 0;
}

} // namespace engine
