#pragma once

#include <string>

namespace engine {

class Node;

// The text form of a node tree that --dump-tree and script dumps print, one node per line in draw order,
// two spaces of indent per depth:
//   Type tag=T z=Z pos=(x,y) scale=(sx,sy) visible=0/1[ extras]
// Type is the node's typeName(), extras what its describe() adds (image="...", text="..."). Numbers are
// rounded to two decimals with trailing zeros dropped (400, 0.5, 12.35), and -0 is written 0, so the same run
// prints the same bytes and small float noise does not show.
class TreeDump {
public:
    static std::string dump(const Node& root);
    static void dumpNode(const Node& node, int depth, std::string& out);
    static std::string formatNumber(double value);
};

} // namespace engine
