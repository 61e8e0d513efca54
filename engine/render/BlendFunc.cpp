/*
 * Works out one blended pixel in doubles: picks both factors, mixes the enabled channels, then
 * clamps and rounds to bytes.
 */
#include "engine/render/BlendFunc.h"

#include <cmath>

namespace engine {

namespace {
double factorValue(BlendFactor f, double srcAlpha)
{
    switch (f) {
    case BlendFactor::Zero:
        return 0;
    case BlendFactor::One:
        return 1;
    case BlendFactor::SrcAlpha:
        return srcAlpha;
    case BlendFactor::OneMinusSrcAlpha:
        return 1 - srcAlpha;
    }
    return 0;
}

unsigned char toByte(double v)
{
    // Written as a negation so that NaN also gives 0.
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return static_cast<unsigned char>(std::lround(v * 255));
}
} // namespace

void blendIntoPixel(unsigned char* dst, const double src[4], BlendFunc blend, const bool writes[4])
{
    // With the default blend, source 1.0 at alpha 0.5 over 0 gives 0.5, stored as 128.
    const double sf = factorValue(blend.src, src[3]);
    const double df = factorValue(blend.dst, src[3]);
    for (int k = 0; k < 4; ++k)
        if (writes[k])
            dst[k] = toByte(src[k] * sf + dst[k] / 255.0 * df);
}

} // namespace engine
