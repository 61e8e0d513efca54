/*
 * Checks the game's text tables and the GameTexts accessors that read them. The first tests look
 * at the raw arrays: their sizes, their entries and the exact bytes of texts that are easy to
 * spoil. The next ones go through the accessors, with keys inside and outside each range, where a
 * bad key has to give an empty string and one log line. The last ones compare numbers and missions
 * written in the texts with lists kept here, so changing a text's number means changing its list
 * as well.
 */
#include "foundation/GameTexts.h"
#include "support/GameTestFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace {

class GameTextsTest : public GameTestFixture { };

TEST_F(GameTextsTest, EveryTableHasItsFullSizeAndNoMissingEntry)
{
    struct Table {
        const char* name;
        const char* const* entries;
        size_t size;
        size_t expected;
    };
    const Table tables[] = {
        { "gGunNames", gGunNames, std::size(gGunNames), 16 },
        { "gGunSpecials", gGunSpecials, std::size(gGunSpecials), 16 },
        { "gGunSpeeds", gGunSpeeds, std::size(gGunSpeeds), 16 },
        { "gKnifeNames", gKnifeNames, std::size(gKnifeNames), 5 },
        { "gKnifeSpecs", gKnifeSpecs, std::size(gKnifeSpecs), 5 },
        { "gItemNames", gItemNames, std::size(gItemNames), 3 },
        { "gItemUpgradeInfo", gItemUpgradeInfo, std::size(gItemUpgradeInfo), 3 },
        { "gKnifeMaxInfo", gKnifeMaxInfo, std::size(gKnifeMaxInfo), 2 },
        { "gGunMaxInfo", gGunMaxInfo, std::size(gGunMaxInfo), 2 },
        { "gItemMaxInfo", gItemMaxInfo, std::size(gItemMaxInfo), 6 },
        { "gDailyMissionInfo", gDailyMissionInfo, std::size(gDailyMissionInfo), 18 },
        { "gReadyItemNames", gReadyItemNames, std::size(gReadyItemNames), 6 },
        { "gLuckyBoxInfo", gLuckyBoxInfo, std::size(gLuckyBoxInfo), 18 },
        { "gLoadingTips", gLoadingTips, std::size(gLoadingTips), 10 },
        { "gLevelTargets", gLevelTargets, std::size(gLevelTargets), 40 },
        { "gSpinItemNames", gSpinItemNames, std::size(gSpinItemNames), 120 },
        { "gRankNames", gRankNames, std::size(gRankNames), 30 },
        { "gGuideInfo", gGuideInfo, std::size(gGuideInfo), 178 },
        { "fontList", fontList, std::size(fontList), 1 },
    };
    // The inner loop runs to the table's real size, not the expected one, so a table of the wrong
    // length is reported without reading past its end.
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(table.size, table.expected);
        for (size_t i = 0; i < table.size; ++i) {
            // This one is fatal because std::strlen on the next check must not receive a null
            // pointer.
            ASSERT_NE(table.entries[i], nullptr) << i;
            // Only the free-spin prize is drawn as a picture with no text.
            const bool mayBeEmpty = table.entries == gSpinItemNames && i == 0;
            // Comparing for equality works in both directions: the first spin prize has to be
            // empty, and an empty text anywhere else fails.
            EXPECT_EQ(std::strlen(table.entries[i]) == 0, mayBeEmpty) << i;
        }
    }
}

TEST_F(GameTextsTest, TrickyTextsKeepTheirExactBytes)
{
    // The UTF-8 form of U+FF01, one character in three bytes. A hex escape goes on for as long as
    // hex digits follow it, so keeping these bytes in a string of their own fixes their length
    // whatever text is joined to them. Guide text 157, for example, is 5 * 3 + 6 + 3 = 24 bytes
    // long.
    const std::string fullWidthBang = "\xEF\xBC\x81";
    const struct {
        const char* actual;
        std::string expected;
    } cases[] = {
        { gGuideInfo[62], "Roar ~ ~ ~  roar roar ~ Ow!" },
        { gGuideInfo[65], "Go to hell! ! ! ! " },
        { gGuideInfo[28], "Pay attention to the clock , you can win!" },
        { gGuideInfo[146], "Anna" + fullWidthBang + fullWidthBang + fullWidthBang + "No. talk to me, where are you?" },
        { gGuideInfo[157],
            fullWidthBang + fullWidthBang + fullWidthBang + fullWidthBang + fullWidthBang + "Killed" + fullWidthBang },
        { gGuideInfo[163], "Anna" + fullWidthBang },
        { gGuideInfo[0], "Mark, you have been entered at the infected factory. Please leave!" },
        { gGuideInfo[177], "This is the new weapon will get after OK." },
        { gGunMaxInfo[1], "Bullet Max, Get 2000 coins" },
        { gKnifeMaxInfo[1], "Power Max, Get 2000 coins." },
        { gMsgPurchased, "Purchased!" },
        { gMsgNoEnoughGold, "No enough Gold!" },
        { gMsgLevelUpPower, "Lv +1, Power up" },
        { fontList[0], "fonts/bauhaus 93.ttf" },
        { gSpinItemNames[0], "" },
        { gSpinItemNames[19], "Gold Shaheen" },
        { gSpinItemNames[27], "USP P-1" },
        { gSpinItemNames[90], "God Murder P-4" },
        { gSpinItemNames[103], "Shadow Blade P-1" },
        { gSpinItemNames[104], "USP Stack" },
        { gSpinItemNames[119], "God Murder Stack" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.actual), c.expected);
}

