#pragma once

#include "engine/core/Geometry.h"
#include "engine/sdl/Letterbox.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlCanvas;
class SdlGraphics;

// The desktop window and its renderer. The game draws into a picture of its own (the frame canvas), the size
// of the game's window in points at the density the window shows it at; each displayed frame copies that
// picture into the window, letterboxed (see Letterbox). Resizing the window only changes that density, so the
// layout the game made for its start-up size stays as it was.
class SdlWindow {
public:
    // `gameSize` in points. Tries an accelerated renderer with vsync first, then the software renderer (which
    // is what a machine without a display, under SDL_VIDEODRIVER=offscreen or dummy, gets). nullptr and
    // `error` when neither works.
    static std::unique_ptr<SdlWindow> open(Size gameSize, bool fullscreen, std::string& error);

    // Full screen is the display's whole size (the picture letterboxed into it), not a change of video mode. The
    // window is also moved and sized to the display by hand, because a bare X server with no window manager
    // leaves a window at the size it had and shows only part of the picture.
    void setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* getWindow() const { return window_; }
    SDL_Renderer* getRenderer() const { return renderer_; }
    const std::shared_ptr<SdlGraphics>& getGraphics() const { return graphics_; }
    const char* getRendererName() const { return rendererName_.c_str(); }
    bool hasVsync() const { return vsync_; }
    // Drawable pixels per window point: 2 on a typical dense laptop screen, 1 on a plain desktop.
    float getRetinaFactor() const;
    // Where the picture lies in window points, for the mouse.
    Letterbox getMouseLetterbox() const;

    // The picture the game draws into, remade when the window's size changed.
    SdlCanvas& frameCanvas();
    // Copies the picture into the window and shows it.
    void present();
    // The picture (not the bars) as a PNG; false with a log line on failure.
    bool savePicture(const std::string& path);

private:
    SdlWindow() = default;

    Size gameSize_;
    bool fullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0; // where to go back to from full screen
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool vsync_ = false;
    std::shared_ptr<SdlGraphics> graphics_;
    std::unique_ptr<SdlCanvas> frame_;
};

} // namespace engine
