#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct BitmapFontChar {
    uint32_t id = 0; // Unicode code point
    int x = 0; // rectangle on its page, in pixels
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A bitmap font in the text .fnt format. Every glyph's rectangle lies inside its page (scaleW x scaleH) and
// names an existing page; the parser refuses files where it would not.
struct BitmapFontData {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0; // page size in pixels
    int scaleH = 0;
    int pages = 0;
    std::vector<std::string> pageFiles; // indexed by page id, as written in the file
    std::string baseDir; // folder of the .fnt when loaded from a file, else empty
    std::map<uint32_t, BitmapFontChar> chars;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings;

    const BitmapFontChar* glyph(uint32_t id) const;
    int kerning(uint32_t first, uint32_t second) const; // 0 when the pair has none
    std::string pagePath(int page) const; // pageFiles[page] joined to baseDir; empty if out of range
};

// Parses the text of a .fnt file. On failure returns nullopt, writes the reason (with the line number) into
// *error (if given) and logs it.
std::optional<BitmapFontData> parseBitmapFont(const std::string& text, std::string* error);
std::optional<BitmapFontData> loadBitmapFontFile(const std::string& path, std::string* error);

} // namespace engine
