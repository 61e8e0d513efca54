#include "engine/sdl/SdlApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/frontend/CommandLine.h"
#include "engine/frontend/Script.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdl/QuietStandardError.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

std::unique_ptr<Launcher::Window> SdlApp::create()
{
    return std::make_unique<SdlApp>();
}

SdlApp::SdlApp() = default;

SdlApp::~SdlApp()
{
    // Sound first, while SDL is still up; then the render-target factory, so no new target asks a renderer
    // that is gone; then the window.
    AudioEngine::install(nullptr);
    RenderBackend::installTargetCanvasFactory({});
    window_.reset();
    if (imageStarted_)
        IMG_Quit();
    if (videoStarted_)
        SDL_Quit();
}

bool SdlApp::displayAvailable()
{
    // With no display SDL falls back to its offscreen driver on its own, and the game would run in a window
    // nobody can see. Those drivers are for a user who asks for them (screenshots without a display).
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = asked && *asked;
    if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        Log::line("grimtide: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless");
        return false;
    }
    int started = 0;
    {
        QuietStandardError quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        Log::line("grimtide: no display (%s); running headless", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!chosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        Log::line("grimtide: no display (SDL found only its '%s' driver); running headless", driver);
        return false;
    }
    return true;
}

bool SdlApp::open(const CommandLine& options)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!displayAvailable())
        return false;
    imageStarted_ = IMG_Init(IMG_INIT_PNG) != 0;

    std::string error;
    window_ = SdlWindow::open(options.window, options.fullscreen, error);
    if (!window_) {
        Log::line("grimtide: %s; running headless", error.c_str());
        return false;
    }

    Director& director = Director::shared();
    const float measured = window_->getRetinaFactor();
    if (options.retina != 1 && std::fabs(options.retina - measured) > 0.01f)
        Log::info("grimtide: --window asks for a retina factor of %g; this display has %g, which is used",
            double(options.retina), double(measured));
    director.setWindowSize(options.window, measured);

    std::weak_ptr<SdlGraphics> graphics = window_->getGraphics();
    RenderBackend::installTargetCanvasFactory([graphics](int width, int height) -> std::unique_ptr<Canvas> {
        auto shared = graphics.lock();
        if (!shared)
            return nullptr;
        const float k = shared->pixelsPerPoint();
        return std::make_unique<SdlCanvas>(
            shared, int(std::ceil(float(width) * k)), int(std::ceil(float(height) * k)), k);
    });

    if (options.mute)
        Log::info("audio: muted (--mute); no sound device opened");
    else
        AudioEngine::install(SdlAudioEngine::open());
    Log::info("grimtide: window %dx%d points, retina %g, renderer %s%s%s", int(options.window.width),
        int(options.window.height), double(measured), window_->getRendererName(),
        window_->hasVsync() ? " with vsync" : "", window_->isFullscreen() ? ", full screen" : "");
    return true;
}

void SdlApp::draw()
{
    SdlCanvas& canvas = window_->frameCanvas();
    // A stopped director (the window minimised) draws nothing; the window keeps its last picture.
    if (renderer_.render(canvas))
        window_->present();
    window_->getGraphics()->endFrame();
}

uint64_t SdlApp::run(const CommandLine& options, const Script& script, const HeadlessRunner::Output& output)
{
    Director& director = Director::shared();
    SdlInput input;
    input.onToggleFullscreen = [this] { window_->setFullscreen(!window_->isFullscreen()); };
    HeadlessRunner player(script, output);
    bool closed = false;
    auto finished
        = [&] { return closed || director.hasEnded() || (options.frames && player.framesRun() >= *options.frames); };

    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double accumulator = Director::kFrameSeconds; // the first frame runs at once
    while (!finished()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!input.handle(event, window_->getMouseLetterbox()))
                closed = true;
        }
        if (closed)
            break;

        Uint64 now = SDL_GetPerformanceCounter();
        accumulator += double(now - last) / ticksPerSecond;
        last = now;
        int steps = int(accumulator / Director::kFrameSeconds);
        if (steps > kMaxStepsPerFrame) {
            steps = kMaxStepsPerFrame;
            accumulator = 0;
        } else {
            accumulator -= steps * Director::kFrameSeconds;
        }

        int ran = 0;
        for (; ran < steps && !finished(); ++ran)
            player.stepFrame();
        if (ran > 0)
            draw();
        // Without vsync (or with a display that does not wait) the loop sleeps until the next step is due.
        if (!window_->hasVsync() || ran == 0) {
            double wait = Director::kFrameSeconds - accumulator;
            SDL_Delay(Uint32(std::clamp(int(wait * 1000), 1, 16)));
        }
    }
    player.reportEventsNotRun();
    return player.framesRun();
}

bool SdlApp::saveScreenshot(const std::string& path)
{
    draw(); // the picture of the last frame run, also when the loop ended between two displayed frames
    return window_->savePicture(path);
}

} // namespace engine
