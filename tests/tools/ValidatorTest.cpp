#include "support/TempResourceRoot.h"
#include "tools/ResourceValidator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The tools_tests suite gets these from tools/CMakeLists.txt; without them the suite still builds.
#if defined(GRIMTIDE_TOOLS_FIXTURES) && defined(GRIMTIDE_COMMITTED_RESOURCES) && defined(GRIMTIDE_OVERLAY_RESOURCES)

namespace {

std::string fixture(const std::string& name)
{
    return std::string(GRIMTIDE_TOOLS_FIXTURES) + "/" + name;
}

tools::SectionRules chestSection()
{
    tools::SectionRules rules;
    rules.mapId = 4;
    rules.worlds = { 1 };
    rules.chest = true;
    rules.endStop = true;
    return rules;
}

bool hasProblem(const tools::ResourceValidator& v, const std::string& file, const std::string& rule)
{
    for (const tools::ResourceProblem& p : v.problems())
        if (p.file.find(file) != std::string::npos && p.rule == rule)
            return true;
    return false;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string readFixture(const std::string& name)
{
    return readFile(fixture(name));
}

// The fixture's group `group` with its objects replaced: each a point at x and map y (up from the bottom, as the
// game reads it) with these properties.
std::string withGroup(std::string map, const std::string& group, const std::vector<std::string>& objects)
{
    constexpr int kMapHeight = 640;
    const std::string open = "<objectgroup name=\"" + group + "\">\n";
    const size_t from = map.find(open) + open.size();
    const size_t to = map.find(" </objectgroup>", from);
    std::string body;
    for (const std::string& o : objects) {
        std::istringstream fields(o);
        int x = 0;
        int y = 0;
        fields >> x >> y;
        body += "  <object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kMapHeight - y)
            + "\">\n   <properties>\n";
        std::string name;
        int value = 0;
        while (fields >> name >> value)
            body += "    <property name=\"" + name + "\" type=\"int\" value=\"" + std::to_string(value) + "\"/>\n";
        body += "   </properties>\n   <point/>\n  </object>\n";
    }
    return map.replace(from, to - from, body);
}

std::vector<std::string> rulesBroken(const tools::ResourceValidator& v)
{
    std::vector<std::string> rules;
    for (const tools::ResourceProblem& p : v.problems())
        rules.push_back(p.rule);
    return rules;
}

} // namespace

TEST(ResourceValidator, FixtureThatKeepsEveryRulePasses)
{
    tools::ResourceValidator v({ GRIMTIDE_COMMITTED_RESOURCES });
    v.checkSection(fixture("valid_section.tmx"), chestSection());
    EXPECT_TRUE(v.problems().empty()) << v.report();
}

TEST(ResourceValidator, EachHandBrokenSectionNamesItsFileAndRule)
{
    struct Case {
        const char* file;
        const char* rule;
    };
    const Case cases[] = {
        { "no_start_road.tmx", "start road" },
        { "go_sign_out_of_window.tmx", "GO sign" },
        { "two_chests.tmx", "chest count" },
        { "missing_group.tmx", "missing group" },
    };
    for (const Case& c : cases) {
        tools::ResourceValidator v({ GRIMTIDE_COMMITTED_RESOURCES });
        v.checkSection(fixture(c.file), chestSection());
        EXPECT_TRUE(hasProblem(v, c.file, c.rule)) << c.file << " should break \"" << c.rule << "\"; got:\n"
                                                   << v.report();
        // Each fixture breaks one rule only, so a check that fires everywhere would show here.
        EXPECT_EQ(v.problems().size(), 1u) << v.report();
    }
}

// The second tutorial section opens with a prompt that points at its weapon pick-up: the committed section holds it
// inside the narrowest window; moved out of it, only that rule breaks.
TEST(ResourceValidator, TheTutorialPickUpLiesWhereItsPromptPointsAtIt)
{
    const std::string committed = std::string(GRIMTIDE_COMMITTED_RESOURCES) + "/tile/";
    const std::string map = readFile(committed + "map_2.tmx");
    const std::string pickup = "<object x=\"500\" y=\"512\">\n   <properties>\n    <property name=\"id\" type=\"int\" "
                               "value=\"30\"/>";
    const size_t at = map.find(pickup);
    ASSERT_NE(at, std::string::npos);
    TempResourceRoot dir;
    dir.write("tile/standin_tiles.tsx", readFile(committed + "standin_tiles.tsx"));
    for (const int x : { 500, 900 }) {
        SCOPED_TRACE(x);
        std::string moved = map;
        moved.replace(at, std::string("<object x=\"500\"").size(), "<object x=\"" + std::to_string(x) + "\"");
        dir.write("tile/map_2.tmx", moved);
        tools::ResourceValidator v({ dir.path(), GRIMTIDE_COMMITTED_RESOURCES });
        v.checkTutorialSection(dir.path("tile/map_2.tmx"), 2);
        if (x == 500) {
            EXPECT_TRUE(v.problems().empty()) << v.report();
        } else {
            EXPECT_TRUE(hasProblem(v, "map_2.tmx", "tutorial pick-up")) << v.report();
            EXPECT_EQ(v.problems().size(), 1u) << v.report();
        }
    }
}

// tiled_saved_section.tmx is valid_section.tmx saved by Tiled after its hidden zombie's "warnRep" was retyped in
// the property editor as text: Tiled's own id on every object, its property order, the number as a string.
TEST(ResourceValidator, SectionSavedByTiledWithANumberWrittenAsTextKeepsEveryRule)
{
    tools::ResourceValidator v({ GRIMTIDE_COMMITTED_RESOURCES });
    v.checkSection(fixture("tiled_saved_section.tmx"), chestSection());
    EXPECT_TRUE(v.problems().empty()) << v.report();
}

TEST(ResourceValidator, PropertyIsReadAsTextOnlyWhenWholeAndOtherwiseReportedWithItsFileObjectAndName)
{
    const std::string saved = readFixture("tiled_saved_section.tmx");
    const std::string textProperty = R"(<property name="warnRep" value="300"/>)";
    ASSERT_NE(saved.find(textProperty), std::string::npos);
    struct Case {
        const char* property;
        const char* expected; // in the problem's detail; nullptr when the property is fine
    };
    const Case cases[] = {
        { R"(<property name="warnRep" type="string" value="300"/>)", nullptr },
        { R"(<property name="warnRep" value="-40"/>)", nullptr },
        { R"(<property name="warnRep">300</property>)", nullptr },
        { R"(<property name="warnRep" value="far"/>)", R"(is "far", not a whole number)" },
        { R"(<property name="warnRep" value=""/>)", R"(is "", not a whole number)" },
        { R"(<property name="warnRep" value="12.7"/>)", R"(is "12.7", not a whole number)" },
        { R"(<property name="warnRep" value="300px"/>)", R"(is "300px", not a whole number)" },
        { R"(<property name="warnRep" value=" 300"/>)", R"(is " 300", not a whole number)" },
        { R"(<property name="warnRep" value="99999999999"/>)", R"(is "99999999999", not a whole number)" },
        { R"(<property name="warnRep" type="float" value="300"/>)", "is a float property" },
        { R"(<property name="warnRep" type="bool" value="true"/>)", "is a bool property" },
    };
    TempResourceRoot dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        std::string map = saved;
        map.replace(map.find(textProperty), textProperty.size(), c.property);
        dir.write("tiled_saved.tmx", map);
        tools::ResourceValidator v({ GRIMTIDE_COMMITTED_RESOURCES });
        v.checkSection(dir.path("tiled_saved.tmx"), chestSection());
        std::vector<tools::ResourceProblem> found;
        for (const tools::ResourceProblem& p : v.problems())
            if (p.rule == "integer property")
                found.push_back(p);
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << v.report();
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << v.report();
        EXPECT_EQ(found[0].file, dir.path("tiled_saved.tmx"));
        // The object by the id Tiled shows for it, in its group, at its position in Tiled.
        EXPECT_NE(
            found[0].detail.find(R"("warnRep" of object 4 in "monster1" (x 900, y 496 in Tiled))"), std::string::npos)
            << found[0].detail;
        EXPECT_NE(found[0].detail.find(c.expected), std::string::npos) << found[0].detail;
    }
}

