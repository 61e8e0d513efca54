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

// The rules between keys. The game grants a weapon's level, an equip slot, the knife in hand and the endless reserve
// of a gun's top level only with the weapon itself, so each names a weapon the player owns ("weapon_buy" 1): a
// weapon levelled above 0, a knife or gun in an equip slot, "current_knife", a gun's "bullet_stack_count" at 999
// (unless 999 is where it starts). Not ruled: a gun's other ammunition (a prize's bullet box and a picked-up gun's
// shots and refill write it for guns the player does not own) and "current_gun" (a level's pick-up puts any gun in
// hand).
//
// The rule this key is the subject of, as "key=value but ..." when it is broken; empty when it holds or the key is
// the subject of none.
std::string relationBroken(const std::string& key, const engine::SettingsStore& store);

// relationBroken for every stored key; empty when all hold.
std::vector<std::string> relationViolations(const engine::SettingsStore& store);

// violations and relationViolations together.
std::vector<std::string> everyViolation(const engine::SettingsStore& store);

// The violations, of the ranges and of the rules between keys, of the keys the game changed since a start that wrote
// `start` ("key=value" each, as --set takes them): a run from a damaged save answers for what the game wrote, not for
// the damage it was given.
std::vector<std::string> violationsSince(const engine::SettingsStore& store, const std::vector<std::string>& start);

} // namespace StoreBounds
