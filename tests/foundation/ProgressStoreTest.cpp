/*
 * Checks the saved-game layer: how keys are spelled, which defaults stand in for missing keys, and
 * how balances, rewards, counters and settings are bounded on the way in and out. The tests put
 * raw values into the fixture's store, call a ProgressStore function or one of the free helpers
 * built on the same keys, then compare the store, the global mirrors, the log and the flush count.
 * Two write paths run through the cases: currency writes clamp and flush, while grants and top-ups
 * change keys without flushing. Table-driven tests share the fixture's store and globals between
 * rows, so most of them start each row with a fresh SetUp().
 */
#include "foundation/ProgressStore.h"

#include "engine/core/Log.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Stored = std::map<std::string, std::string>;

// Adds nothing to GameTestFixture and exists to give these tests their group name. Since gtest
// runs SetUp() once per test and not per table row, the loops below call it themselves when a row
// needs an empty store.
class ProgressStoreTest : public GameTestFixture { };

TEST_F(ProgressStoreTest, KeysAreThePrefixFollowedByPlainDecimalNumbers)
{
    // The first number is joined straight to the prefix, and a second one follows after an
    // underscore, so weapon 3 with part number 17 becomes "weapon_part3_17". These strings are the
    // saved format: another spelling would leave existing values unread.
    EXPECT_EQ(ProgressStore::key(ProgressKey::weaponLevel, 21), "weapon_level21");
    EXPECT_EQ(ProgressStore::key(ProgressKey::weaponPart, 3, 17), "weapon_part3_17");
    // The minus sign is kept as part of the key, so -1 names an entry of its own and does not fall
    // together with 1.
    EXPECT_EQ(ProgressStore::key(ProgressKey::equipWeapon, -1), "equip_weapon-1");
    // The two ends of the int range give the longest numbers a key can hold, 11 and 10 characters,
    // and neither may be cut short.
    EXPECT_EQ(ProgressStore::key(ProgressKey::weaponPart, INT_MIN, INT_MAX), "weapon_part-2147483648_2147483647");
}

TEST_F(ProgressStoreTest, FamiliesWithPerNumberDefaultsGiveTheCatalogueValues)
{
    // Indexed by slot - 1. Slots 1 and 2 start with index 0 in them, while slots 3 to 6 start at
    // -1, the value that marks an empty slot in the read tests further down.
    const int equipDefaults[] = { 0, 0, -1, -1, -1, -1 };
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(ProgressStore::equipWeaponDefault(slot), equipDefaults[slot - 1]) << "slot " << slot;
    }
    // The same numbers serve as fallbacks for damaged mission ids: a stored 18 in slot 3 reads as
    // 12 in the read table below.
    EXPECT_EQ(ProgressStore::missionIdDefault(1), 0);
    EXPECT_EQ(ProgressStore::missionIdDefault(2), 8);
    EXPECT_EQ(ProgressStore::missionIdDefault(3), 12);
    // A fresh store holds a full magazine and the starting reserve of every gun.
    for (int gun = 0; gun < BalanceTables::gunCount; ++gun) {
        // Gun tables count from 0 while keys use the WeaponId, which is the gun index plus 16: gun
        // 10 is WeaponId 26.
        EXPECT_EQ(ProgressStore::bulletEquipDefault(gun + 16), gunMagazineSize[gun]) << "gun " << gun;
        EXPECT_EQ(ProgressStore::bulletStackDefault(gun + 16), gunStackSize[gun]) << "gun " << gun;
    }
}

TEST_F(ProgressStoreTest, CurrencyWriteClampsStoresTheGlobalWritesTheKeyAndFlushes)
{
    struct Case {
        bool coins;
        int value;
        int expected;
    };
    // The rows sit on both sides of each bound. Coins are held in 0..9999999 and diamonds in
    // 0..99999, so 10000000 coins become 9999999 and 100000 diamonds become 99999.
    const Case cases[] = {
        { true, -5, 0 },
        { true, 0, 0 },
        { true, 1234, 1234 },
        { true, 9999999, 9999999 },
        { true, 10000000, 9999999 },
        { true, INT_MAX, 9999999 },
        { true, INT_MIN, 0 },
        { false, -1, 0 },
        { false, 99999, 99999 },
        { false, 100000, 99999 },
    };
    // Runs on across the rows because this loop never resets the fixture. Each set must therefore
    // flush exactly once, even where the clamped result equals the balance already held, as with
    // 9999999 followed by 10000000.
    int flushes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.coins ? "coins " : "diamonds ") + std::to_string(c.value));
        if (c.coins) {
            ProgressStore::setCoinValue(c.value);
            EXPECT_EQ(gPlayerCoin, c.expected);
            // The fallback of -1 cannot be a clamped balance, so a key that was never written
            // fails here and is not mistaken for a stored 0.
            EXPECT_EQ(store->getInt(ProgressKey::coin, -1), c.expected);
        } else {
            ProgressStore::setDiamondValue(c.value);
            EXPECT_EQ(gPlayerDiamond, c.expected);
            EXPECT_EQ(store->getInt(ProgressKey::diamond, -1), c.expected);
        }
        EXPECT_EQ(store->flushCount(), ++flushes);
    }
}

