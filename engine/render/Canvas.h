#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Label.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Picture names of this form stand for a render target's pixels rather than a file ("rendertarget:7").
inline constexpr const char* kRenderTargetImagePrefix = "rendertarget:";
inline bool isRenderTargetImage(const std::string& path)
{
    return path.rfind(kRenderTargetImagePrefix, 0) == 0;
}

// How one picture is put down.
struct DrawState {
    uint8_t opacity = 255; // multiplies the picture's alpha
    Color3B color; // tint: multiplies the picture's red, green and blue
    BlendFunc blend;
    bool flipX = false; // mirrors the picture inside its box
    bool flipY = false;
    // The part of the image shown, in the image's points with the origin at its top left (as sprite sheets
    // and tilesets count); the whole image when empty.
    std::optional<Rect> textureRect;
};

// A piece of TrueType text in a box of the node's content size.
struct TextRun {
    std::string text;
    std::string font;
    float fontSize = 12;
    Size box;
    TextHAlignment hAlign = TextHAlignment::Center;
    TextVAlignment vAlign = TextVAlignment::Top;
    Color4B color { 255, 255, 255, 255 };
};

// What every drawing backend implements. Canvas space is in pixels with the origin at the lower left and y
// up; a node's toCanvas transform maps its content space (points, lower left at 0, 0) into it, so
// pointsToPixels() is the root transform of a scene drawn here.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int getPixelWidth() const = 0;
    virtual int getPixelHeight() const = 0;
    virtual float getPixelsPerPoint() const = 0;
    Size getSizeInPoints() const
    {
        float k = getPixelsPerPoint() > 0 ? getPixelsPerPoint() : 1;
        return { float(getPixelWidth()) / k, float(getPixelHeight()) / k };
    }
    AffineTransform pointsToPixels() const
    {
        AffineTransform t;
        t.a = t.d = getPixelsPerPoint();
        return t;
    }

    // Sets every pixel, all four channels, whatever the blend or the colour mask.
    virtual void clear(Color4B color) = 0;
    // The rectangle (0, 0)–contentSize of the node's space, carried by toCanvas, filled with the picture
    // (or its texture rect) stretched over it.
    virtual void drawImage(
        const std::string& imagePath, Size contentSize, const AffineTransform& toCanvas, const DrawState& state)
        = 0;
    virtual void drawText(const TextRun& run, const AffineTransform& toCanvas) = 0;
    virtual void fillRect(const Rect& rect, const AffineTransform& toCanvas, Color4B color, BlendFunc blend) = 0;
    // Which channels drawing may change (clear is not affected).
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;
};

} // namespace engine
