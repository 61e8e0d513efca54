#pragma once

#include "engine/render/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A small exact compositor on an RGBA8 buffer, for tests of what drawing produces (masking above all).
// Quads of any affine transform are filled by mapping each pixel centre back into the quad and taking the
// nearest texel; a pixel belongs to a quad when its centre lies in [0, w) x [0, h) of the quad's space, so
// quads that share an edge never both cover a pixel. One blend function applies to colour and alpha alike;
// the colour mask keeps the channels it switches off. Text is not rasterised.
class CpuCanvas : public Canvas {
public:
    CpuCanvas(int width, int height, float pixelsPerPoint = 1);

    // The pixels drawImage uses for a path: width x height RGBA8, rows from the top (as image files store
    // them), one pixel per image point. A path without pixels draws as opaque white; "rendertarget:N"
    // draws that target's pixels when it has a CpuCanvas.
    static void registerImagePixels(const std::string& path, int width, int height, std::vector<uint8_t> rgba);
    static void clearRegisteredImages();

    // x from the left, y from the bottom; outside the canvas reads as transparent black.
    Color4B pixelAt(int x, int y) const;

    int getPixelWidth() const override { return width_; }
    int getPixelHeight() const override { return height_; }
    float getPixelsPerPoint() const override { return pixelsPerPoint_; }
    void clear(Color4B color) override;
    void drawImage(const std::string& imagePath, Size contentSize, const AffineTransform& toCanvas,
        const DrawState& state) override;
    void drawText(const TextRun&, const AffineTransform&) override { }
    void fillRect(const Rect& rect, const AffineTransform& toCanvas, Color4B color, BlendFunc blend) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;

private:
    struct Source;
    template <class Shade> void fillQuad(Size size, const AffineTransform& toCanvas, Shade shade);
    void blendPixel(int x, int y, const float src[4], BlendFunc blend);

    int width_;
    int height_;
    float pixelsPerPoint_;
    std::vector<uint8_t> pixels_; // rows from the bottom
    bool mask_[4] = { true, true, true, true };
};

} // namespace engine
