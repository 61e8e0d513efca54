#include "engine/core/TextEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the tree dump (quotes escaped), the settings keys and --print-store ('=' escaped) write for awkward text:
// always one line, and nothing a reader could take for the end of the field.
TEST(TextEscapeTest, EveryLineBreakControlByteBackslashAndChosenByteIsEscapedAndOtherBytesKept)
{
    struct Case {
        std::string text;
        const char* also;
        std::string expected;
    };
    const Case cases[] = {
        { "plain text", "\"", "plain text" },
        { "two\nlines\r\tand a tab", "\"", "two\\nlines\\r\\tand a tab" },
        { "say \"hi\"", "\"", "say \\\"hi\\\"" },
        { "say \"hi\"", "=", "say \"hi\"" },
        { "a=b", "=", "a\\=b" },
        { "back\\slash", "", "back\\\\slash" },
        { std::string("nul\0bell\x07 del\x7f", 14), "", "nul\\x00bell\\x07 del\\x7f" },
        { "caf\xc3\xa9 \xe2\x98\xa0", "\"", "caf\xc3\xa9 \xe2\x98\xa0" },
        { "", "\"", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::escaped(c.text, c.also), c.expected) << c.expected;
}

} // namespace
