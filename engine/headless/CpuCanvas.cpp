/*
 * Draws images and rectangles into a block of RGBA bytes in memory. drawImage picks where texels
 * come from and fillRect uses one flat colour; both go through fillQuad, which finds the covered
 * pixels and calls back for each, and blendPixel mixes the result into the buffer under the colour
 * mask. Registered images sit in one table shared by all canvases, so they outlast a single canvas
 * until they are cleared. The buffer counts rows from the bottom and registered images from the
 * top, which is why rows are flipped on the way.
 */
#include "engine/headless/CpuCanvas.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {
struct RegisteredImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows from the top
};

std::map<std::string, RegisteredImage>& registry()
{
    static std::map<std::string, RegisteredImage> images;
    return images;
}

} // namespace

// Texels a quad samples: a registered image (rows from the top), another CpuCanvas (rows from the bottom),
// or nothing at all, which reads as opaque white.
struct CpuCanvas::Source {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool rowsFromBottom = false;
    float texelsPerPoint = 1;

    // (px, py) in image points from the top left.
    void texel(float px, float py, const Rect& within, float out[4]) const
    {
        // White in every channel leaves the tint alone to decide the colour.
        if (!pixels) {
            out[0] = out[1] = out[2] = out[3] = 1;
            return;
        }
        // Turns a position in points into a texel index, held first inside the wanted rectangle
        // and then inside the image. For a rectangle from 2 to 5 at one texel per point the
        // indices are 2 to 4, so a position of exactly 5, which a flip can produce, reads texel 4
        // and not its neighbour. The inner max keeps the clamp bounds in order when the rectangle
        // has no width.
        auto index = [this](float p, float lo, float hi, int limit) {
            int i = int(std::floor(p * texelsPerPoint));
            int first = int(std::floor(lo * texelsPerPoint));
            int last = int(std::ceil(hi * texelsPerPoint)) - 1;
            i = std::clamp(i, first, std::max(first, last));
            return std::clamp(i, 0, limit - 1);
        };
        int column = index(px, within.minX(), within.maxX(), width);
        int row = index(py, within.minY(), within.maxY(), height);
        // In an image 10 rows high, row 0 from the top is stored as row 9.
        if (rowsFromBottom)
            row = height - 1 - row;
        const uint8_t* p = pixels + (size_t(row) * size_t(width) + size_t(column)) * 4;
        for (int k = 0; k < 4; ++k)
            out[k] = float(p[k]) / 255.0f;
    }
};

// Negative sizes become 0 and give an empty buffer. A scale that is not above 0 becomes 1, since
// drawImage divides by it.
CpuCanvas::CpuCanvas(int width, int height, float pixelsPerPoint)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , pixelsPerPoint_(pixelsPerPoint > 0 ? pixelsPerPoint : 1)
    , pixels_(size_t(width_) * size_t(height_) * 4, 0)
{ }

void CpuCanvas::registerImagePixels(const std::string& path, int width, int height, std::vector<uint8_t> rgba)
{
    // On a mismatch the path keeps the pixels it had before, if any. The size check matters
    // because texel indexes the bytes by width and height.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::line("CpuCanvas: pixels for \"%s\" do not match %dx%d RGBA; not registered", path.c_str(), width, height);
        return;
    }
    registry()[path] = { width, height, std::move(rgba) };
}

void CpuCanvas::clearRegisteredImages()
{
    registry().clear();
}

Color4B CpuCanvas::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return { p[0], p[1], p[2], p[3] };
}

void CpuCanvas::clear(Color4B color)
{
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = color.r;
        pixels_[i + 1] = color.g;
        pixels_[i + 2] = color.b;
        pixels_[i + 3] = color.a;
    }
}

void CpuCanvas::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    mask_[0] = red;
    mask_[1] = green;
    mask_[2] = blue;
    mask_[3] = alpha;
}

// Does no bounds check of its own: x and y must lie on the canvas, as fillQuad makes sure by
// clipping.
void CpuCanvas::blendPixel(int x, int y, const float src[4], BlendFunc blend)
{
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    const double channels[4] = { src[0], src[1], src[2], src[3] };
    blendIntoPixel(p, channels, blend, mask_);
}

