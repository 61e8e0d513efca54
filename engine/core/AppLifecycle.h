#pragma once

#include <functional>

namespace engine {

// The application's own answer to going to the background and coming back (the host shell's pause and
// resume, a minimised window, a script's background/foreground lines) and to the end of the run. Without a
// game's handlers the engine only stops and restarts its animation.
class AppLifecycle {
public:
    static void setHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground,
        std::function<void()> terminate = {});
    static void enterBackground();
    static void enterForeground();
    // Once, when the run ends, while the window and the sound device are still open.
    static void terminate();
};

} // namespace engine
