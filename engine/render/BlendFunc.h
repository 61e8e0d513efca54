#pragma once

namespace engine {

// The factors of one blend function, applied to colour and alpha alike: out = src * src factor + dst * dst factor.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
};

// What a blend function writes into one RGBA8 pixel, the way a GPU with this one function does it: src holds the
// source channels from 0 to 1, and only the channels switched on in `writes` change.
void blendIntoPixel(unsigned char* dst, const double src[4], BlendFunc blend, const bool writes[4]);

} // namespace engine
