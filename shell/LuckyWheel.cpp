/*
 * Fills ten slots with prize ids and draws the slot a spin stops on. fill first sorts the
 * catalogue into one list per rarity, gives slots 0 to 4 prizes from small fixed choices and slots
 * 5 to 9 random ids from those lists. drawWinningSlot weighs the slots as they stand, so fill must
 * run before it. Adding, dropping or reordering a draw shifts the numbers that later draws
 * receive.
 */
#include "shell/LuckyWheel.h"

#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "foundation/BalanceTables.h"

#include <utility>

namespace {

constexpr int kFreeSpinPrize = 0;
constexpr int kTwoHpBoxesPrize = 14;
constexpr int kTwentyCoinsPrize = 1;
constexpr int kFiftyCoinsPrize = 2;
constexpr int kHundredCoinsPrize = 3;
constexpr int kTwoHundredCoinsPrize = 4;
constexpr int kFiveHpBoxesPrize = 15;
constexpr int kFirstBulletBoxPrize = 104;
constexpr int kBulletBoxPrizes = 16;
constexpr int kFirstPartPrize = 27;

// One lrand48 draw taken modulo n; a scripted source may hand out negative numbers, a remainder here never is.
int draw(int n)
{
    const long value = engine::Rand48::lrand48();
    // With n = 3 a value of -7 leaves -1, then -1 + 3 = 2, and 2 % 3 = 2.
    return static_cast<int>((value % n + n) % n);
}

} // namespace

void LuckyWheel::rebuildRarityLists()
{
    rarityCounts.fill(0);
    // Prize 0, the extra spin, has its own slot and is never listed.
    for (int id = 1; id < BalanceTables::spinPrizeCount; ++id) {
        const int rarity = BalanceTables::spinPrizeRarity(id);
        if (rarity < 0 || rarity >= kRarityCount || rarityCounts[rarity] >= kMaxPerRarity)
            continue;
        rarityLists[rarity][rarityCounts[rarity]++] = id;
    }
}

int LuckyWheel::drawFromRarity(int rarity, int minId)
{
    const int count = rarityCounts[rarity];
    bool any = false;
    for (int i = 0; i < count; ++i)
        any = any || rarityLists[rarity][i] >= minId;
    // Without this check the loop below would never end when no listed id reaches minId.
    if (!any) {
        engine::Log::line("LuckyWheel: no prize of rarity %d from id %d; the slot shows the extra spin", rarity, minId);
        return kFreeSpinPrize;
    }
    int id = 0;
    do
        id = rarityLists[rarity][draw(count)];
    while (id < minId);
    return id;
}

void LuckyWheel::fill(bool shuffled)
{
    highlightedSlot = 0;
    rebuildRarityLists();
    slotPrizes[0] = kFreeSpinPrize;
    slotPrizes[1] = kTwoHpBoxesPrize;
    slotPrizes[2] = draw(2) == 1 ? kFiftyCoinsPrize : kTwentyCoinsPrize;
    slotPrizes[3] = kFirstBulletBoxPrize + draw(kBulletBoxPrizes);
    // One in three gives 200 coins; otherwise a second draw, made only then, gives the five boxes
    // (2/9 overall) or 100 coins (4/9).
    if (draw(3) == 1)
        slotPrizes[4] = kTwoHundredCoinsPrize;
    else
        slotPrizes[4] = draw(3) == 2 ? kFiveHpBoxesPrize : kHundredCoinsPrize;
    slotPrizes[5] = drawFromRarity(2, kFirstPartPrize);
    slotPrizes[6] = drawFromRarity(2, kFirstPartPrize);
    slotPrizes[7] = drawFromRarity(3, kFirstPartPrize + 1);
    slotPrizes[8] = drawFromRarity(3, kFirstPartPrize + 3);
    slotPrizes[9] = drawFromRarity(4, 0);
    if (!shuffled)
        return;
    // Moves the extra spin from slot 0 to one of slots 1 to 9; the three swaps that follow can
    // still bring it back.
    std::swap(slotPrizes[0], slotPrizes[1 + draw(kSlotCount - 1)]);
    for (int k = 0; k < 3; ++k) {
        const int a = draw(kSlotCount);
        const int b = draw(kSlotCount);
        std::swap(slotPrizes[a], slotPrizes[b]);
    }
}

int LuckyWheel::drawWinningSlot() const
{
    std::array<int, kSlotCount> weights {};
    for (int slot = 0; slot < kSlotCount; ++slot)
        weights[slot] = BalanceTables::spinPrizeWeight(slotPrizes[slot]);
    return drawWeightedSlot(weights);
}
