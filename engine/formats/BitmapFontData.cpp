/*
 * Reads the text form of a .fnt bitmap font into a BitmapFontData and answers glyph, kerning and
 * page path lookups on it. Text goes line by line through splitLine(), which yields a tag and its
 * fields, and FntParser hands these to the method for that tag. The 'common' line must come before
 * pages and chars, because their ranges are checked against it. The first error stops the parse;
 * its message travels back as a string, and the two public entry points report it.
 */
#include "engine/formats/BitmapFontData.h"

#include "engine/formats/TextFileUtils.h"

#include <climits>
#include <filesystem>

namespace engine {

namespace {

// Applied both when reading the file and when parsing text handed in directly.
constexpr size_t kMaxFileBytes = 8u * 1024u * 1024u;
constexpr int kMaxPages = 256;
// Also keeps sums such as x + width far from overflowing an int.
constexpr int kMaxPageSide = 16384;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

using Fields = std::map<std::string, std::string>;

// Splits `tag key=value key="quoted value" ...`; returns false on an unterminated quote.
bool splitLine(const std::string& line, std::string& tag, Fields& fields)
{
    tag.clear();
    fields.clear();
    size_t i = 0;
    const size_t n = line.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n && isBlank(line[i]))
        ++i;
    while (i < n && !isBlank(line[i]))
        tag += line[i++];
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        // A key with no '=' is stored with an empty value, which readInt() later refuses if it is
        // asked for that key.
        std::string key;
        while (i < n && !isBlank(line[i]) && line[i] != '=')
            key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                // Inside quotes, blanks and '=' belong to the value, as in a face name of two
                // words. There is no escape, so the next quote ends it.
                const size_t close = line.find('"', i);
                if (close == std::string::npos)
                    return false;
                value = line.substr(i, close - i);
                i = close + 1;
            } else {
                while (i < n && !isBlank(line[i]))
                    value += line[i++];
            }
        }
        // A key repeated on one line keeps its last value.
        fields[key] = value;
    }
    return true;
}

// Writes into the caller's font as it goes, so after a failure the font is half filled and has to
// be thrown away. One parser serves one text, as the line number and the 'common' flag are not
// reset.
class FntParser {
public:
    FntParser(BitmapFontData& font, std::string& error)
        : font_(font)
        , error_(error)
    { }

    bool parse(const std::string& text)
    {
        if (text.size() > kMaxFileBytes)
            return fail("file too large");
        // Shorter texts are fine here, as compare() clips to the length. No line has been counted
        // yet, so this message carries no line number.
        if (text.compare(0, 3, "BMF") == 0)
            return fail("binary .fnt files are not supported; use the text format");
        size_t start = 0;
        // The <= lets a last line without a line feed through the same path. For "a\nb" the starts
        // are 0 and 2, and then 4, past the size of 3, ends the loop. A closing line feed only
        // adds an empty line, which parseLine() accepts.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            ++lineNumber_;
            if (!parseLine(text.substr(start, end - start)))
                return false;
            start = end + 1;
        }
        if (!haveCommon_)
            return fail("no 'common' line");
        // Checked only at the end, since page lines may come in any order after 'common'.
        for (int page = 0; page < font_.pages; ++page)
            if (font_.pageFiles[page].empty()) {
                // A page that was never named belongs to no line, so fail() must leave out the
                // line prefix.
                lineNumber_ = 0;
                return fail("page " + std::to_string(page) + " has no file");
            }
        return true;
    }

