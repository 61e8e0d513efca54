/*
 * Turns TMX map text into a TmxMapData, refusing a broken structure or an oversized map with a
 * reason in words. loadTmxFile and parseTmx both go through parseTmxQuiet, which finds the root
 * and hands it to Parser; the inner step does not log, so a failure is reported once, by the
 * public function. Parser reads the map's size first, then tilesets, then layers, because layers
 * default to that size and objects need the height in points. Tile data ends up as one 32-bit gid
 * per cell whatever its encoding. The remaining functions answer lookups on the finished map and
 * read object values leniently.
 */
#include "engine/formats/TmxMapData.h"

#include "engine/core/Log.h"
#include "engine/formats/TextFileUtils.h"
#include "engine/formats/XmlDocument.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// A map file or tileset larger than this is not one of ours; refusing it early keeps memory bounded.
constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;
// The top level is depth 0, so sixteen nested groups pass and the seventeenth is refused, which
// bounds the recursion in parseLayers.
constexpr int kMaxGroupDepth = 16;

struct Failure {
    std::string message;
};

// Normalising folds the dots, so "maps" and "../art/a.png" give "art/a.png". This is work on text
// alone: the disk is not consulted, and an absolute `file` replaces `dir`.
std::string joinPath(const std::string& dir, const std::string& file)
{
    if (dir.empty())
        return std::filesystem::path(file).lexically_normal().string();
    return (std::filesystem::path(dir) / file).lexically_normal().string();
}

// A bare file name has no parent, so "a.tmx" gives "", which joinPath takes as the current folder.
std::string parentDir(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

// Strict whole-number reading for structural attributes (sizes, gids): a size written as "32px" or "1e9" is
// a broken file, not something to guess at.
bool parseStrictInt(const char* text, long long& out)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno == ERANGE || end == text)
        return false;
    // Blanks after the number are forgiven, as strtoll already skips those before it: " 32 " reads
    // as 32, while "3 2" stops at the 2 and is refused.
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    if (*end != '\0')
        return false;
    out = value;
    return true;
}

// Reads an integer attribute into [minValue, maxValue]. Absent gives fallback when allowed.
bool readIntAttr(const pugi::xml_node& node, const char* name, long long minValue, long long maxValue,
    std::optional<int> fallback, int& out, std::string& error)
{
    const pugi::xml_attribute attr = node.attribute(name);
    // A missing attribute and an empty one differ: only the missing one takes the fallback, while
    // an empty one fails as not a number.
    if (!attr) {
        if (fallback) {
            out = *fallback;
            return true;
        }
        error = std::string("<") + node.name() + "> has no '" + name + "'";
        return false;
    }
    long long value = 0;
    if (!parseStrictInt(attr.value(), value)) {
        error = std::string("<") + node.name() + "> '" + name + "' is not a whole number: \"" + attr.value() + "\"";
        return false;
    }
    if (value < minValue || value > maxValue) {
        error = std::string("<") + node.name() + "> '" + name + "' = " + std::to_string(value) + " is outside "
            + std::to_string(minValue) + ".." + std::to_string(maxValue);
        return false;
    }
    // The cast loses nothing as long as callers pass bounds that fit an int; the widest one used
    // here is the firstgid limit, 0x0FFFFFFF.
    out = static_cast<int>(value);
    return true;
}

