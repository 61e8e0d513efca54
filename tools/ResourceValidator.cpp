/*
 * Checks a resource tree against what the game logic needs of it: map objects, picture sizes and
 * opacity, sounds, particles and fonts. A check finds its file through find(), which tries the
 * resource roots in order, and appends what is wrong to problems_ rather than throwing, so a run
 * can gather many findings for report() to print. The map checks share load(), which parses the
 * map and also inspects its raw XML, and then measure objects against the road list built by
 * roadsOf(). Picture checks share sizes_, filled on first use by loadSizeList(). checkAll()
 * derives the section rules from the level tables, runs the checks and feeds the widths of the
 * sections into the width its backgrounds need.
 */
#include "tools/ResourceValidator.h"

#include "foundation/SplashScene.h"

#include "battle/BattleRules.h"
#include "engine/formats/BitmapFontData.h"
#include "engine/formats/ParticleConfig.h"
#include "engine/formats/TmxMapData.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/SplashScene.h"

#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace tools {

namespace {

// The first road must have x <= 150 and a right edge beyond 150; one spanning 0..150 exactly is
// refused.
constexpr int kHeroStartX = 150;
// Widens the span the hero can reach in an arena and marks the moment he touches a tutorial
// marker.
constexpr int kHeroHalfWidth = 24;
constexpr int kPickupMarkHalfWidth = 50; // "common/guide_weaponpad.png", centred on the pick-up
constexpr int kScreenMargin = 50; // the hero is held this far inside the screen's edges
// Height of the band under a GO sign's drawn y that must hold the hero's feet at the right end;
// both ends are excluded.
constexpr int kGoWindow = 250;
constexpr int kTileHalf = 16; // zombies and signs are drawn half a tile below their object point
// The flyers (the egg bomber and the plane) fly 200 above the ground under them and never fall: boss 5 launches its
// planes that high over the ground it stands on, and an egg leaves its bomber at the top of a 200-point arc, so its
// fall ends on that ground as its arc does.
constexpr int kFlightHeight = 200;
constexpr int kWakeReach = 150; // the hero wakes a hidden zombie's group this near one of its points
// A boss needs this much room on each side of its point inside the narrowest window.
constexpr int kBossPatrolHalf = 100;
constexpr int kTutorialMaxDrop = 100; // a longer fall costs HP in the tutorial
// The largest step up allowed between neighbouring tutorial roads; a step of exactly 250 passes.
constexpr int kDoubleJumpRise = 250;

// Section and tutorial maps must have each of these by name, even where the mission makes no use
// of it. Arenas and backgrounds are not held to the list.
const char* const kGroups[]
    = { "collisionShape", "obstacles", "monster1", "monster3", "monster4", "monster5", "treasure", "wanted" };

// One "collisionShape" rectangle. y is its bottom edge, so the walking surface of a flat road is y
// + height; type 0 is flat, 1 falls to the right and 2 rises to the right.
struct Road {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int type = 0;
    int top() const { return y + height; }
    // Both ends count, so where one road ends at the x at which the next begins, both cover that
    // x. surfaceAt() then takes the higher of the two and onSomeSurface() accepts either.
    bool covers(int px) const { return px >= x && px <= x + width; }
    // The walking surface at px, as the game computes it for slopes.
    int surface(int px) const
    {
        // Rises from y at the left edge to the top at the right edge. With x 200, y 100, width 200
        // and height 60, px 250 gives 100 + 60 * 50 / 200 = 115. The width test keeps the division
        // from a zero width, for which top() is returned instead.
        if (type == 2 && width > 0)
            return static_cast<int>(y + static_cast<double>(height) * (px - x) / width);
        // The mirror of type 2, measured from the right edge: the same road at px 250 gives 100 +
        // 60 * 150 / 200 = 145.
        if (type == 1 && width > 0)
            return static_cast<int>(y + static_cast<double>(height) * (x + width - px) / width);
        return top();
    }
};

std::vector<Road> roadsOf(const engine::TmxMapData& map)
{
    // Keeps the order of the map file, because the callers take front() as the hero's first road
    // or the arena's floor. Sort the list only after that road has been looked at.
    std::vector<Road> roads;
    for (const engine::ObjectDict& o : map.objectGroup("collisionShape"))
        roads.push_back({ engine::tmxInt(o, "x"), engine::tmxInt(o, "y"), engine::tmxInt(o, "width"),
            engine::tmxInt(o, "height"), engine::tmxInt(o, "type") });
    return roads;
}

// The highest surface over x, if any road covers it.
std::optional<int> surfaceAt(const std::vector<Road>& roads, int x)
{
    // value_or() makes the first covering road compare with itself, so a surface below zero is not
    // lost to a default of 0. The result stays empty when no road covers x.
    std::optional<int> best;
    for (const Road& r : roads)
        if (r.width > 0 && r.covers(x))
            best = std::max(best.value_or(r.surface(x)), r.surface(x));
    return best;
}

// Whether some road's surface at x lies within a couple of points of y (slopes truncate).
bool onSomeSurface(const std::vector<Road>& roads, int x, int y)
{
    // Any covering road will do, not just the highest, so an object on a lower road that passes
    // under another one is accepted.
    for (const Road& r : roads)
        if (r.width > 0 && r.covers(x) && std::abs(r.surface(x) - y) <= 2)
            return true;
    return false;
}

// Whether a zombie's map point is where its kind keeps: a walker half a tile above a road top, a flyer at its flight
// height over the highest road under it, the one its eggs land on.
bool atItsHeight(const std::vector<Road>& roads, int type, int x, int y)
{
    // With a road top at 128 a walker's point belongs at 144, since 144 - 16 = 128.
    if (!BattleRules::zombieFlies(type))
        return onSomeSurface(roads, x, y - kTileHalf);
    // Over the same road a flyer's point belongs at 344: 128 + 200 equals 344 - 16. Two points
    // either way are allowed, and a flyer with no road under it fails.
    const std::optional<int> ground = surfaceAt(roads, x);
    return ground && std::abs(*ground + kFlightHeight - (y - kTileHalf)) <= 2;
}

// Whether the roads cover every x of [from, to] without a gap.
bool covered(const std::vector<Road>& roads, int from, int to, int* gapAt)
{
    // Zero-width roads are dropped, as they hold nobody up and would only add empty spans.
    std::vector<std::pair<int, int>> spans;
    for (const Road& r : roads)
        if (r.width > 0)
            spans.emplace_back(r.x, r.x + r.width);
    // Sorting by left edge is what lets a single pass find the gap: once a span starts beyond
    // reach, the later ones do too.
    std::sort(spans.begin(), spans.end());
    // Everything from the start up to reach is known to be covered. For 0..500 with spans 0..200,
    // 200..450 and 460..600, reach goes to 200, then 450, and stops there because 460 > 450; 450
    // is reported as the gap. Spans that merely touch count as joined.
    int reach = from;
    for (const auto& [a, b] : spans) {
        if (b < reach)
            continue;
        if (a > reach)
            break;
        reach = std::max(reach, b);
        if (reach >= to)
            return true;
    }
    // Not written when the loop returns early, so the caller should read it only after a false
    // result. A null pointer means the caller does not want the place.
    if (gapAt)
        *gapAt = reach;
    return reach >= to;
}

std::string str(int v)
{
    return std::to_string(v);
}

std::string objectWhere(const engine::ObjectDict& o)
{
    return "at (" + str(engine::tmxInt(o, "x")) + ", " + str(engine::tmxInt(o, "y")) + ")";
}

// An id of 1000 or more that is not in this list still takes the boss branch of checkSection(),
// where it is reported as a bad boss id.
bool isBossId(int id)
{
    return id == 1000 || id == 1010 || id == 1020 || id == 1030 || id == 1040;
}

// Gives an empty string for a file that cannot be opened. Binary mode hands the bytes to the XML
// parser unchanged.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A value the game reads exactly as written: digits with an optional minus, within an int. The loader would
// read "12.7" or "300px" as 12 and 300 without a word, so the validator is the one to say so.
bool isWholeNumber(const std::string& text)
{
    // from_chars skips no leading blanks, takes no plus sign and reports overflow. So " 300" fails
    // at its first character, "300px" parses but stops before the p, and "99999999999" comes back
    // with a range error.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// An object as a map maker finds it in Tiled: by the editor's own id when it has one, and by its position as
// Tiled shows it (y from the top, unlike the positions the other rules give).
std::string objectInTiled(const pugi::xml_node& object, const std::string& group)
{
    // An absent attribute tests false, so an object without an id is still named by its group and
    // position, with 0 standing in for a missing x or y.
    const pugi::xml_attribute id = object.attribute("id");
    return (id ? "object " + std::string(id.value()) : std::string("an object")) + " in \"" + group + "\" (x "
        + object.attribute("x").as_string("0") + ", y " + object.attribute("y").as_string("0") + " in Tiled)";
}

// Pictures whose size decides game logic, with the least size each must have.
struct MinimumSize {
    const char* path;
    int width;
    int height;
    const char* why;
};
// The minimums leave something to hit after the subtraction: 48 x 16 less 40 x 10 is 8 x 6, and 61
// x 51 less 60 x 50 is 1 x 1. They are applied to sizes taken from the size list; a picture with a
// real file is not measured here.
const MinimumSize kMinimumSizes[] = {
    { "tile/box1.png", 48, 16, "a box's hit rectangle is its picture less 40 x 10" },
    { "tile/box3.png", 48, 16, "a box's hit rectangle is its picture less 40 x 10" },
    { "tile/box_high.png", 48, 16, "a box's hit rectangle is its picture less 40 x 10" },
    { "tile/bridge_short1.png", 48, 16, "a platform's hit rectangle is its picture less 40 x 10" },
    { "tile/bridge_short2.png", 48, 16, "a platform's hit rectangle is its picture less 40 x 10" },
    { "tile/bridge_short3.png", 48, 16, "a platform's hit rectangle is its picture less 40 x 10" },
    { "tile/bridge_long1.png", 48, 16, "a platform's hit rectangle is its picture less 40 x 10" },
    { "tile/bridge_long2.png", 48, 16, "a platform's hit rectangle is its picture less 40 x 10" },
    { "tile/bridge_long3.png", 48, 16, "a platform's hit rectangle is its picture less 40 x 10" },
    { "boss/boss2_attack_effect2.png", 61, 51, "a spread shot's hit box is its picture less 60 x 50" },
    { "background/mask2.png", ResourceValidator::kWidestWindow, 1, "the section curtain covers the widest window" },
};

// Pictures laid over the whole window while a fight goes on that must let it show through, with the most opacity
// their middle may have. A picture with no file is drawn as a flat opaque placeholder, so each needs one. (The
// section curtain, "background/mask2.png", is meant to cover and is not here.)
struct SeeThrough {
    const char* path;
    // Inclusive, on a scale of 0 to 255: 0 demands a fully clear middle, while 254 refuses only a
    // fully opaque one.
    int maxCentreAlpha;
    const char* why;
};
const SeeThrough kSeeThrough[] = {
    { "background/bg_blood.png", 0,
        "the blood overlay flashes at full opacity on a hit and pulses at low HP: the fight goes on in its middle" },
    { "background/mask.png", 254,
        "the mask under the dialogs, the prompts and the missile strike dims the fight, never hides it" },
};

// The music of each screen; the effects come from the game's own sound table.
const char* const kMusic[] = {
    "sound/music_first.mp3",
    "sound/music_map.mp3",
    "sound/music_weapon.mp3",
    "sound/music_play1.mp3",
    "sound/music_play3.mp3",
};

// The content size rule runs inside the loop over this table, so a name put in kHitBoxParticles
// has an effect only if the same string is listed here too.
const char* const kParticles[] = {
    "particle/MainMenuParticle.plist",
    "particle/duwu.plist",
    "particle/jifei.plist",
    "particle/lvstw_texture.plist",
    "particle/xixue.plist",
    "particle/zhongdu.plist",
    "tile/boxBroken.plist",
};
// Particle systems whose box is tested as a hit box need an explicit content size.
const char* const kHitBoxParticles[] = { "particle/lvstw_texture.plist" };

const char* const kFonts[] = { "fonts/score_font.fnt", "fonts/white.fnt", "fonts/power_number.fnt" };

} // namespace

// What load() fills in for a check. Use it only when load() returned true: after a failure the
// path may be set while the map is still empty.
struct ResourceValidator::Loaded {
    std::string path; // on disk
    engine::TmxMapData map;
};

// The order of the roots is the search order. A file or size entry in an earlier root hides the
// one of the same name in a later root, which is how a test lays a changed map over the committed
// resources.
ResourceValidator::ResourceValidator(std::vector<std::string> roots)
    : roots_(std::move(roots))
{ }

// Builds one rule set per section id by merging the demands of every level that plays it. A
// section shared by a wanted level and a chest level ends up with both flags and must satisfy
// both.
std::map<int, SectionRules> ResourceValidator::sectionRulesFromTables()
{
    std::map<int, SectionRules> rules;
    for (int level = 1; level <= BalanceTables::levelCount; ++level) {
        // Levels count from 1, hence the shift before dividing: with five levels to a world, level
        // 10 gives 9 / 5 + 1 = 2 and level 11 gives 3.
        const int world = (level - 1) / BalanceTables::levelsPerWorld + 1;
        const MissionType mission = BalanceTables::levelMissionType(world, level);
        std::vector<int> ids;
        // An id of 0 is an unused slot. Leaving it out here means the last element of ids is the
        // last section really played, which the test for the final section below depends on.
        for (int s = 0; s < BalanceTables::levelSectionCount; ++s)
            if (int id = BalanceTables::levelMapId(level, s))
                ids.push_back(id);
        for (size_t i = 0; i < ids.size(); ++i) {
            // Creates a default entry the first time an id turns up and returns the same entry for
            // later levels. The flags are therefore only ever switched on, never reset by a level
            // that does not need them.
            SectionRules& r = rules[ids[i]];
            r.mapId = ids[i];
            r.worlds.insert(world);
            const bool last = i + 1 == ids.size();
            r.chest |= mission == MissionType::FindChests;
            r.wanted |= mission == MissionType::KillWanted;
            r.survive |= mission == MissionType::Survive;
            // Only the closing section of a kill or boss level gets the end stop rule; the
            // sections before it lead on to another one.
            if (last && (mission == MissionType::KillZombies || mission == MissionType::Boss))
                r.endStop = true;
            // Assigned rather than merged, so levels that share a closing section must agree on
            // the boss. Section 10006, used by worlds 2 and 6, gets 1010 from both; checkAll()
            // compares the map with each world's arena afterwards.
            if (last && mission == MissionType::Boss)
                r.bossId = BalanceTables::bossIdOfWorld(world);
        }
    }
    return rules;
}

void ResourceValidator::problem(const std::string& file, const std::string& rule, const std::string& detail)
{
    // Nothing is filtered or merged, so one object may appear several times under different rules,
    // in the order the checks ran.
    problems_.push_back({ file, rule, detail });
}

std::string ResourceValidator::report() const
{
    std::string out;
    for (const ResourceProblem& p : problems_)
        out += p.file + ": " + p.rule + ": " + p.detail + "\n";
    return out;
}

std::string ResourceValidator::find(const std::string& path) const
{
    // With an error code is_regular_file() answers false instead of throwing, so an unreadable
    // folder counts as not found. An empty result is the sign for "missing" that the callers test,
    // and a directory of the right name does not qualify.
    std::error_code ec;
    if (!path.empty() && path.front() == '/')
        return std::filesystem::is_regular_file(path, ec) ? path : std::string();
    for (const std::string& root : roots_) {
        const std::string candidate = (std::filesystem::path(root) / path).string();
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    // A path relative to the working folder (a fixture named on the command line).
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

bool ResourceValidator::exists(const std::string& path) const
{
    return !find(path).empty();
}

void ResourceValidator::loadSizeList()
{
    if (sizesLoaded_)
        return;
    // Set before reading, so a run in which no root has a list does not search for it again at
    // each picture.
    sizesLoaded_ = true;
    for (const std::string& root : roots_) {
        std::ifstream in(std::filesystem::path(root) / "standin-sizes.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::string path;
            int w = 0;
            int h = 0;
            // The path runs up to the tab and may contain spaces. The count() test keeps the first
            // entry seen, so the earlier root wins, as it does in find(). Lines that do not parse
            // are passed over silently here; checkSizeList() is the one that reports them.
            if (std::getline(fields, path, '\t') && fields >> w >> h && !sizes_.count(path))
                sizes_[path] = { w, h };
        }
    }
}

bool ResourceValidator::imageKnown(const std::string& path)
{
    // Must come before the lookup, because sizes_ is empty until the list has been read. A picture
    // counts as known by a listed size or by a file, either being enough.
    loadSizeList();
    return sizes_.count(path) != 0 || exists(path);
}

// Returns false only when there is no usable map, after recording one problem. Property and
// tileset problems are recorded too but still return true, so the caller goes on to check
// positions with the values the loader read.
bool ResourceValidator::load(const std::string& file, Loaded& out)
{
    out.path = find(file);
    if (out.path.empty()) {
        problem(file, "missing map", "no such file under the resource roots");
        return false;
    }
    std::string error;
    auto map = engine::loadTmxFile(out.path, &error);
    if (!map) {
        problem(file, "unreadable map", error);
        return false;
    }
    out.map = std::move(*map);

    // What the engine's loader folds away: where an object's type is written and the kind of each property.
    // Tiled writes its own id attribute on every object; that is editor bookkeeping the loader never reads.
    pugi::xml_document doc;
    const std::string text = readText(out.path);
    // The map has already been accepted by the loader, and this second parse serves only the
    // property checks; if it fails they are skipped without a problem of their own.
    if (doc.load_buffer(text.data(), text.size())) {
        // The double slash matches object groups at any depth, so those nested inside group layers
        // are inspected as well.
        for (const pugi::xpath_node& node : doc.select_nodes("//objectgroup/object")) {
            const pugi::xml_node object = node.node();
            const std::string where = objectInTiled(object, object.parent().attribute("name").value());
            if (object.attribute("type") || object.attribute("class"))
                problem(file, "integer property", where + " keeps its type as an attribute, not an integer property");
            for (const pugi::xml_node p : object.child("properties").children("property")) {
                const std::string name = p.attribute("name").value();
                // A property left as text (Tiled's default, written without a type) reads the same as an int.
                const std::string type = p.attribute("type").as_string("string");
                // The value may be written as an attribute or as the text of the element. An
                // attribute that is present but empty does not fall through to the text, so
                // value="" is reported as not a whole number.
                const pugi::xml_attribute value = p.attribute("value");
                const std::string written = value ? value.value() : p.child_value();
                // The kind is tested first, so a property yields at most one problem: a float
                // written as "300" is reported for its kind, though its digits would pass.
                if (type != "int" && type != "string")
                    problem(file, "integer property",
                        "\"" + name + "\" of " + where + " is a " + type + " property, not an integer one");
                else if (!isWholeNumber(written))
                    problem(file, "integer property",
                        "\"" + name + "\" of " + where + " is \"" + written + "\", not a whole number");
            }
        }
    }
    for (const engine::TmxTileset& t : out.map.tilesets) {
        std::error_code ec;
        // Only the file name is kept, as size list entries are relative to a resource root:
        // "../art/ground.png" is looked up as "tile/ground.png".
        const std::string rel = "tile/" + std::filesystem::path(t.imageSource).filename().string();
        if (!std::filesystem::is_regular_file(t.imagePath, ec) && !imageKnown(rel))
            problem(file, "tileset image", "\"" + t.imageSource + "\" is neither a file nor in the size list");
    }
    return true;
}

// Only words the problem; the caller has already found the height wrong with atItsHeight(). The
// type picks the rule name, so flyers and walkers can be told apart in the report.
void ResourceValidator::heightProblem(const std::string& file, int type, const std::string& what)
{
    if (BattleRules::zombieFlies(type))
        problem(file, "flyer height",
            what + " (type " + str(type) + ", a flyer) is not " + str(kFlightHeight + kTileHalf)
                + " above the road top under it: its flight height " + str(kFlightHeight) + " and half a tile");
    else
        problem(file, "zombie height", what + " is not at a road top + 16");
}

// Runs through all the rules even after one has failed, so a map can be mended in one go. It stops
// early only when the map cannot be loaded or has no roads, since nearly everything after that is
// measured against them.
void ResourceValidator::checkSection(const std::string& file, const SectionRules& rules)
{
    Loaded l;
    if (!load(file, l))
        return;
    const engine::TmxMapData& map = l.map;
    const int mapW = map.widthInPoints();
    const int mapH = map.heightInPoints();
    for (const char* g : kGroups)
        if (!map.hasObjectGroup(g))
            problem(file, "missing group", std::string("no object group \"") + g + "\"");

    const std::vector<Road> roads = roadsOf(map);
    if (roads.empty()) {
        problem(file, "start road", "no roads at all");
        return;
    }
    // Roads past the limit are still included in the checks below.
    if (roads.size() > static_cast<size_t>(kMaxRoads))
        problem(file, "road count", str(static_cast<int>(roads.size())) + " roads, at most 40 are read");
    int highestTop = 0;
    for (const Road& r : roads) {
        if (r.width <= 0 || r.height <= 0)
            problem(file, "zero-width road", "road at x " + str(r.x) + " is " + str(r.width) + " x " + str(r.height));
        if (r.type < 0 || r.type > 2)
            problem(file, "road type", "road at x " + str(r.x) + " has type " + str(r.type));
        highestTop = std::max(highestTop, r.top());
    }
    const Road& start = roads.front();
    if (!(start.x <= kHeroStartX && start.x + start.width > kHeroStartX))
        problem(file, "start road",
            "the first road spans x " + str(start.x) + ".." + str(start.x + start.width) + ", not under x 150");
    if (mapW <= kWidestWindow + 400)
        problem(file, "map size", "width " + str(mapW) + " is not wider than the widest window plus 400");
    if (mapH <= highestTop + 60)
        problem(file, "map size",
            "height " + str(mapH) + " is not above the highest road top " + str(highestTop) + " plus 60");
    // The highest surface 30 points in from the right edge. It is used again for the GO sign,
    // whose check is skipped when there is no road here, as that is already reported.
    const std::optional<int> endTop = surfaceAt(roads, mapW - 30);
    // In a map 640 high a top of 579 passes and 580 fails, because 580 + 60 reaches the map's
    // height.
    if (!endTop || *endTop + 60 >= mapH || *endTop <= 0)
        problem(file, "right end", "no road at walkable height at the map's right end");

    // Obstacles.
    int goSigns = 0;
    // The last obstacle with "stop" 100 or 101 wins. The value stays 0 if there is none, and the
    // range test below reports that in the same way as a stop outside the map.
    int endStopX = 0;
    for (const engine::ObjectDict& o : map.objectGroup("obstacles")) {
        const int id = engine::tmxInt(o, "id");
        const int x = engine::tmxInt(o, "x");
        const int y = engine::tmxInt(o, "y");
        const int stop = engine::tmxInt(o, "stop");
        if (stop == 100 || stop == 101)
            endStopX = x;
        if (id == 2 || id == 3) {
            if (!onSomeSurface(roads, x, y))
                problem(file, "box placement", "box " + objectWhere(o) + " does not stand on a road top");
        } else if (id == 4) {
            // The point of this box is 32 above the road it stands on, unlike ids 2 and 3, whose
            // point is on the road top: over a top of 128 it belongs at 160.
            if (!onSomeSurface(roads, x, y - 32))
                problem(file, "box placement", "tall box " + objectWhere(o) + " is not at a road top + 32");
        } else if ((id >= 10 && id <= 12) || (id >= 41 && id <= 43)) {
            const int dir = engine::tmxInt(o, "dir");
            if (dir < 0 || dir > 3 || engine::tmxInt(o, "move") < 1 || engine::tmxInt(o, "speed") < 1)
                problem(file, "platform", "platform " + objectWhere(o) + " needs dir 0..3, move and speed >= 1");
        } else if (id == 30) {
            const int gun = engine::tmxInt(o, "gun");
            if (gun < 1 || gun > 16)
                problem(file, "weapon pick-up", "pick-up " + objectWhere(o) + " has gun " + str(gun));
        } else if (id == 34) {
            // Counted before its height is checked, so a badly placed sign gives one problem and
            // is not also reported as absent.
            ++goSigns;
            if (endTop) {
                // A sign at y 344 is drawn at 328, so the road top at the right end must lie
                // strictly between 78 and 328.
                const int goY = y - kTileHalf;
                if (!(goY - kGoWindow < *endTop && *endTop < goY))
                    problem(file, "GO sign",
                        "the hero's feet at the right end (" + str(*endTop) + ") are not strictly between "
                            + str(goY - kGoWindow) + " and " + str(goY));
            }
        }
    }
    // Sections numbered from 1000 up may do without a sign, but one that is present has still been
    // checked above.
    if (rules.mapId < 1000 && goSigns == 0)
        problem(file, "GO sign", "section " + str(rules.mapId) + " has no GO sign (id 34)");
    if (rules.endStop) {
        if (endStopX <= 0 || endStopX >= mapW) {
            problem(file, "end stop",
                "the last section of a kill or boss level needs an obstacle with \"stop\" 100 "
                "inside the map (found x "
                    + str(endStopX) + ")");
        } else {
            int gap = 0;
            // Covers the stretch visible on the widest window when its right edge is at the stop.
            // The start is clamped to 0 so that a stop near the left edge does not ask for road
            // outside the map.
            if (!covered(roads, std::max(0, endStopX - kWidestWindow), endStopX, &gap))
                problem(file, "end stop", "no road under x " + str(gap) + " in the last screen before the end stop");
        }
    }

    // Zombies placed at load, in each group a world that plays this section reads.
    std::set<std::string> read;
    // Sections from 1001 up use "monster3" for every world. Below that, worlds 1 to 3 read
    // "monster3", 4 to 6 "monster4" and later ones "monster5", so a section shared by worlds 2 and
    // 6 needs zombies in the first two.
    for (int w : rules.worlds)
        read.insert(rules.mapId >= 1001 || w <= 3 ? "monster3" : w <= 6 ? "monster4" : "monster5");
    int bossObjects = 0;
    // All three groups are checked for ids and heights, even one that no world reads here; only
    // the groups in the read set must hold a zombie.
    for (const char* g : { "monster3", "monster4", "monster5" }) {
        const auto& objects = map.objectGroup(g);
        int zombies = 0;
        for (const engine::ObjectDict& o : objects) {
            const int id = engine::tmxInt(o, "id");
            const int x = engine::tmxInt(o, "x");
            const int y = engine::tmxInt(o, "y");
            if (id >= 1000) {
                // rules.bossId is 0 for a section that hands over to no boss, so there any boss
                // object is a problem.
                if (!isBossId(id) || std::string(g) != "monster3" || id != rules.bossId)
                    problem(file, "boss id",
                        std::string("boss id ") + str(id) + " in \"" + g + "\" " + objectWhere(o)
                            + (rules.bossId ? ", this section hands over to " + str(rules.bossId)
                                            : ", this section hands over to no boss"));
                else
                    ++bossObjects;
                // A boss is held to the height of a walker. The continue after it keeps bosses out
                // of the zombie count, so a group with nothing but a boss still lacks a zombie.
                if (!onSomeSurface(roads, x, y - kTileHalf))
                    problem(file, "zombie height", "boss " + objectWhere(o) + " is not at a road top + 16");
                continue;
            }
            // The tens give the type: id 21 is type 2, 51 is type 5 and 100 is type 10. The last
            // digit is not checked.
            const int type = id / 10;
            if (!isZombieType(type) || isType(type, EnemyType::EggBomber))
                problem(file, "zombie id",
                    std::string("id ") + str(id) + " in \"" + g + "\" " + objectWhere(o)
                        + " is not a zombie type 1..10 other than 5");
            else
                ++zombies;
            // Runs even when the id was refused, so one object can be reported both for its id and
            // for its height.
            if (!atItsHeight(roads, type, x, y))
                heightProblem(file, type, std::string("zombie in \"") + g + "\" " + objectWhere(o));
        }
        if (read.count(g) && zombies == 0)
            problem(file, "zombie group",
                std::string("\"") + g
                    + "\" is read by a world that plays this section "
                      "but holds no zombie");
    }
    if (rules.bossId && bossObjects != 1)
        problem(file, "boss id",
            "the last section of a boss level needs one \"monster3\" object with id " + str(rules.bossId) + " (found "
                + str(bossObjects) + ")");

    // Zombies that appear later.
    const auto& hidden = map.objectGroup("monster1");
    if (hidden.size() > static_cast<size_t>(kMaxHiddenZombies))
        problem(file, "hidden zombies", str(static_cast<int>(hidden.size())) + " entries, at most 40 are read");
    for (const engine::ObjectDict& o : hidden) {
        const int type = engine::tmxInt(o, "id") / 10;
        const int appear = engine::tmxInt(o, "appear");
        // Several faults in one entry give a single problem, whose text lists everything the entry
        // needs.
        if (!isZombieType(type) || (appear != 1 && appear != 3) || engine::tmxInt(o, "end") == 0
            || engine::tmxInt(o, "warnRep") <= 0 || engine::tmxInt(o, "x") == 0)
            problem(file, "hidden zombies",
                "entry " + objectWhere(o)
                    + " needs type 1..10, appear 1 or 3, a wake "
                      "group, warnRep > 0 and x other than 0");
        if (!atItsHeight(roads, type, engine::tmxInt(o, "x"), engine::tmxInt(o, "y")))
            heightProblem(file, type, "hidden zombie " + objectWhere(o));
    }
    // The survive spawner calls its whole table in by turns; elsewhere a group wakes only as the hero walks up to a
    // member, so a group of flyers alone, all out of his reach overhead, would never come.
    if (!rules.survive) {
        // For each group, whether it holds a walker and where its first flyer is. New entries
        // start as false and an empty string, so an empty string means that no flyer has been
        // seen.
        std::map<int, std::pair<bool, std::string>> walkerAndFlyer; // by wake group
        for (const engine::ObjectDict& o : hidden) {
            // Bound by reference, so the assignments below write into the map itself.
            auto& [walker, flyer] = walkerAndFlyer[engine::tmxInt(o, "end")];
            if (!BattleRules::zombieFlies(engine::tmxInt(o, "id") / 10))
                walker = true;
            else if (flyer.empty())
                flyer = objectWhere(o);
        }
        // Reports once per group, naming its first flyer: a bomber at (940, 344) and a plane at
        // (980, 344) alone in group 2 give one problem that names the bomber. Groups of walkers
        // alone pass.
        for (const auto& [group, found] : walkerAndFlyer)
            if (!found.first && !found.second.empty())
                problem(file, "flyer wake group",
                    "wake group " + str(group) + " (a flyer " + found.second
                        + ") holds no walker: the hero wakes a group within " + str(kWakeReach)
                        + " points of a member, and a flyer's point is " + str(kFlightHeight + kTileHalf)
                        + " above the road");
    }
    if (rules.survive) {
        int near = 0;
        // Adds 1 for each entry left of the limit. Because near must also equal the size of the
        // table, a single entry farther out fails the section: 11 near ones out of 12 are refused
        // although 11 is in range.
        for (const engine::ObjectDict& o : hidden)
            near += engine::tmxInt(o, "x") < kWidestWindow + 400;
        if (near < 10 || near > 20 || near != static_cast<int>(hidden.size()))
            problem(file, "survive spawn table",
                "a survive section needs 10 to 20 hidden zombies around the first "
                "screen (found "
                    + str(near) + " of " + str(static_cast<int>(hidden.size())) + ")");
    }

    // Mission objects.
    if (rules.chest) {
        const auto& chests = map.objectGroup("treasure");
        if (chests.size() != 1)
            problem(file, "chest count",
                "a chest level needs exactly one \"treasure\" object per section (found "
                    + str(static_cast<int>(chests.size())) + ")");
        // A chest's point is on the road top itself, without the half tile that zombies and the
        // wanted target have.
        for (const engine::ObjectDict& o : chests)
            if (engine::tmxInt(o, "id") != 29 || !onSomeSurface(roads, engine::tmxInt(o, "x"), engine::tmxInt(o, "y")))
                problem(file, "chest placement", "chest " + objectWhere(o) + " needs id 29 and a road top under it");
    }
    if (rules.wanted) {
        const auto& wanted = map.objectGroup("wanted");
        if (wanted.size() != 1)
            problem(file, "wanted count",
                "a wanted level needs exactly one \"wanted\" object per section (found "
                    + str(static_cast<int>(wanted.size())) + ")");
        for (const engine::ObjectDict& o : wanted)
            if (engine::tmxInt(o, "warnRep") <= 0
                || !onSomeSurface(roads, engine::tmxInt(o, "x"), engine::tmxInt(o, "y") - kTileHalf))
                problem(file, "wanted placement",
                    "wanted zombie " + objectWhere(o) + " needs warnRep > 0 and to stand at a road top + 16");
    }
}

// Checks that the hero stays on the floor on any window and that the boss stays in view. It
// returns early without a floor or a stop, since the later measurements start from them.
void ResourceValidator::checkArena(const std::string& file, int bossId)
{
    Loaded l;
    if (!load(file, l))
        return;
    const engine::TmxMapData& map = l.map;
    const std::vector<Road> roads = roadsOf(map);
    if (roads.empty()) {
        problem(file, "arena floor", "no \"collisionShape\" object: the hero would fall for ever");
        return;
    }
    // Only the first road counts as the floor; others are not looked at, so the hero's whole reach
    // must fit on this one.
    const Road& floor = roads.front();
    if (floor.top() + 60 >= map.heightInPoints())
        problem(file, "arena floor", "the floor top " + str(floor.top()) + " is too close to the map's top");
    int stopX = -1;
    // Only "stop" 100 counts here, whereas checkSection() also takes 101. If there are several,
    // the last one is used.
    for (const engine::ObjectDict& o : map.objectGroup("obstacles"))
        if (engine::tmxInt(o, "stop") == 100)
            stopX = engine::tmxInt(o, "x");
    if (stopX < 0) {
        problem(file, "arena stop", "no obstacle with \"stop\" 100 fixes the screen");
        return;
    }
    for (int window : { kNarrowestWindow, kWidestWindow }) {
        // The stop is the right edge of the fixed screen. With a stop at 1000 and, say, a
        // 960-point window, the hero's outline reaches from 1000 - 960 + 50 - 24 = 66 to 1000 - 50
        // + 24 = 974. Only the left end moves with the window.
        const int left = stopX - window + kScreenMargin - kHeroHalfWidth;
        const int right = stopX - kScreenMargin + kHeroHalfWidth;
        if (left < floor.x || right > floor.x + floor.width)
            problem(file, "arena floor",
                "on a " + str(window) + "-point window the hero reaches x " + str(left) + ".." + str(right)
                    + ", the floor spans " + str(floor.x) + ".." + str(floor.x + floor.width));
    }
    int found = 0;
    for (const engine::ObjectDict& o : map.objectGroup("monster3")) {
        const int id = engine::tmxInt(o, "id");
        if (id < 1000)
            continue;
        if (id != bossId) {
            // A wrong boss is not counted as found, so an arena that holds only that one is also
            // reported below for lacking its own.
            problem(file, "arena boss", "boss id " + str(id) + " where this world fights " + str(bossId));
            continue;
        }
        ++found;
        const int x = engine::tmxInt(o, "x");
        // Exact, without the two points of tolerance that sections allow.
        if (engine::tmxInt(o, "y") - kTileHalf != floor.top())
            problem(file, "arena boss", "the boss " + objectWhere(o) + " is not at the floor top + 16");
        // Measured on the narrowest window, as whatever fits there also fits on wider ones. With a
        // stop at 1000 the boss may stand no farther right than 900.
        if (x - kBossPatrolHalf < stopX - kNarrowestWindow || x + kBossPatrolHalf > stopX)
            problem(file, "arena boss",
                "the boss at x " + str(x) + " and its patrol leave the narrowest window "
                    + str(stopX - kNarrowestWindow) + ".." + str(stopX));
    }
    if (found != 1)
        problem(
            file, "arena boss", "needs one \"monster3\" object with id " + str(bossId) + " (found " + str(found) + ")");
}

void ResourceValidator::checkBackground(const std::string& file, int minimumWidth)
{
    Loaded l;
    if (!load(file, l))
        return;
    // A map may fail both this and the width rule; minimumWidth is worked out by checkAll() from
    // the widest section of the world.
    if (l.map.layers.empty())
        problem(file, "background", "no tile layer");
    if (l.map.widthInPoints() < minimumWidth)
        problem(file, "background",
            "width " + str(l.map.widthInPoints()) + " is below the " + str(minimumWidth) + " the parallax needs");
}

// All tutorial sections share the rules on groups, roads, pits and steps. Index 1 adds the markers
// and triggers, index 2 the weapon pick-up, and other indexes add nothing.
void ResourceValidator::checkTutorialSection(const std::string& file, int index)
{
    Loaded l;
    if (!load(file, l))
        return;
    const engine::TmxMapData& map = l.map;
    const int mapW = map.widthInPoints();
    for (const char* g : kGroups)
        if (!map.hasObjectGroup(g))
            problem(file, "missing group", std::string("no object group \"") + g + "\"");
    std::vector<Road> roads = roadsOf(map);
    // Has to be tested before the sort below, while front() is still the first road of the file. A
    // bad start does not end the check unless there are no roads at all.
    if (roads.empty() || !(roads.front().x <= kHeroStartX && roads.front().x + roads.front().width > kHeroStartX)) {
        problem(file, "start road", "the first road is not under x 150");
        if (roads.empty())
            return;
    }
    int gap = 0;
    // Unlike a section, which needs unbroken road only before its end stop, a tutorial must be
    // covered from 0 to the map's right edge.
    if (!covered(roads, 0, mapW, &gap))
        problem(file, "tutorial pit", "no road under x " + str(gap) + ": the tutorial has no pits");
    std::sort(roads.begin(), roads.end(), [](const Road& a, const Road& b) { return a.x < b.x; });
    for (size_t i = 0; i < roads.size(); ++i) {
        if (roads[i].type != 0)
            problem(file, "tutorial road", "road at x " + str(roads[i].x) + " is a slope; the tutorial reads none");
        if (i == 0)
            continue;
        // Positive going up and negative going down, from left to right. Tops of 128 and then 20
        // give -108, a drop of 108 that is reported; a drop of exactly 100 passes.
        const int step = roads[i].top() - roads[i - 1].top();
        if (-step > kTutorialMaxDrop)
            problem(file, "tutorial drop", "a drop of " + str(-step) + " at x " + str(roads[i].x) + " costs HP");
        if (step > kDoubleJumpRise)
            problem(file, "tutorial step",
                "a step of " + str(step) + " at x " + str(roads[i].x) + " is higher than a double jump");
    }
    // Kept in the order of the file and not sorted, because that order is itself checked for index
    // 1.
    std::vector<int> markers;
    std::map<int, int> triggers;
    bool pickup = false;
    int pickupX = 0;
    for (const engine::ObjectDict& o : map.objectGroup("obstacles")) {
        const int id = engine::tmxInt(o, "id");
        const int stop = engine::tmxInt(o, "stop");
        if (id == 44)
            markers.push_back(engine::tmxInt(o, "x"));
        if (stop >= 101 && stop <= 104) {
            if (triggers.count(stop))
                problem(file, "tutorial triggers", "two objects with \"stop\" " + str(stop));
            // After a duplicate the later x replaces the earlier one, and the order checks below
            // use that.
            triggers[stop] = engine::tmxInt(o, "x");
        }
        if (id == 30 && engine::tmxInt(o, "gun") == 10) {
            pickup = true;
            pickupX = engine::tmxInt(o, "x");
        }
    }
    if (index == 1) {
        if (markers.size() < 4)
            problem(file, "tutorial markers",
                "the first section needs four stop markers (id 44), found " + str(static_cast<int>(markers.size())));
        for (size_t i = 1; i < markers.size(); ++i)
            if (markers[i] <= markers[i - 1])
                problem(file, "tutorial markers",
                    "stop markers are not in play order (x " + str(markers[i - 1]) + " before x " + str(markers[i])
                        + ")");
        // A missing trigger leaves this unchanged, so if 103 is absent, 104 is still compared with
        // 102.
        int previous = -1;
        for (int stop = 101; stop <= 104; ++stop) {
            if (!triggers.count(stop)) {
                problem(file, "tutorial triggers", "no object with \"stop\" " + str(stop));
                continue;
            }
            if (triggers[stop] <= previous)
                problem(file, "tutorial triggers", "\"stop\" " + str(stop) + " is not after the trigger before it");
            previous = triggers[stop];
            // A trigger fires when its x enters the view, up to a window's width ahead of the hero; a marker
            // fires on contact. Each must fall clearly on one side of the other on every window.
            for (int m : markers) {
                // The wider the window, the sooner a trigger comes into view, so the widest one is
                // the hardest case for a marker that should come first. A marker at 1000 and a
                // trigger at 1800 need 1024 < 1800 - half the window, which holds for windows
                // under 1552.
                const bool markerFirst = m + kHeroHalfWidth < triggers[stop] - kWidestWindow / 2;
                // The opposite case uses the narrowest window, on which the trigger fires latest,
                // and asks for it to come more than 100 points before the marker.
                const bool triggerFirst = triggers[stop] - kNarrowestWindow / 2 < m - 100;
                if (!markerFirst && !triggerFirst)
                    problem(file, "tutorial order",
                        "marker at x " + str(m) + " and \"stop\" " + str(stop) + " at x " + str(triggers[stop])
                            + " come in a window-dependent order");
            }
        }
    }
    if (index == 2 && !pickup)
        problem(file, "tutorial pick-up", "the second section needs the weapon pick-up (id 30, \"gun\" 10)");
    // The section opens with a prompt that points at the pick-up (its picture is about 100 points wide): on every
    // window the pick-up must be in view before the map scrolls.
    if (index == 2 && pickup && pickupX + kPickupMarkHalfWidth > kNarrowestWindow)
        problem(file, "tutorial pick-up",
            "the pick-up at x " + str(pickupX) + " is out of the narrowest window, where its prompt points at it");
}

// Reads the raw lists first to report bad lines, then uses the merged sizes to check that the
// pictures the game asks for by name are known and large enough.
void ResourceValidator::checkSizeList()
{
    const std::string file = "standin-sizes.tsv";
    bool any = false;
    std::set<std::string> seen;
    for (const std::string& root : roots_) {
        std::ifstream in(std::filesystem::path(root) / file);
        if (!in)
            continue;
        any = true;
        std::string line;
        int number = 0;
        // Made anew for each root: a path listed twice in one file is a mistake, but the same path
        // in two roots is allowed and the earlier root wins.
        std::set<std::string> inThisFile;
        while (std::getline(in, line)) {
            // Counts blank and comment lines too, so that the number matches what an editor shows.
            ++number;
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::string path;
            int w = 0;
            int h = 0;
            if (!std::getline(fields, path, '\t') || !(fields >> w >> h) || w <= 0 || h <= 0 || path.empty())
                problem(file, "size list", "line " + str(number) + " is not path<TAB>width<TAB>height: " + line);
            else if (!inThisFile.insert(path).second)
                problem(file, "size list", "line " + str(number) + " lists " + path + " twice");
        }
    }
    // Without a list the checks below could report picture after picture as missing, so one
    // problem stands for them all.
    if (!any) {
        problem(file, "size list", "not found under any resource root");
        return;
    }
    loadSizeList();
    // Answers from the lists alone. A picture that exists only as a file has no value here, and
    // the callers must allow for that.
    auto sizeOf = [this](const std::string& path) -> std::optional<std::pair<int, int>> {
        const auto it = sizes_.find(path);
        if (it != sizes_.end())
            return it->second;
        return std::nullopt;
    };
    // The animations the splash screen builds by name: every frame must be the same size.
    for (const SplashScene::NamedAnimation& a : SplashScene::animationCatalogue()) {
        // The first frame that takes its size from the list, which need not be frame 1 if that one
        // is missing or has a real file.
        std::optional<std::pair<int, int>> first;
        for (int n = 1; n <= a.frames; ++n) {
            const std::string path = std::string(a.prefix) + std::to_string(n) + ".png";
            if (!imageKnown(path)) {
                problem(file, "missing stand-in", path + " (frame of an animation) has no size and no file");
                continue;
            }
            const auto size = sizeOf(path);
            if (!size || exists(path))
                continue; // a real picture decides its own size
            if (!first)
                first = size;
            else if (*size != *first)
                problem(file, "animation frames",
                    path + " is " + str(size->first) + " x " + str(size->second) + ", its first frame "
                        + str(first->first) + " x " + str(first->second));
        }
    }
    for (const MinimumSize& m : kMinimumSizes) {
        // Unknown pictures are reported as missing, not as too small. The minimum is compared only
        // where the listed size is the one in use, that is, where no file exists.
        const auto size = sizeOf(m.path);
        if (!imageKnown(m.path))
            problem(file, "missing stand-in", std::string(m.path) + " has no size and no file");
        else if (size && !exists(m.path) && (size->first < m.width || size->second < m.height))
            problem(file, "logic size",
                std::string(m.path) + " is " + str(size->first) + " x " + str(size->second) + ", at least "
                    + str(m.width) + " x " + str(m.height) + ": " + m.why);
    }
    // Pictures the game builds from numbers: guns, bullets, flashes and the map objects.
    std::vector<std::string> built;
    for (int n = 1; n <= 5; ++n)
        for (const char* f : { "weapon/weapon_pistol_%d.png", "shoot_effect/bullet_pistol%d.png",
                 "shoot_effect/eff_shoot_pistol%d.png", "weapon/weapon_knife_%d.png" }) {
            // Room enough for the longest pattern with its number, and snprintf cannot write past
            // the end. push_back makes a string of it, so the buffer may go out of scope on each
            // turn.
            char name[96];
            std::snprintf(name, sizeof name, f, n);
            built.push_back(name);
        }
    for (int n = 1; n <= 11; ++n)
        for (const char* f :
            { "weapon/weapon_rifle_%d.png", "shoot_effect/bullet_rifle%d.png", "shoot_effect/eff_shoot_rifle%d.png" }) {
            char name[96];
            std::snprintf(name, sizeof name, f, n);
            built.push_back(name);
        }
    for (const char* name : { "common/txt_go.png", "common/icon_arrive_point.png", "common/icon_box.png",
             "common/icon_box_tip.png", "common/icon_coin.png", "common/icon_grenade.png", "enemy/enemy_hp_bg.png",
             "enemy/enemy_hp_bar.png", "enemy/appear3_effect.png" })
        built.push_back(name);
    for (const std::string& path : built)
        if (!imageKnown(path))
            problem(file, "missing stand-in", path + " has no size and no file");
}

void ResourceValidator::checkSeeThrough()
{
    // Goes through find() and not imageKnown(): a listed size is no help here, since without a
    // file the picture would be drawn opaque. A root with neither file therefore gives two
    // problems.
    for (const SeeThrough& picture : kSeeThrough) {
        const std::string path = find(picture.path);
        if (path.empty()) {
            problem(picture.path, "see-through picture",
                std::string("no file, so it would be drawn as an opaque placeholder: ") + picture.why);
            continue;
        }
        // libpng's simplified interface requires the structure to be zeroed and its version set
        // before the first call.
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        std::vector<png_byte> rgba;
        bool read = png_image_begin_read_from_file(&image, path.c_str()) != 0;
        if (read) {
            // Set after the header has been read and before the size is computed, since
            // PNG_IMAGE_SIZE depends on both the format and the dimensions. Asking for RGBA gives
            // four bytes a pixel whatever the file holds, and a picture without transparency reads
            // as alpha 255.
            image.format = PNG_FORMAT_RGBA;
            rgba.resize(PNG_IMAGE_SIZE(image));
            read = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
        }
        if (!read) {
            // The text comes from libpng's own message, so it is taken before the image is freed.
            // Freeing is needed because a failure may come after reading has begun.
            problem(picture.path, "see-through picture", std::string("not a readable PNG (") + image.message + ")");
            png_image_free(&image);
            continue;
        }
        // Samples one pixel. In a 40 x 24 picture that is row 12, column 20: (12 * 40 + 20) * 4 =
        // 2000, with its alpha at byte 2003. The cast comes first so that large pictures do not
        // overflow 32 bits.
        const size_t centre = (size_t(image.height / 2) * image.width + image.width / 2) * 4;
        const int alpha = rgba[centre + 3];
        if (alpha > picture.maxCentreAlpha)
            problem(picture.path, "see-through picture",
                "the centre's alpha is " + str(alpha) + ", at most " + str(picture.maxCentreAlpha) + ": "
                    + picture.why);
    }
}

void ResourceValidator::checkNamedFiles()
{
    // A copy of the game's table, so that the music can be appended and both go through the same
    // check.
    std::vector<std::string> sounds(CommonUtiles::soundTable().begin(), CommonUtiles::soundTable().end());
    sounds.insert(sounds.end(), std::begin(kMusic), std::end(kMusic));
    for (const std::string& name : sounds) {
        // The audio engine falls back from ".mp3" to the same stem with ".ogg" or ".wav".
        const std::string stem = name.substr(0, name.rfind('.'));
        if (!exists(name) && !exists(stem + ".ogg") && !exists(stem + ".wav"))
            problem(name, "missing stand-in", "no .mp3, .ogg or .wav with this stem");
    }
    for (const char* name : kParticles) {
        const std::string path = find(name);
        if (path.empty()) {
            problem(name, "missing stand-in", "no particle file");
            continue;
        }
        std::string error;
        const auto config = engine::loadParticleConfigFile(path, &error);
        if (!config) {
            problem(name, "unreadable particle", error);
            continue;
        }
        // Compares the text and not the pointers, as the two tables hold separate literals.
        for (const char* hit : kHitBoxParticles)
            if (std::string(hit) == name && (!config->contentWidth || !config->contentHeight))
                problem(name, "particle content size", "its box is a hit box: it needs contentWidth and contentHeight");
    }
    for (const char* name : kFonts) {
        const std::string path = find(name);
        if (path.empty()) {
            problem(name, "missing stand-in", "no bitmap font file");
            continue;
        }
        std::string error;
        const auto font = engine::loadBitmapFontFile(path, &error);
        if (!font) {
            problem(name, "unreadable font", error);
            continue;
        }
        for (int page = 0; page < static_cast<int>(font->pageFiles.size()); ++page) {
            std::error_code ec;
            // The sheet's name relative to a resource root, as the size list writes it: page
            // "a.png" of "fonts/white.fnt" becomes "fonts/a.png". The file test beside it uses the
            // font's own path on disk.
            const std::string sheet
                = (std::filesystem::path(name).parent_path() / font->pageFiles[static_cast<size_t>(page)]).string();
            if (!std::filesystem::is_regular_file(font->pagePath(page), ec) && !imageKnown(sheet))
                problem(name, "missing stand-in", "glyph sheet " + sheet + " has no size and no file");
        }
        // Each missing digit is a problem of its own; other characters are not asked for.
        for (const char digit : std::string("0123456789"))
            if (!font->glyph(static_cast<uint32_t>(digit)))
                problem(name, "font glyphs", std::string("no glyph for '") + digit + "'");
    }
}

// Gives 0 for a missing or unreadable map without recording a problem, because the check run on
// the same file just before has done so. A 0 does not affect the maximum it is used in.
int ResourceValidator::sectionWidth(const std::string& file)
{
    const std::string path = find(file);
    if (path.empty())
        return 0;
    auto map = engine::loadTmxFile(path, nullptr);
    return map ? map->widthInPoints() : 0;
}

void ResourceValidator::checkAll()
{
    const auto rules = sectionRulesFromTables();
    // Keyed by world, with 0 for the tutorial. The section and tutorial loops must both have run
    // before the backgrounds are checked, or the widths asked for would be too small.
    std::map<int, int> widestByWorld;
    auto mapFile = [](int id) { return "tile/map_" + std::to_string(id) + ".tmx"; };
    for (const auto& [id, r] : rules) {
        checkSection(mapFile(id), r);
        const int width = sectionWidth(mapFile(id));
        for (int w : r.worlds)
            widestByWorld[w] = std::max(widestByWorld[w], width);
    }
    // World 1's arena is map 1006, which the level tables also use as a closing section, so that
    // file has to satisfy both sets of rules.
    for (int world = 1; world <= 8; ++world)
        checkArena(mapFile(world * 1000 + 6), BalanceTables::bossIdOfWorld(world));
    // The boss a level hands over to must be the one its world's arena holds.
    auto bossInFile = [this](const std::string& file) {
        // Takes the first boss object in the file and gives 0 when there is none or the map cannot
        // be read. Two such zeros compare equal below, leaving the absence to the section and
        // arena checks.
        const std::string path = find(file);
        auto map = path.empty() ? std::nullopt : engine::loadTmxFile(path, nullptr);
        if (map)
            for (const engine::ObjectDict& o : map->objectGroup("monster3"))
                if (engine::tmxInt(o, "id") >= 1000)
                    return engine::tmxInt(o, "id");
        return 0;
    };
    for (const auto& [id, r] : rules) {
        if (!r.bossId)
            continue;
        const int inSection = bossInFile(mapFile(id));
        for (int world : r.worlds) {
            const int inArena = bossInFile(mapFile(world * 1000 + 6));
            if (inSection != inArena)
                problem(mapFile(id), "boss id",
                    "the section holds boss " + std::to_string(inSection) + ", world " + std::to_string(world)
                        + "'s arena " + std::to_string(inArena));
        }
    }
    for (int index = 1; index <= 3; ++index) {
        checkTutorialSection(mapFile(index), index);
        widestByWorld[0] = std::max(widestByWorld[0], sectionWidth(mapFile(index)));
    }
    for (int world = 0; world <= 8; ++world) {
        // A background scrolls at 0.3 of the section's speed. The narrowest window scrolls
        // farthest and the widest needs most picture, so combining them covers every window. If
        // the windows were 800 and 1400 and the section 3000, it would need 0.3 * 2200 + 1400 =
        // 2060. The inner maximum stops a world with no readable section from lowering the need
        // below one window, and rounding up leaves no gap at the end.
        const int need
            = static_cast<int>(std::ceil(0.3 * std::max(widestByWorld[world] - kNarrowestWindow, 0) + kWidestWindow));
        for (int n = 1; n <= 3; ++n)
            checkBackground("tile/m_" + std::to_string(world) + "_" + std::to_string(n) + ".tmx", need);
    }
    checkSizeList();
    checkSeeThrough();
    checkNamedFiles();
}

} // namespace tools
