/*
 * Loads small tile maps from a temporary resource folder and checks both the data they report and
 * the pixels they draw. Each test writes a map and, where needed, its tileset image or a size
 * entry, makes the folder current with res.use() and then creates the map. Drawing goes to a CPU
 * canvas whose y axis runs upwards, so the map's first row lands at the top of the canvas. Failed
 * loads must give no map, an error text and a log line.
 */
#include "support/EngineTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/scene/TileMap.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 3 x 2 map of 2-point tiles. Tile 1 is red, tile 2 is half green (left) half blue (right), so a
// horizontal flip shows. Row 0 (the top): 1, 2, none; row 1: 2 flipped, 1, 1.
std::string mapText(const std::string& imageSource)
{
    // The cell value 2147483650 is 2147483648 + 2: the top bit asks for a horizontal flip and the
    // rest names tile 2. The text must begin directly with the XML declaration, since nothing may
    // stand before it.
    return R"(<?xml version="1.0"?>
<map version="1.10" orientation="orthogonal" width="3" height="2" tilewidth="2" tileheight="2">
 <tileset firstgid="1" name="looks" tilewidth="2" tileheight="2" tilecount="2" columns="2">
  <image source=")"
        + imageSource + R"(" width="4" height="2"/>
 </tileset>
 <layer name="ground" width="3" height="2">
  <data encoding="csv">1,2,0,2147483650,1,1</data>
 </layer>
 <objectgroup name="monster3">
  <object name="z" x="4" y="0" width="2" height="2">
   <properties><property name="id" value="31"/><property name="warnRep" value="2.9"/></properties>
  </object>
 </objectgroup>
</map>
)";
}

using TileMapTest = EngineTestFixture;

// Covers the path from the files to the pixels: sizes and objects first, then a full drawing, then
// a scrolled one.
TEST_F(TileMapTest, LoadsSizesObjectsAndDrawsEachTileFromItsTileset)
{
    res.write("tile/map.tmx", mapText("tiles.png"));
    res.writePng("tile/tiles.png", 4, 2);
    res.use();
    // Four bytes a pixel, row by row. Both rows read red, red, green, blue, so tile 1 is the left
    // half and tile 2 the right half.
    CpuCanvas::registerImagePixels("tile/tiles.png", 4, 2,
        { 255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, //
            255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255 });

    auto map = TileMap::create("tile/map.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(2, 2));
    EXPECT_EQ(map->getContentSize(), Size(6, 4));
    EXPECT_EQ(map->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(map->getTilesetImage(0), "tile/tiles.png") << "named as the resource, not the file";

    const auto& zombies = map->objectGroup("monster3");
    ASSERT_EQ(zombies.size(), 1u);
    EXPECT_EQ(tmxInt(zombies[0], "id"), 31);
    // The property is "2.9", and reading it as an int drops the fraction.
    EXPECT_EQ(tmxInt(zombies[0], "warnRep"), 2);
    EXPECT_EQ(tmxInt(zombies[0], "x"), 4);
    EXPECT_EQ(tmxInt(zombies[0], "y"), 2) << "lower-left origin: 4 - 0 - 2";
    EXPECT_TRUE(map->objectGroup("treasure").empty());

    auto child = Node::create();
    map->addChild(child);
    EXPECT_EQ(child->getParent(), map.get());
    std::string out;
    map->describe(out);
    EXPECT_EQ(out, " tmx=\"tile/map.tmx\"");

    // The canvas is exactly as large as the map: 3 x 2 points wide and 2 x 2 points high.
    CpuCanvas canvas(6, 4);
    map->visit(canvas, {});
    // Top row (y 2-3): red, green|blue, nothing.
    EXPECT_EQ(canvas.pixelAt(0, 3), kRed);
    EXPECT_EQ(canvas.pixelAt(2, 3), kGreen);
    EXPECT_EQ(canvas.pixelAt(3, 2), kBlue);
    EXPECT_EQ(canvas.pixelAt(4, 3), kNone);
    // Bottom row (y 0-1): tile 2 flipped (blue|green), red, red.
    EXPECT_EQ(canvas.pixelAt(0, 0), kBlue);
    EXPECT_EQ(canvas.pixelAt(1, 1), kGreen);
    EXPECT_EQ(canvas.pixelAt(3, 0), kRed);
    EXPECT_EQ(canvas.pixelAt(5, 1), kRed);

    // Scrolled so that only the right column is on the canvas: it is still drawn, and only it.
    CpuCanvas narrow(2, 4);
    // Moving the map by -4 brings its points 4 and 5 to canvas columns 0 and 1. That column is
    // empty in the top row and red in the bottom row.
    map->setPosition(-4, 0);
    map->visit(narrow, {});
    EXPECT_EQ(narrow.pixelAt(0, 3), kNone);
    EXPECT_EQ(narrow.pixelAt(1, 0), kRed);
}

// No image file is written; the size list alone gives the 4 by 2 picture that the tileset needs to
// cut its tiles.
TEST_F(TileMapTest, TilesetImageMayBeAStandInFromTheSizeList)
{
    res.write("tile/map.tmx", mapText("standin.png"));
    res.write("standin-sizes.tsv", "# tiles\ntile/standin.png\t4\t2\n");
    res.use();
    auto map = TileMap::create("tile/map.tmx");
    ASSERT_TRUE(map);
    CpuCanvas canvas(6, 4);
    map->visit(canvas, {});
    EXPECT_EQ(canvas.pixelAt(0, 3).a, 255) << "an unregistered picture draws as opaque white";
}

// The error tells the caller why the load failed, and the log line names the map that was asked
// for.
TEST_F(TileMapTest, MalformedMapsGiveNoMapAndALogLine)
{
    res.write("tile/missing_image.tmx", mapText("nowhere.png"));
    res.write("tile/bad.xml.tmx", "<map orientation=\"orthogonal\" width=\"3\"");
    res.use();
    struct Case {
        const char* path;
        const char* reason;
    };
    // The empty reason matches any text, so for the broken XML only the presence of an error is
    // checked, not its wording.
    for (const Case& c : { Case { "tile/missing_image.tmx", "tile/nowhere.png" }, Case { "tile/bad.xml.tmx", "" },
             Case { "tile/absent.tmx", "not found" } }) {
        Log::startCapture();
        std::string error;
        auto map = TileMap::create(c.path, &error);
        std::string log = Log::stopCapture();
        EXPECT_FALSE(map) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(log.find(c.path), std::string::npos) << log;
    }
}

} // namespace