// Maps the base64 alphabet to 0..63 and gives -1 for the rest; decodeBase64 deals with '=' and
// blanks before it asks.
int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Each symbol shifts six bits into the accumulator, and at four symbols its 24 bits leave as three
// bytes. "AQAAAA==" gives the bytes 1, 0, 0, 0, which decodeLayerData then reads as gid 1.
bool decodeBase64(const char* text, std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    uint32_t accumulator = 0;
    int pending = 0; // characters in the current quartet
    int padding = 0;
    size_t symbols = 0;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Line breaks and indentation in the element body must not count as symbols, or they would
        // upset the quartets.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        ++symbols;
        if (c == '=') {
            // Padding may only finish the last quartet, and only in its last two places.
            if (pending < 2) {
                error = "bad base64: misplaced '='";
                return false;
            }
            ++padding;
            ++pending;
            // A '=' shifts in six zero bits, so the real bits land where they would in a full
            // quartet: "AQ==" gives one byte, 1, and "AQI=" gives two, 1 and 2.
            accumulator <<= 6;
            if (pending == 4) {
                out.push_back(static_cast<uint8_t>(accumulator >> 16));
                if (padding == 1)
                    out.push_back(static_cast<uint8_t>(accumulator >> 8));
                pending = 0;
                accumulator = 0;
            }
            continue;
        }
        const int value = base64Value(c);
        if (value < 0) {
            error = "bad base64: unexpected character";
            return false;
        }
        // `padding` is not reset when its quartet ends, so a further quartet is refused just like
        // a symbol inside the padded one: "AQ==AQ==" fails at the second A.
        if (padding > 0) {
            error = "bad base64: data after '='";
            return false;
        }
        accumulator = (accumulator << 6) | static_cast<uint32_t>(value);
        ++pending;
        if (pending == 4) {
            out.push_back(static_cast<uint8_t>(accumulator >> 16));
            out.push_back(static_cast<uint8_t>(accumulator >> 8));
            out.push_back(static_cast<uint8_t>(accumulator));
            pending = 0;
            accumulator = 0;
        }
    }
    if (pending != 0 || symbols == 0) {
        error = symbols == 0 ? "bad base64: no data" : "bad base64: length is not a multiple of 4";
        return false;
    }
    return true;
}

// Inflates at most `expected` bytes; any more means the layer's data is longer than the layer.
bool inflateCapped(
    const std::vector<uint8_t>& input, bool gzip, size_t expected, std::vector<uint8_t>& out, std::string& error)
{
    // zlib counts its input in an unsigned int, so a larger size would be cut by the cast below.
    if (input.size() > UINT_MAX) {
        error = "compressed tile data too large";
        return false;
    }
    z_stream stream {};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer; without it the
    // zlib wrapper is expected.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    // One spare byte lets us see an overlong stream without inflating all of it.
    out.assign(expected + 1, 0);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = Z_OK;
    // Z_OK means progress but no end yet, so the loop goes on. A truncated stream leaves it with
    // Z_BUF_ERROR, as there is no input left to work on, and an overlong one leaves it when the
    // buffer is full.
    while (result == Z_OK && stream.avail_out > 0)
        result = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    // A stream that ends exactly on the spare byte also succeeds here, with expected + 1 bytes.
    // decodeLayerData compares the sizes afterwards and refuses that, as it does a result that is
    // too short.
    if (result == Z_STREAM_END) {
        out.resize(produced);
        return true;
    }
    if (stream.avail_out == 0) {
        error = "tile data is longer than the layer";
        return false;
    }
    error = std::string("tile data does not decompress (") + (gzip ? "gzip" : "zlib") + ": "
        + (result == Z_DATA_ERROR       ? "corrupt stream"
                : result == Z_BUF_ERROR ? "truncated stream"
                                        : "error")
        + ")";
    return false;
}

// Digits, blanks and commas are the whole grammar: a '-' or a second comma in a row lands on the
// digit check and fails. For four cells, "1,2," on one row and "3,4" on the next give 1, 2, 3, 4.
bool decodeCsv(const char* text, size_t cells, std::vector<uint32_t>& gids, std::string& error)
{
    gids.clear();
    gids.reserve(cells);
    const char* p = text;
    auto skipBlank = [&p] {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
    };
    skipBlank();
    while (*p) {
        if (*p < '0' || *p > '9') {
            // The excerpt stops after 12 characters or at the end of the text, whichever comes
            // first.
            error = std::string("bad CSV tile data near \"") + std::string(p, strnlen(p, 12)) + "\"";
            return false;
        }
        uint64_t value = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<uint64_t>(*p - '0');
            // Tested after each digit, so the 64-bit value peaks at about 43 billion and cannot
            // wrap however long the run of digits is. The full 32-bit range is allowed because
            // flip flags occupy the top bits.
            if (value > UINT32_MAX) {
                error = "CSV tile id out of range";
                return false;
            }
            ++p;
        }
        // Tested before the push, so the vector does not outgrow the space reserved for `cells`,
        // however long the text is.
        if (gids.size() == cells) {
            error = "tile data is longer than the layer";
            return false;
        }
        gids.push_back(static_cast<uint32_t>(value));
        skipBlank();
        if (*p == ',') {
            ++p;
            skipBlank();
            // Tiled ends every row but the last with a comma; a trailing one at the very end is harmless.
            continue;
        }
        if (*p) {
            error = "bad CSV tile data: missing comma";
            return false;
        }
    }
    if (gids.size() < cells) {
        error = "tile data is shorter than the layer (" + std::to_string(gids.size()) + " of " + std::to_string(cells)
            + " tiles)";
        return false;
    }
    return true;
}

