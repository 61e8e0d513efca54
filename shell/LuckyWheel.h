#pragma once

#include <array>

// The ring of the activities page's lucky wheel: which prize of the shared prize catalogue sits in each of its
// ten slots, where the highlight stands and how far a spin still runs. Filling and the draw of the winning slot take
// their random numbers from the engine's lrand48, in the game's order, so a run with the same seed fills and spins
// the same way.
class LuckyWheel {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kRarityCount = 5;
    static constexpr int kMaxPerRarity = 100;
    // A spin runs three full turns less the distance already covered, ending on the winning slot.
    static constexpr int kSpinTurnSteps = 30;

    // Refills the ten slots from the catalogue's rarities; a shuffled fill (a re-roll) then mixes the slots. The
    // highlight returns to slot 0.
    void fill(bool shuffled);
    // The slot a spin stops on, drawn by the weights of the slots' prizes; -1 when no slot can be won.
    int drawWinningSlot() const;
    // Highlight steps from the highlighted slot to the winning one: 21 to 39.
    static int stepsBetween(int highlighted, int winning) { return winning + kSpinTurnSteps - highlighted; }

    int slotPrize(int slot) const { return slot >= 0 && slot < kSlotCount ? slotPrizes[slot] : 0; }
    int rarityCount(int rarity) const { return rarity >= 0 && rarity < kRarityCount ? rarityCounts[rarity] : 0; }

    int highlightedSlot = 0;
    int winningSlot = 0;
    int stepsLeft = 0;

private:
    void rebuildRarityLists();
    // A prize of the rarity whose id is at least `minId`, drawn until one is; 0 (logged) when the list has none.
    int drawFromRarity(int rarity, int minId);

    std::array<int, kRarityCount> rarityCounts {};
    std::array<std::array<int, kMaxPerRarity>, kRarityCount> rarityLists {};
    std::array<int, kSlotCount> slotPrizes {};
};
