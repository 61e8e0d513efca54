#pragma once

#include <string>
#include <string_view>

namespace engine {

// The one escape for text that has to stay on one line: the tree dump's quoted fields, the settings file's keys,
// --print-store and quoted log lines. A backslash becomes \\, each byte of `alsoEscaped` gets a backslash before it
// (a quote inside quotes, a '=' in a key), a line feed, carriage return and tab become \n, \r and \t, and any other
// control byte becomes \xHH (two lowercase hex digits). Every other byte, UTF-8 included, is kept as it is.
void appendEscaped(std::string& out, std::string_view text, std::string_view alsoEscaped = {});

inline std::string escaped(std::string_view text, std::string_view alsoEscaped = {})
{
    std::string out;
    appendEscaped(out, text, alsoEscaped);
    return out;
}

} // namespace engine
