/*
 * Loads a TMX map and draws its tile layers straight to the canvas, with no node per tile. create
 * finds and parses the file, then works out a picture path and a column count for each tileset; a
 * failure on the way gives no map at all. These looks are kept in the same order as the map's
 * tilesets, and draw depends on the matching indices. draw first narrows the grid to the cells
 * that can reach the canvas, then turns each cell's gid into a tileset, a texture part and flips.
 */
#include "engine/scene/TileMap.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/scene/TreeDumpText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string trimmed(const std::string& s)
{
    // Carriage returns count as blanks, so lists with Windows line ends match too.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Whether the size list names the picture: such a picture is a stand-in by design, not a missing file.
bool isInSizeList(const std::string& path)
{
    // Reads the lists from disk on each call; create asks only after finding no picture file. A
    // root without a list fails to open and is passed over.
    for (const std::string& root : ImageCache::shared().getResourceRoots()) {
        std::ifstream in((std::filesystem::path(root) / ImageCache::kSizeListName).string());
        std::string line;
        while (std::getline(in, line)) {
            // The comment is cut off before the tab is looked for, so a tab inside it does not
            // count. A line without a tab never matches.
            size_t hash = line.find('#');
            if (hash != std::string::npos)
                line.erase(hash);
            size_t tab = line.find('\t');
            if (tab != std::string::npos && trimmed(line.substr(0, tab)) == path)
                return true;
        }
    }
    return false;
}

// The parser joins tileset pictures to the map file's real folder; turn that back into a path under the
// root the map came from, so the image cache (and its size list) sees the name the art is listed by.
std::string resourcePathOf(const std::string& filePath, const std::string& rootPrefix)
{
    // With root prefix "/data/", "/data/maps/../tiles/a.png" becomes "/data/tiles/a.png" and then
    // "tiles/a.png". A path outside the root stays whole.
    std::string normal = std::filesystem::path(filePath).lexically_normal().string();
    if (!rootPrefix.empty() && normal.rfind(rootPrefix, 0) == 0)
        return normal.substr(rootPrefix.size());
    return normal;
}

// Returns a null map so that create can report and leave in one statement. The error text is
// written only on failure.
RefPtr<TileMap> fail(const std::string& tmxPath, const std::string& reason, std::string* error)
{
    Log::line("TileMap: \"%s\": %s; no map", tmxPath.c_str(), reason.c_str());
    if (error)
        *error = reason;
    return nullptr;
}
} // namespace

RefPtr<TileMap> TileMap::create(const std::string& tmxPath, std::string* error)
{
    std::string file = ImageCache::shared().fullPath(tmxPath);
    if (file.empty())
        return fail(tmxPath, "file not found", error);
    std::string parseError;
    std::optional<TmxMapData> data = loadTmxFile(file, &parseError);
    if (!data)
        return fail(tmxPath, parseError, error);

    // The root is what remains when the map's resource path is cut off the end of the file found:
    // "/data/maps/a.tmx" less "maps/a.tmx" leaves "/data/". For an absolute map path it stays
    // empty, and the pictures keep their full paths.
    std::string rootPrefix;
    std::string normalFile = std::filesystem::path(file).lexically_normal().string();
    std::string normalTmx = std::filesystem::path(tmxPath).lexically_normal().string();
    if (tmxPath.front() != '/' && normalFile.size() > normalTmx.size()
        && normalFile.compare(normalFile.size() - normalTmx.size(), normalTmx.size(), normalTmx) == 0)
        rootPrefix = normalFile.substr(0, normalFile.size() - normalTmx.size());

    auto map = makeRef<TileMap>();
    for (const TmxTileset& tileset : data->tilesets) {
        TilesetLook look;
        look.imagePath = resourcePathOf(tileset.imagePath, rootPrefix);
        if (ImageCache::shared().fullPath(look.imagePath).empty() && !isInSizeList(look.imagePath))
            return fail(tmxPath,
                "tileset '" + tileset.name + "' image \"" + look.imagePath
                    + "\" is missing (no file under the resource roots and no size-list entry)",
                error);
        int imageWidth
            = tileset.imageWidth > 0 ? tileset.imageWidth : int(ImageCache::shared().sizeOf(look.imagePath).width);
        // Without a stated count it is worked out from the width. The last column has no gap after
        // it, so one spacing is added back: width 136, margin 1, spacing 2 and tiles of 32 give
        // (136 - 2 + 2) / 34 = 4. The minimum of 1 keeps draw from dividing by zero.
        if (tileset.columns > 0)
            look.columns = tileset.columns;
        else
            look.columns = std::max(1,
                (imageWidth - 2 * tileset.margin + tileset.spacing) / std::max(1, tileset.tileWidth + tileset.spacing));
        map->looks_.push_back(std::move(look));
    }
    map->tmxPath_ = tmxPath;
    // Moved only after the loop above has finished reading the tilesets; the content size below
    // reads the moved data.
    map->map_ = std::move(*data);
    map->setContentSize({ float(map->map_.widthInPoints()), float(map->map_.heightInPoints()) });
    return map;
}

