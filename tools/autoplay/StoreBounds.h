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

// The violations of the keys the game changed since a start that wrote `start` ("key=value" each, as --set takes
// them): a run from a damaged save answers for what the game wrote, not for the damage it was given.
std::vector<std::string> violationsSince(const engine::SettingsStore& store, const std::vector<std::string>& start);

} // namespace StoreBounds
