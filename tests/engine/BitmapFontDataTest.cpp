/*
 * Feeds text in the BMFont .fnt format to the parser and checks both outcomes. A good text must
 * give a font whose header, page files, glyphs and kerning pairs can be queried; a bad one must
 * give no font, a message that names the cause, and the same message in the log. The last check
 * covers the loader that starts from a file path.
 */
#include "engine/formats/BitmapFontData.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Declares two pages of 128 x 64, the bounds that the glyph cases below are measured against. The
// face name holds a space and the charset is empty, so quoted values have to be read up to the
// closing quote.
const char* kHeader = "info face=\"Digit Sans\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
                      "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=2 packed=0\n"
                      "page id=0 file=\"digits_0.png\"\n"
                      "page id=1 file=\"digits_1.png\"\n";

} // namespace

TEST(BitmapFontData, ReadsHeaderPagesCharsAndKernings)
{
    // The first glyph line is padded with runs of blanks and ends in CRLF; the second has single
    // blanks, a plain LF and no chnl, and both must parse. The second glyph also touches the
    // page's corner: 108 + 20 = 128 and 34 + 30 = 64 still count as inside.
    const std::string text = std::string(kHeader)
        + "chars count=2\r\n"
          "char id=48   x=0     y=0     width=20    height=30    xoffset=1     yoffset=-2    "
          "xadvance=22    page=0  chnl=15\r\n"
          "char id=49 x=108 y=34 width=20 height=30 xoffset=0 yoffset=0 xadvance=18 page=1\n"
          "kernings count=1\n"
          "kerning first=48 second=49 amount=-3\n";
    std::string error;
    const auto font = parseBitmapFont(text, &error);
    // The checks below dereference the font, so a failed parse has to end the test here.
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->face, "Digit Sans");
    EXPECT_EQ(font->size, 32);
    EXPECT_EQ(font->lineHeight, 36);
    EXPECT_EQ(font->base, 29);
    EXPECT_EQ(font->scaleW, 128);
    EXPECT_EQ(font->scaleH, 64);
    EXPECT_EQ(font->pages, 2);
    EXPECT_EQ(font->pageFiles, (std::vector<std::string> { "digits_0.png", "digits_1.png" }));
    ASSERT_EQ(font->chars.size(), 2u);
    const BitmapFontChar* zero = font->glyph('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->width, 20);
    EXPECT_EQ(zero->height, 30);
    EXPECT_EQ(zero->xOffset, 1);
    EXPECT_EQ(zero->yOffset, -2);
    EXPECT_EQ(zero->xAdvance, 22);
    const BitmapFontChar* one = font->glyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->x, 108);
    EXPECT_EQ(one->page, 1);
    // A character the font lacks gives a null pointer, so callers must check the result before
    // using it.
    EXPECT_EQ(font->glyph('2'), nullptr);
    EXPECT_EQ(font->kerning('0', '1'), -3);
    // Kerning belongs to an ordered pair: the reverse of the listed pair has no entry and gives 0.
    EXPECT_EQ(font->kerning('1', '0'), 0);

    // The parser gets only text and no folder, so baseDir is filled in afterwards, on a copy
    // because the parsed result is const. Page ids here are 0 and 1, so page 2 gives an empty
    // path.
    BitmapFontData located = *font;
    located.baseDir = "fonts";
    EXPECT_EQ(located.pagePath(1), "fonts/digits_1.png");
    EXPECT_EQ(located.pagePath(2), "");
}

TEST(BitmapFontData, MalformedFilesGiveAnErrorAndNoFont)
{
    const std::string header = kHeader;
    struct Case {
        const char* name;
        std::string text;
        const char* errorPart;
    };
    // Cases built on the header add one bad line to good text. 120 + 20 = 140 passes the width of
    // 128, and 40 + 30 = 70 passes the height of 64. With pages=1 the only valid id is 0; with
    // pages=2 and only page 0 given, page 1 is the one reported. The binary text carries an
    // explicit length, because a plain C string would end at its first zero byte.
    const Case cases[] = {
        { "empty", "", "common" },
        { "no common", "info face=\"x\" size=3\npage id=0 file=\"a.png\"\n", "before 'common'" },
        { "char before common", "char id=48 x=0 y=0 width=1 height=1\n", "before 'common'" },
        { "glyph past the page", header + "char id=48 x=120 y=0 width=20 height=30\n", "outside its page" },
        { "glyph below the page", header + "char id=48 x=0 y=40 width=20 height=30\n", "outside its page" },
        { "negative position", header + "char id=48 x=-1 y=0 width=2 height=2\n", "out of range" },
        { "page of a char missing", header + "char id=48 x=0 y=0 width=2 height=2 page=2\n", "page" },
        { "page id out of range", "common lineHeight=1 base=1 scaleW=8 scaleH=8 pages=1\npage id=1 file=\"a.png\"\n",
            "id" },
        { "page without file", "common lineHeight=1 base=1 scaleW=8 scaleH=8 pages=2\npage id=0 file=\"a.png\"\n",
            "page 1" },
        { "page twice", header + "page id=0 file=\"b.png\"\n", "twice" },
        { "non-numeric value", header + "char id=48 x=1a y=0 width=2 height=2\n", "whole number" },
        { "fractional value", header + "char id=48 x=1.5 y=0 width=2 height=2\n", "whole number" },
        { "missing field", header + "char id=48 x=1 y=0 width=2\n", "height" },
        { "unterminated quote", "info face=\"Digit\n", "quote" },
        { "zero page size", "common lineHeight=1 base=1 scaleW=0 scaleH=8 pages=1\n", "scaleW" },
        { "huge page count", "common lineHeight=1 base=1 scaleW=8 scaleH=8 pages=100000\n", "pages" },
        { "code point too large", header + "char id=99999999 x=0 y=0 width=1 height=1\n", "id" },
        { "bad kerning", header + "kerning first=48 second=49\n", "amount" },
        { "binary file", std::string("BMF\x03\x01\x00\x00", 7), "binary" },
        { "xml file", "<?xml version=\"1.0\"?>\n<font/>\n", "XML" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Captured anew for each case, so a message left by an earlier case cannot satisfy the log
        // check.
        Log::startCapture();
        const auto font = parseBitmapFont(c.text, &error);
        const std::string log = Log::stopCapture();
        EXPECT_FALSE(font);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // An empty error would be found in any log, but the check before this one already fails in
        // that case.
        EXPECT_NE(log.find(error), std::string::npos);
    }
    std::string error;
    EXPECT_FALSE(loadBitmapFontFile("/nonexistent/fonts/digits.fnt", &error));
    EXPECT_FALSE(error.empty());
}
