#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
struct TmxMapData;
}

namespace tools {

// One broken rule: the resource file, the rule's short name and what was found.
struct ResourceProblem {
    std::string file;
    std::string rule;
    std::string detail;
};

// What the levels that play one section ask of it.
struct SectionRules {
    int mapId = 0;
    std::set<int> worlds; // every world whose levels play it
    bool chest = false; // a chest level plays it: exactly one chest
    bool wanted = false; // a wanted level plays it: exactly one wanted zombie
    bool survive = false; // a survive level plays it: its hidden zombies are the spawn table
    bool endStop = false; // the last section of a kill or boss level
    int bossId = 0; // the last section of a boss level: the boss it hands over to
};

// Checks the stand-in (or real) resources against what the game reads from them. Files are looked up under
// the roots in order, so a build overlay can sit before resources/.
class ResourceValidator {
public:
    static constexpr int kWidestWindow = 1070; // design points at 20:9
    static constexpr int kNarrowestWindow = 640; // design points at 4:3
    static constexpr int kMaxRoads = 40;
    static constexpr int kMaxHiddenZombies = 40;

    explicit ResourceValidator(std::vector<std::string> roots);

    // The sections every level plays, with what each level asks of them, from the balance tables.
    static std::map<int, SectionRules> sectionRulesFromTables();

    // Everything: every level's sections, the arenas, the backgrounds, the tutorial's maps, the size list, the
    // see-through pictures and every named sound, particle and font.
    void checkAll();

    // Single files; `file` is a resource path ("tile/map_4.tmx") or a path on disk.
    void checkSection(const std::string& file, const SectionRules& rules);
    void checkArena(const std::string& file, int bossId);
    void checkBackground(const std::string& file, int minimumWidth);
    void checkTutorialSection(const std::string& file, int index);
    void checkSizeList();
    // The pictures over a fight that must let it show through: each has a file, its middle clear enough.
    void checkSeeThrough();
    void checkNamedFiles();

    const std::vector<ResourceProblem>& problems() const { return problems_; }
    // "FILE: RULE: detail", one line each.
    std::string report() const;

private:
    struct Loaded;
    bool load(const std::string& file, Loaded& out);
    void problem(const std::string& file, const std::string& rule, const std::string& detail);
    // A zombie of this type not at its kind's height; `what` names it and its place.
    void heightProblem(const std::string& file, int type, const std::string& what);
    std::string find(const std::string& path) const;
    bool exists(const std::string& path) const;
    bool imageKnown(const std::string& path);
    void loadSizeList();
    int sectionWidth(const std::string& file);

    std::vector<std::string> roots_;
    std::vector<ResourceProblem> problems_;
    std::map<std::string, std::pair<int, int>> sizes_;
    bool sizesLoaded_ = false;
};

} // namespace tools
