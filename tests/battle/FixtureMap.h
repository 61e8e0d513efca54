#pragma once

#include <string>
#include <utility>
#include <vector>

// A small map section written as TMX text, the way the map files are: objects with their rectangle or point in the
// x/y attributes (y measured from the top, as the editor stores it) and every other value as an integer property.
// Positions given here are the game's: lower-left origin, y up.
class FixtureMap {
public:
    using Props = std::vector<std::pair<std::string, int>>;

    static constexpr int kTile = 32;

    FixtureMap(int columns = 100, int rows = 20)
        : columns_(columns)
        , rows_(rows)
    { }

    int width() const { return columns_ * kTile; }
    int height() const { return rows_ * kTile; }

    // A road whose rectangle is (x, y, w, h), of kind 0 flat, 1 high at the left, 2 high at the right.
    FixtureMap& road(int x, int y, int w, int h, int type = 0)
    {
        return rect("collisionShape", x, y, w, h, { { "type", type } });
    }
    FixtureMap& obstacle(int x, int y, Props props) { return point("obstacles", x, y, std::move(props)); }
    FixtureMap& zombie(const std::string& group, int x, int y, Props props)
    {
        return point(group, x, y, std::move(props));
    }
    // An object with no property at all (only its rectangle), to read how absent values come out.
    FixtureMap& bareRect(const std::string& group, int x, int y, int w, int h) { return rect(group, x, y, w, h, {}); }

    std::string tmx() const
    {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
            + std::to_string(columns_) + "\" height=\"" + std::to_string(rows_)
            + "\" tilewidth=\"32\" tileheight=\"32\">\n";
        out += " <tileset firstgid=\"1\" name=\"standin_tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" "
               "columns=\"4\">\n  <image source=\"standin_tiles.png\" width=\"128\" height=\"64\"/>\n </tileset>\n";
        out += " <layer name=\"ground\" width=\"" + std::to_string(columns_) + "\" height=\"" + std::to_string(rows_)
            + "\">\n  <data encoding=\"csv\">\n";
        for (int i = 0; i < columns_ * rows_; ++i)
            out += i + 1 < columns_ * rows_ ? "0," : "0";
        out += "\n</data>\n </layer>\n";
        for (const char* group :
            { "collisionShape", "obstacles", "monster1", "monster3", "monster4", "monster5", "treasure", "wanted" }) {
            out += " <objectgroup name=\"" + std::string(group) + "\">\n";
            for (const Object& o : objects_) {
                if (o.group != group)
                    continue;
                int top = height() - o.y - o.h;
                out += "  <object x=\"" + std::to_string(o.x) + "\" y=\"" + std::to_string(top) + "\"";
                if (o.isRect)
                    out += " width=\"" + std::to_string(o.w) + "\" height=\"" + std::to_string(o.h) + "\"";
                out += ">\n   <properties>\n";
                for (const auto& [name, value] : o.props)
                    out += "    <property name=\"" + name + "\" type=\"int\" value=\"" + std::to_string(value)
                        + "\"/>\n";
                out += "   </properties>\n";
                if (!o.isRect)
                    out += "   <point/>\n";
                out += "  </object>\n";
            }
            out += " </objectgroup>\n";
        }
        out += "</map>\n";
        return out;
    }

private:
    struct Object {
        std::string group;
        int x, y, w, h;
        bool isRect;
        Props props;
    };

    FixtureMap& rect(const std::string& group, int x, int y, int w, int h, Props props)
    {
        objects_.push_back({ group, x, y, w, h, true, std::move(props) });
        return *this;
    }
    FixtureMap& point(const std::string& group, int x, int y, Props props)
    {
        objects_.push_back({ group, x, y, 0, 0, false, std::move(props) });
        return *this;
    }

    int columns_;
    int rows_;
    std::vector<Object> objects_;
};
