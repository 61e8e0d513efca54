/*
 * Turns settings into the text of the settings file and the journal, and reads both back. Both
 * share one entry form, an escaped key, '=' and the typed value, which decodeEntry() splits again.
 * A file has one checksum for its header and body, and one that fails it is refused outright; a
 * journal record has its own, so a journal is good up to its first bad record. The bytes the
 * encoders put under a checksum and those the decoders check must stay the same.
 */
#include "engine/settings/SettingsFormat.h"

#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {
constexpr std::string_view kHeaderPrefix = "# grimtide settings v1 generation=";
constexpr std::string_view kChecksumField = " crc32=";
constexpr std::string_view kEditedMark = "edited";
constexpr std::string_view kComment
    = "# One setting a line: key=int:N, key=bool:true|false or key=float:X. After editing by "
      "hand, write crc32=edited on the first line, or the file is taken as damaged.\n";
// Caps a record's length at 9999999 before it is compared or added to, so the sums in
// decodeJournal cannot overflow.
constexpr std::size_t kMaxLengthDigits = 7;
constexpr std::size_t kMaxGenerationDigits = 19; // kMaxGeneration, and well inside uint64_t

// Reads up to maxDigits decimal digits at text[pos], moving pos past them; nullopt when there are none.
std::optional<uint64_t> readNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits)
{
    uint64_t value = 0;
    std::size_t digits = 0;
    // A longer number is not an error here: with seven digits allowed, "12345678 " yields 1234567
    // and leaves pos at the 8, where the caller expects a space and refuses the text.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + uint64_t(text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table {};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Each round shifts out one bit and folds in the polynomial when that bit was 1. For i =
        // 128, seven plain shifts leave 1, and the eighth round gives 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// Eight lowercase hex digits at `at`; returns the end. Every set writes one, so no printf.
char* writeHex8(char* at, uint32_t value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    // Starts at the top four bits and keeps leading zeros, so 0x1f becomes 0000001f. No
    // terminating null is written.
    for (int shift = 28; shift >= 0; shift -= 4)
        *at++ = kDigits[(value >> shift) & 0xf];
    return at;
}

std::string hex8(uint32_t value)
{
    char digits[8];
    return std::string(digits, writeHex8(digits, value));
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Exactly eight lowercase hex digits (what hex8 writes).
std::optional<uint32_t> parseHex8(std::string_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = (value << 4) | uint32_t(d);
    }
    return value;
}

void appendKey(std::string& out, std::string_view key)
{
    // A leading '#' would read as a comment line.
    if (!key.empty() && key.front() == '#') {
        out += "\\#";
        key.remove_prefix(1);
    }
    appendEscaped(out, key, "=");
}

// Log lines must stay one line and readable whatever the file held.
std::string printable(std::string_view text)
{
    std::string out = escaped(text.substr(0, 80), "\"");
    if (text.size() > 80)
        out += "...";
    return out;
}
} // namespace

bool SettingsFormat::validKey(std::string_view key)
{
    // Asked both when a key is set and when an entry is read, so a file cannot bring in a key that
    // set() would refuse.
    return !key.empty() && key.size() <= kMaxKeyLength;
}

uint32_t SettingsFormat::crc32(std::string_view bytes, uint32_t previous)
{
    // Undoing the final inversion of the previous call lets a checksum run over pieces: crc32(b,
    // crc32(a)) equals the checksum of a followed by b. Empty bytes give previous back.
    uint32_t c = previous ^ 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string SettingsFormat::escapeKey(std::string_view key)
{
    std::string out;
    appendKey(out, key);
    return out;
}

std::optional<std::string> SettingsFormat::unescapeKey(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
        case '=':
        case '#':
            out += text[i];
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // i stands on the x, so three characters must remain, the x and two digits. \x4a gives
            // 4 * 16 + 10 = 74, and after i += 2 the loop's own ++i steps over the last digit.
            if (text.size() - i < 3)
                return std::nullopt;
            int hi = hexDigit(text[i + 1]);
            int lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string SettingsFormat::encodeEntry(std::string_view key, const SettingsValue& value)
{
    std::string entry = escapeKey(key);
    entry += '=';
    entry += value.typedText();
    return entry;
}

std::optional<SettingsFormat::Entry> SettingsFormat::decodeEntry(std::string_view line)
{
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            // Skips the escaped character, so \= does not end the key: a\=b=int:3 splits at the
            // second '=' into the key a=b and the text int:3.
            ++i;
        } else if (line[i] == '=') {
            split = i;
            break;
        }
    }
    if (split == std::string_view::npos)
        return std::nullopt;
    auto key = unescapeKey(line.substr(0, split));
    if (!key || !validKey(*key))
        return std::nullopt;
    auto value = SettingsValue::parse(line.substr(split + 1));
    if (!value)
        return std::nullopt;
    return Entry { std::move(*key), *value };
}

