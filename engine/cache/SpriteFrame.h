#pragma once

#include "engine/cache/ImageCache.h"
#include "engine/core/Geometry.h"

#include <optional>
#include <string>

namespace engine {

// A picture a sprite can show: a whole image, or a rectangle of one (in the image's points).
struct SpriteFrame {
    std::string imagePath;
    std::optional<Rect> rect;

    static SpriteFrame create(std::string path) { return { std::move(path), std::nullopt }; }
    static SpriteFrame create(std::string path, Rect r) { return { std::move(path), r }; }

    bool empty() const { return imagePath.empty(); }
    // The size a sprite takes when it shows this frame.
    Size size() const
    {
        if (rect)
            return rect->size;
        return imagePath.empty() ? Size {} : ImageCache::shared().get(imagePath).size;
    }
    bool operator==(const SpriteFrame&) const = default;
};

} // namespace engine