// Picks a decoder from the two attributes and on success leaves exactly `cells` gids, flip flags
// included. An absent attribute reads as an empty string, hence the empty() tests; no encoding
// means one <tile> element per cell.
bool decodeLayerData(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& gids, std::string& error)
{
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    if (data.child("chunk")) {
        error = "chunked (infinite) tile data is not supported";
        return false;
    }
    if (encoding.empty()) {
        if (!compression.empty()) {
            error = "compression '" + compression + "' without an encoding";
            return false;
        }
        gids.clear();
        gids.reserve(cells);
        for (const pugi::xml_node tile : data.children("tile")) {
            if (gids.size() == cells) {
                error = "tile data is longer than the layer";
                return false;
            }
            // A <tile> without a gid is an empty cell and keeps this 0.
            long long gid = 0;
            const pugi::xml_attribute attr = tile.attribute("gid");
            if (attr && (!parseStrictInt(attr.value(), gid) || gid < 0 || gid > UINT32_MAX)) {
                error = std::string("bad tile gid \"") + attr.value() + "\"";
                return false;
            }
            gids.push_back(static_cast<uint32_t>(gid));
        }
        if (gids.size() < cells) {
            error = "tile data is shorter than the layer (" + std::to_string(gids.size()) + " of "
                + std::to_string(cells) + " tiles)";
            return false;
        }
        return true;
    }
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "CSV tile data cannot be compressed";
            return false;
        }
        return decodeCsv(data.child_value(), cells, gids, error);
    }
    if (encoding != "base64") {
        error = "unknown tile data encoding '" + encoding + "'";
        return false;
    }
    std::vector<uint8_t> raw;
    if (!decodeBase64(data.child_value(), raw, error))
        return false;
    // Each gid takes four bytes, so a 10 x 10 layer must decode to 400. parseTileLayer holds
    // `cells` to kTmxMaxCells, which keeps this at 64 MiB or less.
    const size_t expectedBytes = cells * 4;
    std::vector<uint8_t> bytes;
    if (compression.empty()) {
        bytes = std::move(raw);
    } else if (compression == "zlib" || compression == "gzip") {
        if (!inflateCapped(raw, compression == "gzip", expectedBytes, bytes, error))
            return false;
    } else {
        error = "unsupported tile data compression '" + compression + "'";
        return false;
    }
    // Data that was not compressed gets its only length check here.
    if (bytes.size() != expectedBytes) {
        error = std::string("tile data is ") + (bytes.size() < expectedBytes ? "shorter" : "longer")
            + " than the layer (" + std::to_string(bytes.size()) + " bytes for " + std::to_string(cells) + " tiles)";
        return false;
    }
    gids.resize(cells);
    // The bytes are joined lowest first rather than copied, so the result does not depend on the
    // machine's byte order: 01 00 00 80 becomes 0x80000001, which is tile 1 flipped horizontally.
    for (size_t i = 0; i < cells; ++i) {
        const uint8_t* b = bytes.data() + i * 4;
        gids[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16
            | static_cast<uint32_t>(b[3]) << 24;
    }
    return true;
}

std::string propertyValue(const pugi::xml_node& property)
{
    const pugi::xml_attribute value = property.attribute("value");
    // An attribute that is present but empty still counts, so the body is used only when the
    // attribute is missing.
    if (value)
        return value.value();
    // Multi-line string properties keep their text in the element body.
    return property.child_value();
}

// A repeated key overwrites: a later property beats an earlier one, and for map objects a property
// replaces the attribute already stored under its name. An owner without <properties> adds
// nothing, since a null node has no children to visit.
void readProperties(const pugi::xml_node& owner, std::map<std::string, std::string>& into, const std::string& where)
{
    for (const pugi::xml_node property : owner.child("properties").children("property")) {
        const char* name = property.attribute("name").value();
        if (!*name) {
            Log::line("tmx: %s has a property without a name; ignored", where.c_str());
            continue;
        }
        into[name] = propertyValue(property);
    }
}

// Fills a map it does not own from one parsed document. Both references must outlive it. The first
// failure puts its reason in error_ and returns false, and each caller up the chain then stops at
// once, so the half-filled map has to be dropped, as parseTmxQuiet does.
class Parser {
public:
    Parser(TmxMapData& map, std::string& error)
        : map_(map)
        , error_(error)
    { }

