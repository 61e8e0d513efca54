#pragma once

#include <functional>

namespace engine {

// The application's own answer to going to the background and coming back (the host shell's pause and
// resume, a minimised window, a script's background/foreground lines). Without a game's handlers the
// engine only stops and restarts its animation.
class AppLifecycle {
public:
    static void setHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground);
    static void enterBackground();
    static void enterForeground();
};

} // namespace engine
