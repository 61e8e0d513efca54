#pragma once

#include "engine/frontend/Launcher.h"
#include "engine/render/SceneRenderer.h"

#include <memory>

namespace engine {

class SdlWindow;

// The desktop front end: the window, its drawing, sound, mouse and keys, and the frame loop. Game time runs in
// fixed steps of 1/60 s taken from an accumulator of real time: at most kMaxStepsPerFrame steps per displayed
// frame, and a longer gap (a dragged window, a debugger stop) is dropped rather than played back at speed.
// The picture is drawn once per displayed frame that ran a step, in step with the display when it has vsync.
class SdlApp : public Launcher::Window {
public:
    static constexpr int kMaxStepsPerFrame = 4;

    static std::unique_ptr<Launcher::Window> create();

    SdlApp();
    ~SdlApp() override;

    bool open(const CommandLine& options) override;
    uint64_t run(const CommandLine& options, const Script& script, const HeadlessRunner::Output& output) override;
    bool saveScreenshot(const std::string& path) override;

private:
    void draw();
    // False, with the one line that says so, when there is no display to show a window on.
    bool displayAvailable();

    std::unique_ptr<SdlWindow> window_;
    SceneRenderer renderer_;
    bool videoStarted_ = false;
    bool imageStarted_ = false;
};

} // namespace engine
