// Any bytes as a bitmap font: the reader must refuse or accept them without crashing or over-reading.
#include "QuietLog.h"

#include "engine/formats/BitmapFontData.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto font = engine::parseBitmapFont(text, nullptr);
    if (font) {
        for (const auto& [id, glyph] : font->chars) {
            // Every accepted glyph must lie inside an existing page.
            if (glyph.page < 0 || glyph.page >= font->pages || glyph.x + glyph.width > font->scaleW
                || glyph.y + glyph.height > font->scaleH || font->pagePath(glyph.page).empty())
                __builtin_trap();
        }
    }
    return 0;
}