TEST_F(ProgressStoreTest, ChangingABalanceNearTheIntLimitClampsInsteadOfWrapping)
{
    // A direct grant can leave the balance far above its bound; spending from or adding to it must not wrap.
    gPlayerCoin = INT_MAX - 3;
    // The sum has to stop at INT_MAX before the currency bound is applied, giving 9999999. A sum
    // that wrapped to a negative number would be clamped to 0 and wipe out the balance.
    ProgressStore::changeCoins(100);
    EXPECT_EQ(gPlayerCoin, 9999999);
    // The mirror case at the low end: a wrapped sum would turn positive and hand out the full
    // 99999 diamonds where 0 is right.
    gPlayerDiamond = INT_MIN + 3;
    ProgressStore::changeDiamonds(-100);
    EXPECT_EQ(gPlayerDiamond, 0);
    gPlayerDiamond = 120;
    ProgressStore::changeDiamonds(-20);
    EXPECT_EQ(store->getInt(ProgressKey::diamond, -1), 100);
    // One flush for each of the three changes, including the two that were clamped.
    EXPECT_EQ(store->flushCount(), 3);
}

TEST_F(ProgressStoreTest, DirectGrantPassesTheBoundUntilTheNextCurrencyWriteClampsIt)
{
    gPlayerCoin = 9999990;
    // A grant adds without the currency bound: 9999990 + 100 gives 10000090, which is above
    // 9999999 yet kept in both the global and the key.
    ProgressStore::grantCoins(100);
    EXPECT_EQ(gPlayerCoin, 10000090);
    EXPECT_EQ(store->getInt(ProgressKey::coin, -1), 10000090);
    gPlayerDiamond = 99990;
    ProgressStore::grantDiamonds(50);
    EXPECT_EQ(store->getInt(ProgressKey::diamond, -1), 100040);
    // Neither grant flushes, so code that needs the new balance on disk has to flush afterwards.
    EXPECT_EQ(store->flushCount(), 0);

    // Writing the balance back unchanged is enough to bring it under the bound, because the clamp
    // sits in the setter and looks at the value, not at the difference.
    ProgressStore::setCoinValue(gPlayerCoin);
    EXPECT_EQ(gPlayerCoin, 9999999);
    EXPECT_EQ(store->getInt(ProgressKey::coin, -1), 9999999);
}

TEST_F(ProgressStoreTest, DirectGrantSaturatesAtTheIntRange)
{
    gPlayerCoin = INT_MAX - 5;
    // Without the currency bound the int range is the last limit: 5 of the 100 coins fit and the
    // rest are dropped.
    ProgressStore::grantCoins(100);
    EXPECT_EQ(gPlayerCoin, INT_MAX);
    EXPECT_EQ(store->getInt(ProgressKey::coin, -1), INT_MAX);
}

TEST_F(ProgressStoreTest, SpinPointsGiveAFreeSpinAtEachHundredAndStopAtSixHundred)
{
    struct Case {
        std::optional<int> points; // nothing: never written
        int n;
        int expectedPoints;
        int expectedFreeSpins; // starting from 2
    };
    // A free spin is due when the total reaches a new hundred: 69 + 30 = 99 gives none, 70 + 30 =
    // 100 gives one, and 75 + 30 = 105 gives one with the 5 points kept. The total stops at 600,
    // so 580 + 30 still earns the spin for the sixth hundred, but 600 + 30 reaches nothing new.
    const Case cases[] = {
        { std::nullopt, 30, 30, 2 },
        { 75, 30, 105, 3 },
        { 69, 30, 99, 2 },
        { 70, 30, 100, 3 },
        { 94, 5, 99, 2 },
        { 95, 5, 100, 3 },
        { 170, 30, 200, 3 },
        { 580, 30, 600, 3 },
        { 590, 30, 600, 3 },
        { 599, 5, 600, 3 },
        { 600, 30, 600, 2 },
        // A damaged total is read as the nearest valid one.
        { 5000, 30, 600, 2 },
        { -50, 30, 30, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            "points " + (c.points ? std::to_string(*c.points) : std::string("unset")) + " + " + std::to_string(c.n));
        // Clears the points and spins left by the row before; otherwise the unset row and the
        // flush count of 0 would mean nothing.
        SetUp();
        if (c.points) {
            store->setInt(ProgressKey::spinTotalPoint, *c.points);
        }
        // Starting at 2 tells adding from overwriting: a spin earned must give 3, and a row
        // without one must leave 2.
        store->setInt(ProgressKey::spinFreeCount, 2);
        addSpinPoints(c.n);
        EXPECT_EQ(store->getInt(ProgressKey::spinTotalPoint, -1), c.expectedPoints);
        EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, -1), c.expectedFreeSpins);
        EXPECT_EQ(store->flushCount(), 0);
    }
}

