/*
 * Places a picture in a window and maps window points back to it. fit sets the scale and place
 * that the other methods read; scale 0 marks an empty box.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(Size picture, Size window)
{
    Letterbox box;
    // Written as a negated test so that NaN is refused too.
    if (!(picture.width > 0) || !(picture.height > 0) || !(window.width > 0) || !(window.height > 0))
        return box;
    box.picture_ = picture;
    // 800x600 in 1920x1200 gives min(2.4, 2) = 2, shown 1600x1200 at (160, 0).
    box.scale_ = std::min(window.width / picture.width, window.height / picture.height);
    box.shown_ = { picture.width * box.scale_, picture.height * box.scale_ };
    box.origin_ = { (window.width - box.shown_.width) / 2, (window.height - box.shown_.height) / 2 };
    return box;
}

Vec2 Letterbox::windowToPicture(Vec2 p) const
{
    if (!(scale_ > 0))
        return {};
    return { (p.x - origin_.x) / scale_, picture_.height - (p.y - origin_.y) / scale_ };
}

bool Letterbox::contains(Vec2 p) const
{
    // The right and bottom edges are outside.
    return scale_ > 0 && p.x >= origin_.x && p.y >= origin_.y && p.x < origin_.x + shown_.width
        && p.y < origin_.y + shown_.height;
}

} // namespace engine
