/*
 * Draws a labelled, rounded box to stand for a picture that could not be loaded. render() turns
 * the size in points into pixels, takes the fill from the path's folders, paints fill and border
 * pixel by pixel, then writes the file's base name on top if there is a font and enough room. It
 * keeps no state, so the same arguments give the same picture.
 */
#include "engine/sdl/StandinPicture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
struct FolderColour {
    const char* folder;
    Color3B colour;
};

// Far enough apart that a screen of puppets reads at a glance: which parts are the hero, which the zombies.
constexpr FolderColour kFolderColours[] = {
    { "button", { 64, 128, 208 } },
    { "enemy", { 84, 160, 64 } },
    { "player", { 224, 172, 56 } },
    { "boss", { 168, 56, 168 } },
    { "background", { 56, 68, 92 } },
    { "tile", { 144, 100, 60 } },
    { "effect", { 236, 112, 36 } },
};
constexpr Color3B kOtherColour { 128, 128, 128 };
constexpr int kMaxSidePixels = 2048;

// Matches a whole folder name or its last part after an underscore; "effects" does not match
// "effect".
bool belongsTo(const std::string& component, const char* folder)
{
    if (component == folder)
        return true;
    // "shoot_effect" is an effect folder too.
    std::string suffix = std::string("_") + folder;
    return component.size() > suffix.size()
        && component.compare(component.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Cuts only the last extension, so "a/hero.idle.png" gives "hero.idle". A leading dot is part of
// the name, and ".png" stays whole.
std::string baseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Moves the pixel's centre to the nearest point of the rectangle shrunk by the radius and compares
// the distance. With radius 6, pixel (0, 0) is 5.5 away on both axes, 60.5 against 36, and lies
// outside. The radius must not exceed half of either side, or the clamp bounds would cross.
bool insideRoundedRect(int x, int y, int w, int h, float radius)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    float cx = std::clamp(float(x) + 0.5f, radius, float(w) - radius);
    float cy = std::clamp(float(y) + 0.5f, radius, float(h) - radius);
    float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
    return dx * dx + dy * dy <= radius * radius;
}
} // namespace

// Folders are tried from the outermost inwards and the first match wins: "enemy/boss/a.png" gets
// the enemy colour. A path without a known folder gets grey.
Color3B StandinPicture::folderColour(const std::string& path)
{
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            break; // the last component is the file name, not a folder
        std::string component = path.substr(start, slash - start);
        for (const auto& entry : kFolderColours) {
            if (belongsTo(component, entry.folder))
                return entry.colour;
        }
        start = slash + 1;
    }
    return kOtherColour;
}

// The caller owns the returned surface and must free it; the font is only borrowed and may be
// null, which leaves the label out.
SDL_Surface* StandinPicture::render(const std::string& path, Size size, float pixelsPerPoint, TTF_Font* font)
{
    // Sides stay within 1 to 2048 pixels: 0 points becomes 1, and 3000 at density 1 becomes 2048.
    // Each side is limited separately, so a very long picture loses its proportions.
    auto side = [&](float points) {
        float pixels = points * (pixelsPerPoint > 0 ? pixelsPerPoint : 1);
        return std::isfinite(pixels) ? std::clamp(int(std::lround(pixels)), 1, kMaxSidePixels) : 1;
    };
    const int w = side(size.width), h = side(size.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;

    const Color3B fill = folderColour(path);
    const Color3B edge { uint8_t(fill.r * 3 / 5), uint8_t(fill.g * 3 / 5), uint8_t(fill.b * 3 / 5) };
    // A quarter of the shorter side caps the radius, so small pictures keep straight edges between
    // their corners: 20x20 pixels at density 1 gets 5, not 6.
    const float radius = std::min(6.0f * pixelsPerPoint, float(std::min(w, h)) / 4);
    const int border = std::min(w, h) >= 8 ? std::max(1, int(pixelsPerPoint)) : 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, as SDL may pad them beyond four bytes per pixel.
        auto* row = static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + size_t(x) * 4;
            if (!insideRoundedRect(x, y, w, h, radius)) {
                std::memset(p, 0, 4);
                continue;
            }
            // A pixel is border when it lies in the outer shape but not in the same shape shrunk
            // by the border on each side, with the corner radius reduced to match.
            bool onEdge = border > 0
                && !insideRoundedRect(
                    x - border, y - border, w - 2 * border, h - 2 * border, std::max(0.0f, radius - float(border)));
            const Color3B& c = onEdge ? edge : fill;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    SDL_UnlockSurface(surface);

    if (font && w >= 24 && h >= 10) {
        // Dark ink on light folders, light ink on dark ones.
        int luminance = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
        // The button blue comes to 117 and gets light ink; the player yellow comes to 174 and gets
        // dark ink.
        SDL_Color ink = luminance > 140 ? SDL_Color { 24, 24, 24, 255 } : SDL_Color { 240, 240, 240, 255 };
        if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, baseName(path).c_str(), ink)) {
            SDL_Rect at { (w - text->w) / 2, (h - text->h) / 2, text->w, text->h };
            if (at.x < border + 1)
                at.x = border + 1; // a long name starts at the left edge and runs off the right
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            // The clip keeps a long name off the right border as well.
            SDL_Rect clip { border, border, w - 2 * border, h - 2 * border };
            SDL_SetClipRect(surface, &clip);
            SDL_BlitSurface(text, nullptr, surface, &at);
            SDL_FreeSurface(text);
        }
    }
    return surface;
}

} // namespace engine
