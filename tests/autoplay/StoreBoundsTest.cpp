#include "tools/autoplay/StoreBounds.h"

#include "engine/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* key;
    int value;
    bool inRange;
};

TEST(StoreBoundsTest, EachSavedValueIsHeldToTheRangeTheGameKeepsItIn)
{
    const Case cases[] = {
        { "coin", 5000, true },
        { "coin", -1, false },
        { "coin", 9999999, true },
        { "coin", 10000000, true }, // a direct grant may carry it past the bound until the next clamped write
        { "coin", 2147483647, false },
        { "diamond", -5, false },
        { "diamond", 99999, true },
        { "grenade", 0, true },
        { "medicine", -1, false },
        { "weapon_level21", 5, true },
        { "weapon_level21", 6, false },
        { "item_level2", 10, true },
        { "item_level2", 11, false },
        { "bullet_stack_count16", 999, true },
        { "bullet_stack_count16", 1000, false },
        { "bullet_equip_count31", -1, false },
        { "equip_weapon1", -1, false }, // the knife slot is never empty
        { "equip_weapon3", -1, true },
        { "equip_weapon3", 16, false },
        { "current_level", 0, false },
        { "selected_map", 9, false },
        { "success_type40", 4, true },
        { "success_type40", 0, false },
        { "spin_total_point", 601, false },
        { "weapon_buy16", 2, false },
        { "bodyarmor", 20, true }, // full armour at level 0
        { "bodyarmor", 21, false },
        { "mission_kill_zombie", -3, false },
        { "ready_enemy_hp_minus", -1, false },
        { "weapon_level32", 99, true }, // no such weapon: nothing the game reads
        { "some_other_key", -7, true },
    };
    for (const Case& c : cases) {
        engine::MemorySettingsStore store;
        store.setInt(c.key, c.value);
        EXPECT_EQ(StoreBounds::violations(store).empty(), c.inRange) << c.key << "=" << c.value;
    }
}

TEST(StoreBoundsTest, FullArmourFollowsTheArmoursLevelAndAViolationNamesTheKeyAndTheRange)
{
    engine::MemorySettingsStore store;
    store.setInt("item_level3", 10);
    store.setInt("bodyarmor", 170);
    EXPECT_TRUE(StoreBounds::violations(store).empty());
    store.setInt("bodyarmor", 171);
    store.setInt("grenade", -2);
    const auto found = StoreBounds::violations(store);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "bodyarmor=171 (expected 0..170)");
    EXPECT_EQ(found[1], "grenade=-2 (expected 0..2147483647)");
}

// From a damaged start only what the game changed answers: a damaged value left as it was is not reported, the same
// key changed to another value out of range is, and keys the damage did not touch are held to their ranges as ever.
TEST(StoreBoundsTest, AfterADamagedStartOnlyTheKeysTheGameChangedAreHeldToTheirRanges)
{
    const std::vector<std::string> start = { "grenade=-2147483648", "current_level=0", "coin=-1" };
    engine::MemorySettingsStore store;
    store.setInt("grenade", INT_MIN);
    store.setInt("current_level", 0);
    store.setInt("coin", -1);
    EXPECT_TRUE(StoreBounds::violationsSince(store, start).empty());
    EXPECT_EQ(StoreBounds::violations(store).size(), 3u);

    store.setInt("grenade", INT_MIN + 1);
    store.setInt("medicine", -1);
    const auto found = StoreBounds::violationsSince(store, start);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "grenade=-2147483647 (expected 0..2147483647)");
    EXPECT_EQ(found[1], "medicine=-1 (expected 0..2147483647)");
}

} // namespace