TEST_F(ProgressStoreTest, NoSpinPointsForANonPositiveAmount)
{
    // With 99 points a single extra point would earn a spin, so an amount wrongly let through as
    // positive would show at once.
    store->setInt(ProgressKey::spinTotalPoint, 99);
    engine::Log::startCapture();
    addSpinPoints(0);
    addSpinPoints(-30);
    EXPECT_NE(engine::Log::stopCapture(), "");
    // Comparing the whole store also proves that no free-spin key appeared, which reading the
    // points alone would not.
    EXPECT_EQ(written(), (Stored { { "spin_total_point", "99" } }));
}

TEST_F(ProgressStoreTest, MagazineTopUpFollowsTheCapRule)
{
    // gunIndex 10 (WeaponId 26): magazine 60, reserve 60; gunIndex 7 (WeaponId 23): magazine 24.
    ASSERT_EQ(BalanceTables::gunMagazineSize(10), 60);
    ASSERT_EQ(BalanceTables::gunStackSize(10), 60);
    ASSERT_EQ(BalanceTables::gunMagazineSize(7), 24);
    struct Case {
        const char* what;
        int weaponId;
        std::optional<int> loaded;
        std::optional<int> reserve;
        int expectedLoaded;
        int expectedReserve;
    };
    // The reserve grows by one magazine, then the loaded rounds are trimmed so that both together
    // stay within 999. For WeaponId 26 with 60 loaded and 900 in reserve, the reserve becomes 960
    // and 999 - 960 leaves 39 loaded. For WeaponId 23 the reserve goes from 960 to 984, leaving
    // 15. A reserve already at 999 or more counts as endless and neither number moves.
    const Case cases[] = {
        { "fresh gun: one more magazine in reserve", 26, std::nullopt, std::nullopt, 60, 120 },
        // 10 + 960 = 970 stays below the cap, so nothing is trimmed (the rule, not the old worked example).
        { "below the cap", 26, 10, 900, 10, 960 },
        { "just below the cap", 26, 38, 900, 38, 960 },
        { "reaching 999 exactly", 26, 39, 900, 39, 960 },
        { "past the cap", 26, 60, 900, 39, 960 },
        { "past the cap, magazine 24", 23, 24, 960, 15, 984 },
        { "endless reserve untouched", 26, 7, 999, 7, 999 },
        { "reserve above endless untouched", 26, 7, 5000, 7, 5000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::string loadedKey = ProgressStore::key(ProgressKey::bulletEquipCount, c.weaponId);
        const std::string reserveKey = ProgressStore::key(ProgressKey::bulletStackCount, c.weaponId);
        // Keys left out stay unwritten, so the top-up has to start from the gun's own defaults: 60
        // loaded and 60 in reserve, which becomes 120.
        if (c.loaded) {
            store->setInt(loadedKey, *c.loaded);
        }
        if (c.reserve) {
            store->setInt(reserveKey, *c.reserve);
        }
        addGunMagazine(c.weaponId);
        EXPECT_EQ(store->getInt(loadedKey, -1), c.expectedLoaded);
        EXPECT_EQ(store->getInt(reserveKey, -1), c.expectedReserve);
        EXPECT_EQ(store->flushCount(), 0);
    }
}

TEST_F(ProgressStoreTest, MagazineTopUpOfAGunWithAnEndlessStartingReserveWritesNothing)
{
    // The reserve key is missing here, so the endless 999 comes from the default. The top-up must
    // notice that before writing, or it would store defaults nobody has changed.
    ASSERT_EQ(BalanceTables::gunStackSize(0), 999);
    addGunMagazine(16);
    EXPECT_TRUE(written().empty());
}

TEST_F(ProgressStoreTest, MagazineTopUpOfSomethingThatIsNotAGunIsRefused)
{
    engine::Log::startCapture();
    // Guns are WeaponIds 16 to 31, so 15 and 32 are the nearest ids outside. INT_MAX and -1 check
    // that the range test comes before the id is turned into a table index.
    for (int weaponId : { 15, 11, 32, -1, INT_MAX }) {
        addGunMagazine(weaponId);
    }
    EXPECT_NE(engine::Log::stopCapture(), "");
    EXPECT_TRUE(written().empty());
}

TEST_F(ProgressStoreTest, TheFourthPartMakesTheWeaponOwnedAndUnlocked)
{
    // Parts arrive out of order, since completeness depends on which parts are held and not on the
    // last number granted.
    for (int part : { 3, 1, 4 }) {
        grantWeaponPart(part, 25);
    }
    grantWeaponPart(1, 25); // already owned: nothing new
    // The exact comparison shows that three parts, one of them granted twice, set neither the
    // bought nor the unlocked key.
    EXPECT_EQ(
        written(), (Stored { { "weapon_part1_25", "1" }, { "weapon_part3_25", "1" }, { "weapon_part4_25", "1" } }));

    // Part 2 is the missing one, so this call completes the set and has to write both flags; a
    // weapon with just one of them would be half granted.
    grantWeaponPart(2, 25);
    EXPECT_EQ(store->getInt("weapon_buy25", 0), 1);
    EXPECT_EQ(store->getInt("weapon_unlock25", 0), 1);
    EXPECT_EQ(store->flushCount(), 0);
}

TEST_F(ProgressStoreTest, APartThatIsNotOneIsNotCountedAsOwned)
{
    // Only a stored 1 counts; a damaged 2 does not complete the weapon.
    store->setInt("weapon_part1_12", 1);
    store->setInt("weapon_part2_12", 2);
    store->setInt("weapon_part3_12", 1);
    // After this call parts 1, 3 and 4 hold 1 and part 2 holds 2. A check for "not zero", or a sum
    // of the four values, would wrongly call the weapon complete.
    grantWeaponPart(4, 12);
    EXPECT_EQ(store->getInt("weapon_buy12", 0), 0);
}

TEST_F(ProgressStoreTest, APartOfNoWeaponIsRefused)
{
    engine::Log::startCapture();
    // Each call is one step outside a range: parts run from 1 to 4 and weapons from 11 to 31. A
    // key written for any of them would belong to no weapon.
    grantWeaponPart(0, 20);
    grantWeaponPart(5, 20);
    grantWeaponPart(1, 10);
    grantWeaponPart(1, 32);
    EXPECT_NE(engine::Log::stopCapture(), "");
    EXPECT_TRUE(written().empty());
}

TEST_F(ProgressStoreTest, EveryRewardKindHasItsEffect)
{
    struct Case {
        const char* what;
        RewardKind kind;
        int amount;
        // The entire store after the grant, so a row also fails when a reward touches a key that
        // is not its own. An empty map means the kind must leave no trace.
        Stored expected;
        int expectedCoins = 0;
        int expectedDiamonds = 0;
    };
    // Kinds above the named ones carry the weapon in their number. Bullet boxes map to kind - 25,
    // so 51 is WeaponId 26. Part kinds start at 61 with four per weapon from WeaponId 11: 144 - 61
    // = 83, and 83 / 4 = 20 with remainder 3, which is part 4 of WeaponId 31. The amount plays no
    // role for these, hence the zeros.
    const Case cases[] = {
        { "coins", RewardKind::Coins, 500, { { "coin", "500" } }, 500 },
        { "diamonds", RewardKind::Diamonds, 20, { { "diamond", "20" } }, 0, 20 },
        { "grenades on top of the default one", RewardKind::Grenades, 5, { { "grenade", "6" } } },
        { "HP boxes on top of the default one", RewardKind::HpBoxes, 5, { { "medicine", "6" } } },
        { "missiles", RewardKind::Missiles, 3, { { "missile", "3" } } },
        { "a free spin", RewardKind::FreeSpin, 0, { { "spin_free_count", "1" } } },
        { "a whole weapon grants nothing", static_cast<RewardKind>(25), 1, {} },
        { "bullet box 51 tops up WeaponId 26", static_cast<RewardKind>(51), 0,
            { { "bullet_equip_count26", "60" }, { "bullet_stack_count26", "120" } } },
        { "part kind 61 is part 1 of WeaponId 11", static_cast<RewardKind>(61), 0, { { "weapon_part1_11", "1" } } },
        { "part kind 80 is part 4 of WeaponId 15", static_cast<RewardKind>(80), 0, { { "weapon_part4_15", "1" } } },
        { "part kind 144 is part 4 of WeaponId 31", static_cast<RewardKind>(144), 0, { { "weapon_part4_31", "1" } } },
        { "no reward", RewardKind::None, 10, {} },
        { "unused kind 5", static_cast<RewardKind>(5), 10, {} },
        { "unknown kind", static_cast<RewardKind>(145), 10, {} },
        { "negative kind", static_cast<RewardKind>(-3), 10, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The coin row leaves 500 in a global, so the reset has to cover the mirrors as well as
        // the store for the later rows to expect 0.
        SetUp();
        ProgressStore::grantReward(c.kind, c.amount);
        EXPECT_EQ(written(), c.expected);
        EXPECT_EQ(gPlayerCoin, c.expectedCoins);
        EXPECT_EQ(gPlayerDiamond, c.expectedDiamonds);
        // Holds for coins and diamonds too: a reward takes the unflushed grant path, not the
        // currency setter.
        EXPECT_EQ(store->flushCount(), 0);
    }
}

TEST_F(ProgressStoreTest, APrizeGrantsItsCatalogueKindAndAmount)
{
    struct Case {
        int prizeId;
        Stored expected;
    };
    // Each case names the catalogue entry it relies on, so a changed table shows here and not as a wrong grant.
    ASSERT_EQ(BalanceTables::spinPrizeKind(0), RewardKind::FreeSpin);
    ASSERT_EQ(BalanceTables::spinPrizeKind(5), RewardKind::Coins);
    ASSERT_EQ(BalanceTables::spinPrizeAmount(5), 500);
    ASSERT_EQ(static_cast<int>(BalanceTables::spinPrizeKind(27)), 81);
    ASSERT_EQ(static_cast<int>(BalanceTables::spinPrizeKind(112)), 49);
    ASSERT_EQ(BalanceTables::gunMagazineSize(8), 120);
    ASSERT_EQ(BalanceTables::gunStackSize(8), 120);
    // Prize 112 shows the whole chain: its kind 49 is the bullet box of WeaponId 24, gun index 8,
    // whose default reserve of 120 grows by a magazine of 120 to 240. Ids -1 and 120 must be
    // turned away before the prize table is read.
    const Case cases[] = {
        { 0, { { "spin_free_count", "1" } } },
        { 5, { { "coin", "500" } } },
        { 27, { { "weapon_part1_16", "1" } } },
        { 112, { { "bullet_equip_count24", "120" }, { "bullet_stack_count24", "240" } } },
        { -1, {} },
        { 120, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("prize " + std::to_string(c.prizeId));
        SetUp();
        ProgressStore::grantPrize(c.prizeId);
        EXPECT_EQ(written(), c.expected);
    }
}

TEST_F(ProgressStoreTest, PlayTimeClockWaitsAtTheFirstUnclaimedChest)
{
    const int thresholds[] = { 60, 180, 480, 1380, 3180 };
    for (int chest = 1; chest <= 5; ++chest) {
        ASSERT_EQ(BalanceTables::timeLineGiftSeconds(chest), thresholds[chest - 1]);
    }
    struct Case {
        const char* what;
        std::vector<int> claimed;
        int clock;
        int expected;
    };
    // The clock runs towards the lowest unclaimed chest and stands still once it has reached that
    // chest's threshold. With chests 1 and 2 claimed, 479 moves to 480 and stops until chest 3 is
    // claimed, after which 480 moves on to 481. Claiming chest 2 early does not help: at 100 the
    // clock still waits for chest 1, due at 60, and is not set back either.
    const Case cases[] = {
        { "first second", {}, 0, 1 },
        { "one before the first chest", {}, 59, 60 },
        { "first chest ready", {}, 60, 60 },
        { "chest 2 claimed out of turn: still waits at chest 1", { 2 }, 100, 100 },
        { "chests 1 and 2 claimed, chest 3 ready", { 1, 2 }, 480, 480 },
        { "chests 1 and 2 claimed, one to go", { 1, 2 }, 479, 480 },
        { "chest 3 claimed too", { 1, 2, 3 }, 480, 481 },
        { "last chest ready", { 1, 2, 3, 4 }, 3180, 3180 },
        { "all claimed: the clock stops", { 1, 2, 3, 4, 5 }, 3180, 3180 },
        { "all claimed, early", { 1, 2, 3, 4, 5 }, 10, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int chest : c.claimed) {
            store->setInt(ProgressStore::key(ProgressKey::timelineGet, chest), 1);
        }
        gTimeLineCurrentTime = c.clock;
        timeLineClockTick();
        EXPECT_EQ(gTimeLineCurrentTime, c.expected);
        // The time key is written when the clock moves and left alone when it waits, so a waiting
        // clock causes no writes to the store.
        if (c.expected != c.clock) {
            EXPECT_EQ(store->getInt(ProgressKey::timelineTime, -1), c.expected);
        } else {
            EXPECT_EQ(written().count(ProgressKey::timelineTime), 0u);
        }
        EXPECT_EQ(store->flushCount(), 0);
    }
}

TEST_F(ProgressStoreTest, ResetReadyBoostsClearsTheSevenBoostsAndFlushesOnce)
{
    for (const char* boost : ProgressKey::readyBoosts) {
        store->setInt(boost, 25);
    }
    // A neighbouring key that is no boost; it must come through the reset with its 3 intact.
    store->setInt(ProgressKey::startItem + std::string("2"), 3);
    resetReadyBoosts();
    Stored expected { { "start_item2", "3" } };
    // The names are spelled out here and not taken from readyBoosts, so dropping or renaming an
    // entry in that list fails the comparison. Cleared boosts are stored as 0, not removed.
    for (const char* boost : { "ready_getcoin_add", "ready_pistol_attack_add", "ready_rifle_attack_add",
             "ready_knife_attack_add", "ready_bomb_attack_add", "ready_enemy_attack_minus", "ready_enemy_hp_minus" }) {
        expected[boost] = "0";
    }
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(store->flushCount(), 1);
}

// Adding to a stored count reads it as a count and stops at the int range: a damaged top stays at the top, a
// damaged negative one counts from 0.
TEST_F(ProgressStoreTest, AddingToAStoredCountSaturatesAtTheIntRange)
{
    struct Case {
        std::optional<int> stored;
        int amount;
        int expected;
    };
    // The stored value is first read as a count, which lifts negatives to 0, and the result is
    // kept within 0..INT_MAX. So INT_MIN + 1 gives 1, and 5 - 10 gives 0.
    const Case cases[] = {
        { std::nullopt, 2, 3 }, // from the default of 1
        { 7, 1, 8 },
        { INT_MAX, 1, INT_MAX },
        { INT_MAX - 1, 2, INT_MAX },
        { -1000000, 2, 2 },
        { INT_MIN, 1, 1 },
        { 5, -10, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.stored ? std::to_string(*c.stored) : std::string("unset")) + " + " + std::to_string(c.amount));
        SetUp();
        if (c.stored) {
            store->setInt(ProgressKey::medicine, *c.stored);
        }
        EXPECT_EQ(ProgressStore::addToCount(ProgressKey::medicine, ProgressDefault::medicine, c.amount), c.expected);
        EXPECT_EQ(store->getInt(ProgressKey::medicine, -1), c.expected);
        EXPECT_EQ(store->flushCount(), 0);
    }
    EXPECT_EQ(ProgressStore::saturatedSum(INT_MAX - 3, 100), INT_MAX);
    // The bare sum has no floor at 0: it stops at INT_MIN, and turning negatives into 0 is the
    // work of addToCount.
    EXPECT_EQ(ProgressStore::saturatedSum(INT_MIN + 3, -100), INT_MIN);
    EXPECT_EQ(ProgressStore::saturatedSum(40, 2), 42);
}

TEST_F(ProgressStoreTest, StoredIndexesAndValuesAreCheckedAtTheRead)
{
    struct Case {
        const char* what;
        // Kept as text so that a row can be compared directly with written() after the read.
        Stored stored; // ints
        std::function<int()> read;
        int expected;
        bool logged;
        const char* line = nullptr; // the line logged, where the case names it
    };
    const auto gun = [] { return ProgressStore::readCurrentGun(); };
    const auto grenades = [] { return ProgressStore::readCount(ProgressKey::grenade, ProgressDefault::grenade); };
    const auto armour = [] { return ProgressStore::readBodyArmor(); };
    const auto loaded = [] { return ProgressStore::readLoadedRounds(26); };
    const auto reserve = [] { return ProgressStore::readReserveRounds(26); };
    const auto share = [] { return ProgressStore::readPercent(ProgressKey::readyEnemyHpMinus); };
    const auto hp = [] { return ProgressStore::readPlayerHp(); };
    // Damaged values are repaired in two ways. Indexes fall back to a default: mission id 18 in
    // slot 3 gives 12, and a bad current gun gives the first of slots 2 to 6 with a valid gun,
    // which is 12 from slot 4 when slots 2 and 3 are empty. Values on a scale go to the nearest
    // end, such as weapon level 9 to 5. The map page rows fit level / 5 + 1, so level 4 is page 1,
    // level 5 page 2 and level 40 page 9. A long login streak is valid, so 10 reads as slot 6 with
    // no log.
    const Case cases[] = {
        { "gun: fresh store", {}, gun, 0, false },
        { "gun: valid", { { "current_gun", "15" } }, gun, 15, false },
        { "gun: past the table, first filled slot is slot 2 by default", { { "current_gun", "16" } }, gun, 0, true },
        { "gun: -1 takes the first filled slot",
            { { "current_gun", "-1" }, { "equip_weapon2", "-1" }, { "equip_weapon3", "-1" }, { "equip_weapon4", "12" },
                { "equip_weapon5", "3" } },
            gun, 12, true },
        { "gun: no filled slot gives gun 0",
            { { "current_gun", "99" }, { "equip_weapon2", "-1" }, { "equip_weapon3", "40" } }, gun, 0, true },
        { "knife: valid", { { "current_knife", "4" } }, [] { return ProgressStore::readCurrentKnife(); }, 4, false },
        { "knife: past the table", { { "current_knife", "5" } }, [] { return ProgressStore::readCurrentKnife(); }, 0,
            true },
        { "knife: negative", { { "current_knife", "-3" } }, [] { return ProgressStore::readCurrentKnife(); }, 0, true },
        { "equip slot 1 holds a knife", { { "equip_weapon1", "5" } }, [] { return ProgressStore::readEquipWeapon(1); },
            0, true },
        { "equip slot 2 bad", { { "equip_weapon2", "-2" } }, [] { return ProgressStore::readEquipWeapon(2); }, 0,
            true },
        { "equip slot 4 empty", { { "equip_weapon4", "-1" } }, [] { return ProgressStore::readEquipWeapon(4); }, -1,
            false },
        { "equip slot 6 bad", { { "equip_weapon6", "16" } }, [] { return ProgressStore::readEquipWeapon(6); }, -1,
            true },
        { "equip slot 7 does not exist", {}, [] { return ProgressStore::readEquipWeapon(7); }, -1, true },
        { "weapon level valid", { { "weapon_level21", "5" } }, [] { return ProgressStore::readWeaponLevel(21); }, 5,
            false },
        { "weapon level too high", { { "weapon_level21", "9" } }, [] { return ProgressStore::readWeaponLevel(21); }, 5,
            true },
        { "weapon level negative", { { "weapon_level11", "-2" } }, [] { return ProgressStore::readWeaponLevel(11); }, 0,
            true },
        { "weapon level of no weapon", {}, [] { return ProgressStore::readWeaponLevel(32); }, 0, true },
        { "item level valid", { { "item_level3", "10" } }, [] { return ProgressStore::readItemLevel(3); }, 10, false },
        { "item level too high", { { "item_level1", "11" } }, [] { return ProgressStore::readItemLevel(1); }, 10,
            true },
        { "item level of no item", {}, [] { return ProgressStore::readItemLevel(4); }, 0, true },
        { "current level fresh", {}, [] { return ProgressStore::readCurrentLevel(); }, 1, false },
        { "current level 0", { { "current_level", "0" } }, [] { return ProgressStore::readCurrentLevel(); }, 1, true },
        { "current level 41", { { "current_level", "41" } }, [] { return ProgressStore::readCurrentLevel(); }, 40,
            true },
        { "world fresh", {}, [] { return ProgressStore::readSelectedMap(); }, 1, false },
        { "world 9", { { "selected_map", "9" } }, [] { return ProgressStore::readSelectedMap(); }, 8, true },
        { "world 0", { { "selected_map", "0" } }, [] { return ProgressStore::readSelectedMap(); }, 1, true },
        { "cleared level 99", { { "complete_level", "99" } }, [] { return ProgressStore::readCompleteLevel(); }, 40,
            true },
        { "cleared level -5", { { "complete_level", "-5" } }, [] { return ProgressStore::readCompleteLevel(); }, 0,
            true },
        { "map page fresh", {}, [] { return ProgressStore::readMapCenterPage(); }, 1, false },
        { "map page of level 4", { { "mapcenter_level", "4" } }, [] { return ProgressStore::readMapCenterPage(); }, 1,
            false },
        { "map page of level 5", { { "mapcenter_level", "5" } }, [] { return ProgressStore::readMapCenterPage(); }, 2,
            false },
        { "map page of level 40", { { "mapcenter_level", "40" } }, [] { return ProgressStore::readMapCenterPage(); }, 9,
            false },
        { "map page of a huge level", { { "mapcenter_level", "1000" } },
            [] { return ProgressStore::readMapCenterPage(); }, 9, true },
        { "map page of a negative level", { { "mapcenter_level", "-7" } },
            [] { return ProgressStore::readMapCenterPage(); }, 1, true },
        { "login slot", { { "continue_day", "3" } }, [] { return ProgressStore::readLoginStreakSlot(); }, 3, false },
        { "login slot of a long streak", { { "continue_day", "10" } },
            [] { return ProgressStore::readLoginStreakSlot(); }, 6, false },
        { "login slot negative", { { "continue_day", "-1" } }, [] { return ProgressStore::readLoginStreakSlot(); }, 0,
            true },
        { "mission slot 2 fresh", {}, [] { return ProgressStore::readDailyMissionId(2); }, 8, false },
        { "mission slot 3 past the table", { { "mission_id3", "18" } },
            [] { return ProgressStore::readDailyMissionId(3); }, 12, true },
        { "mission slot 1 negative", { { "mission_id1", "-1" } }, [] { return ProgressStore::readDailyMissionId(1); },
            0, true },
        { "mission slot 4 does not exist", {}, [] { return ProgressStore::readDailyMissionId(4); }, 0, true },
        { "grade of a level never cleared, as the level map reads it", {},
            [] { return ProgressStore::readSuccessType(7, ProgressDefault::successTypeOnLevelMap); }, 3, false },
        { "grade 2", { { "success_type7", "2" } }, [] { return ProgressStore::readSuccessType(7, 4); }, 2, false },
        { "grade 0", { { "success_type7", "0" } }, [] { return ProgressStore::readSuccessType(7, 4); }, 4, true },
        { "last win's grade 4 is not a win", { { "level_success_type", "4" } },
            [] { return ProgressStore::readLevelSuccessType(); }, 3, true },
        // Values on a scale read as the nearest end of their range, the HP handed over as full health.
        { "count never written", {}, grenades, 1, false },
        { "count at the top", { { "grenade", "2147483647" } }, grenades, INT_MAX, false },
        { "count below zero", { { "grenade", "-5" } }, grenades, 0, true,
            "ProgressStore: \"grenade\" holds -5, outside 0..2147483647; using 0" },
        { "armour full at level 0", { { "bodyarmor", "20" } }, armour, 20, false },
        { "armour past full at level 2", { { "item_level3", "2" }, { "bodyarmor", "80" } }, armour, 50, true,
            "ProgressStore: \"bodyarmor\" holds 80, outside 0..50; using 50" },
        { "armour far below zero", { { "bodyarmor", "-2147483648" } }, armour, 0, true,
            "ProgressStore: \"bodyarmor\" holds -2147483648, outside 0..20; using 0" },
        { "rounds of a fresh gun", {}, loaded, 60, false },
        { "rounds loaded past 999", { { "bullet_equip_count26", "1000" } }, loaded, 999, true,
            "ProgressStore: \"bullet_equip_count26\" holds 1000, outside 0..999; using 999" },
        { "endless reserve", { { "bullet_stack_count26", "999" } }, reserve, 999, false },
        { "reserve below zero", { { "bullet_stack_count26", "-1" } }, reserve, 0, true,
            "ProgressStore: \"bullet_stack_count26\" holds -1, outside 0..999; using 0" },
        { "share", { { "ready_enemy_hp_minus", "40" } }, share, 40, false },
        { "share past a whole", { { "ready_enemy_hp_minus", "101" } }, share, 100, true,
            "ProgressStore: \"ready_enemy_hp_minus\" holds 101, outside 0..100; using 100" },
        { "HP never handed over", {}, hp, 100, false },
        { "HP handed over", { { "player_hp", "64" } }, hp, 64, false },
        { "no HP left", { { "player_hp", "0" } }, hp, 100, true,
            "ProgressStore: \"player_hp\" holds 0, outside 1..100; using 100" },
        { "HP past full", { { "player_hp", "1000" } }, hp, 100, true,
            "ProgressStore: \"player_hp\" holds 1000, outside 1..100; using 100" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const auto& [key, value] : c.stored) {
            // std::stoi throws when a number does not fit an int, so the rows have to stay within
            // INT_MIN..INT_MAX.
            store->setInt(key, std::stoi(value));
        }
        // Starts after the store is filled, so that whatever is captured comes from the read
        // alone.
        engine::Log::startCapture();
        EXPECT_EQ(c.read(), c.expected);
        const std::string log = engine::Log::stopCapture();
        EXPECT_EQ(!log.empty(), c.logged) << log;
        if (c.line) {
            // Compares the complete log, so a damaged value must be reported exactly once, even
            // for armour, where the read also looks up the item level that sets the upper bound.
            EXPECT_EQ(log, std::string(c.line) + "\n");
        }
        EXPECT_EQ(written(), c.stored) << "a read never writes";
    }
}

} // namespace
