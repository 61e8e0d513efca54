/*
 * Checks the lucky wheel at two levels: the bare LuckyWheel, which fills its ring, draws a winning
 * slot and counts steps, and the activities page, which charges for a spin or re-roll, animates
 * it, grants the prize and locks the tabs meanwhile. Both take their random numbers from the
 * fixture's queue, so the order in which a test queues them decides the ring, the shuffle and the
 * winner. A page test opens the wheel on a known ring, sets the player's money, queues the next
 * draw, taps, and then steps time until the result is in. The last tests follow the wheel's
 * tutorial, whose progress is kept in stored flags.
 */
#include "shell/LuckyWheel.h"

#include "ActivitiesFixture.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameTexts.h"
#include "foundation/HostCalls.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>

namespace {

// Sound ids that the spin test counts: one step sound for each step of the highlight and one prize
// sound at the end.
constexpr int kStepSound = 71;
constexpr int kPrizeSound = 70;

class LuckyWheelTest : public ActivitiesFixture {
protected:
    // Copies the slots into an array, so that one comparison covers the whole ring and its order.
    static std::array<int, LuckyWheel::kSlotCount> ring(const LuckyWheel& wheel)
    {
        std::array<int, LuckyWheel::kSlotCount> out {};
        for (int slot = 0; slot < LuckyWheel::kSlotCount; ++slot)
            out[slot] = wheel.slotPrize(slot);
        return out;
    }