private:
    // Returns false so that callers can store the message and stop in one statement.
    bool fail(const std::string& message)
    {
        error_ = lineNumber_ > 0 ? "line " + std::to_string(lineNumber_) + ": " + message : message;
        return false;
    }

    // Whole decimal numbers only; "12.5" or "12px" is a broken file.
    bool readInt(const Fields& fields, const char* key, long long minValue, long long maxValue,
        std::optional<long long> fallback, long long& out)
    {
        const auto it = fields.find(key);
        if (it == fields.end()) {
            // The fallback covers only an absent key; a value that is present but malformed or out
            // of range still fails.
            if (fallback) {
                out = *fallback;
                return true;
            }
            return fail(std::string("missing '") + key + "'");
        }
        const std::string& text = it->second;
        long long value = 0;
        if (!parseWholeInt(text.c_str(), value))
            return fail(std::string("'") + key + "' is not a whole number: \"" + text.substr(0, 20) + "\"");
        if (value < minValue || value > maxValue)
            return fail(std::string("'") + key + "' = " + text + " is out of range");
        out = value;
        return true;
    }

    // Same checks for an int target. The cast loses nothing as long as the range passed in fits an
    // int, which a new caller must see to. On failure the target keeps its old value.
    bool readInt(const Fields& fields, const char* key, long long minValue, long long maxValue,
        std::optional<long long> fallback, int& out)
    {
        long long value = 0;
        if (!readInt(fields, key, minValue, maxValue, fallback, value))
            return false;
        out = static_cast<int>(value);
        return true;
    }

    bool parseLine(const std::string& line)
    {
        std::string tag;
        Fields fields;
        if (!splitLine(line, tag, fields))
            return fail("unterminated quote");
        if (tag.empty())
            return true;
        if (tag == "info") {
            const auto face = fields.find("face");
            if (face != fields.end())
                font_.face = face->second;
            // INT_MIN is left out, as its negation does not fit in an int.
            return readInt(fields, "size", INT_MIN + 1, INT_MAX, 0, font_.size);
        }
        if (tag == "common")
            return parseCommon(fields);
        if (tag == "page")
            return parsePage(fields);
        if (tag == "char")
            return parseChar(fields);
        if (tag == "kerning")
            return parseKerning(fields);
        if (tag[0] == '<')
            return fail("XML .fnt files are not supported; use the text format");
        return true; // "chars count=", "kernings count=" and anything newer carry nothing we need
    }

    bool parseCommon(const Fields& fields)
    {
        // A second one would change the page count and page size that earlier lines were already
        // checked against.
        if (haveCommon_)
            return fail("second 'common' line");
        // Stops at the first bad field, so the error names that one. Fields with a fallback may be
        // missing: base becomes 0 and pages becomes 1.
        if (!readInt(fields, "lineHeight", 0, 1 << 16, std::nullopt, font_.lineHeight)
            || !readInt(fields, "base", -(1 << 16), 1 << 16, 0, font_.base)
            || !readInt(fields, "scaleW", 1, kMaxPageSide, std::nullopt, font_.scaleW)
            || !readInt(fields, "scaleH", 1, kMaxPageSide, std::nullopt, font_.scaleH)
            || !readInt(fields, "pages", 1, kMaxPages, 1, font_.pages))
            return false;
        // An empty name means that the page has not been given yet; parsePage() and the final
        // check in parse() both rely on this.
        font_.pageFiles.assign(static_cast<size_t>(font_.pages), std::string());
        haveCommon_ = true;
        return true;
    }

    bool parsePage(const Fields& fields)
    {
        if (!haveCommon_)
            return fail("'page' before 'common'");
        int id = 0;
        // The range also keeps the id a valid index into pageFiles.
        if (!readInt(fields, "id", 0, font_.pages - 1, std::nullopt, id))
            return false;
        const auto file = fields.find("file");
        if (file == fields.end() || file->second.empty())
            return fail("page " + std::to_string(id) + " has no file");
        if (!font_.pageFiles[id].empty())
            return fail("page " + std::to_string(id) + " given twice");
        font_.pageFiles[id] = file->second;
        return true;
    }

    bool parseChar(const Fields& fields)
    {
        if (!haveCommon_)
            return fail("'char' before 'common'");
        BitmapFontChar c;
        long long id = 0;
        // x and y may equal the page size, so that an empty glyph can sit on the edge; the sums
        // below settle whether the glyph fits.
        if (!readInt(fields, "id", 0, kMaxCodePoint, std::nullopt, id)
            || !readInt(fields, "x", 0, font_.scaleW, std::nullopt, c.x)
            || !readInt(fields, "y", 0, font_.scaleH, std::nullopt, c.y)
            || !readInt(fields, "width", 0, font_.scaleW, std::nullopt, c.width)
            || !readInt(fields, "height", 0, font_.scaleH, std::nullopt, c.height)
            || !readInt(fields, "xoffset", -(1 << 16), 1 << 16, 0, c.xOffset)
            || !readInt(fields, "yoffset", -(1 << 16), 1 << 16, 0, c.yOffset)
            || !readInt(fields, "xadvance", -(1 << 16), 1 << 16, 0, c.xAdvance)
            || !readInt(fields, "page", 0, font_.pages - 1, 0, c.page))
            return false;
        c.id = static_cast<uint32_t>(id);
        // A glyph reaching past its page would sample outside the picture.
        if (c.x + c.width > font_.scaleW || c.y + c.height > font_.scaleH)
            return fail("char " + std::to_string(id) + " lies outside its page");
        // A repeated id silently replaces the earlier glyph, whereas a repeated page is an error.
        font_.chars[c.id] = c;
        return true;
    }

    // Needs no 'common' line, because its limits are fixed. The two ids are not checked against
    // the known glyphs, and a repeated pair keeps its last amount.
    bool parseKerning(const Fields& fields)
    {
        long long first = 0;
        long long second = 0;
        int amount = 0;
        if (!readInt(fields, "first", 0, kMaxCodePoint, std::nullopt, first)
            || !readInt(fields, "second", 0, kMaxCodePoint, std::nullopt, second)
            || !readInt(fields, "amount", -(1 << 16), 1 << 16, std::nullopt, amount))
            return false;
        font_.kernings[{ static_cast<uint32_t>(first), static_cast<uint32_t>(second) }] = amount;
        return true;
    }

    // Both references must outlive the parser.
    BitmapFontData& font_;
    std::string& error_;
    // Counts from 1; 0 means that an error concerns no particular line.
    int lineNumber_ = 0;
    bool haveCommon_ = false;
};

