/*
 * Opens the desktop window, picks a renderer and shows the game's picture in it. A frame runs as
 * frameCanvas(), the game's drawing, then present(), which centres the finished picture on black;
 * savePicture() reads back that same picture. Sizes come in two units: window points for the mouse
 * and drawable pixels for the canvas. The graphics object and the canvas depend on the renderer,
 * and the renderer on the window, which fixes the order of creation and teardown.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// Each early return drops the half-built window, whose destructor copes with a renderer or
// graphics object that was not yet made.
std::unique_ptr<SdlWindow> SdlWindow::open(Size gameSize, bool fullscreen, std::string& error)
{
    auto window = std::unique_ptr<SdlWindow>(new SdlWindow());
    window->gameSize_ = gameSize;
    window->window_ = SDL_CreateWindow("Grimtide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(gameSize.width),
        int(gameSize.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) {
        error = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (fullscreen)
        window->setFullscreen(true);
    window->renderer_ = SDL_CreateRenderer(
        window->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!window->renderer_)
        window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!window->renderer_) {
        error = std::string("no renderer (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(window->renderer_, &info);
    window->rendererName_ = info.name ? info.name : "?";
    window->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The frame canvas is a texture that gets drawn into, so a renderer without target textures is
    // refused here.
    if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        error = "the renderer '" + window->rendererName_ + "' cannot draw into textures";
        return nullptr;
    }
    window->graphics_ = std::make_shared<SdlGraphics>(window->renderer_, window->getRetinaFactor());
    return window;
}

void SdlWindow::setFullscreen(bool on)
{
    if (on == fullscreen_)
        return;
    if (on) {
        // The windowed position and size are saved before anything changes, since leaving full
        // screen restores them. If the display's size is unknown, the window and the flag stay as
        // they were.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_Rect display {};
        int index = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
            Log::line("grimtide: no full screen (the display's size is unknown: %s)", SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen ends first because SDL does not change the border of a full-screen window;
        // the saved size and position are restored after that.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    fullscreen_ = on;
}

SdlWindow::~SdlWindow()
{
    // Canvases still alive elsewhere watch the graphics and stop drawing once it is gone.
    frame_.reset();
    // The graphics object's textures were made by the renderer and have to be destroyed before it.
    graphics_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
}

// Measured on the width alone: 1024 points shown with 2048 pixels gives 2. A failed query or an
// empty size gives 1, so callers can divide by the result.
float SdlWindow::getRetinaFactor() const
{
    int points = 0, pixels = 0, unused = 0;
    SDL_GetWindowSize(window_, &points, &unused);
    if (SDL_GetRendererOutputSize(renderer_, &pixels, &unused) != 0 || points <= 0 || pixels <= 0)
        return 1;
    return float(pixels) / float(points);
}

// Uses the window size in points because SDL reports the mouse in them; the pixel letterbox of
// frameCanvas() would be off on a dense screen.
Letterbox SdlWindow::getMouseLetterbox() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(gameSize_, { float(w), float(h) });
}

// A size change replaces the canvas, so a reference from an earlier call must not be kept across
// frames, and the old picture is lost.
SdlCanvas& SdlWindow::frameCanvas()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Letterbox box = Letterbox::fit(gameSize_, { float(w), float(h) });
    // Rounds to the nearest pixel, 1279.6 to 1280, and keeps at least one pixel so that a tiny
    // window still has a canvas.
    int pw = std::max(1, int(std::floor(box.getShownSize().width + 0.5f)));
    int ph = std::max(1, int(std::floor(box.getShownSize().height + 0.5f)));
    if (!frame_ || frame_->getPixelWidth() != pw || frame_->getPixelHeight() != ph) {
        float density = box.getScale() > 0 ? box.getScale() : 1;
        frame_ = std::make_unique<SdlCanvas>(graphics_, pw, ph, density);
    }
    return *frame_;
}

void SdlWindow::present()
{
    // Drawing may have left a texture as the target; without this reset the clear and copy would
    // go there and not to the window.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (frame_ && frame_->getTexture()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Equal margins on both sides: a picture 1620 pixels wide in an output of 1920 starts at x
        // = 150.
        SDL_Rect to { (w - frame_->getPixelWidth()) / 2, (h - frame_->getPixelHeight()) / 2, frame_->getPixelWidth(),
            frame_->getPixelHeight() };
        SDL_SetTextureBlendMode(frame_->getTexture(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frame_->getTexture(), nullptr, &to);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::savePicture(const std::string& path)
{
    std::vector<uint8_t> pixels;
    if (!frame_ || !frame_->readPixels(pixels)) {
        Log::line("screenshot: there is no picture to save (%s)", SDL_GetError());
        return false;
    }
    const int w = frame_->getPixelWidth(), h = frame_->getPixelHeight();
    // The window shows the picture opaque whatever alpha the blends left in it; so does the file.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // The surface borrows the vector's memory without copying it, so the pixels must stay alive
    // until it is freed. Rows are tightly packed at four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        Log::line("screenshot: cannot write '%s' (%s)", path.c_str(), IMG_GetError());
    if (surface)
        SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