    // The activities page on its wheel, the ring filled with the known prizes.
    MainActScene* openWheel()
    {
        // The ring's numbers are queued before the page opens, so they are at the front when the
        // wheel fills. Numbers for a spin or re-roll must be queued after this call, or they would
        // end up behind a ring already drawn.
        finishTutorialAfterTitle();
        queueKnownRing();
        return openTab(openActivities(), kActivityTabWheel);
    }
};

using Ring = std::array<int, LuckyWheel::kSlotCount>;

TEST_F(LuckyWheelTest, AFillTakesItsRandomNumbersInTheGamesOrder)
{
    LuckyWheel wheel;
    // Slot 2 odd: 50 coins; slot 3: bullet box 104 + 22 % 16; slot 4: 4 % 3 == 1, 200 coins; slots 5 to 9 redraw
    // until their prize is a part (ids 5 and 8 come first) and the last takes a whole weapon.
    queueKnownRing();
    // Any slot but 0 would do: it makes the fill's return of the highlight to slot 0 visible.
    wheel.highlightedSlot = 7;
    wheel.fill(false);
    EXPECT_EQ(ring(wheel), (Ring { 0, 14, 2, 110, 4, 27, 29, 28, 30, 20 }));
    EXPECT_EQ(wheel.highlightedSlot, 0);
    EXPECT_TRUE(randoms.empty());

    // Slot 2 even: 20 coins; slot 4 takes a second draw: 5 % 3 == 2, five HP boxes.
    queue({ 2, 0, 0, 5, 8, 8, 2, 3, 0 });
    wheel.fill(false);
    EXPECT_EQ(ring(wheel), (Ring { 0, 14, 1, 104, 15, 27, 27, 28, 30, 17 }));
    // Slot 4 draws again because its first number, 0, does not give remainder 1. The queue ends
    // there, so slots 5 to 9 are drawn from the fallback numbers and only slot 4 has a known
    // prize.
    queue({ 2, 0, 0, 6 });
    wheel.fill(false);
    EXPECT_EQ(wheel.slotPrize(4), 3) << "6 % 3 == 0: 100 coins";

    // A re-roll fills the same way, then swaps slot 0 with slot 1 + 4 % 9 and three drawn pairs.
    queueKnownRing();
    // 4 swaps slot 0 with slot 5, so 27 comes first and 0 goes to slot 5. The pairs are then taken
    // modulo 10: 1 and 2 swap 14 with 2, 13 and 19 swap slots 3 and 9 (110 with 20), and 7 with 7
    // changes nothing.
    queue({ 4, 1, 2, 13, 19, 7, 7 });
    wheel.fill(true);
    EXPECT_EQ(ring(wheel), (Ring { 27, 2, 14, 20, 4, 0, 29, 28, 30, 110 }));
    EXPECT_TRUE(randoms.empty());
}

TEST_F(LuckyWheelTest, TheWinningSlotIsDrawnByWeightAndWeightlessPrizesAreNeverWon)
{
    LuckyWheel wheel;
    // Slot 4 draws 0 and then 0 again, which gives prize 3 with weight 50 instead of the known
    // ring's prize 4 with weight 30, so the total is 275 and not 255.
    queue({ 3, 22, 0, 0, 8, 9, 0, 2, 2, 3, 13 }); // 0, 14, 2, 110, 3, two parts and three weightless prizes
    wheel.fill(false);
    // The weights in slot order are 10, 100, 100, 5, 50, 5, 5, 0, 0, 0. A slot wins from the sum
    // of the weights before it up to just below that sum plus its own: slot 4 has 215 to 264. The
    // number is taken modulo the total, so 274 is the last to reach slot 6 and 275 starts again at
    // slot 0.
    const struct {
        long r;
        int slot;
    } cases[] = {
        { 0, 0 }, { 9, 0 }, { 10, 1 }, { 209, 2 }, { 210, 3 }, { 215, 4 }, { 265, 5 }, { 270, 6 }, { 274, 6 },
        { 275, 0 }, // the weights sum to 275
    };
    for (const auto& c : cases) {
        queue({ c.r });
        EXPECT_EQ(wheel.drawWinningSlot(), c.slot) << "r " << c.r;
    }
}

TEST_F(LuckyWheelTest, ASpinStepsFromTheHighlightToTheWinningSlotInTwentyOneToThirtyNineSteps)
{
    // Three full turns of ten steps plus the difference of the slots: 30 + 0 - 9 = 21 is the
    // shortest and 30 + 9 - 0 = 39 the longest.
    EXPECT_EQ(LuckyWheel::stepsBetween(4, 4), 30);
    EXPECT_EQ(LuckyWheel::stepsBetween(9, 0), 21);
    EXPECT_EQ(LuckyWheel::stepsBetween(0, 9), 39);

    MainActScene* page = openWheel();
    ProgressStore::setDiamondValue(50);
    // In the known ring slots 0 to 3 weigh 215 together and slot 4 weighs 30, so 220 falls in slot
    // 4. From slot 0 that is 30 + 4 = 34 steps.
    queue({ 220 }); // slot 4: 200 coins
    const int coins = gPlayerCoin;
    // Forgets the sounds made while the page was opened, so the counts below belong to this spin.
    audio().clear();
    tap(page->getSpinItem());
    EXPECT_TRUE(page->isSpinBusy());
    EXPECT_EQ(page->getWheel().stepsLeft, 34);
    const int frames = stepUntil(300, [&] { return !page->isSpinBusy(); });
    // 35 x 0.06 s is 2.1 s, or 126 frames at 60 a second.
    EXPECT_EQ(frames, 126) << "the prize comes (34 + 1) x 0.06 s after the press";
    EXPECT_EQ(plays(kStepSound), 34);
    EXPECT_EQ(plays(kPrizeSound), 1);
    EXPECT_EQ(page->getWheel().highlightedSlot, 4);
    EXPECT_EQ(page->getHighlight()->getPosition(), page->getSlotCentre(4));
    EXPECT_EQ(gPlayerCoin, coins + 200);
    EXPECT_EQ(page->getCoinLabel()->getString(), std::to_string(coins + 200));
    EXPECT_EQ(toast(page), "You got 200 coins!");

    // The highlight stays on the slot last won and the next spin starts there: 30 + 0 - 4 = 26.
    queue({ 0 }); // slot 0, from slot 4: 26 steps
    tap(page->getSpinItem());
    EXPECT_EQ(page->getWheel().stepsLeft, 26);
}

TEST_F(LuckyWheelTest, ASpinTakesAFreeSpinFirstThenTenDiamonds)
{
    // One free spin pays without diamonds, exactly ten diamonds pay without a free spin, and nine
    // are one short: nothing is taken, no play is counted and the toast says why.
    const struct {
        int freeSpins;
        int diamonds;
        bool spins;
        int freeAfter;
        int diamondsAfter;
    } cases[] = {
        { 1, 0, true, 0, 0 },
        { 0, 10, true, 0, 0 },
        { 0, 9, false, 0, 9 },
    };
    for (const auto& c : cases) {
        // Stored before the page opens, because the cost label is checked before the first tap.
        store->setInt(ProgressKey::spinFreeCount, c.freeSpins);
        store->setInt(ProgressKey::spinPlayCount, 2);
        MainActScene* page = openWheel();
        ProgressStore::setDiamondValue(c.diamonds);
        EXPECT_EQ(page->getSpinCostLabel()->getString(), c.freeSpins ? "Free x1" : "10");
        tap(page->getSpinItem());
        EXPECT_EQ(page->isSpinBusy(), c.spins) << c.freeSpins << " free, " << c.diamonds << " diamonds";
        EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, -1), c.freeAfter);
        EXPECT_EQ(gPlayerDiamond, c.diamondsAfter);
        EXPECT_EQ(store->getInt(ProgressKey::spinPlayCount, 0), c.spins ? 3 : 2) << "counted at the press";
        EXPECT_EQ(page->getSpinCostLabel()->getString(), "10");
        EXPECT_TRUE(page->getSpinDiamondIcon()->isVisible());
        EXPECT_FALSE(page->getBadge(kActivityTabWheel)->isVisible());
        EXPECT_EQ(toast(page), c.spins ? "" : gMsgNoEnoughDiamonds);
        // The longest spin takes (39 + 1) x 0.06 = 2.4 s, so this one is over before the next
        // round opens a new menu.
        stepSeconds(3);
    }
}

