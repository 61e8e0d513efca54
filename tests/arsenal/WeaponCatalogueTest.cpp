#include "arsenal/WeaponCatalogue.h"
#include "foundation/GameTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using C = WeaponCatalogue;

TEST(WeaponCatalogueTest, EveryRifleListIndexIsGunIndexPlusFiveTableRowPlusTenAndKeyNumberPlusTwentyOne)
{
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("rifle list index " + std::to_string(i));
        EXPECT_EQ(C::gunIndex(C::rifleTab, i), i + 5);
        EXPECT_EQ(C::tableRow(C::rifleTab, i), i + 10);
        EXPECT_EQ(C::weaponId(C::rifleTab, i), i + 21);
        EXPECT_EQ(C::specIndex(C::rifleTab, i), i + 5);
        EXPECT_EQ(C::picture(C::rifleTab, i), "weapon/weapon_rifle_" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(C::name(C::rifleTab, i), GameTexts::gunName(i + 5));
        // And back, as a slot holding that gun finds its entry.
        EXPECT_EQ(C::tabOfGun(i + 5), C::rifleTab);
        EXPECT_EQ(C::listIndexOfGun(i + 5), i);
        EXPECT_EQ(C::gunPicture(i + 5), C::picture(C::rifleTab, i));
    }
}

TEST(WeaponCatalogueTest, EachTabNumbersItsEntriesByItsOwnOffsetsAndAnswersMinusOneForWhatItLacks)
{
    struct Case {
        int tab, i, weaponId, gunIndex, row, itemId, firstEntry;
    };
    const Case cases[] = {
        { C::knifeTab, 0, 11, -1, 0, -1, 0 },
        { C::knifeTab, 4, 15, -1, 4, -1, 0 },
        { C::pistolTab, 0, 16, 0, 5, -1, 5 },
        { C::pistolTab, 4, 20, 4, 9, -1, 5 },
        { C::rifleTab, 10, 31, 15, 20, -1, 10 },
        { C::itemTab, 0, -1, -1, -1, 1, 21 },
        { C::itemTab, 2, -1, -1, -1, 3, 21 },
        // Outside the catalogue: nothing to index with.
        { C::rifleTab, 11, -1, -1, -1, -1, 10 },
        { C::itemTab, 3, -1, -1, -1, -1, 21 },
        { C::knifeTab, -1, -1, -1, -1, -1, 0 },
        { 4, 0, -1, -1, -1, -1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + " entry " + std::to_string(c.i));
        EXPECT_EQ(C::weaponId(c.tab, c.i), c.weaponId);
        EXPECT_EQ(C::gunIndex(c.tab, c.i), c.gunIndex);
        EXPECT_EQ(C::tableRow(c.tab, c.i), c.row);
        EXPECT_EQ(C::itemId(c.tab, c.i), c.itemId);
        EXPECT_EQ(C::firstEntry(c.tab), c.firstEntry);
        EXPECT_EQ(C::picture(c.tab, c.i).empty(), !C::valid(c.tab, c.i));
    }
    EXPECT_EQ(
        C::entriesOn(C::knifeTab) + C::entriesOn(C::pistolTab) + C::entriesOn(C::rifleTab) + C::entriesOn(C::itemTab),
        C::entryCount);
}

} // namespace
