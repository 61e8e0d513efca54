#pragma once

#include "engine/core/TextEscape.h"

#include <string>

namespace engine {

// Appends ` key="value"` for the tree dump, escaped (engine/core/TextEscape.h, quotes included) so that every node
// stays on one line.
inline void appendQuotedField(std::string& out, const char* key, const std::string& value)
{
    out += ' ';
    out += key;
    out += "=\"";
    appendEscaped(out, value, "\"");
    out += '"';
}

} // namespace engine
