#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// TrueType fonts for labels. No fonts ship with the game: the names it uses map to fonts found on the machine
// ("Arial" to DejaVu Sans, "Georgia" to DejaVu Serif, "fonts/bauhaus 93.ttf" to DejaVu Sans Bold, anything else to
// DejaVu Sans), unless a real font file by that name lies under the resource roots. When none of the three is
// found, one log line says so and labels draw nothing.
class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The DejaVu file a font name maps to ("DejaVuSans.ttf", ...).
    static const char* mappedFileName(const std::string& fontName);

    // The file a font name is drawn with; empty when nothing usable was found.
    std::string fileFor(const std::string& fontName);
    // Opened once per file and pixel size (1 to 512); nullptr when no font is usable.
    TTF_Font* font(const std::string& fontName, int pixelSize);

private:
    std::string systemFont(const char* fileName);

    bool ready_ = false;
    std::map<std::string, std::string> systemFiles_; // DejaVu file name -> path ("" = not on this machine)
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::vector<std::string> failed_;
};

} // namespace engine
