#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// The game's picture in a window of another shape. The game lays its screens out once, for the window size it
// was started with, through its own scale factors; a later resize or a full screen of another shape must not
// stretch that layout unevenly or cut it. So the picture is scaled uniformly to the largest size that fits,
// centred, with black bars on the two spare sides.
//
// Window coordinates are the ones SDL reports the mouse in: from the top left, y down.
class Letterbox {
public:
    Letterbox() = default;
    // A zero or negative side on either size gives a letterbox that shows nothing and maps every point to (0, 0).
    static Letterbox fit(Size picture, Size window);

    float getScale() const { return scale_; }
    // The picture's place in the window: top-left corner and size, window units.
    Vec2 getOrigin() const { return origin_; }
    Size getShownSize() const { return shown_; }

    // A window point as a point of the picture: origin at its lower left, y up (unclamped: outside the
    // picture gives a point outside 0..size).
    Vec2 windowToPicture(Vec2 windowPoint) const;
    bool contains(Vec2 windowPoint) const;

private:
    Size picture_;
    float scale_ = 0;
    Vec2 origin_;
    Size shown_;
};

} // namespace engine
