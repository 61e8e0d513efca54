#include "support/EngineTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/formats/BitmapFontData.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LabelTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        res.use();
    }
};

} // namespace

TEST_F(LabelTest, KeepsTextFontSizeAndBoxAndSizesToTheBoxOrAnEstimate)
{
    auto boxed = Label::create("BOSS", "Arial", 16, Size(200, 30), TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(boxed->getString(), "BOSS");
    EXPECT_EQ(boxed->getFontName(), "Arial");
    EXPECT_EQ(boxed->getFontSize(), 16);
    EXPECT_EQ(boxed->getDimensions(), Size(200, 30));
    EXPECT_EQ(boxed->getContentSize(), Size(200, 30));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::Center);
    boxed->setString("a much longer text than fits");
    EXPECT_EQ(boxed->getContentSize(), Size(200, 30)) << "a box never grows";

    struct Case {
        const char* text;
        Size size; // at size 10: 6 per character of the longest line, 10 per line
    } cases[] = {
        { "", { 0, 10 } }, { "x 25", { 24, 10 } }, { "h\xC3\xA9llo", { 30, 10 } }, // é is one character
        { "ab\ncdef\n", { 24, 30 } }, // three lines, the longest four characters
        { "\xFF\xC3", { 12, 10 } }, // malformed bytes count one each
        { "\xE2\x82\xAC\xF0\x9F\x98\x80", { 12, 10 } }, // € and an emoji
    };
    for (const Case& c : cases) {
        auto label = Label::create(c.text, "fonts/bauhaus 93.ttf", 10);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        EXPECT_EQ(label->getString(), c.text);
    }
}

TEST_F(LabelTest, DescribeEscapesQuotesBackslashesAndNewlines)
{
    auto label = Label::create("say \"hi\"\nC:\\ok", "Georgia", 12);
    EXPECT_EQ(dump(label.get()), " text=\"say \\\"hi\\\"\\nC:\\\\ok\"");
}

TEST_F(LabelTest, BadSizesAndBoxesAreReplacedWithSafeOnes)
{
    Log::startCapture();
    auto label = Label::create("x", "Arial", -3, Size(-1, NAN));
    std::string log = Log::stopCapture();
    EXPECT_EQ(label->getFontSize(), 12);
    EXPECT_EQ(label->getDimensions(), Size(0, 0));
    EXPECT_NE(log.find("font size"), std::string::npos);
    EXPECT_NE(log.find("box"), std::string::npos);
}

TEST_F(LabelTest, BitmapLabelsSizeFromGlyphAdvancesAndKernings)
{
    res.write("fonts/digits.fnt",
        "info face=\"d\" size=20\n"
        "common lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"digits.png\"\n"
        "chars count=3\n"
        "char id=120 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=11 page=0\n"
        "char id=50 x=10 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=9 page=0\n"
        "char id=53 x=20 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=8 page=0\n"
        "kernings count=1\n"
        "kerning first=50 second=53 amount=-2\n");
    auto label = LabelBMFont::create("x25", "fonts/digits.fnt");
    ASSERT_NE(label->getFontData(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(11 + 9 - 2 + 8, 24));
    EXPECT_EQ(label->getFntFile(), "fonts/digits.fnt");
    EXPECT_EQ(label->getFontData()->pagePath(0), "fonts/digits.png")
        << "the page is a resource path, found in any root like other pictures";
    label->setString("5\n22");
    EXPECT_EQ(label->getContentSize(), Size(18, 48));
    EXPECT_EQ(dump(label.get()), " text=\"5\\n22\"");

    Log::startCapture();
    label->setString("x?");
    label->setString("??");
    std::string log = Log::stopCapture();
    EXPECT_EQ(label->getContentSize(), Size(0, 24)) << "unknown glyphs take no room";
    EXPECT_EQ(log.find("U+003F"), log.rfind("U+003F")) << "one line per missing glyph";
}

TEST_F(LabelTest, AMissingBitmapFontKeepsTheTextWithAnEstimateAndOneLogLine)
{
    Log::startCapture();
    auto a = LabelBMFont::create("123", "fonts/none.fnt");
    auto b = LabelBMFont::create("4", "fonts/none.fnt");
    std::string log = Log::stopCapture();
    EXPECT_EQ(a->getFontData(), nullptr);
    EXPECT_EQ(a->getString(), "123");
    EXPECT_EQ(a->getContentSize(), Size(36, 20));
    EXPECT_EQ(log.find("fonts/none.fnt"), log.rfind("fonts/none.fnt")) << log;
    EXPECT_NE(log.find("fonts/none.fnt"), std::string::npos);
}