TEST_F(LuckyWheelTest, AFreeSpinEarnedElsewhereWhileTheActivitiesPageIsOpenIsKept)
{
    finishTutorialAfterTitle();
    store->setInt(ProgressKey::spinFreeCount, 0);
    // The purchase's 20 points bring these 85 to 105, enough for one free spin. With no diamonds,
    // only a free spin can pay for the tap below.
    store->setInt(ProgressKey::spinTotalPoint, 85);
    ProgressStore::setDiamondValue(0);
    MainActScene* page = openActivities();
    // A coin pack's purchase reported after its store closed: its 20 spin points earn a free spin.
    ASSERT_TRUE(HostCalls::creditStorePurchase(1));
    ASSERT_EQ(store->getInt(ProgressKey::spinFreeCount, 0), 1);

    queueKnownRing();
    openTab(page, kActivityTabWheel);
    EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, -1), 1);
    EXPECT_EQ(page->getSpinCostLabel()->getString(), "Free x1");
    EXPECT_EQ(page->getBadgeCount(kActivityTabWheel), 1);

    // Written behind the page's back. The press has to start from the stored 2 and leave 1;
    // counting down from the 1 the page last showed would store 0 and lose the new spin.
    store->setInt(ProgressKey::spinFreeCount, 2); // and one more while the wheel shows
    tap(page->getSpinItem());
    EXPECT_TRUE(page->isSpinBusy());
    EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, -1), 1);
    EXPECT_EQ(page->getSpinCostLabel()->getString(), "Free x1");
    EXPECT_EQ(page->getBadgeCount(kActivityTabWheel), 1);
    stepSeconds(3);
}

// A damaged settings file can hold counts at the top of the int range; a spin and its free-spin prize leave them
// there instead of wrapping.
TEST_F(LuckyWheelTest, HugeStoredSpinCountsStopAtTheIntRange)
{
    store->setInt(ProgressKey::spinFreeCount, INT_MAX);
    store->setInt(ProgressKey::spinPlayCount, INT_MAX);
    MainActScene* page = openWheel();
    // Prize 0 is a free spin: one more on top of INT_MAX must leave it at INT_MAX.
    page->getBonusValue(0);
    EXPECT_EQ(page->getFreeSpins(), INT_MAX);
    EXPECT_EQ(page->getBadgeCount(kActivityTabWheel), INT_MAX);
    EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, 0), INT_MAX);
    tap(page->getSpinItem());
    EXPECT_TRUE(page->isSpinBusy());
    EXPECT_EQ(store->getInt(ProgressKey::spinPlayCount, 0), INT_MAX);
    // The free spins still count down from the limit, while the play count, which would go up,
    // stays there.
    EXPECT_EQ(page->getFreeSpins(), INT_MAX - 1);
    stepSeconds(3);
}