    bool parseMap(const pugi::xml_node& root, const std::string& baseDir)
    {
        const std::string orientation = root.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal") {
            error_ = "orientation '" + orientation + "' is not supported";
            return false;
        }
        map_.orientation = orientation;
        if (root.attribute("infinite").as_int(0) != 0) {
            error_ = "infinite maps are not supported";
            return false;
        }
        if (!readIntAttr(root, "width", 1, kTmxMaxTilesPerSide, std::nullopt, map_.width, error_)
            || !readIntAttr(root, "height", 1, kTmxMaxTilesPerSide, std::nullopt, map_.height, error_)
            || !readIntAttr(root, "tilewidth", 1, kTmxMaxTileSize, std::nullopt, map_.tileWidth, error_)
            || !readIntAttr(root, "tileheight", 1, kTmxMaxTileSize, std::nullopt, map_.tileHeight, error_))
            return false;
        // Both sides can pass on their own while the area does not: 10000 x 10000 is 100 million
        // cells against a limit of 16777216.
        if (static_cast<int64_t>(map_.width) * map_.height > kTmxMaxCells) {
            error_
                = "map of " + std::to_string(map_.width) + " x " + std::to_string(map_.height) + " tiles is too large";
            return false;
        }
        readProperties(root, map_.properties, "map");
        for (const pugi::xml_node tileset : root.children("tileset"))
            if (!parseTileset(tileset, baseDir))
                return false;
        // tilesetForGid stops at the first firstGid above its tile, so it relies on this ascending
        // order, whatever order the file used.
        std::sort(map_.tilesets.begin(), map_.tilesets.end(),
            [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
        // After the sort equal values are neighbours, so comparing pairs finds a duplicate. Two
        // tilesets with one firstgid would leave the lookup without a clear answer.
        for (size_t i = 1; i < map_.tilesets.size(); ++i) {
            if (map_.tilesets[i].firstGid == map_.tilesets[i - 1].firstGid) {
                error_ = "two tilesets share firstgid " + std::to_string(map_.tilesets[i].firstGid);
                return false;
            }
        }
        return parseLayers(root, 0);
    }

private:
    // firstgid and source come from the map's own entry. The other values come from `node`, which
    // is that same entry for an embedded tileset, or the root of the external file.
    bool parseTileset(const pugi::xml_node& entry, const std::string& baseDir)
    {
        TmxTileset tileset;
        int firstGid = 0;
        if (!readIntAttr(entry, "firstgid", 1, static_cast<long long>(~kTmxFlipMask), std::nullopt, firstGid, error_))
            return false;
        tileset.firstGid = static_cast<uint32_t>(firstGid);
        // Declared at function scope because `node` may become a handle into this document, which
        // must live until the last attribute is read.
        pugi::xml_document external;
        pugi::xml_node node = entry;
        std::string imageDir = baseDir;
        if (const pugi::xml_attribute source = entry.attribute("source")) {
            tileset.source = source.value();
            const std::string path = joinPath(baseDir, tileset.source);
            std::string text;
            std::string readError;
            if (!readTextFile(path, kMaxFileBytes, text, readError)) {
                error_ = "external tileset '" + tileset.source + "' (" + path + "): " + readError;
                return false;
            }
            std::string xmlError;
            node = loadXmlRoot(external, text, kMaxFileBytes, "tileset", xmlError);
            if (!node) {
                error_ = "external tileset '" + tileset.source + "': " + xmlError;
                return false;
            }
            // Images of an external tileset are relative to that file's folder, not the map's:
            // with the map in "maps", source "../sets/b.tsx" and image "c.png" give "sets/c.png".
            imageDir = parentDir(path);
        }
        tileset.name = node.attribute("name").value();
        const std::string label = "tileset '" + tileset.name + "'";
        if (!readIntAttr(node, "tilewidth", 1, kTmxMaxTileSize, std::nullopt, tileset.tileWidth, error_)
            || !readIntAttr(node, "tileheight", 1, kTmxMaxTileSize, std::nullopt, tileset.tileHeight, error_)
            || !readIntAttr(node, "spacing", 0, kTmxMaxTileSize, 0, tileset.spacing, error_)
            || !readIntAttr(node, "margin", 0, kTmxMaxTileSize, 0, tileset.margin, error_)
            || !readIntAttr(node, "tilecount", 0, kTmxMaxCells, 0, tileset.tileCount, error_)
            || !readIntAttr(node, "columns", 0, kTmxMaxCells, 0, tileset.columns, error_)) {
            error_ = label + ": " + error_;
            return false;
        }
        const pugi::xml_node image = node.child("image");
        if (!image || !*image.attribute("source").value()) {
            error_ = label + " has no image (one image per tileset is supported)";
            return false;
        }
        tileset.imageSource = image.attribute("source").value();
        tileset.imagePath = joinPath(imageDir, tileset.imageSource);
        if (!readIntAttr(image, "width", 0, 1 << 20, 0, tileset.imageWidth, error_)
            || !readIntAttr(image, "height", 0, 1 << 20, 0, tileset.imageHeight, error_)) {
            error_ = label + ": " + error_;
            return false;
        }
        map_.tilesets.push_back(std::move(tileset));
        return true;
    }

    // Walks the children in document order and flattens groups into the same lists, so layers keep
    // their drawing order across group borders. Other elements, such as the tilesets parseMap has
    // already read, leave `ok` true and are passed over.
    bool parseLayers(const pugi::xml_node& parent, int depth)
    {
        if (depth > kMaxGroupDepth) {
            error_ = "layer groups nested too deeply";
            return false;
        }
        for (const pugi::xml_node child : parent.children()) {
            const std::string kind = child.name();
            bool ok = true;
            if (kind == "layer")
                ok = parseTileLayer(child);
            else if (kind == "objectgroup")
                ok = parseObjectGroup(child);
            else if (kind == "group")
                ok = parseLayers(child, depth + 1);
            if (!ok)
                return false;
        }
        return true;
    }

    bool parseTileLayer(const pugi::xml_node& node)
    {
        TmxTileLayer layer;
        layer.name = node.attribute("name").value();
        const std::string label = "layer '" + layer.name + "'";
        // A layer may leave out its size and take the map's. One that states a different size is
        // accepted, so the layer's own width, not the map's, is the row length of its gids.
        if (!readIntAttr(node, "width", 1, kTmxMaxTilesPerSide, map_.width, layer.width, error_)
            || !readIntAttr(node, "height", 1, kTmxMaxTilesPerSide, map_.height, layer.height, error_)) {
            error_ = label + ": " + error_;
            return false;
        }
        const int64_t cells = static_cast<int64_t>(layer.width) * layer.height;
        // The limit covers all tile layers together: at 1000 x 1000 cells each, sixteen fit and
        // the seventeenth fails. It is checked before decoding, so no tile memory is reserved for
        // a refused layer.
        if (cells > kTmxMaxCells || totalCells_ + cells > kTmxMaxCells) {
            error_ = label + ": too many tiles";
            return false;
        }
        totalCells_ += cells;
        layer.visible = node.attribute("visible").as_int(1) != 0;
        layer.opacity = std::clamp(node.attribute("opacity").as_float(1.0f), 0.0f, 1.0f);
        // clamp lets NaN through because its comparisons are both false; the negated test catches
        // it and makes the layer fully opaque.
        if (!(layer.opacity >= 0.0f)) // NaN
            layer.opacity = 1.0f;
        const pugi::xml_node data = node.child("data");
        if (!data) {
            error_ = label + " has no <data>";
            return false;
        }
        if (!decodeLayerData(data, static_cast<size_t>(cells), layer.gids, error_)) {
            error_ = label + ": " + error_;
            return false;
        }
        map_.layers.push_back(std::move(layer));
        return true;
    }

    bool parseObjectGroup(const pugi::xml_node& node)
    {
        TmxObjectGroup group;
        group.name = node.attribute("name").value();
        const int64_t mapHeight = static_cast<int64_t>(map_.height) * map_.tileHeight;
        for (const pugi::xml_node object : node.children("object")) {
            ObjectDict dict;
            // An absent attribute gets no key, which tmxInt later reads as 0; one that is present
            // but empty is stored as empty text.
            for (const char* key : { "x", "y", "width", "height", "name", "type" }) {
                if (const pugi::xml_attribute attr = object.attribute(key))
                    dict[key] = attr.value();
            }
            // Newer editors write the object's type as its class.
            if (!dict.count("type"))
                if (const pugi::xml_attribute cls = object.attribute("class"))
                    dict["type"] = cls.value();
            // TMX counts y downwards from the top, so this yields the height of the object's lower
            // edge above the map's bottom: in a map 320 points high, y 64 and height 32 give 224.
            // Fractions are dropped by tmxInt, and an object without a y still gets one here.
            const int64_t y = mapHeight - tmxInt(dict, "y") - tmxInt(dict, "height");
            // The sum can leave the range of int, so it is done in 64 bits and clamped to what
            // tmxInt can read back.
            dict["y"] = std::to_string(std::clamp<int64_t>(y, INT_MIN, INT_MAX));
            // Has to follow the conversion of y: read earlier, a custom "y" or "height" property
            // would replace the attribute and enter the sum.
            readProperties(object, dict, "object in group '" + group.name + "'");
            group.objects.push_back(std::move(dict));
        }
        map_.objectGroups.push_back(std::move(group));
        return true;
    }

    TmxMapData& map_;
    std::string& error_;
    // Cells claimed so far by tile layers, those inside groups included.
    int64_t totalCells_ = 0;
};

std::optional<TmxMapData> parseTmxQuiet(const std::string& xmlText, const std::string& baseDir, std::string& error)
{
    // Owns the nodes and is destroyed on return; the map keeps its own copies of the strings and
    // does not depend on it.
    pugi::xml_document doc;
    const pugi::xml_node root = loadXmlRoot(doc, xmlText, kMaxFileBytes, "map", error);
    if (!root)
        return std::nullopt;
    TmxMapData map;
    Parser parser(map, error);
    if (!parser.parseMap(root, baseDir))
        return std::nullopt;
    return map;
}

} // namespace