TileMap::TileMap()
{
    setAnchorPoint({ 0, 0 });
}

void TileMap::describe(std::string& out) const
{
    appendQuotedField(out, "tmx", tmxPath_);
}

std::string TileMap::getTilesetImage(size_t index) const
{
    return index < looks_.size() ? looks_[index].imagePath : std::string();
}

void TileMap::draw(Canvas& canvas, const AffineTransform& toCanvas)
{
    const int columns = map_.width, rows = map_.height;
    const float gridW = float(map_.tileWidth), gridH = float(map_.tileHeight);
    if (columns <= 0 || rows <= 0 || gridW <= 0 || gridH <= 0)
        return;
    // A matrix with no area, such as a scale of 0, has no inverse and would show nothing.
    if (toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c == 0)
        return;
    // The canvas seen from the map, widened by the largest tile so tiles taller than a cell are not cut.
    Rect seen
        = toCanvas.inverted().applyToRect(Rect(0, 0, float(canvas.getPixelWidth()), float(canvas.getPixelHeight())));
    // Tiles stand at their cell's lower left and stick out to the right and upwards, so the extra
    // cells are needed on the left and below. A tile 64 high on a grid of 32 gives reachY 2.
    int reachX = 1, reachY = 1;
    for (const TmxTileset& t : map_.tilesets) {
        reachX = std::max(reachX, int(std::ceil(float(t.tileWidth) / gridW)));
        reachY = std::max(reachY, int(std::ceil(float(t.tileHeight) / gridH)));
    }
    // Clamps while still a double, since converting a huge value to int would be undefined.
    auto clampCell = [](double v, int limit) { return int(std::clamp(v, 0.0, double(limit))); };
    // For a grid of 32, a view from x 100 to 300 and reachX 1, this gives 3 - 1 = 2 and the end
    // gives 10 + 1 = 11, so columns 2 to 10 are visited.
    int firstColumn = clampCell(std::floor(seen.minX() / gridW) - reachX, columns);
    int endColumn = clampCell(std::ceil(seen.maxX() / gridW) + 1, columns);
    // Row r (from the top) covers y from (rows - 1 - r) * gridH.
    int firstRow = clampCell(rows - std::ceil(seen.maxY() / gridH) - 1, rows);
    // Rows count down while y counts up, so the lowest y gives the last row. With 10 rows of 32, y
    // from 64 to 160 and reachY 1, rows 4 to 8 are visited.
    int endRow = clampCell(rows - std::floor(seen.minY() / gridH) + reachY, rows);

    DrawState state;
    state.color = getColor();
    for (const TmxTileLayer& layer : map_.layers) {
        // The cell range comes from the map's size, so a layer of another size is skipped.
        if (!layer.visible || layer.width != columns || layer.height != rows)
            continue;
        // Adding 0.5 rounds to nearest: 0.5 of 255 is 127.5 and becomes 128.
        state.opacity = uint8_t(std::clamp(layer.opacity, 0.0f, 1.0f) * float(getOpacity()) + 0.5f);
        for (int row = firstRow; row < endRow; ++row) {
            for (int column = firstColumn; column < endColumn; ++column) {
                uint32_t gid = layer.gidAt(column, row);
                // The tileset is looked up by the tile number alone; the flip flags are read from
                // the full gid further down. Tile 0 is an empty cell.
                uint32_t tile = tmxGidTile(gid);
                const TmxTileset* tileset = tile ? map_.tilesetForGid(tile) : nullptr;
                if (!tileset)
                    continue;
                // The tileset's position in the map's list is also the index of its look.
                const TilesetLook& look = looks_[size_t(tileset - map_.tilesets.data())];
                // With firstGid 101 and 4 columns, tile 110 is local 9: column 1, row 2. For tiles
                // of 32, margin 1 and spacing 2 its corner is (35, 69).
                uint32_t local = tile - tileset->firstGid;
                int tw = tileset->tileWidth, th = tileset->tileHeight;
                state.textureRect
                    = Rect(float(tileset->margin + int(local % uint32_t(look.columns)) * (tw + tileset->spacing)),
                        float(tileset->margin + int(local / uint32_t(look.columns)) * (th + tileset->spacing)),
                        float(tw), float(th));
                state.flipX = (gid & kTmxFlipHorizontal) != 0;
                state.flipY = (gid & kTmxFlipVertical) != 0;
                float x = float(column) * gridW, y = float(rows - 1 - row) * gridH;
                AffineTransform at = toCanvas;
                at.tx = toCanvas.a * x + toCanvas.c * y + toCanvas.tx;
                at.ty = toCanvas.b * x + toCanvas.d * y + toCanvas.ty;
                canvas.drawImage(look.imagePath, Size(float(tw), float(th)), at, state);
            }
        }
    }
}

} // namespace engine