// Calls shade(x, y, u, v) for each pixel whose centre falls inside the quad, with u and v running
// from 0 up to but not including 1, apart from rounding, from the quad's own origin.
template <class Shade> void CpuCanvas::fillQuad(Size size, const AffineTransform& t, Shade shade)
{
    float w = size.width, h = size.height;
    // Written as !(w > 0) so that NaN is turned away along with zero and negative sizes.
    if (!(w > 0) || !(h > 0) || width_ == 0 || height_ == 0)
        return;
    // A transform that flattens the quad to a line or point has no inverse and covers no area.
    if (t.a * t.d - t.b * t.c == 0)
        return;
    AffineTransform inverse = t.inverted();
    // An affine image of a rectangle lies within the bounds of its four corners, even when turned
    // or skewed, so these limits miss no pixel.
    Vec2 corners[4] = { t.apply({ 0, 0 }), t.apply({ w, 0 }), t.apply({ 0, h }), t.apply({ w, h }) };
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Converting NaN or infinity to int is undefined, so such quads stop here.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return;
    // Corners from 1.2 to 3.6 give pixels 1, 2 and 3. A quad wholly to the left, ending at -2,
    // gives x0 = 0 and x1 = -2, so the loop does not run.
    int x0 = int(std::max(0.0f, std::floor(minX)));
    int x1 = int(std::min(float(width_), std::ceil(maxX)));
    int y0 = int(std::max(0.0f, std::floor(minY)));
    int y1 = int(std::min(float(height_), std::ceil(maxY)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 local = inverse.apply({ float(x) + 0.5f, float(y) + 0.5f });
            // The box can hold pixels outside a turned quad; this test drops them. An edge at 2.5
            // shared by two upright quads gives pixel 2 to the right one alone.
            if (local.x < 0 || local.y < 0 || local.x >= w || local.y >= h)
                continue;
            shade(x, y, local.x / w, local.y / h);
        }
    }
}

void CpuCanvas::drawImage(
    const std::string& imagePath, Size contentSize, const AffineTransform& toCanvas, const DrawState& state)
{
    Source source;
    Rect whole;
    if (isRenderTargetImage(imagePath)) {
        RenderTarget* target = RenderTarget::find(imagePath);
        auto* canvas = target ? dynamic_cast<CpuCanvas*>(&target->getCanvas()) : nullptr;
        if (!canvas)
            return; // a target that is gone, or one whose pixels live elsewhere
        // Drawing would change the very pixels it is still reading.
        if (canvas == this) {
            Log::once("CpuCanvas:self:" + imagePath, "CpuCanvas: %s drawn into itself; skipped", imagePath.c_str());
            return;
        }
        // The source borrows this pointer and owns nothing; it is used within this call.
        source.pixels = canvas->pixels_.data();
        source.width = canvas->width_;
        source.height = canvas->height_;
        source.rowsFromBottom = true;
        source.texelsPerPoint = canvas->pixelsPerPoint_;
        // Measured in points: 200 pixels at 2 per point make 100 points, and texelsPerPoint turns
        // them back into texels.
        whole = Rect(
            0, 0, float(canvas->width_) / canvas->pixelsPerPoint_, float(canvas->height_) / canvas->pixelsPerPoint_);
    } else if (auto it = registry().find(imagePath); it != registry().end()) {
        source.pixels = it->second.rgba.data();
        source.width = it->second.width;
        source.height = it->second.height;
        whole = Rect(0, 0, float(source.width), float(source.height));
    } else {
        whole = Rect({ 0, 0 }, contentSize);
    }
    // The rectangle is in image points, not pixels. Opacity scales alpha but not the colour
    // channels.
    Rect rect = state.textureRect ? *state.textureRect : whole;
    float tint[4] = { state.color.r / 255.0f, state.color.g / 255.0f, state.color.b / 255.0f, state.opacity / 255.0f };

    fillQuad(contentSize, toCanvas, [&](int x, int y, float u, float v) {
        if (state.flipX)
            u = 1 - u;
        if (!state.flipY)
            v = 1 - v; // the texture counts rows from the top
        float texel[4];
        source.texel(rect.minX() + u * rect.size.width, rect.minY() + v * rect.size.height, rect, texel);
        for (int k = 0; k < 4; ++k)
            texel[k] *= tint[k];
        blendPixel(x, y, texel, state.blend);
    });
}

void CpuCanvas::fillRect(const Rect& rect, const AffineTransform& toCanvas, Color4B color, BlendFunc blend)
{
    AffineTransform moved = toCanvas;
    // fillQuad starts at (0, 0), so the rectangle's origin is folded into the translation. With a
    // = 2, c = 0, tx = 5 and an origin x of 3, the new tx is 11.
    moved.tx = toCanvas.a * rect.origin.x + toCanvas.c * rect.origin.y + toCanvas.tx;
    moved.ty = toCanvas.b * rect.origin.x + toCanvas.d * rect.origin.y + toCanvas.ty;
    const float src[4] = { color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f };
    fillQuad(rect.size, moved, [&](int x, int y, float, float) { blendPixel(x, y, src, blend); });
}

} // namespace engine
