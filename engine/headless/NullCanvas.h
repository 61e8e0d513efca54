#pragma once

#include "engine/render/Canvas.h"

namespace engine {

// A canvas that keeps its size and ignores every drawing call (headless runs, render targets without a backend).
class NullCanvas : public Canvas {
public:
    NullCanvas(int width, int height, float pixelsPerPoint = 1);

    int getPixelWidth() const override { return width_; }
    int getPixelHeight() const override { return height_; }
    float getPixelsPerPoint() const override { return pixelsPerPoint_; }
    void clear(Color4B) override { }
    void drawImage(const std::string&, Size, const AffineTransform&, const DrawState&) override { }
    void drawText(const TextRun&, const AffineTransform&) override { }
    void fillRect(const Rect&, const AffineTransform&, Color4B, BlendFunc) override { }
    void setColorMask(bool, bool, bool, bool) override { }

private:
    int width_;
    int height_;
    float pixelsPerPoint_;
};

} // namespace engine
