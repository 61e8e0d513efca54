#pragma once

#include "engine/settings/SettingsStore.h"

#include <string>
#include <vector>

// The ranges the saved progress must stay in, whatever the player presses: the balances, the counts of what the
// player holds, levels, grades and the 0/1 flags. Keys the game does not write are not looked at.
namespace StoreBounds {

struct Range {
    long long low;
    long long high;
};

// The range of a key, or false for a key with none to check.
bool rangeOf(const std::string& key, const engine::SettingsStore& store, Range& range);

// Every stored int outside its range, as "key=value (expected low..high)"; empty when all hold.
std::vector<std::string> violations(const engine::SettingsStore& store);

// The rules between keys, which hold whatever the player presses because the game grants a weapon's level,
// equipping and endless reserve only with the weapon itself: a weapon levelled above 0, a knife or gun in an equip
// slot, the knife in hand ("current_knife") and a gun with the endless reserve its top level brings are owned
// ("weapon_buy" 1). Not ruled: a gun's other ammunition (a prize's bullet box and a picked-up gun's shots and
// refill write it for guns the player does not own) and "current_gun" (a level's pick-up puts any gun in hand).
// What the rule that this key is the subject of finds broken, as "key=value but ..."; empty when it holds or the
// key is subject to none.
std::string relationBroken(const std::string& key, const engine::SettingsStore& store);

// relationBroken for every stored key; empty when all hold.
std::vector<std::string> relationViolations(const engine::SettingsStore& store);

} // namespace StoreBounds
