/*
 * Parses plist text and checks the value tree, the getters that read it and the errors that bad
 * input produces. Strictness differs by level: parsePlist refuses a malformed document as a whole
 * and says why, while the getters on a good tree answer a missing key or an unsuitable kind with
 * the caller's fallback. A helper supplies the surrounding document, so the cases mostly state
 * just the body.
 */
#include "engine/formats/Plist.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// An XML declaration has to be the very first thing in the text, so the raw string opens with it
// and has no leading line break.
std::string plist(const std::string& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)"
        + body + "</plist>";
}

} // namespace

TEST(Plist, ReadsEveryValueKindIntoATree)
{
    std::string error;
    const auto root = parsePlist(plist(R"(
<dict>
  <key>name</key><string>smoke &amp; fire</string>
  <key>count</key><integer> -12 </integer>
  <key>rate</key><real>2.75</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>blob</key><data>
    H4sIAAAA
  </data>
  <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3</real></dict></array>
  <key>empty</key><string></string>
</dict>)"),
        &error);
    ASSERT_TRUE(root) << error;
    ASSERT_TRUE(root->isDict());
    EXPECT_EQ(root->getString("name"), "smoke & fire");
    // The spaces around -12 are ignored, and an integer can also be read as a double.
    EXPECT_EQ(root->getInt("count"), -12);
    EXPECT_DOUBLE_EQ(root->getDouble("count"), -12.0);
    EXPECT_DOUBLE_EQ(root->getDouble("rate"), 2.75);
    EXPECT_EQ(root->getInt("rate"), 2) << "a real read as an integer is truncated";
    EXPECT_TRUE(root->getBool("on"));
    // The fallback passed is true, so false can come from the document alone. The empty string is
    // told apart from an absent key in the same way, by a fallback of "x".
    EXPECT_FALSE(root->getBool("off", true));
    EXPECT_EQ(root->find("blob")->type(), PlistValue::Type::Data);
    // Data is handed out as its encoded text, with line breaks and indents removed but nothing
    // decoded.
    EXPECT_EQ(root->getString("blob"), "H4sIAAAA");
    EXPECT_EQ(root->getString("empty", "x"), "");

    const PlistValue::Array& list = root->find("list")->asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_DOUBLE_EQ(list[2].getDouble("k"), 3.0);
}

TEST(Plist, GettersFallBackForAbsentKeysAndWrongKinds)
{
    const auto root = parsePlist(plist("<dict><key>text</key><string>soft</string>"
                                       "<key>number</key><string> 42 </string><key>arr</key><array/></dict>"),
        nullptr);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getInt("absent", 7), 7);
    EXPECT_DOUBLE_EQ(root->getDouble("absent", 1.5), 1.5);
    EXPECT_EQ(root->getString("absent", "def"), "def");
    EXPECT_EQ(root->getInt("text", 9), 9) << "a non-numeric string keeps the fallback";
    EXPECT_EQ(root->getInt("number"), 42) << "a numeric string converts";
    EXPECT_EQ(root->getInt("arr", 5), 5);
    // Asking for the wrong kind of container yields an empty one, so a caller can loop or look up
    // without testing the type first.
    EXPECT_TRUE(root->find("arr")->asDict().empty());
    // Looking up in a non-dictionary is harmless.
    EXPECT_EQ(root->find("arr")->find("x"), nullptr);
    EXPECT_EQ(root->find("text")->getInt("x", 3), 3);
    EXPECT_TRUE(root->find("text")->asArray().empty());
}

TEST(Plist, MalformedTextGivesAnErrorAndNoTree)
{
    // 100 balanced levels are well-formed XML, which leaves the depth as the sole reason to refuse
    // them.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<array>";
    for (int i = 0; i < 100; ++i)
        deep += "</array>";
    struct Case {
        const char* name;
        std::string text;
        const char* errorPart;
    };
    // The errorPart is a fragment the message must contain, which ties a refusal to its cause. The
    // overflow case has 20 digits, while a signed 64-bit integer ends at 19. "inf" has to be
    // refused explicitly, as number parsers such as strtod accept it.
    const Case cases[] = {
        { "bad xml", "<plist><dict><key>a</key>", "XML" },
        { "no plist element", "<dict/>", "<plist>" },
        { "empty plist", plist(""), "empty" },
        { "two roots", plist("<dict/><dict/>"), "more than one" },
        { "key without value", plist("<dict><key>a</key></dict>"), "no value" },
        { "two keys in a row", plist("<dict><key>a</key><key>b</key><true/></dict>"), "no value" },
        { "value without key", plist("<dict><integer>1</integer></dict>"), "without a <key>" },
        { "bad integer", plist("<dict><key>a</key><integer>12x</integer></dict>"), "integer" },
        { "integer overflow", plist("<dict><key>a</key><integer>99999999999999999999</integer></dict>"), "integer" },
        { "bad real", plist("<dict><key>a</key><real>fast</real></dict>"), "real" },
        { "infinite real", plist("<dict><key>a</key><real>inf</real></dict>"), "real" },
        { "unknown element", plist("<dict><key>a</key><colour>red</colour></dict>"), "colour" },
        { "element inside a string", plist("<dict><key>a</key><string><b/></string></dict>"), "string" },
        { "nested too deeply", plist(deep), "deeply" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so a message left by an earlier case cannot satisfy the
        // checks.
        std::string error;
        Log::startCapture();
        const auto root = parsePlist(c.text, &error);
        const std::string log = Log::stopCapture();
        EXPECT_FALSE(root);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // The caller's message must also reach the log. An empty message would be found in any
        // text, but the check above has already ruled that out.
        EXPECT_NE(log.find(error), std::string::npos);
    }
    std::string error;
    // A file that cannot be read reports through the same error string as a malformed text.
    EXPECT_FALSE(loadPlistFile("/nonexistent/particle/fire.plist", &error));
    EXPECT_FALSE(error.empty());
}
