#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>

namespace engine {

// The load step every XML reader shares (maps, tilesets, plists): refuse text over `maxBytes`, parse it into `doc`,
// and find the root element `rootName`. On failure the node is null and `error` says why, in words fit for a log
// line: "text too large", "not valid XML: <reason> at offset N" or "no <rootName> element".
pugi::xml_node loadXmlRoot(
    pugi::xml_document& doc, const std::string& text, std::size_t maxBytes, const char* rootName, std::string& error);

} // namespace engine