TEST_F(LuckyWheelTest, AReRollCostsTwoHundredCoinsAndRefillsTheRingInShuffledOrder)
{
    MainActScene* page = openWheel();
    // One coin short of the price: the tap only shows the toast and starts nothing.
    ProgressStore::setCoinValue(199);
    tap(page->getRerollItem());
    EXPECT_FALSE(page->isRerollBusy());
    EXPECT_EQ(gPlayerCoin, 199);
    EXPECT_EQ(toast(page), gMsgNoEnoughGold);

    stepSeconds(1);
    ProgressStore::setCoinValue(200);
    queueKnownRing();
    // The same numbers as in the fill test, so the page must end up with the same shuffled ring as
    // a bare wheel.
    queue({ 4, 1, 2, 13, 19, 7, 7 });
    tap(page->getRerollItem());
    // The price is taken and stored at the press, before any slot has changed.
    EXPECT_EQ(gPlayerCoin, 0);
    EXPECT_EQ(store->getInt(ProgressKey::coin, -1), 0);
    EXPECT_TRUE(page->isRerollBusy());
    tap(page->getSpinItem());
    EXPECT_FALSE(page->isSpinBusy()) << "a spin waits for the re-roll";

    // This stops partway through the reveal: the ring already holds the new prizes and slot 0 is
    // showing again, while slot 9 is still hidden.
    stepSeconds(1.25); // every slot hidden, then refilled
    EXPECT_EQ(ring(page->getWheel()), (Ring { 27, 2, 14, 20, 4, 0, 29, 28, 30, 110 }));
    // Slot 3 got prize 20 from slot 9 in the shuffle, so its name and icon show that the page
    // draws the ring as it is after the swaps.
    EXPECT_EQ(page->getSlotName(3)->getString(), GameTexts::spinItemName(20));
    EXPECT_EQ(page->getSlotIcon(3)->getImagePath(), "weapon/weapon_pistol_4.png");
    EXPECT_TRUE(page->getSlotIcon(0)->isVisible()) << "slot 0 hides and shows in the same moment: it shows";
    EXPECT_TRUE(page->getHighlight()->isVisible());
    EXPECT_FALSE(page->getSlotIcon(9)->isVisible());
    stepSeconds(1.2);
    for (int slot = 0; slot < LuckyWheel::kSlotCount; ++slot) {
        EXPECT_TRUE(page->getSlotIcon(slot)->isVisible()) << "slot " << slot;
        EXPECT_TRUE(page->getSlotName(slot)->isVisible()) << "slot " << slot;
    }
    EXPECT_FALSE(page->isRerollBusy());
    // The refill puts the highlight back on slot 0, so the next spin counts its steps from there.
    EXPECT_EQ(page->getHighlight()->getPosition(), page->getSlotCentre(0));
}

