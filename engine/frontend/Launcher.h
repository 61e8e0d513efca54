#pragma once

#include "engine/core/Ref.h"
#include "engine/frontend/HeadlessRunner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class CommandLine;
class Scene;
class Script;

// The grimtide program from command line to exit status, with the game's launch left to the caller.
// Order matters: the command line and the script are checked in full before the log file, the user folder or the
// settings store are touched, so a bad invocation changes nothing. Exit status: 0 after the run, 2 for a bad
// flag, value or script line, 1 when the run cannot start (the log file or the user folder cannot be written, a
// screenshot is asked for where there is no window) or its screenshot cannot be saved.
class Launcher {
public:
    // Starts the game once the window, the settings store and the resource roots are set: it runs the first scene.
    using Launch = std::function<void()>;

    // A front end with a window and sound. The engine library has none of its own: the executable passes one in,
    // and without it (or with --headless) the run is headless.
    class Window {
    public:
        virtual ~Window() = default;
        // Opens the window and the sound device and tells the director the window's size and retina factor.
        // False, with a log line, when there is no display: the run then goes on headless at the window's pace.
        virtual bool open(const CommandLine& options) = 0;
        // Shows frames until --frames have run, the window is closed or the game ends, feeding in the script as
        // the headless runner does. Returns the number of frames run.
        virtual uint64_t run(const CommandLine& options, const Script& script, const HeadlessRunner::Output& output)
            = 0;
        // The picture of the last frame run as a PNG; false, with a log line saying why, when it cannot be saved.
        virtual bool saveScreenshot(const std::string& path) = 0;
    };
    using WindowFactory = std::function<std::unique_ptr<Window>()>;

    // --open SCREEN: the game says which screen names it knows (checked with the other flags, before anything is
    // touched; false with `error` set refuses the run like a bad flag) and opens one right after its launch.
    struct Screens {
        std::function<bool(const std::string& screen, std::string& error)> check;
        std::function<void(const std::string& screen)> open;
    };

    // `driver` plays along in a headless run (see HeadlessRunner::Driver); a window run takes only the script.
    static int main(int argc, char** argv, const Launch& launch, const WindowFactory& makeWindow = {},
        const Screens& screens = {}, const HeadlessRunner::Driver& driver = {});
};

} // namespace engine
