#pragma once

#include <string>

// The arsenal's catalogue: four tabs over 24 entries (5 knives, 5 pistols, 11 rifles, 3 items), and the numbers
// one entry goes by. An entry is (tab, list index i); on the rifle tab i and the gunIndex differ by 5, so every
// rifle lookup goes through here rather than adding 5 at the call site:
//
//   tab        i      WeaponId (key number)   gunIndex   table row (21-entry tables)   ItemId
//   knives     0..4   i + 11                  -          i                             -
//   pistols    0..4   i + 16                  i          i + 5                         -
//   rifles     0..10  i + 21                  i + 5      i + 10                        -
//   items      0..2   -                       -          -                             i + 1
//
// Numbers an entry does not have come back as -1; a tab or index outside the catalogue is logged once and
// answers -1 (or an empty picture), so a bad selection never indexes a table.
class WeaponCatalogue {
public:
    static constexpr int knifeTab = 0;
    static constexpr int pistolTab = 1;
    static constexpr int rifleTab = 2;
    static constexpr int itemTab = 3;
    static constexpr int tabCount = 4;
    static constexpr int entryCount = 24;
    static constexpr int firstRifleGun = 5;
    static constexpr int partCount = 4;

    static bool validTab(int tab) { return tab >= 0 && tab < tabCount; }
    static bool valid(int tab, int i);
    static int entriesOn(int tab); // 5, 5, 11, 3
    static int firstEntry(int tab); // where the tab's pads start among the 24: 0, 5, 10, 21
    static bool isWeaponTab(int tab) { return tab >= knifeTab && tab <= rifleTab; }
    static bool isGunTab(int tab) { return tab == pistolTab || tab == rifleTab; }

    static int weaponId(int tab, int i);
    static int gunIndex(int tab, int i);
    static int tableRow(int tab, int i);
    static int itemId(int tab, int i);
    // The index the stats panel and the action row work on: knifeIndex, gunIndex or item index (ItemId - 1).
    static int specIndex(int tab, int i);
    // The list entry of a gun: (pistol tab, g) for g < 5, else (rifle tab, g - 5).
    static int tabOfGun(int gunIndex) { return gunIndex < firstRifleGun ? pistolTab : rifleTab; }
    static int listIndexOfGun(int gunIndex) { return gunIndex < firstRifleGun ? gunIndex : gunIndex - firstRifleGun; }

    // "weapon/weapon_knife", "weapon/weapon_pistol", "weapon/weapon_rifle", "weapon/weapon_item".
    static const char* picturePrefix(int tab);
    static std::string picture(int tab, int i); // "<prefix>_<i + 1>.png"
    static std::string nameImage(int tab, int i); // "<prefix>_name<i + 1>.png"
    static std::string gunPicture(int gunIndex); // the pistol or rifle picture of a gun
    // The entry's display name from the shared texts.
    static std::string name(int tab, int i);
};
