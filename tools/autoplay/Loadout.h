#pragma once

#include <string>
#include <vector>

// What a player who has come as far as a level carries into it: of the guns and knives the worlds before it have
// unlocked, the strongest, fully upgraded with an endless reserve; the three items at their top level with full
// armour; a few HP boxes and grenades; and the diamonds for the revives allowed. As --set KEY=VALUE lines, written
// before the launch into an empty user folder, with the tutorial done.
namespace Loadout {

// The gunIndex a player at `world` (1..8) fights with: the most damage a second among the guns unlocked by then.
int bestGun(int world);
// The knifeIndex likewise: the strongest knife unlocked by then.
int bestKnife(int world);

std::vector<std::string> settingsFor(int level, int revives);

} // namespace Loadout
