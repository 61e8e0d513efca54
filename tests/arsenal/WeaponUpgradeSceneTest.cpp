/*
 * Checks the arsenal's upgrade dialog through its buttons: what a paid upgrade takes, writes and
 * shows, and what happens when the money falls short. Both tests walk a table of cases, and each
 * case goes through openDialog, which writes the progress keys, opens the arsenal and asks it for
 * the dialog. The cases of one test share the fixture's store, so counters are read before the tap
 * or set back after it.
 */
#include "ArsenalTestFixture.h"

#include "arsenal/PowerShowScene.h"
#include "arsenal/WeaponUpgradeScene.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using C = WeaponCatalogue;
using U = WeaponUpgradeScene;

class WeaponUpgradeSceneTest : public ArsenalTestFixture {
protected:
    // Opens the arsenal on the entry at the level, with the money, and presses its upgrade button.
    WeaponUpgradeScene* openDialog(int tab, int i, int level, int coins, int diamonds)
    {
        const int id = C::weaponId(tab, i);
        // Items have no weapon id above 0 and take only a level, under the item key; a weapon also
        // gets its unlock and buy keys, so that it counts as owned when the arsenal opens.
        if (id > 0) {
            set(key(ProgressKey::weaponUnlock, id), 1);
            set(key(ProgressKey::weaponBuy, id), 1);
            set(key(ProgressKey::weaponLevel, id), level);
        } else {
            set(key(ProgressKey::itemLevel, C::itemId(tab, i)), level);
        }
        open();
        arsenal->setCoinValue(coins);
        arsenal->setDiamondValue(diamonds);
        select(tab, i);
        press(WeaponScene::kUpgrade);
        return arsenal->getUpgradeDialog();
    }
    // A dialog counts as up only while it hangs in the scene; one the arsenal still points to
    // after it was taken off has no parent and counts as closed.
    bool dialogUp() const { return arsenal->getUpgradeDialog() && arsenal->getUpgradeDialog()->getParent(); }
    PowerShowScene* powerShow() const
    {
        for (const auto& child : arsenal->getChildren())
            if (auto show = dynamic_cast<PowerShowScene*>(child.get()))
                return show;
        return nullptr;
    }
};

TEST_F(WeaponUpgradeSceneTest, AnUpgradeChargesTheRowOfItsKindAndRaisesItsOwnKey)
{
    struct Case {
        const char* what;
        int tab, i, level, coins, diamonds, button;
        // Type 1 draws on coins and type 2 on diamonds: knife 1 pays 620 of 5000 coins and keeps
        // 4380, rifle 7 pays 82 of 100 diamonds and keeps 18. The type is compared for the
        // one-level button only.
        int priceType, price; // as the pressed button shows it
        const char* levelKey;
        int levelAfter, coinsAfter, diamondsAfter;
        bool endless; // the gun's reserve becomes 999
    };
    // The grenade stands here twice to set the buttons apart: from level 9 both lead to 10, one
    // for 285 of 300 diamonds, the other for 250 with 2000 coins on top.
    const Case cases[] = {
        { "knife 1, 0 to 1", C::knifeTab, 0, 0, 5000, 0, U::kOneLevel, 1, 620, "weapon_level11", 1, 4380, 0, false },
        { "pistol 2, 2 to 3", C::pistolTab, 1, 2, 5000, 0, U::kOneLevel, 1, 2910, "weapon_level17", 3, 2090, 0, false },
        // Rifle 7 (row 16) is cheaper from level 3 than from level 2.
        { "rifle 7, 3 to 4", C::rifleTab, 6, 3, 0, 100, U::kOneLevel, 2, 82, "weapon_level27", 4, 0, 18, false },
        { "rifle 1, 4 to 5", C::rifleTab, 0, 4, 6000, 0, U::kOneLevel, 1, 5170, "weapon_level21", 5, 830, 0, true },
        { "grenade, 9 to 10", C::itemTab, 0, 9, 0, 300, U::kOneLevel, 2, 285, "item_level1", 10, 0, 15, false },
        { "HP box, 0 to 1", C::itemTab, 1, 0, 0, 10, U::kOneLevel, 2, 10, "item_level2", 1, 0, 0, false },
        // To the top: diamonds, and 2000 coins whatever the kind.
        { "grenade to max", C::itemTab, 0, 9, 0, 300, U::kToMax, 2, 250, "item_level1", 10, 2000, 50, false },
        { "knife 3 to max", C::knifeTab, 2, 0, 100, 85, U::kToMax, 2, 85, "weapon_level13", 5, 2100, 0, false },
        { "pistol 1 to max", C::pistolTab, 0, 1, 0, 50, U::kToMax, 2, 50, "weapon_level16", 5, 2000, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponUpgradeScene* dialog = openDialog(c.tab, c.i, c.level, c.coins, c.diamonds);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getKind(), c.tab);
        EXPECT_EQ(dialog->getIndex(), c.i);
        if (c.button == U::kOneLevel) {
            EXPECT_EQ(dialog->getPriceType(), c.priceType);
            EXPECT_EQ(dialog->getOneLevelPrice(), c.price);
        } else {
            EXPECT_EQ(dialog->getToMaxPrice(), c.price);
        }
        EXPECT_TRUE(labels(dialog->getMenuItem(c.button), std::to_string(c.price)).size() == 1);
        // Spin points pile up from case to case, so the test looks for the 20 added; the upgrade
        // count is set back to 0 at the end of the loop, which lets it expect 1 here.
        const int spin = stored(ProgressKey::spinTotalPoint, 0);
        const int gun = C::gunIndex(c.tab, c.i);
        const std::string reserveKey = key(ProgressKey::bulletStackCount, gun + 16);

        tap(dialog->getMenuItem(c.button));

        EXPECT_EQ(stored(c.levelKey), c.levelAfter);
        EXPECT_EQ(gPlayerCoin, c.coinsAfter);
        EXPECT_EQ(gPlayerDiamond, c.diamondsAfter);
        EXPECT_EQ(stored(ProgressKey::spinTotalPoint, 0), spin + 20);
        EXPECT_EQ(stored(ProgressKey::weaponUpgradeCount, 0), 1);
        // Knives and items have no reserve to read and stand in with -1; a gun still below level 5
        // must read -1 too. Knife 3 reaches level 5 like rifle 1, yet only the rifle gets 999.
        EXPECT_EQ(gun >= 0 ? stored(reserveKey) : -1, c.endless ? 999 : -1);
        EXPECT_FALSE(dialogUp());
        EXPECT_TRUE(toast(arsenal, C::name(c.tab, c.i) + " upgrading successed!"));
        const int stars = c.tab == C::itemTab ? 10 : 5;
        // Right after the tap an item's button can be pressed again but a weapon's cannot, its
        // power show still being due. At the top level the button to look at is the max one.
        EXPECT_EQ(
            usable(c.levelAfter == stars ? WeaponScene::kUpgradeMax : WeaponScene::kUpgrade), c.tab == C::itemTab);

        // Weapons gain power half a second later; items do not.
        step(31);
        // A negative row means an item. The gain is looked up at row + 11: rifle 7, row 16, asks
        // for 27, the number its level key ends in.
        const int row = C::tableRow(c.tab, c.i);
        if (row >= 0) {
            ASSERT_NE(powerShow(), nullptr);
            EXPECT_EQ(powerShow()->getGain(), BalanceTables::weaponPowerPerUpgrade(row + 11));
        } else {
            EXPECT_EQ(powerShow(), nullptr);
        }
        store->setInt(ProgressKey::weaponUpgradeCount, 0);
    }
}