std::string SettingsFormat::encodeFile(const Entries& entries, uint64_t generation)
{
    std::string body(kComment);
    for (const auto& [key, value] : entries) {
        body += encodeEntry(key, value);
        body += '\n';
    }
    // The checksum covers the header up to the generation and then the body, comment line
    // included, but not its own field.
    std::string covered = std::string(kHeaderPrefix) + std::to_string(generation);
    return covered + std::string(kChecksumField) + hex8(crc32(body, crc32(covered))) + "\n" + body;
}

SettingsFormat::FileResult SettingsFormat::decodeFile(std::string_view bytes, std::string_view name)
{
    FileResult result;
    std::size_t headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos) {
        result.problem = bytes.empty() ? "the file is empty" : "the header line is incomplete";
        return result;
    }
    std::string_view header = bytes.substr(0, headerEnd);
    std::string_view body = bytes.substr(headerEnd + 1);
    if (header.substr(0, kHeaderPrefix.size()) != kHeaderPrefix) {
        result.problem = "the header line is not a settings header";
        return result;
    }
    std::size_t pos = kHeaderPrefix.size();
    auto generation = readNumber(header, pos, kMaxGenerationDigits);
    if (!generation || *generation > kMaxGeneration || header.substr(pos, kChecksumField.size()) != kChecksumField) {
        result.problem = "the header's generation is unreadable";
        return result;
    }
    result.generation = *generation;
    std::string_view mark = header.substr(pos + kChecksumField.size());
    if (!mark.empty() && mark.back() == '\r')
        mark.remove_suffix(1);
    if (mark == kEditedMark) {
        // The mark takes the place of a checksum, so the body is accepted as it is and only its
        // lines are checked one by one.
        result.checked = false;
    } else if (auto expected = parseHex8(mark)) {
        // pos still stands just after the generation, so this is the same stretch that encodeFile
        // calls covered.
        if (*expected != crc32(body, crc32(header.substr(0, pos)))) {
            result.problem = "the checksum does not match its content";
            return result;
        }
        result.checked = true;
    } else {
        result.problem = "the header's checksum is unreadable";
        return result;
    }

    result.usable = true;
    int lineNumber = 1;
    pos = 0;
    while (pos < body.size()) {
        ++lineNumber;
        std::size_t end = body.find('\n', pos);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (auto entry = decodeEntry(line)) {
            // When a key appears twice, the later line wins.
            result.entries[entry->first] = entry->second;
        } else {
            // One bad line costs only its own setting; the file stays usable.
            ++result.skippedLines;
            Log::line("settings: %.*s line %d skipped, it is not key=value: \"%s\"", int(name.size()), name.data(),
                lineNumber, printable(line).c_str());
        }
    }
    return result;
}

