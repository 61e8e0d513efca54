/*
 * Checks the reading of TMX maps: tile data in its different encodings, tilesets inside and
 * outside the map, object dictionaries and the refusal of malformed input. Small encoders build
 * the tile data from a list of gids, and mapWithData() wraps the result in a complete map, so a
 * case varies one part and keeps the rest valid. Most tests parse a string directly; those for
 * external tilesets and missing files go through loadTmxFile(). Positive tests use parseOk(),
 * which reports the parser's error, and then stop if there is no map. Negative tests call the
 * parser themselves and look at the error and the log.
 */
#include "support/TempResourceRoot.h"

#include "engine/core/Log.h"
#include "engine/formats/TmxMapData.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <filesystem>
#include <functional>

using namespace engine;

namespace {

// Six cells for a 3 by 2 layer, row by row: an empty one, plain tiles and two with flip flags in
// their high bits. Column 1 of row 1 is index 1 x 3 + 1 = 4, the flipped tile 5.
const std::vector<uint32_t> kGids = { 1, 2, 0, 4, 5 | kTmxFlipHorizontal, 6 | kTmxFlipVertical };

// Packs three bytes into 24 bits and writes them as four characters of 6 bits each. The gid lists
// used here reach every ending: 24 bytes need no padding, 20 leave two bytes over and get "=", and
// 28 leave one over and get "==".
std::string base64(const std::vector<uint8_t>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for inputs
    // shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out += alphabet[(v >> shift) & 63];
    }
    // One byte left gives 8 bits, which takes two characters and "=="; two bytes left give 16
    // bits, which takes three characters and "=".
    if (i + 1 == bytes.size()) {
        const uint32_t v = bytes[i] << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Tile data stores each gid as four bytes, lowest first. Shifting gives that order on every
// machine: gid 5 with the horizontal flip becomes 05 00 00 80.
std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& gids)
{
    std::vector<uint8_t> bytes;
    for (uint32_t g : gids)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<uint8_t>(g >> (8 * b)));
    return bytes;
}

std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& input, bool gzip)
{
    z_stream s {};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the result can have, so one call with Z_FINISH completes
    // the stream and no loop is needed.
    std::vector<uint8_t> out(deflateBound(&s, input.size()) + 32);
    s.next_in = const_cast<Bytef*>(input.data());
    s.avail_in = static_cast<uInt>(input.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer to the bytes really written. Leftover zeros would otherwise become part of
    // the encoded data.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Breaks the line after every third value and puts line breaks at both ends, so the parser also
// has to accept white space around the numbers. The last value has no comma after it.
std::string csv(const std::vector<uint32_t>& gids)
{
    std::string out = "\n";
    for (size_t i = 0; i < gids.size(); ++i)
        out += std::to_string(gids[i]) + (i + 1 < gids.size() ? (i % 3 == 2 ? ",\n" : ",") : "\n");
    return out;
}

// Eight tiles from gid 1 cover gids 1 to 8, so every tile in kGids belongs to this tileset.
const char* kTileset = R"(<tileset firstgid="1" name="ground" tilewidth="32" tileheight="32" tilecount="8" columns="4">
  <image source="ground.png" width="128" height="64"/>
 </tileset>)";

// A 3 x 2 map of 32-point tiles (96 x 64 points) with one tile layer whose <data> element is given.
std::string mapWithData(const std::string& dataElement, const std::string& extra = "",
    const std::string& tileset = kTileset, const std::string& size = R"(width="3" height="2")")
{
    // The size goes into the map element only; the layer stays 3 by 2. Cases with a bad size are
    // therefore about the map's own attributes.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" )"
        + size + R"( tilewidth="32" tileheight="32">
 )" + tileset
        + R"(
 <layer name="looks" width="3" height="2">
  )" + dataElement
        + R"(
 </layer>
 )" + extra
        + R"(
</map>)";
}

std::string csvData(const std::vector<uint32_t>& gids)
{
    return "<data encoding=\"csv\">" + csv(gids) + "</data>";
}

// The line breaks and spaces around the text are deliberate: the decoder has to skip them. With no
// compression given, the attribute is left out altogether.
std::string base64Data(const std::vector<uint8_t>& bytes, const std::string& compression = "")
{
    const std::string attr = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + attr + ">\n   " + base64(bytes) + "\n  </data>";
}

// Uses EXPECT because a function that returns a value can't contain ASSERT. Callers must therefore
// check the map themselves before they read from it.
std::optional<TmxMapData> parseOk(const std::string& xml, const std::string& baseDir = "")
{
    std::string error;
    auto map = parseTmx(xml, baseDir, &error);
    EXPECT_TRUE(map) << error;
    return map;
}

} // namespace