TEST_F(LuckyWheelTest, EachKindOfPrizeIsGrantedAsItSays)
{
    // The prizes below are granted by calling getBonusValue directly with a prize id, without a
    // spin, so neither the ring nor its weights matter.
    MainActScene* page = openWheel();
    const int coins = gPlayerCoin;
    page->getBonusValue(3);
    EXPECT_EQ(gPlayerCoin, coins + 100);
    EXPECT_EQ(store->getInt(ProgressKey::coin, 0), coins + 100);
    EXPECT_EQ(toast(page), "You got 100 coins!");

    page->getBonusValue(15);
    EXPECT_EQ(store->getInt(ProgressKey::medicine, 0), 6) << "five HP boxes on the one a player starts with";
    EXPECT_EQ(toast(page), "You got 5 HP-Box!");

    page->getBonusValue(0);
    EXPECT_EQ(page->getFreeSpins(), 1);
    EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, 0), 1);
    EXPECT_EQ(page->getSpinCostLabel()->getString(), "Free x1");
    EXPECT_FALSE(page->getSpinDiamondIcon()->isVisible());
    EXPECT_TRUE(page->getBadge(kActivityTabWheel)->isVisible());

    // Bullet box ids map to guns by a fixed offset of 88: 110 is for gun 22 and 104 for gun 16.
    page->getBonusValue(110); // one magazine of gun 22: 160 on its starting 160
    EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::bulletStackCount, 22), 0), 320);
    EXPECT_EQ(toast(page), GameTexts::spinItemName(110));
    page->getBonusValue(104); // gun 16's reserve is endless: nothing to add, still announced
    // The key must not exist at all; a stored 0 or an unchanged amount would fail too.
    EXPECT_EQ(written().count(ProgressStore::key(ProgressKey::bulletStackCount, 16)), 0u);
    EXPECT_EQ(toast(page), GameTexts::spinItemName(104));

    page->getBonusValue(27); // part 1 of weapon 16
    EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::weaponPart, 1, 16), 0), 1);
    EXPECT_EQ(toast(page), GameTexts::spinItemName(27));

    // Comparing the whole store shows that this prize writes no key, not just that no weapon
    // appears.
    const auto before = written();
    page->getBonusValue(17); // a whole weapon: shown on the ring, never won
    EXPECT_EQ(written(), before);
}

TEST_F(LuckyWheelTest, MenuTabsPressedDuringASpinDoNothingAndThePrizeStillArrives)
{
    MainActScene* page = openWheel();
    ProgressStore::setDiamondValue(50);
    // Slot 4 again: 34 steps, with the prize 2.1 s after the press. The tabs are tapped 0.5 s into
    // the spin, the checks at 1 s still fall inside it, and by 2.5 s it is over.
    queue({ 220 });
    const int coins = gPlayerCoin;
    tap(page->getSpinItem());
    stepSeconds(0.5);
    tap(menu->getTabItem(kMainMenuTabMap));
    tap(page->getTabItem(kActivityTabMissions));
    stepSeconds(0.5);
    EXPECT_EQ(menu->getCurrentTab(), kMainMenuTabAct);
    EXPECT_EQ(menu->getActLayer(), page);
    EXPECT_EQ(page->getCurrentTab(), kActivityTabWheel);
    stepSeconds(1.5);
    EXPECT_EQ(gPlayerCoin, coins + 200);
    EXPECT_TRUE(enabled(menu->getTabItem(kMainMenuTabMap))) << "the tabs work again once the prize is in";
    EXPECT_TRUE(enabled(page->getTabItem(kActivityTabMissions)));
}

