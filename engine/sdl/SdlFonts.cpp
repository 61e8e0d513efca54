/*
 * Turns the font names the game asks for into opened SDL_ttf fonts. A request goes from font() to
 * fileFor(), which takes a file from the resource roots or, through mappedFileName() and
 * systemFont(), one of three DejaVu files searched for on the machine. Search results, opened
 * fonts and files that failed to open are remembered, so the slow steps are not repeated for each
 * label. The opened fonts belong to this object and close with it.
 */
#include "engine/sdl/SdlFonts.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
constexpr const char* kSans = "DejaVuSans.ttf";
constexpr const char* kSerif = "DejaVuSerif.ttf";
constexpr const char* kSansBold = "DejaVuSans-Bold.ttf";

std::string lower(std::string s)
{
    // tolower is undefined for negative values other than EOF, and bytes of UTF-8 names are
    // negative where char is signed, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool isFontFile(const std::string& name)
{
    std::string l = lower(name);
    auto ends = [&](const char* ext) {
        std::string e(ext);
        return l.size() > e.size() && l.compare(l.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

std::vector<std::filesystem::path> fontFolders()
{
    std::vector<std::filesystem::path> folders;
    // Folders are searched in the order they are added, so a font in GRIMTIDE_FONT_DIR wins over
    // the same file elsewhere.
    if (const char* own = std::getenv("GRIMTIDE_FONT_DIR"); own && *own)
        folders.emplace_back(own);
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    for (const char* f : { "/usr/share/fonts", "/usr/local/share/fonts", "/usr/X11R6/lib/X11/fonts",
             "/opt/homebrew/share/fonts", "/Library/Fonts" })
        folders.emplace_back(f);
    return folders;
}
} // namespace

SdlFonts::SdlFonts()
{
    ready_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ready_)
        Log::line("fonts: SDL_ttf did not start (%s); labels draw nothing", TTF_GetError());
}

SdlFonts::~SdlFonts()
{
    for (auto& [key, font] : open_)
        TTF_CloseFont(font);
    if (ready_)
        TTF_Quit();
}

const char* SdlFonts::mappedFileName(const std::string& fontName)
{
    std::string l = lower(fontName);
    // A name with both words, such as "MS Sans Serif", falls through to the sans files. Serif is
    // tested before bold, so "Serif Bold" gives the regular serif file.
    if (l == "georgia" || (l.find("serif") != std::string::npos && l.find("sans") == std::string::npos))
        return kSerif;
    if (l.find("bauhaus") != std::string::npos || l.find("bold") != std::string::npos)
        return kSansBold;
    return kSans;
}

std::string SdlFonts::systemFont(const char* fileName)
{
    auto known = systemFiles_.find(fileName);
    if (known != systemFiles_.end())
        return known->second;
    std::string found;
    std::error_code ec;
    for (const auto& folder : fontFolders()) {
        if (!std::filesystem::is_directory(folder, ec))
            continue;
        // The error_code forms keep an unreadable folder from throwing; an error ends the walk of
        // this folder and the next one is tried.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) {
                found = it->path().string();
                break;
            }
        }
        if (!found.empty())
            break;
    }
    // An empty result is stored too, so a missing font costs one walk of the folders, not one per
    // label.
    systemFiles_[fileName] = found;
    return found;
}

std::string SdlFonts::fileFor(const std::string& fontName)
{
    if (isFontFile(fontName)) {
        std::string own = ImageCache::shared().fullPath(fontName);
        if (!own.empty())
            return own;
    }
    std::string file = systemFont(mappedFileName(fontName));
    if (file.empty()) {
        // Any of the three is better than no text at all.
        for (const char* other : { kSans, kSansBold, kSerif }) {
            file = systemFont(other);
            if (!file.empty())
                break;
        }
    }
    if (file.empty())
        Log::once("fonts:none",
            "fonts: no DejaVu font found on this machine (install fonts-dejavu-core, or set "
            "GRIMTIDE_FONT_DIR); labels draw nothing");
    return file;
}

TTF_Font* SdlFonts::font(const std::string& fontName, int pixelSize)
{
    if (!ready_)
        return nullptr;
    std::string file = fileFor(fontName);
    if (file.empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The key holds the resolved file and the clamped size: "Arial" and "Verdana" at 20 share one
    // font, and a request for 600 shares the entry of 512.
    auto key = std::make_pair(file, pixelSize);
    if (auto it = open_.find(key); it != open_.end())
        return it->second;
    // A failure counts for the file at every size not already open, which stops a broken font from
    // being reopened and logged on each draw.
    if (std::find(failed_.begin(), failed_.end(), file) != failed_.end())
        return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        Log::line("fonts: cannot open '%s' (%s); text in it draws nothing", file.c_str(), TTF_GetError());
        failed_.push_back(file);
        return nullptr;
    }
    open_[key] = font;
    return font;
}

} // namespace engine