// Encodes the same six gids in four ways and expects the same layer each time, flip flags
// included. A mistake in one decoder then shows under that case's name.
TEST(TmxParser, EveryTileEncodingGivesTheSameGidsWithFlipFlagsKept)
{
    std::string xmlTiles = "<data>";
    for (uint32_t g : kGids)
        xmlTiles += "<tile gid=\"" + std::to_string(g) + "\"/>";
    // A tile element without a gid stands for an empty cell, so the list gets a seventh entry of
    // 0.
    xmlTiles += "<tile/></data>";
    std::vector<uint32_t> xmlGids = kGids;
    xmlGids.push_back(0);
    struct Case {
        const char* name;
        std::string data;
    };
    const std::vector<uint32_t> six(kGids.begin(), kGids.end());
    const Case cases[] = {
        { "csv", csvData(six) },
        { "base64", base64Data(littleEndian(six)) },
        { "base64+zlib", base64Data(deflateBytes(littleEndian(six), false), "zlib") },
        { "base64+gzip", base64Data(deflateBytes(littleEndian(six), true), "gzip") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = parseOk(mapWithData(c.data));
        ASSERT_TRUE(map);
        ASSERT_EQ(map->layers.size(), 1u);
        const TmxTileLayer& layer = map->layers[0];
        EXPECT_EQ(layer.name, "looks");
        EXPECT_EQ(layer.gids, kGids);
        // The tile number and the flips are two parts of one gid, so each is checked with the
        // other part masked away.
        EXPECT_EQ(tmxGidTile(layer.gidAt(1, 1)), 5u);
        EXPECT_EQ(tmxGidFlips(layer.gidAt(1, 1)), kTmxFlipHorizontal);
        EXPECT_EQ(layer.gidAt(3, 0), 0u) << "outside the layer reads as no tile";
    }
    // The element-per-tile form, on a 7-cell layer.
    const std::string xml = R"(<map orientation="orthogonal" width="7" height="1" tilewidth="32" tileheight="32">)"
        + std::string(kTileset) + R"(<layer name="l" width="7" height="1">)" + xmlTiles + "</layer></map>";
    // Needs a map of its own because mapWithData() always writes a layer of six cells.
    const auto map = parseOk(xml);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layers[0].gids, xmlGids);
}

TEST(TmxParser, MapAndEmbeddedTilesetFields)
{
    // The folder need not exist: parsing only joins it to the image source and does not open the
    // picture.
    const auto map = parseOk(mapWithData(csvData(kGids)), "res/tile");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->height, 2);
    EXPECT_EQ(map->tileWidth, 32);
    EXPECT_EQ(map->tileHeight, 32);
    EXPECT_EQ(map->widthInPoints(), 96);
    EXPECT_EQ(map->heightInPoints(), 64);
    ASSERT_EQ(map->tilesets.size(), 1u);
    const TmxTileset& t = map->tilesets[0];
    EXPECT_EQ(t.firstGid, 1u);
    EXPECT_EQ(t.name, "ground");
    EXPECT_EQ(t.tileWidth, 32);
    EXPECT_EQ(t.tileCount, 8);
    EXPECT_EQ(t.columns, 4);
    EXPECT_EQ(t.imageSource, "ground.png");
    EXPECT_EQ(t.imagePath, "res/tile/ground.png");
    EXPECT_EQ(t.imageWidth, 128);
    EXPECT_EQ(t.imageHeight, 64);
    // The flags must be removed before the search; with them the gid would be far above the
    // tileset's last tile. The result points into the map's own list, so it is valid only as long
    // as the map is.
    EXPECT_EQ(map->tilesetForGid(5 | kTmxFlipVertical), &t);
    EXPECT_EQ(map->tilesetForGid(0), nullptr);
}

// The map supplies the first gid and the .tsx file everything else, including spacing and margin.
TEST(TmxParser, ExternalTilesetIsReadBesideTheMapWithItsImageRelativeToItself)
{
    TempResourceRoot dir;
    dir.write("sets/ground.tsx", R"(<?xml version="1.0"?>
<tileset name="ground" tilewidth="32" tileheight="32" spacing="2" margin="1">
 <image source="../img/ground.png" width="64" height="64"/>
</tileset>)");
    dir.write("map.tmx", mapWithData(csvData(kGids), "", R"(<tileset firstgid="1" source="sets/ground.tsx"/>)"));
    const std::string path = dir.path("map.tmx");
    std::string error;
    const auto map = loadTmxFile(path, &error);
    ASSERT_TRUE(map) << error;
    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->tilesets[0].source, "sets/ground.tsx");
    EXPECT_EQ(map->tilesets[0].spacing, 2);
    EXPECT_EQ(map->tilesets[0].margin, 1);
    // The image is looked up from the .tsx file's folder, not the map's: "sets" joined with
    // "../img/ground.png" folds to "img/ground.png". The picture itself is never written, as only
    // the path is checked.
    EXPECT_EQ(map->tilesets[0].imagePath, (std::filesystem::path(dir.path()) / "img/ground.png").string());
}