// Guns, knives, spin prizes and guide lines are counted from 0, while items, ready items, levels
// and ranks are counted from 1, so rankName(30) reads entry 29. The item maximum texts are stored
// in pairs, one pair per item: itemMaxInfo(2, 1) reads entry (2 - 1) * 2 + 1 = 3.
TEST_F(GameTextsTest, AccessorsReadTheirTableByItsNaturalKey)
{
    EXPECT_STREQ(GameTexts::gunName(15), "God Murder");
    EXPECT_STREQ(GameTexts::knifeSpec(4), "Hurt/Slay");
    EXPECT_STREQ(GameTexts::itemName(1), "Grenade");
    EXPECT_STREQ(GameTexts::itemUpgradeInfo(3), "Lv +1, increase Armor");
    EXPECT_STREQ(GameTexts::itemMaxInfo(2, 1), "HP Max, Get 2000 coins.");
    EXPECT_STREQ(GameTexts::itemMaxInfo(3, 1), "Armor Max, Get 2000 coins.");
    EXPECT_STREQ(GameTexts::readyItemName(1), "Lucky Box");
    EXPECT_STREQ(GameTexts::readyItemName(6), "Bomb power +40%");
    EXPECT_STREQ(GameTexts::levelTarget(1), "Target : Kill 40 zombies");
    EXPECT_STREQ(GameTexts::levelTarget(40), "Target : Kill BOSS");
    EXPECT_STREQ(GameTexts::rankName(1), gRankNames[0]);
    EXPECT_STREQ(GameTexts::rankName(30), gRankNames[29]);
    EXPECT_STREQ(GameTexts::guideInfo(177), gGuideInfo[177]);
    EXPECT_STREQ(GameTexts::spinItemName(0), "");
    EXPECT_STREQ(GameTexts::hitFont(), "fonts/bauhaus 93.ttf");
}

TEST_F(GameTextsTest, KeyOutsideATableGivesNoTextAndIsLoggedOnce)
{
    // The keys lie just outside a range or at the limits of int. For a table counted from 1,
    // INT_MIN has to be refused before 1 is subtracted, since that subtraction would overflow.
    const struct {
        const char* table;
        std::function<const char*()> read;
    } cases[] = {
        { "gGunNames", [] { return GameTexts::gunName(16); } },
        { "gGunSpecials", [] { return GameTexts::gunSpecial(-1); } },
        { "gGunSpeeds", [] { return GameTexts::gunSpeed(INT_MAX); } },
        { "gKnifeNames", [] { return GameTexts::knifeName(5); } },
        { "gKnifeSpecs", [] { return GameTexts::knifeSpec(-1); } },
        { "gItemNames", [] { return GameTexts::itemName(0); } },
        { "gItemUpgradeInfo", [] { return GameTexts::itemUpgradeInfo(4); } },
        { "gKnifeMaxInfo", [] { return GameTexts::knifeMaxInfo(2); } },
        { "gGunMaxInfo", [] { return GameTexts::gunMaxInfo(-1); } },
        // Line 2 of the grenade must not slide into the HP box's pair.
        { "gItemMaxInfo", [] { return GameTexts::itemMaxInfo(1, 2); } },
        { "gItemMaxInfo", [] { return GameTexts::itemMaxInfo(0, 0); } },
        { "gDailyMissionInfo", [] { return GameTexts::dailyMissionInfo(18); } },
        { "gReadyItemNames", [] { return GameTexts::readyItemName(0); } },
        { "gLuckyBoxInfo", [] { return GameTexts::luckyBoxInfo(18); } },
        { "gLoadingTips", [] { return GameTexts::loadingTip(10); } },
        { "gLevelTargets", [] { return GameTexts::levelTarget(0); } },
        { "gLevelTargets", [] { return GameTexts::levelTarget(41); } },
        { "gLevelTargets", [] { return GameTexts::levelTarget(INT_MIN); } },
        { "gSpinItemNames", [] { return GameTexts::spinItemName(120); } },
        { "gRankNames", [] { return GameTexts::rankName(31); } },
        { "gGuideInfo", [] { return GameTexts::guideInfo(178); } },
        { "gGuideInfo", [] { return GameTexts::guideInfo(-1); } },
    };
    // Several rows share a table, and each must produce its own line, so one bad key may not
    // silence the next bad key of the same table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        engine::Log::startCapture();
        const char* first = c.read();
        // The second read repeats the same bad key within one capture; it must return the same
        // text and add nothing to the log.
        const char* second = c.read();
        const std::string log = engine::Log::stopCapture();
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first, "");
        EXPECT_STREQ(second, "");
        EXPECT_NE(log.find(c.table), std::string::npos) << log;
        // The first and last positions of the table's name agree when it occurs once. They also
        // agree when it is absent, as both are then npos, which is why the check before this one
        // is needed.
        EXPECT_EQ(log.find(c.table), log.rfind(c.table)) << "logged more than once: " << log;
    }
}

