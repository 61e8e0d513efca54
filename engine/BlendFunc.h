#pragma once

namespace engine {

// The factors of one blend function, applied to colour and alpha alike: out = src * src factor + dst * dst factor.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
};

} // namespace engine