// The fixture's road top is 128: a walker's point is 144, a flyer's (the egg bomber, type 5, and the plane, type 10)
// 344, 200 higher, where it drops its eggs or dives from; and a hidden flyer's wake group needs a walker the hero
// can walk up to.
TEST(ResourceValidator, EachKindOfZombieKeepsItsHeightAndAHiddenFlyerWakesWithAWalker)
{
    const std::string placedWalker = "1100 144 id 21 warnRep 300 autoFollow 0";
    const std::string hiddenWalker = "900 144 id 11 appear 1 end 1 warnRep 300";
    struct Case {
        const char* what;
        std::vector<std::string> placed;
        std::vector<std::string> hidden;
        std::vector<std::string> rules;
    };
    const Case cases[] = {
        { "a plane in the air", { "700 344 id 100 warnRep 300 autoFollow 0", placedWalker }, { hiddenWalker }, {} },
        { "a plane on the ground", { "700 144 id 100 warnRep 300 autoFollow 0", placedWalker }, { hiddenWalker },
            { "flyer height" } },
        { "a plane too low", { "700 300 id 100 warnRep 300 autoFollow 0", placedWalker }, { hiddenWalker },
            { "flyer height" } },
        { "a walker in the air", { "700 344 id 10 warnRep 300 autoFollow 0", placedWalker }, { hiddenWalker },
            { "zombie height" } },
        { "a bomber in the air with a walker", { placedWalker },
            { hiddenWalker, "940 344 id 51 appear 3 end 1 warnRep 300" }, {} },
        { "a bomber on the ground with a walker", { placedWalker },
            { hiddenWalker, "940 144 id 51 appear 3 end 1 warnRep 300" }, { "flyer height" } },
        { "a bomber and a plane alone", { placedWalker },
            { hiddenWalker, "940 344 id 51 appear 3 end 2 warnRep 300", "980 344 id 101 appear 3 end 2 warnRep 300" },
            { "flyer wake group" } },
    };
    const std::string valid = readFixture("valid_section.tmx");
    TempResourceRoot dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("flyers.tmx", withGroup(withGroup(valid, "monster3", c.placed), "monster1", c.hidden));
        tools::ResourceValidator v({ GRIMTIDE_COMMITTED_RESOURCES });
        v.checkSection(dir.path("flyers.tmx"), chestSection());
        EXPECT_EQ(rulesBroken(v), c.rules) << v.report();
    }
    // The survive spawner calls every entry in, wherever it is: its flyers need no walker.
    tools::SectionRules survive;
    survive.mapId = 1002;
    survive.worlds = { 1 };
    survive.survive = true;
    std::vector<std::string> table;
    for (int k = 0; k < 10; ++k)
        table.push_back(
            std::to_string(300 + 60 * k) + " 344 id 51 appear 1 end " + std::to_string(1 + k / 2) + " warnRep 400");
    dir.write("survive.tmx", withGroup(valid, "monster1", table));
    tools::ResourceValidator v({ GRIMTIDE_COMMITTED_RESOURCES });
    v.checkSection(dir.path("survive.tmx"), survive);
    EXPECT_EQ(rulesBroken(v), std::vector<std::string> {}) << v.report();
}

