/*
 * Loads XML text into the caller's document and returns its root element, which is only a handle
 * into `doc`, so the caller must keep `doc` alive for as long as it uses the node.
 */
#include "engine/formats/XmlDocument.h"

namespace engine {

pugi::xml_node loadXmlRoot(
    pugi::xml_document& doc, const std::string& text, std::size_t maxBytes, const char* rootName, std::string& error)
{
    if (text.size() > maxBytes) {
        error = "text too large";
        return {};
    }
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not valid XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return {};
    }
    pugi::xml_node root = doc.child(rootName);
    if (!root)
        error = std::string("no <") + rootName + "> element";
    return root;
}

} // namespace engine