int tmxIntFromText(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = false;
    // Only one sign is taken: "--5" leaves a '-' where a digit is due and reads as 0.
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // The cap sits one above INT_MAX so that -2147483648 survives the negation; a positive
        // overflow is brought down to INT_MAX by the final clamp. Capping at each digit also keeps
        // the 64-bit multiplication from overflowing.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            value = static_cast<int64_t>(INT_MAX) + 1; // saturate, keep consuming digits
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int tmxInt(const ObjectDict& object, const std::string& key)
{
    const auto it = object.find(key);
    return it == object.end() ? 0 : tmxIntFromText(it->second);
}

const std::vector<ObjectDict>& TmxMapData::objectGroup(const std::string& name) const
{
    // Static, so the reference returned for a missing group stays valid after the call.
    static const std::vector<ObjectDict> empty;
    for (const TmxObjectGroup& group : objectGroups)
        if (group.name == name)
            return group.objects;
    return empty;
}

bool TmxMapData::hasObjectGroup(const std::string& name) const
{
    return std::any_of(
        objectGroups.begin(), objectGroups.end(), [&name](const TmxObjectGroup& group) { return group.name == name; });
}

// Takes the last tileset whose firstGid is not above the tile. With firstGids 1 and 101, gid
// 0x80000065 strips to 101 and finds the second, while 100 finds the first. tileCount is not
// consulted, so a gid beyond the last tileset's tiles still finds that tileset. The pointer leads
// into `tilesets` and holds only while that vector is left unchanged.
const TmxTileset* TmxMapData::tilesetForGid(uint32_t gid) const
{
    const uint32_t tile = tmxGidTile(gid);
    if (tile == 0)
        return nullptr;
    const TmxTileset* found = nullptr;
    for (const TmxTileset& tileset : tilesets) {
        if (tileset.firstGid > tile)
            break;
        found = &tileset;
    }
    return found;
}

std::optional<TmxMapData> parseTmx(const std::string& xmlText, const std::string& baseDir, std::string* error)
{
    // The reason is collected in a local string because `error` may be null.
    std::string message;
    auto map = parseTmxQuiet(xmlText, baseDir, message);
    if (!map)
        reportReadFailure("tmx", message, error);
    return map;
}

std::optional<TmxMapData> loadTmxFile(const std::string& path, std::string* error)
{
    std::string message;
    std::string text;
    std::optional<TmxMapData> map;
    // A failed read leaves `map` empty and the reason in `message`, so both kinds of failure share
    // the report below. The path goes into the log line but not into *error.
    if (readTextFile(path, kMaxFileBytes, text, message))
        map = parseTmxQuiet(text, parentDir(path), message);
    if (!map)
        reportReadFailure("tmx " + path, message, error);
    return map;
}

} // namespace engine
