/*
 * Appends text to a string one byte at a time, replacing the bytes that would break a single line.
 */
#include "engine/core/TextEscape.h"

namespace engine {

void appendEscaped(std::string& out, std::string_view text, std::string_view alsoEscaped)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.reserve(out.size() + text.size());
    for (char c : text) {
        // Plain char may be signed, and UTF-8 bytes from 0x80 up would then compare below 0x20 and
        // be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || alsoEscaped.find(c) != std::string_view::npos) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // High digit first: byte 0x1b gives \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

} // namespace engine
