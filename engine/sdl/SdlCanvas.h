#pragma once

#include "engine/render/Canvas.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlGraphics;

// The canvas of the desktop: a target texture of the renderer (the window's picture, or a render target's).
// Pictures are quads carried through the node's full transform by SDL_RenderGeometry, tinted and faded through
// their vertex colours. Blend functions and the colour mask become custom blend modes (the same factors on
// colour and alpha, as the CPU compositor does; a channel the mask switches off keeps its value through
// ZERO/ONE factors). Where the renderer has no custom modes, the usual blend falls back to SDL's own, and any
// other blend or any partial mask (a list's alpha-only mask pass) is composed in memory over the covered
// pixels with the CPU compositor's rule, so masking looks the same on every renderer.
class SdlCanvas : public Canvas {
public:
    SdlCanvas(std::shared_ptr<SdlGraphics> graphics, int pixelWidth, int pixelHeight, float pixelsPerPoint);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Texture* getTexture() const { return texture_; }
    // Every pixel as RGBA8, rows from the top (as image files store them); false when there is nothing to read.
    bool readPixels(std::vector<uint8_t>& rgba) const;

    int getPixelWidth() const override { return width_; }
    int getPixelHeight() const override { return height_; }
    float getPixelsPerPoint() const override { return pixelsPerPoint_; }
    void clear(Color4B color) override;
    void drawImage(const std::string& imagePath, Size contentSize, const AffineTransform& toCanvas,
        const DrawState& state) override;
    void drawText(const TextRun& run, const AffineTransform& toCanvas) override;
    void fillRect(const Rect& rect, const AffineTransform& toCanvas, Color4B color, BlendFunc blend) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;

private:
    struct Uv {
        float left, top, right, bottom;
    };
    // Makes this canvas the renderer's target; false when there is nothing to draw on.
    bool bind() const;
    void drawQuad(
        SDL_Texture* texture, Size size, const AffineTransform& toCanvas, Uv uv, Color4B colour, BlendFunc blend);
    void composeInMemory(SDL_Texture* texture, Size size, const AffineTransform& toCanvas, const SDL_Vertex* corners,
        Color4B colour, BlendFunc blend);

    std::weak_ptr<SdlGraphics> graphics_;
    int width_;
    int height_;
    float pixelsPerPoint_;
    SDL_Texture* texture_ = nullptr;
    bool mask_[4] = { true, true, true, true };
};

} // namespace engine