// TMX measures y downwards from the top to the object's upper edge. The dictionary holds the lower
// edge measured from the bottom: map height - y - height.
TEST(TmxParser, ObjectsCarryAttributesAndPropertiesWithYFromTheBottom)
{
    // The objects differ in what they leave out: one has everything, one only a position, one uses
    // "class" in place of "type". Property values appear both as an attribute and as element text.
    const std::string groups = R"(
 <objectgroup name="collisionShape">
  <object id="7" name="start" type="road" x="10.5" y="20" width="50" height="30">
   <properties>
    <property name="type" type="int" value="2"/>
    <property name="note" value="first"/>
   </properties>
  </object>
  <object x="0" y="64"/>
  <object class="marker" x="5" y="10" height="12.9"/>
 </objectgroup>
 <objectgroup name="monster1">
  <object x="1" y="2"><properties><property name="y" value="300"/><property name="id">31</property></properties></object>
 </objectgroup>
 <objectgroup name="treasure"/>)";
    const auto map = parseOk(mapWithData(csvData(kGids), groups));
    ASSERT_TRUE(map);
    const auto& roads = map->objectGroup("collisionShape");
    ASSERT_EQ(roads.size(), 3u);
    // 64-point map: y' = 64 - 20 - 30.
    EXPECT_EQ(roads[0].at("y"), "14");
    EXPECT_EQ(roads[0].at("x"), "10.5");
    EXPECT_EQ(tmxInt(roads[0], "x"), 10);
    EXPECT_EQ(roads[0].at("type"), "2") << "a property wins over the attribute";
    EXPECT_EQ(roads[0].at("name"), "start");
    EXPECT_EQ(roads[0].at("note"), "first");
    EXPECT_EQ(roads[0].count("id"), 0u) << "the automatic object id is not part of the dictionary";
    // With no height given it counts as 0, so 64 - 64 - 0 = 0.
    EXPECT_EQ(tmxInt(roads[1], "y"), 0);
    // The height 12.9 is cut to 12 before the subtraction, which gives 42. Keeping the fraction
    // would give 41.1, which reads as 41.
    EXPECT_EQ(tmxInt(roads[2], "y"), 64 - 10 - 12);
    EXPECT_EQ(roads[2].at("type"), "marker");
    const auto& hidden = map->objectGroup("monster1");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].at("y"), "300") << "an explicit y property is taken as written";
    EXPECT_EQ(tmxInt(hidden[0], "id"), 31);

    // An empty group and a missing one both give an empty list; hasObjectGroup() is the way to
    // tell them apart.
    EXPECT_TRUE(map->hasObjectGroup("treasure"));
    EXPECT_TRUE(map->objectGroup("treasure").empty());
    EXPECT_FALSE(map->hasObjectGroup("wanted"));
    EXPECT_TRUE(map->objectGroup("wanted").empty());
}

