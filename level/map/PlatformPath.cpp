#include "level/map/PlatformPath.h"

namespace {

// One leg's step: v moves by `delta`; once it reaches `end` (from below when `rising`, else from above) it stops
// there and the leg is over.
bool legStep(float& v, float delta, float end, bool rising)
{
    v += delta;
    if (rising ? v >= end : v <= end) {
        v = end;
        return true;
    }
    return false;
}

} // namespace

engine::Vec2 stepPlatform(PlatformMotion& m, engine::Vec2 p)
{
    float speed = float(m.speed);
    float move = float(m.move);
    float x0 = float(m.x0);
    float y0 = float(m.y0);
    bool turned = false;
    // The outward leg goes in `dir`, the way back in the opposite direction.
    switch (m.dir) {
    case PlatformMotion::kUp:
        turned = m.phase ? legStep(p.y, speed, y0 + move, true) : legStep(p.y, -speed, y0, false);
        break;
    case PlatformMotion::kDown:
        turned = m.phase ? legStep(p.y, -speed, y0 - move, false) : legStep(p.y, speed, y0, true);
        break;
    case PlatformMotion::kLeft:
        turned = m.phase ? legStep(p.x, -speed, x0 - move, false) : legStep(p.x, speed, x0, true);
        break;
    case PlatformMotion::kRight:
        turned = m.phase ? legStep(p.x, speed, x0 + move, true) : legStep(p.x, -speed, x0, false);
        break;
    default:
        break;
    }
    if (turned)
        m.phase = !m.phase;
    return p;
}
