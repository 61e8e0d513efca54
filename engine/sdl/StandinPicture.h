#pragma once

#include "engine/core/Geometry.h"

#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// How a picture that does not ship is drawn: a flat rounded rectangle whose colour says the folder it belongs to
// (buttons, enemies, the player, bosses, backgrounds, tiles, effects; anything else grey), with its file name
// written small inside, so a screen of stand-ins still says what goes where.
class StandinPicture {
public:
    static Color3B folderColour(const std::string& path);
    // The picture at `pixelsPerPoint`; the name is left out when `font` is null or the picture is too small to
    // hold it. The caller frees the surface; nullptr only when SDL cannot make one.
    static SDL_Surface* render(const std::string& path, Size sizeInPoints, float pixelsPerPoint, TTF_Font* font);
};

} // namespace engine
