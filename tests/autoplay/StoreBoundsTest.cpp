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

TEST(StoreBoundsTest, LevelsSlotsTheKnifeInHandAndAnEndlessReserveBelongOnlyToOwnedWeapons)
{
    struct Relation {
        const char* key;
        int value;
        bool holds;
    };
    const Relation cases[] = {
        { "weapon_level21", 3, true },
        { "weapon_level22", 1, false }, // the upgrade of a weapon not bought
        { "weapon_level22", 0, true },
        { "weapon_level12", 5, false },
        { "bullet_stack_count21", 999, true }, // the top level's endless reserve
        { "bullet_stack_count22", 999, false },
        { "bullet_stack_count22", 360, true }, // a prize's bullet box, or a picked-up gun's refill
        { "bullet_equip_count22", 7, true },
        { "equip_weapon1", 0, true },
        { "equip_weapon1", 1, false }, // knife 2 in the knife slot
        { "equip_weapon3", 5, true }, // rifle 1
        { "equip_weapon4", 6, false }, // rifle 2
        { "equip_weapon6", -1, true },
        { "equip_weapon2", 1, false }, // pistol 2
        { "current_knife", 0, true },
        { "current_knife", 2, false },
        { "current_gun", 9, true }, // a level's pick-up puts any gun in hand
        { "weapon_buy22", 0, true },
    };
    for (const Relation& c : cases) {
        engine::MemorySettingsStore store;
        for (const char* owned : { "weapon_buy11", "weapon_buy16", "weapon_buy21" })
            store.setInt(owned, 1);
        store.setInt(c.key, c.value);
        EXPECT_EQ(StoreBounds::relationViolations(store).empty(), c.holds) << c.key << "=" << c.value;
        EXPECT_EQ(StoreBounds::relationBroken(c.key, store).empty(), c.holds) << c.key << "=" << c.value;
    }

    // The arsenal's early upgrade: a rifle levelled that was never bought, named with the key that would own it.
    engine::MemorySettingsStore store;
    store.setInt("weapon_buy21", 0);
    store.setInt("weapon_level21", 1);
    EXPECT_EQ(StoreBounds::relationViolations(store),
        std::vector<std::string> { "weapon_level21=1 but weapon_buy21 is not 1 (levelled a weapon the player does not "
                                   "own)" });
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

    // The rules between keys answer the same way: a damaged level of a weapon not owned stays unreported until the
    // game writes it.
    const std::vector<std::string> levelled = { "weapon_level22=7" };
    engine::MemorySettingsStore weapons;
    weapons.setInt("weapon_level22", 7);
    EXPECT_TRUE(StoreBounds::violationsSince(weapons, levelled).empty());
    weapons.setInt("weapon_level22", 1);
    EXPECT_EQ(StoreBounds::violationsSince(weapons, levelled),
        std::vector<std::string> { "weapon_level22=1 but weapon_buy22 is not 1 (levelled a weapon the player does not "
                                   "own)" });
}

} // namespace