TEST_F(WeaponUpgradeSceneTest, AShortageWritesNothingAndTheStoreItOpensGivesBackOnlyTheDialogsButtons)
{
    struct Case {
        const char* what;
        int tab, i, level, coins, diamonds, button;
        const char* toast;
    };
    // Each purse misses the price by one and holds plenty of the other currency, which must not
    // fill the gap: rifle 2 costs 1090 coins, and 500 diamonds do not help.
    const Case cases[] = {
        { "rifle 2 a coin short", C::rifleTab, 1, 0, 1089, 500, U::kOneLevel, "No enough Gold!" },
        { "pistol 3 a diamond short", C::pistolTab, 2, 0, 5000, 12, U::kOneLevel, "No enough Diamonds!" },
        { "armour to max a diamond short", C::itemTab, 2, 0, 5000, 149, U::kToMax, "No enough Diamonds!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponUpgradeScene* dialog = openDialog(c.tab, c.i, c.level, c.coins, c.diamonds);
        ASSERT_NE(dialog, nullptr);
        // Taken after the set-up has written its keys, so the comparison covers the tap alone.
        const auto before = written();

        tap(dialog->getMenuItem(c.button));

        EXPECT_EQ(written(), before);
        EXPECT_EQ(gPlayerCoin, c.coins);
        EXPECT_EQ(gPlayerDiamond, c.diamonds);
        EXPECT_TRUE(toast(dialog, c.toast));
        ASSERT_NE(dialog->getStore(), nullptr);
        EXPECT_EQ(dialog->getStore()->getShopReturnCode(), 12);
        EXPECT_EQ(dialog->getStore()->getOpener(), dialog);
        EXPECT_FALSE(dialog->getMenuItem(U::kClose)->isEnabled());
        step(30);

        // Control comes back one layer at a time: closing the store wakes the dialog's three
        // buttons, and closing the dialog wakes the arsenal's.
        tap(dialog->getStore()->getCloseItem());
        EXPECT_TRUE(dialogUp());
        for (int tag : { U::kClose, U::kOneLevel, U::kToMax })
            EXPECT_TRUE(dialog->getMenuItem(tag)->isEnabled());
        EXPECT_FALSE(usable(WeaponScene::kTabKnives)) << "the arsenal under the dialog stays frozen";

        tap(dialog->getMenuItem(U::kClose));
        EXPECT_FALSE(dialogUp());
        EXPECT_TRUE(usable(WeaponScene::kTabKnives));
    }
}

} // namespace