// A picture laid over the whole fight that has no file is drawn as an opaque placeholder; one with a file must be
// clear enough in its middle: the blood overlay clear, the dialogs' mask not opaque.
TEST(ResourceValidator, PicturesOverAFightLetItShowThrough)
{
    const TempResourceRoot empty;
    tools::ResourceValidator missing({ empty.path() });
    missing.checkSeeThrough();
    EXPECT_TRUE(hasProblem(missing, "background/bg_blood.png", "see-through picture")) << missing.report();
    EXPECT_TRUE(hasProblem(missing, "background/mask.png", "see-through picture")) << missing.report();

    // Half opacity all over: a mask, not a blood overlay.
    const TempResourceRoot half;
    half.writePng("background/bg_blood.png", 40, 24);
    half.writePng("background/mask.png", 40, 24);
    tools::ResourceValidator halfSeen({ half.path() });
    halfSeen.checkSeeThrough();
    ASSERT_EQ(halfSeen.problems().size(), 1u) << halfSeen.report();
    EXPECT_TRUE(hasProblem(halfSeen, "background/bg_blood.png", "see-through picture")) << halfSeen.report();

    tools::ResourceValidator generated({ GRIMTIDE_OVERLAY_RESOURCES });
    generated.checkSeeThrough();
    EXPECT_TRUE(generated.problems().empty()) << generated.report();
}

TEST(ResourceValidator, BossThatDiffersFromItsArenaIsReported)
{
    tools::ResourceValidator arena({ GRIMTIDE_COMMITTED_RESOURCES });
    arena.checkArena(fixture("boss_mismatch.tmx"), 1010);
    EXPECT_TRUE(hasProblem(arena, "boss_mismatch.tmx", "arena boss")) << arena.report();

    tools::SectionRules rules;
    rules.mapId = 10006;
    rules.worlds = { 2 };
    rules.bossId = 1010;
    rules.endStop = true;
    tools::ResourceValidator section({ GRIMTIDE_COMMITTED_RESOURCES });
    section.checkSection(fixture("boss_mismatch.tmx"), rules);
    EXPECT_TRUE(hasProblem(section, "boss_mismatch.tmx", "boss id")) << section.report();
}

TEST(ResourceValidator, MissingOrMalformedMapIsAProblemNotACrash)
{
    tools::ResourceValidator v({ GRIMTIDE_COMMITTED_RESOURCES });
    v.checkSection(fixture("no_such_map.tmx"), chestSection());
    v.checkArena(fixture("malformed.tmx"), 1000);
    ASSERT_EQ(v.problems().size(), 2u) << v.report();
    EXPECT_EQ(v.problems()[0].rule, "missing map");
    EXPECT_EQ(v.problems()[1].rule, "unreadable map");
}

TEST(ResourceValidator, SectionRulesFollowTheLevelTables)
{
    const auto rules = tools::ResourceValidator::sectionRulesFromTables();
    // Level 5 (world 1) ends in 1006 with boss 1; levels 10 and 30 (worlds 2 and 6) share 10006 with boss 2.
    ASSERT_TRUE(rules.count(1006));
    EXPECT_EQ(rules.at(1006).bossId, 1000);
    ASSERT_TRUE(rules.count(10006));
    EXPECT_EQ(rules.at(10006).bossId, 1010);
    EXPECT_EQ(rules.at(10006).worlds, (std::set<int> { 2, 6 }));
    // Section 14 is played by a wanted level (18) and a chest level (33).
    ASSERT_TRUE(rules.count(14));
    EXPECT_TRUE(rules.at(14).wanted);
    EXPECT_TRUE(rules.at(14).chest);
    EXPECT_TRUE(rules.at(1002).survive);
    EXPECT_TRUE(rules.at(1001).endStop);
    EXPECT_FALSE(rules.at(8).endStop);
}

#endif