// Reads leading digits and ignores what follows, and gives 0 for text without a number or for a
// missing key. Numbers out of range stop at INT_MAX or INT_MIN, a case that atoi itself leaves
// undefined.
TEST(TmxParser, TmxIntReadsLikeAtoi)
{
    const ObjectDict object
        = { { "plain", "42" }, { "fraction", "12.7" }, { "negative", "-3" }, { "garbage", "abc" }, { "blank", "  7" },
              { "empty", "" }, { "suffix", "5px" }, { "huge", "99999999999" }, { "tiny", "-99999999999" } };
    const std::pair<const char*, int> expected[] = {
        { "plain", 42 },
        { "fraction", 12 },
        { "negative", -3 },
        { "garbage", 0 },
        { "blank", 7 },
        { "empty", 0 },
        { "suffix", 5 },
        { "huge", INT_MAX },
        { "tiny", INT_MIN },
        { "absent", 0 },
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(tmxInt(object, key), value) << key;
}

// Each case breaks one thing in a map that is otherwise valid, so the expected part of the message
// shows that the right check stopped it.
TEST(TmxParser, MalformedMapsGiveAnErrorAndNoMap)
{
    TempResourceRoot dir;
    // One cell too few and one too many for the six-cell layer. Both are tried with several
    // encodings, since the length must be checked after each kind of decoding.
    const std::vector<uint32_t> five(kGids.begin(), kGids.begin() + 5);
    std::vector<uint32_t> seven = kGids;
    seven.push_back(1);
    std::vector<uint8_t> truncatedZlib = deflateBytes(littleEndian(kGids), false);
    // Half of a valid stream starts correctly and then ends early, so the decoder must notice that
    // the end is missing.
    truncatedZlib.resize(truncatedZlib.size() / 2);
    const std::vector<uint8_t> garbage = { 0x78, 0x9c, 0xde, 0xad, 0xbe, 0xef, 0x01, 0x02 };
    struct Case {
        const char* name;
        std::string xml;
        const char* errorPart;
    };
    // Some limits need a pair of cases. A width of 10001 fails by itself, while 5000 by 5000 has
    // acceptable sides and fails on its area of 25,000,000. The gid 4294967296 is 2^32, one more
    // than 32 bits can hold. "3px" is refused for a size, although tmxInt() accepts such text in
    // an object. Gzip data labelled zlib must fail, which means the label decides the format and
    // it is not guessed from the bytes.
    const Case cases[] = {
        { "short csv", mapWithData(csvData(five)), "shorter" },
        { "long csv", mapWithData(csvData(seven)), "longer" },
        { "short base64", mapWithData(base64Data(littleEndian(five))), "shorter" },
        { "long base64", mapWithData(base64Data(littleEndian(seven))), "longer" },
        { "short zlib", mapWithData(base64Data(deflateBytes(littleEndian(five), false), "zlib")), "shorter" },
        { "long gzip", mapWithData(base64Data(deflateBytes(littleEndian(seven), true), "gzip")), "longer" },
        { "bad xml", mapWithData(csvData(kGids)).substr(0, 200), "XML" },
        { "no map element", "<tileset/>", "<map>" },
        { "zero width", mapWithData(csvData(kGids), "", kTileset, R"(width="0" height="2")"), "width" },
        { "zero tile size",
            mapWithData(csvData(kGids), "",
                R"(<tileset firstgid="1" tilewidth="0" tileheight="32"><image source="a.png"/></tileset>)"),
            "tilewidth" },
        { "huge side", mapWithData(csvData(kGids), "", kTileset, R"(width="10001" height="2")"), "width" },
        { "huge area", mapWithData(csvData(kGids), "", kTileset, R"(width="5000" height="5000")"), "too large" },
        { "non-numeric size", mapWithData(csvData(kGids), "", kTileset, R"(width="3px" height="2")"), "whole number" },
        { "missing tsx", mapWithData(csvData(kGids), "", R"(<tileset firstgid="1" source="nowhere.tsx"/>)"),
            "nowhere.tsx" },
        { "tileset without image",
            mapWithData(csvData(kGids), "", R"(<tileset firstgid="1" tilewidth="32" tileheight="32"/>)"), "image" },
        { "bad base64", mapWithData("<data encoding=\"base64\">AQAA*AAA</data>"), "base64" },
        { "misplaced padding", mapWithData("<data encoding=\"base64\">AQ==AAAA</data>"), "base64" },
        { "bad zlib", mapWithData(base64Data(garbage, "zlib")), "decompress" },
        { "truncated zlib", mapWithData(base64Data(truncatedZlib, "zlib")), "decompress" },
        { "gzip data labelled zlib", mapWithData(base64Data(deflateBytes(littleEndian(kGids), true), "zlib")),
            "decompress" },
        { "unknown compression", mapWithData(base64Data(littleEndian(kGids), "zstd")), "zstd" },
        { "csv garbage", mapWithData("<data encoding=\"csv\">1,2,x,4,5,6</data>"), "CSV" },
        { "csv gid overflow", mapWithData("<data encoding=\"csv\">1,2,3,4,5,4294967296</data>"), "range" },
        { "no data", mapWithData(""), "<data>" },
        { "isometric", R"(<map orientation="isometric" width="1" height="1" tilewidth="32" tileheight="32"/>)",
            "orientation" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        Log::startCapture();
        // The temporary folder is empty, so the tileset file named by one case is certain to be
        // missing.
        const auto map = parseTmx(c.xml, dir.path(), &error);
        const std::string log = Log::stopCapture();
        EXPECT_FALSE(map);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // The log must contain the very text the caller received, so callers need not log the
        // error again.
        EXPECT_NE(log.find(error), std::string::npos) << "the reason is logged";
    }
}

// A file that can't be found is reported through the same error string as a parse failure, so a
// caller has one place to look.
TEST(TmxParser, MissingFileGivesAnError)
{
    std::string error;
    EXPECT_FALSE(loadTmxFile("/nonexistent/tile/map_1.tmx", &error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
}
