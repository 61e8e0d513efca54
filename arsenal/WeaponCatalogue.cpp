/*
 * Translates a tab and list index into the numbers, image paths and names that belong to that
 * entry. The entry lookups go through checked, which logs a missing entry and lets the caller
 * answer -1 or an empty string before a table is read.
 */
#include "arsenal/WeaponCatalogue.h"

#include "engine/core/Log.h"
#include "foundation/GameTexts.h"

namespace {

constexpr int entries[WeaponCatalogue::tabCount] = { 5, 5, 11, 3 };
// Running sums of entries: 0, 5, 5 + 5 = 10, 10 + 11 = 21. A changed count moves each later start.
constexpr int firstEntries[WeaponCatalogue::tabCount] = { 0, 5, 10, 21 };
constexpr int firstWeaponIds[WeaponCatalogue::tabCount] = { 11, 16, 21, -1 };
constexpr int firstTableRows[WeaponCatalogue::tabCount] = { 0, 5, 10, -1 };
constexpr const char* prefixes[WeaponCatalogue::tabCount]
    = { "weapon/weapon_knife", "weapon/weapon_pistol", "weapon/weapon_rifle", "weapon/weapon_item" };

bool checked(int tab, int i)
{
    if (WeaponCatalogue::valid(tab, i))
        return true;
    engine::Log::once("catalogue:" + std::to_string(tab) + ":" + std::to_string(i),
        "WeaponCatalogue: entry %d of tab %d does not exist", i, tab);
    return false;
}

} // namespace

bool WeaponCatalogue::valid(int tab, int i)
{
    return validTab(tab) && i >= 0 && i < entries[tab];
}

int WeaponCatalogue::entriesOn(int tab)
{
    return validTab(tab) ? entries[tab] : 0;
}

int WeaponCatalogue::firstEntry(int tab)
{
    return validTab(tab) ? firstEntries[tab] : 0;
}

int WeaponCatalogue::weaponId(int tab, int i)
{
    // checked comes first, so a bad pair is logged and never indexes the array; the item tab's -1
    // is a filler that isWeaponTab keeps out of the sum.
    return checked(tab, i) && isWeaponTab(tab) ? firstWeaponIds[tab] + i : -1;
}

int WeaponCatalogue::gunIndex(int tab, int i)
{
    if (!checked(tab, i) || !isGunTab(tab))
        return -1;
    return tab == rifleTab ? i + firstRifleGun : i;
}

int WeaponCatalogue::tableRow(int tab, int i)
{
    return checked(tab, i) && isWeaponTab(tab) ? firstTableRows[tab] + i : -1;
}

int WeaponCatalogue::itemId(int tab, int i)
{
    return checked(tab, i) && tab == itemTab ? i + 1 : -1;
}

int WeaponCatalogue::specIndex(int tab, int i)
{
    if (!checked(tab, i))
        return -1;
    // Rifle 3 becomes 8, while knives, pistols and items keep i; unlike gunIndex, this answers for
    // all four tabs.
    return tab == rifleTab ? i + firstRifleGun : i;
}

const char* WeaponCatalogue::picturePrefix(int tab)
{
    return validTab(tab) ? prefixes[tab] : "";
}

std::string WeaponCatalogue::picture(int tab, int i)
{
    if (!checked(tab, i))
        return {};
    return std::string(prefixes[tab]) + "_" + std::to_string(i + 1) + ".png";
}

std::string WeaponCatalogue::nameImage(int tab, int i)
{
    if (!checked(tab, i))
        return {};
    return std::string(prefixes[tab]) + "_name" + std::to_string(i + 1) + ".png";
}

std::string WeaponCatalogue::gunPicture(int gunIndex)
{
    // Gun 7 gives rifle index 2 and so weapon/weapon_rifle_3.png. A negative gun becomes a bad
    // pistol index and gun 16 a bad rifle index, both answered with an empty string.
    return picture(tabOfGun(gunIndex), listIndexOfGun(gunIndex));
}

std::string WeaponCatalogue::name(int tab, int i)
{
    if (!checked(tab, i))
        return {};
    switch (tab) {
    case knifeTab:
        return GameTexts::knifeName(i);
    case itemTab:
        return GameTexts::itemName(i + 1);
    default:
        return GameTexts::gunName(gunIndex(tab, i));
    }
}
