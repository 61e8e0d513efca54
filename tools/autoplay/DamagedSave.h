#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A settings file as an older version, a hand edit or damage the checksum cannot see may leave it: some of the keys
// the game reads hold values at the edges of the int range or just past a table. The soak starts a run from one.
namespace DamagedSave {

// The values a damaged key is given.
inline constexpr int kValues[] = { -2147483647 - 1, -1000000, -1, 0, 1, 7, 41, 99, 1000, 2147483647 };

// Every whole-number key of the saved progress the game reads (ProgressKey, its families over their numbers).
std::vector<std::string> keysRead();

// The damage a seed draws: 3 to 60 keys of keysRead, each with one of kValues, as "key=value" in the order drawn;
// each key drawn is a single key or one of a family by even odds.
std::vector<std::string> draw(uint64_t seed);

} // namespace DamagedSave