TEST_F(GameTextsTest, LevelTargetsFollowEachLevelsMissionAndCount)
{
    const struct {
        int level;
        const char* target;
    } cases[] = {
        { 1, "Target : Kill 40 zombies" }, // kill
        { 2, "Target : Survive 40 seconds" }, // survive
        { 4, "Target : Find 3 marked chests" }, // chests
        { 14, "Target : Kill 30 zombies" },
        { 18, "Target : Kill 3 wanted zombies" }, // wanted
        { 23, "Target : Survive 50 seconds" },
        { 33, "Target : Find 4 marked chests" },
        { 38, "Target : Kill 4 wanted zombies" },
        { 39, "Target : Kill 80 zombies" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GameTexts::levelTarget(c.level), c.target) << "level " << c.level;
    // Each fifth level, from 5 to 40, is a boss level, so none of these eight appears among the
    // rows above.
    for (int level = 5; level <= 40; level += 5)
        EXPECT_STREQ(GameTexts::levelTarget(level), "Target : Kill BOSS") << "level " << level;
}

TEST_F(GameTextsTest, WrittenTextsMatchTheNumbersTheyDescribe)
{
    // The boost of each lucky-box outcome and the goal of each daily mission, in table order.
    const int luckyBoxBoost[] = { 10, 20, 40, 10, 20, 40, 25, 50, 100, 10, 20, 40, 10, 20, 40, 100, 200, 400 };
    for (int c = 0; c < GameTexts::luckyBoxOutcomeCount; ++c) {
        const std::string text = GameTexts::luckyBoxInfo(c);
        const std::string percent = std::to_string(luckyBoxBoost[c]) + "%";
        // Compares only the end of the text: for outcome 0 the last three characters must be
        // "10%". Nothing, not even a full stop, may follow the percentage.
        EXPECT_EQ(text.substr(text.size() - percent.size()), percent) << c << ": " << text;
        // Outcomes 9 to 14 take strength off the zombies; the rest add to the hero's.
        EXPECT_NE(text.find(c >= 9 && c <= 14 ? '-' : '+'), std::string::npos) << c << ": " << text;
    }
    const int dailyMissionTarget[] = { 100, 300, 150, 350, 300, 500, 600, 1000, 3, 5, 8, 10, 3, 4, 5, 3, 4, 5 };
    for (int id = 0; id < GameTexts::dailyMissionCount; ++id) {
        const std::string text = GameTexts::dailyMissionInfo(id);
        // The spaces on both sides keep a short goal from matching inside a longer number, such as
        // 3 inside 300. They also mean that the goal can be neither the first nor the last word of
        // a mission text.
        EXPECT_NE(text.find(" " + std::to_string(dailyMissionTarget[id]) + " "), std::string::npos)
            << id << ": " << text;
    }

    std::set<std::string> ranks;
    for (int rank = 1; rank <= GameTexts::rankCount; ++rank) {
        const std::string name = GameTexts::rankName(rank);
        // The limit counts bytes, so a character outside ASCII would use up more than one of the
        // 16.
        EXPECT_LE(name.size(), 16u) << name;
        ranks.insert(name);
    }
    // The set drops duplicates, so 30 names remain only if no two ranks share one.
    EXPECT_EQ(ranks.size(), 30u) << "every opponent has a name of its own";
}

} // namespace
