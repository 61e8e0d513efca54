#pragma once

#include <string>

namespace engine {

// Appends ` key="value"` for the tree dump, escaping what would break its one-line-per-node form:
// quotes and backslashes get a backslash, newlines, carriage returns and tabs become \n, \r, \t.
inline void appendQuotedField(std::string& out, const char* key, const std::string& value)
{
    out += ' ';
    out += key;
    out += "=\"";
    for (char c : value) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    out += '"';
}

} // namespace engine