TEST_F(LuckyWheelTest, TheWheelTutorialWalksFromThePromptsThroughTheBonusAReRollASpinAndTheHelp)
{
    finishTutorialAfterTitle();
    // Marks the wheel's steps as not yet done. Step 7's flag works differently from the others: it
    // turns true while the guide bonus is waiting and false once it is paid.
    for (int step = 6; step <= 11; ++step)
        setGuide(step, false);
    // From 0 coins the bonus gives 500 and the re-roll leaves 300; the 10 diamonds pay for exactly
    // one spin.
    ProgressStore::setCoinValue(0);
    ProgressStore::setDiamondValue(10);
    queueKnownRing();
    MainActScene* page = openTab(openActivities(), kActivityTabWheel);
    auto guide = [&](int step) { return store->getBool(ProgressStore::key(ProgressKey::mainGuide, step), false); };

    // Step 6: a prompt, everything locked; a tap leads to step 7's prompt.
    EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(36));
    EXPECT_FALSE(enabled(page->getRerollItem()));
    EXPECT_FALSE(enabled(page->getTabItem(kActivityTabTimeline)));
    EXPECT_FALSE(enabled(menu->getTabItem(kMainMenuTabMap)));
    tapAt(kOpenGround);
    EXPECT_TRUE(guide(6));
    EXPECT_TRUE(guide(7));
    EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(37));

    // Step 7: the next tap brings the guide bonus, which pays 500 coins once.
    tapAt(kOpenGround);
    ASSERT_NE(page->getGuideBonusItem(), nullptr);
    EXPECT_NE(menu->getChildByTag(MainMenuScene::kGuideBonusTag), nullptr);
    // Empties the list of unflushed keys, so what it holds after the tap can only come from paying
    // the bonus.
    store->flush();
    tap(page->getGuideBonusItem());
    // The coins and the cleared flag have to be saved by the same flush. If the flag were left for
    // a later one, a stop in between would keep the coins and offer the bonus again.
    EXPECT_EQ(store->unflushedKeys(), std::set<std::string> {}) << "the bonus is closed in the coins' flush";
    EXPECT_EQ(gPlayerCoin, 500);
    EXPECT_FALSE(guide(7));
    EXPECT_EQ(toast(menu), gMsgSuccess);
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kGuideBonusTag), nullptr);
    tap(page->getGuideBonusItem());
    EXPECT_EQ(gPlayerCoin, 500) << "paid once";

    // Step 8: only the re-roll works.
    EXPECT_TRUE(enabled(page->getRerollItem()));
    EXPECT_FALSE(enabled(page->getSpinItem()));
    tap(page->getRerollItem());
    EXPECT_TRUE(guide(8));
    EXPECT_FALSE(enabled(page->getRerollItem()));
    EXPECT_EQ(gPlayerCoin, 300);

    // Step 9, once the re-roll is done: only the spin works.
    stepSeconds(2.5);
    EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(38));
    EXPECT_TRUE(enabled(page->getSpinItem()));
    // A finished re-roll normally frees the tabs, but here the tutorial's lock has to outlast it.
    EXPECT_FALSE(enabled(page->getTabItem(kActivityTabTimeline))) << "the re-roll's end keeps the tutorial's lock";
    tap(page->getSpinItem());
    EXPECT_TRUE(guide(9));

    // Step 10, once the prize is in: only the help works.
    stepUntil(300, [&] { return !page->isSpinBusy(); });
    EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(39));
    EXPECT_TRUE(enabled(page->getHelpItem()));
    EXPECT_FALSE(enabled(page->getSpinItem()));
    EXPECT_FALSE(enabled(menu->getTabItem(kMainMenuTabMap)));
    tap(page->getHelpItem());
    EXPECT_TRUE(guide(10));
    EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(40));
    ASSERT_NE(page->getHelpCloseItem(), nullptr);
    EXPECT_FALSE(enabled(page->getHelpCloseItem()));

    // Step 11: a tap frees the help's close button, which hands the page back.
    stepSeconds(0.4);
    tapAt(kOpenGround);
    EXPECT_TRUE(guide(11));
    EXPECT_FALSE(menu->getUpperGuideBar()->isVisible());
    tap(page->getHelpCloseItem());
    EXPECT_EQ(page->getChildByTag(MainActScene::kHelpLayerTag), nullptr);
    // Leaving the tutorial frees the buttons of both the page and the main menu, since the steps
    // above locked both.
    for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*> { page->getRerollItem(), page->getSpinItem(),
             page->getHelpItem(), page->getTabItem(kActivityTabTimeline), menu->getTabItem(kMainMenuTabMap) })
        EXPECT_TRUE(enabled(item));
}

TEST_F(LuckyWheelTest, AnUnpaidGuideBonusPictureLeavesWithTheActivitiesPage)
{
    finishTutorialAfterTitle();
    // Starts with the bonus already waiting, as if the player had left after step 6, so the first
    // tap offers it.
    setGuide(7, true);
    MainActScene* page = openTab(openActivities(), kActivityTabWheel);
    tapAt(kOpenGround); // step 7: the bonus is offered
    ASSERT_NE(menu->getChildByTag(MainMenuScene::kGuideBonusTag), nullptr);
    ASSERT_NE(page->getGuideBonusItem(), nullptr);
    // The picture is a child of the menu and not of the page, so removing the page does not take
    // it along; it has to be removed as well.
    tap(menu->getTabItem(kMainMenuTabMap));
    stepSeconds(1);
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kGuideBonusTag), nullptr);
    // Leaving is not payment, so the flag stays true.
    EXPECT_TRUE(store->getBool(ProgressStore::key(ProgressKey::mainGuide, 7), false)) << "offered again next time";
}

} // namespace
