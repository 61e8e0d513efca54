#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One map object: its attributes x, y, width, height, name, type and its custom properties, all as text.
// A property wins over an attribute of the same name. The attribute "y" is already converted to a
// lower-left origin (y = map height in points - y - height, whole numbers); a "y" property is kept as written.
using ObjectDict = std::map<std::string, std::string>;

// Reads a value the way the map objects are meant to be read: like atoi. Absent or garbage gives 0,
// "12.7" gives 12, "-3" gives -3, leading blanks are skipped and values beyond int saturate.
int tmxInt(const ObjectDict& object, const std::string& key);
// The same conversion on bare text.
int tmxIntFromText(const std::string& text);

// Tile ids in a layer keep Tiled's flip flags in their top bits; strip them with tmxGidTile().
constexpr uint32_t kTmxFlipHorizontal = 0x80000000u;
constexpr uint32_t kTmxFlipVertical = 0x40000000u;
constexpr uint32_t kTmxFlipDiagonal = 0x20000000u;
constexpr uint32_t kTmxFlipHexRotate = 0x10000000u;
constexpr uint32_t kTmxFlipMask = kTmxFlipHorizontal | kTmxFlipVertical | kTmxFlipDiagonal | kTmxFlipHexRotate;
constexpr uint32_t tmxGidTile(uint32_t gid)
{
    return gid & ~kTmxFlipMask;
}
constexpr uint32_t tmxGidFlips(uint32_t gid)
{
    return gid & kTmxFlipMask;
}

// Limits on what a map file may ask for, so that a corrupt file cannot make us allocate without bound.
constexpr int kTmxMaxTilesPerSide = 10000;
constexpr int64_t kTmxMaxCells = 16 * 1024 * 1024;
constexpr int kTmxMaxTileSize = 4096;

struct TmxTileset {
    uint32_t firstGid = 0;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0; // 0 when the file does not say
    int columns = 0; // 0 when the file does not say
    std::string source; // the external .tsx as written in the map, empty when embedded
    std::string imageSource; // as written in the tileset
    std::string imagePath; // imageSource joined to the folder of the file that named it
    int imageWidth = 0; // 0 when the file does not say
    int imageHeight = 0;
};

struct TmxTileLayer {
    std::string name;
    int width = 0; // in tiles
    int height = 0;
    bool visible = true;
    float opacity = 1.0f;
    // Row-major from the top row, width * height entries, flip flags kept (see tmxGidTile). 0 is no tile.
    std::vector<uint32_t> gids;

    uint32_t gidAt(int column, int row) const
    {
        if (column < 0 || row < 0 || column >= width || row >= height)
            return 0;
        return gids[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    }
};

struct TmxObjectGroup {
    std::string name;
    std::vector<ObjectDict> objects; // in file order
};

struct TmxMapData {
    std::string orientation; // always "orthogonal": other orientations are refused
    int width = 0; // in tiles
    int height = 0;
    int tileWidth = 0; // in points
    int tileHeight = 0;
    std::map<std::string, std::string> properties;
    std::vector<TmxTileset> tilesets; // ascending firstGid
    std::vector<TmxTileLayer> layers; // in drawing order
    std::vector<TmxObjectGroup> objectGroups; // in file order

    int widthInPoints() const { return width * tileWidth; }
    int heightInPoints() const { return height * tileHeight; }

    // The objects of the first group with this name; a missing group reads as an empty list.
    const std::vector<ObjectDict>& objectGroup(const std::string& name) const;
    bool hasObjectGroup(const std::string& name) const;
    // The tileset a (flag-stripped or raw) gid draws from; nullptr for 0 or a gid below every tileset.
    const TmxTileset* tilesetForGid(uint32_t gid) const;
};

// Parses TMX text. baseDir is the folder external tilesets and images are relative to (may be empty for
// the current folder). On failure returns nullopt, writes a clear reason into *error (if given) and logs it.
std::optional<TmxMapData> parseTmx(const std::string& xmlText, const std::string& baseDir, std::string* error);
// Reads and parses a file; external tilesets are looked up beside it.
std::optional<TmxMapData> loadTmxFile(const std::string& path, std::string* error);

} // namespace engine