void SettingsFormat::appendRecord(
    std::string& out, uint64_t generation, std::string_view key, const SettingsValue& value)
{
    // Every set of the game writes one of these, so it is built in the caller's buffer without a printf: the entry
    // first, then the head that counts it is put in front.
    const std::size_t start = out.size();
    appendKey(out, key);
    out += '=';
    out += value.typedText();
    // The view points into out, so it is good only until out next grows; the length and checksum
    // are taken from it before the insert.
    const std::string_view entry(out.data() + start, out.size() - start);

    // Generation 3 with the entry a=int:5 gives "J 3 7 ", eight hex digits, a space, the entry and
    // a newline. Even two numbers of 20 digits would make a head of 53 bytes, so 64 are enough.
    char head[64] = { 'J', ' ' };
    std::size_t length = 2;
    auto appendNumber = [&](uint64_t number) {
        length = std::size_t(std::to_chars(head + length, head + 48, number).ptr - head);
        head[length++] = ' ';
    };
    appendNumber(generation);
    appendNumber(entry.size());
    // Covers the head with the space after the length, the same bytes decodeJournal counts as
    // prefixLength.
    const uint32_t crc = crc32(entry, crc32(std::string_view(head, length)));
    length = std::size_t(writeHex8(head + length, crc) - head);
    head[length++] = ' ';
    out.insert(start, head, length);
    out += '\n';
}

std::string SettingsFormat::encodeRecord(uint64_t generation, std::string_view key, const SettingsValue& value)
{
    std::string record;
    appendRecord(record, generation, key, value);
    return record;
}

// Reads records from the front and stops at the first bad one, since only a record's own length
// tells where the next begins. Those before it are kept, and problem says why reading stopped.
SettingsFormat::JournalResult SettingsFormat::decodeJournal(std::string_view bytes)
{
    JournalResult result;
    std::size_t pos = 0;
    auto fail
        = [&](const char* why) { result.problem = std::string("record at byte ") + std::to_string(pos) + " " + why; };
    while (pos < bytes.size()) {
        std::string_view rest = bytes.substr(pos);
        // Running out of bytes anywhere in a record is what a torn write leaves; anything else is damage.
        std::size_t i = 0;
        auto expectSpace = [&]() -> int { // 1 ok, 0 damaged, -1 torn
            if (i >= rest.size())
                return -1;
            return rest[i++] == ' ' ? 1 : 0;
        };
        if (rest[0] != 'J') {
            fail("does not start a record");
            break;
        }
        i = 1;
        int space = expectSpace();
        std::optional<uint64_t> generation;
        std::optional<uint64_t> length;
        if (space == 1) {
            generation = readNumber(rest, i, kMaxGenerationDigits);
            if (generation && *generation > kMaxGeneration)
                generation.reset();
            // With no usable number, the text either ran out or holds something else: "J " is
            // torn, "J x" is damaged.
            space = generation ? expectSpace() : (i >= rest.size() ? -1 : 0);
        }
        if (space == 1) {
            length = readNumber(rest, i, kMaxLengthDigits);
            space = length ? expectSpace() : (i >= rest.size() ? -1 : 0);
        }
        if (space != 1) {
            fail(space < 0 ? "is torn" : "has a bad generation or length");
            break;
        }
        std::size_t prefixLength = i;
        if (rest.size() - i < 9) {
            fail("is torn");
            break;
        }
        auto expected = parseHex8(rest.substr(i, 8));
        if (!expected || rest[i + 8] != ' ') {
            fail("has a bad checksum field");
            break;
        }
        i += 9;
        // The length has not passed the checksum yet, so the bounds are tested before anything is
        // read with it; the 1 is the closing newline.
        if (rest.size() - i < *length + 1) {
            fail("is torn");
            break;
        }
        std::string_view entryText = rest.substr(i, *length);
        if (rest[i + *length] != '\n') {
            fail("does not end where its length says");
            break;
        }
        if (crc32(entryText, crc32(rest.substr(0, prefixLength))) != *expected) {
            fail("fails its checksum");
            break;
        }
        auto entry = decodeEntry(entryText);
        if (!entry) {
            fail("is not key=value");
            break;
        }
        result.records.push_back(Record { *generation, std::move(*entry) });
        // For the entry a=int:5 at generation 3, i is 15 (6 of prefix and 9 of checksum field), so
        // pos moves 15 + 7 + 1 = 23 bytes.
        pos += i + *length + 1;
        result.goodBytes = pos;
    }
    return result;
}

} // namespace engine
