// Checks the game's resources (the stand-ins, or real files dropped over them) against what the game reads.
//
//   validate_resources [--root DIR]...                 every map, the size list and every named file
//   validate_resources --print-tables                  the level tables, the bosses by world and the zombie and boss
//                                                      kinds, as text lines
//   validate_resources [--root DIR]... --map FILE --kind section|arena|background|tutorial [options]
//       section:    --id N --world W (repeatable) [--chest] [--wanted] [--survive] [--end-stop] [--boss ID]
//       arena:      --boss ID
//       background: --min-width N
//       tutorial:   --index 1..3
//
// Prints one line per broken rule, "FILE: RULE: detail", and exits 1 when there is any.

#include "tools/ResourceValidator.h"

#include "battle/BattleRules.h"
#include "engine/core/Log.h"
#include "foundation/BalanceTables.h"
#include "foundation/EnemyType.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: validate_resources [--root DIR]... [--map FILE --kind section|arena|background|"
        "tutorial [--id N] [--world W]... [--chest] [--wanted] [--survive] [--end-stop] "
        "[--boss ID] [--min-width N] [--index N]]\n"
        "       validate_resources --print-tables\n");
    return 2;
}

// What the stand-in generator (tools/standins.py) builds the maps from: which sections each level plays, its
// mission, the boss each world fights and the kinds a map may place, straight from the game's own tables, so the
// generator never reads C++.
int printTables()
{
    std::printf("# level world mission map-id...\n");
    for (int level = 1; level <= BalanceTables::levelCount; ++level) {
        const int world = (level - 1) / BalanceTables::levelsPerWorld + 1;
        std::printf("level %d %d %d", level, world, static_cast<int>(BalanceTables::levelMissionType(world, level)));
        for (int section = 0; section < BalanceTables::levelSectionCount; ++section)
            std::printf(" %d", BalanceTables::levelMapId(level, section));
        std::printf("\n");
    }
    std::printf("# world boss-id\n");
    for (int world = 1; world <= BalanceTables::worldCount; ++world)
        std::printf("boss %d %d\n", world, BalanceTables::bossIdOfWorld(world));
    std::printf("# type number name zombie walks|flies, or boss -\n");
    for (int type = 1; type <= kEnemyTypeCount; ++type) {
        const char* name = enemyTypeName(EnemyType(type));
        if (isBossType(type))
            std::printf("type %d %s boss -\n", type, name);
        else
            std::printf("type %d %s zombie %s\n", type, name, BattleRules::zombieFlies(type) ? "flies" : "walks");
    }
    return 0;
}

bool toInt(const char* text, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < -1000000000L || v > 1000000000L)
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> roots;
    std::string map;
    std::string kind;
    tools::SectionRules rules;
    int boss = 0;
    int minWidth = 0;
    int index = 1;
    bool quiet = true;
    if (argc == 2 && std::string(argv[1]) == "--print-tables")
        return printTables();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](int& out) {
            if (i + 1 >= argc || !toInt(argv[i + 1], out))
                return false;
            ++i;
            return true;
        };
        int v = 0;
        if (arg == "--root" && i + 1 < argc)
            roots.push_back(argv[++i]);
        else if (arg == "--map" && i + 1 < argc)
            map = argv[++i];
        else if (arg == "--kind" && i + 1 < argc)
            kind = argv[++i];
        else if (arg == "--id" && value(rules.mapId))
            continue;
        else if (arg == "--world" && value(v))
            rules.worlds.insert(v);
        else if (arg == "--boss" && value(boss))
            rules.bossId = boss;
        else if (arg == "--min-width" && value(minWidth))
            continue;
        else if (arg == "--index" && value(index))
            continue;
        else if (arg == "--chest")
            rules.chest = true;
        else if (arg == "--wanted")
            rules.wanted = true;
        else if (arg == "--survive")
            rules.survive = true;
        else if (arg == "--end-stop")
            rules.endStop = true;
        else if (arg == "--verbose")
            quiet = false;
        else
            return usage();
    }
    if (roots.empty()) {
#ifdef GRIMTIDE_OVERLAY_RESOURCES
        roots.push_back(GRIMTIDE_OVERLAY_RESOURCES);
#endif
        roots.push_back(GRIMTIDE_SOURCE_RESOURCES);
    }
    // The loaders' own log lines repeat what the report says; keep them for --verbose.
    std::FILE* devnull = quiet ? std::fopen("/dev/null", "w") : nullptr;
    if (devnull)
        engine::Log::setFile(devnull);

    tools::ResourceValidator validator(roots);
    if (map.empty()) {
        if (!kind.empty())
            return usage();
        validator.checkAll();
    } else if (kind == "section") {
        if (rules.worlds.empty())
            rules.worlds.insert(1);
        validator.checkSection(map, rules);
    } else if (kind == "arena") {
        validator.checkArena(map, boss);
    } else if (kind == "background") {
        validator.checkBackground(map, minWidth);
    } else if (kind == "tutorial") {
        validator.checkTutorialSection(map, index);
    } else {
        return usage();
    }
    if (devnull) {
        engine::Log::setFile(nullptr);
        std::fclose(devnull);
    }
    const std::string report = validator.report();
    std::fputs(report.c_str(), stdout);
    if (!validator.problems().empty()) {
        std::printf("validate_resources: %zu broken rule(s)\n", validator.problems().size());
        return 1;
    }
    std::printf("validate_resources: all rules hold\n");
    return 0;
}
