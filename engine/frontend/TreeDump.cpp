/*
 * Writes a node tree as indented text, with each parent above its children. dump starts the walk
 * at depth 0, and dumpNode recurses while appending to one shared string.
 */
#include "engine/frontend/TreeDump.h"

#include "engine/scene/Node.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string TreeDump::formatNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    // Trimming is tied to the '.', so the zeros of 400 stay: "400.00" becomes "400." and then
    // "400", while "12.50" becomes "12.5".
    if (size_t dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // Small negative values get here: -0.004 prints as "-0.00" and is trimmed to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

void TreeDump::dumpNode(const Node& node, int depth, std::string& out)
{
    out.append(size_t(depth) * 2, ' ');
    out += node.typeName();
    out += " tag=" + std::to_string(node.getTag());
    out += " z=" + std::to_string(node.getZOrder());
    out += " pos=(" + formatNumber(node.getPositionX()) + "," + formatNumber(node.getPositionY()) + ")";
    out += " scale=(" + formatNumber(node.getScaleX()) + "," + formatNumber(node.getScaleY()) + ")";
    out += node.isVisible() ? " visible=1" : " visible=0";
    // Called before the newline, so whatever it appends ends up on this node's line.
    node.describe(out);
    out += '\n';
    for (const auto& child : node.getChildren())
        dumpNode(*child, depth + 1, out);
}

std::string TreeDump::dump(const Node& root)
{
    std::string out;
    dumpNode(root, 0, out);
    return out;
}

} // namespace engine
