#pragma once

#include "engine/formats/TmxMapData.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

// An orthogonal TMX map as a node: anchor (0, 0), content size = columns x tile width by rows x tile height,
// the tile layers drawn in file order (row 0 of a layer is the top row), children drawn over them as usual.
// Objects are read by group name; a missing group reads as empty.
class TileMap : public Node {
public:
    // tmxPath is a resource path (looked up under the image cache's roots) or an absolute file. A file that
    // is missing or malformed, or a tileset whose picture is neither a file under the roots nor listed in
    // the size list, gives nullptr, a log line and the reason in *error (if given).
    static RefPtr<TileMap> create(const std::string& tmxPath, std::string* error = nullptr);

    TileMap();
    const char* typeName() const override { return "TileMap"; }
    void describe(std::string& out) const override;

    const std::string& getTmxPath() const { return tmxPath_; }
    // In tiles.
    Size getMapSize() const { return { float(map_.width), float(map_.height) }; }
    // In points.
    Size getTileSize() const { return { float(map_.tileWidth), float(map_.tileHeight) }; }
    const std::vector<ObjectDict>& objectGroup(const std::string& name) const { return map_.objectGroup(name); }
    bool hasObjectGroup(const std::string& name) const { return map_.hasObjectGroup(name); }
    const TmxMapData& getMapData() const { return map_; }
    // The picture tileset i draws from, as a resource path when it lies under the roots; empty when out of range.
    std::string getTilesetImage(size_t index) const;

    // Each tile as the matching part of its tileset's picture, at its cell's lower left. Tiled's horizontal
    // and vertical flips are honoured; the diagonal flip (a quarter turn) is not. Only cells that can reach
    // the canvas are drawn.
    void draw(Canvas& canvas, const AffineTransform& toCanvas) override;

private:
    struct TilesetLook {
        std::string imagePath;
        int columns = 1;
    };

    std::string tmxPath_;
    TmxMapData map_;
    std::vector<TilesetLook> looks_;
};

} // namespace engine