// Only returns the message, so each public caller can report it once under its own label. The
// half-filled font of a failed parse is dropped here.
std::optional<BitmapFontData> parseQuiet(const std::string& text, std::string& error)
{
    BitmapFontData font;
    FntParser parser(font, error);
    if (!parser.parse(text))
        return std::nullopt;
    return font;
}

} // namespace

// The pointer leads into this font's own table, so it must not be used after the font is gone.
// Null means the font has no such glyph.
const BitmapFontChar* BitmapFontData::glyph(uint32_t id) const
{
    const auto it = chars.find(id);
    return it == chars.end() ? nullptr : &it->second;
}

// The order of the pair counts, and a pair that is not listed needs no adjustment.
int BitmapFontData::kerning(uint32_t first, uint32_t second) const
{
    const auto it = kernings.find({ first, second });
    return it == kernings.end() ? 0 : it->second;
}

std::string BitmapFontData::pagePath(int page) const
{
    if (page < 0 || page >= static_cast<int>(pageFiles.size()))
        return {};
    if (baseDir.empty())
        return pageFiles[page];
    // Normalised as text, without touching the disk: "fonts" with "../img/a.png" gives
    // "img/a.png". An absolute page name replaces the base directory.
    return (std::filesystem::path(baseDir) / pageFiles[page]).lexically_normal().string();
}

// The text has no location, so baseDir is not set here; a caller who wants page paths resolved
// must fill it in.
std::optional<BitmapFontData> parseBitmapFont(const std::string& text, std::string* error)
{
    std::string message;
    auto font = parseQuiet(text, message);
    if (!font)
        reportReadFailure("fnt", message, error);
    return font;
}

std::optional<BitmapFontData> loadBitmapFontFile(const std::string& path, std::string* error)
{
    std::string message;
    std::optional<BitmapFontData> font;
    std::string text;
    // Reading and parsing share one message, so whichever fails first is what gets reported below.
    if (readTextFile(path, kMaxFileBytes, text, message)) {
        font = parseQuiet(text, message);
        // Page names are relative to the font file: "fonts/a.fnt" gives "fonts", and a bare file
        // name gives an empty base, for which pagePath() returns the page name unchanged.
        if (font)
            font->baseDir = std::filesystem::path(path).parent_path().string();
    }
    if (!font)
        reportReadFailure("fnt " + path, message, error);
    return font;
}

} // namespace engine
