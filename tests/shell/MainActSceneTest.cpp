/*
 * Tests the activities page: the play-time clock with its chests, the daily missions, and the
 * tutorial steps that lock the page. A page test sets the global play time and the store's keys,
 * opens the page through the main menu, then lets time run or taps. Claims are checked in the
 * globals, in the store and on the page's own labels and buttons. The clock stops at an unclaimed
 * chest, so the chest flags and the play time have to be set up to match. The sums behind the page
 * are also tested without opening it.
 */
#include "shell/MainActScene.h"

#include "ActivitiesFixture.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr int kChestSound = 43;

class MainActSceneTest : public ActivitiesFixture { };

TEST_F(MainActSceneTest, ThePlayTimeBarFillsInSinglePrecisionWithAChestAtEachBreakpoint)
{
    // The bar runs straight between chests, at a different rate in each stretch. The first 60 s
    // cover 16.279 percent, the next 120 s another 20.930, or 0.174 a second, so 61 s gives 16.279
    // + 0.174 = 16.453. Past 3180 s it stays at 100.
    const struct {
        int seconds;
        float percent;
    } cases[] = {
        { 0, 0 },
        { 30, 8.139535f },
        { 60, 16.27907f },
        { 61, 16.453489f },
        { 180, 37.209305f },
        { 3180, 100 },
        { 4000, 100 },
    };
    // EXPECT_EQ on floats allows no tolerance. Doing the sum in double, or in another order, may
    // change the last bit and fail the test.
    for (const auto& c : cases)
        EXPECT_EQ(MainActScene::timelinePercent(c.seconds), c.percent) << c.seconds << " s";
}

TEST_F(MainActSceneTest, TheClockShowsMinutesAndSecondsAndFollowsThePlayTime)
{
    EXPECT_EQ(MainActScene::clockText(0), "00:00");
    EXPECT_EQ(MainActScene::clockText(61), "01:01");
    EXPECT_EQ(MainActScene::clockText(3180), "53:00");

    finishTutorialAfterTitle();
    // Two seconds short of chest 1. If the clock did not wait there, three seconds would take it
    // to 61 and the label to 01:01.
    gTimeLineCurrentTime = 58;
    MainActScene* page = openActivities();
    stepSeconds(3); // the clock reaches chest 1 and waits there
    EXPECT_EQ(page->getClockLabel()->getString(), "01:00");
    EXPECT_EQ(page->getTimelineBar()->getPercentage(), 16.27907f);

    // The clock waits at an unclaimed chest, so the earlier ones are marked claimed before the
    // play time is put at the end of the bar.
    for (int chest = 1; chest <= 4; ++chest)
        store->setInt(ProgressStore::key(ProgressKey::timelineGet, chest), 1);
    gTimeLineCurrentTime = 3180;
    page = openActivities();
    EXPECT_EQ(page->getClockLabel()->getString(), "53:00");
    EXPECT_EQ(page->getTimelineBar()->getPercentage(), 100);
}

TEST_F(MainActSceneTest, OnlyTheFirstUnclaimedChestBecomesClaimable)
{
    finishTutorialAfterTitle();
    // Starts short of 60, so that the chest and its badge are still hidden at the first checks and
    // have to appear while the page is open.
    gTimeLineCurrentTime = 56;
    MainActScene* page = openActivities();
    EXPECT_FALSE(page->getChestItem(0)->isVisible());
    EXPECT_FALSE(page->getBadge(kActivityTabTimeline)->isVisible());
    stepSeconds(3); // the clock reaches 60 and waits there
    EXPECT_EQ(gTimeLineCurrentTime, 60);
    EXPECT_TRUE(page->getChestItem(0)->isVisible());
    EXPECT_TRUE(page->getBadge(kActivityTabTimeline)->isVisible());

    // Chest 1 is still unclaimed at this point. The second that follows lets the page look at the
    // new time, and chests 2 and up must stay hidden although some of their times have passed.
    gTimeLineCurrentTime = 500; // far past chests 2 and 3, as a damaged save might hold
    stepSeconds(1);
    for (int chest = 1; chest < MainActScene::kChestCount; ++chest)
        EXPECT_FALSE(page->getChestItem(chest)->isVisible()) << "chest " << chest + 1 << " waits for chest 1";
}

TEST_F(MainActSceneTest, ClaimingAChestPaysItsCoinsMarksItAndLetsTheClockRunOn)
{
    finishTutorialAfterTitle();
    gTimeLineCurrentTime = 60;
    ProgressStore::setCoinValue(1000);
    MainActScene* page = openActivities();
    ASSERT_TRUE(page->getChestItem(0)->isVisible()) << "a page built while a chest is due shows it at once";
    // Leaves nothing waiting to be written, so the unflushed keys and the flush count below tell
    // of the claim alone.
    store->flush();
    const int flushes = store->flushCount();
    audio().clear();
    tap(page->getChestItem(0));
    EXPECT_EQ(store->unflushedKeys(), std::set<std::string> {}) << "the chest is flushed with its coins";

    EXPECT_EQ(gPlayerCoin, 1100);
    EXPECT_EQ(page->getCoinLabel()->getString(), "1100");
    EXPECT_EQ(store->getInt(ProgressKey::coin, 0), 1100);
    EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::timelineGet, 1), 0), 1);
    EXPECT_EQ(store->flushCount(), flushes + 1);
    EXPECT_EQ(plays(kChestSound), 1);
    EXPECT_EQ(toast(page), "You got 100 coins!");
    EXPECT_EQ(image(page->getChestItem(0)), "button/btn_got.png");
    EXPECT_FALSE(page->getChestItem(0)->isEnabled());
    // The badge counts chests waiting to be claimed; with chest 1 taken and chest 2 not yet due it
    // falls to 0 and hides.
    EXPECT_EQ(page->getBadgeCount(kActivityTabTimeline), 0);
    EXPECT_FALSE(page->getBadge(kActivityTabTimeline)->isVisible());

    tap(page->getChestItem(0));
    EXPECT_EQ(gPlayerCoin, 1100) << "a got chest pays nothing";
    // While chest 1 was due the clock stood at 60. The claim lets it go, so two seconds bring it
    // to 62.
    stepSeconds(2);
    EXPECT_EQ(gTimeLineCurrentTime, 62) << "the clock runs on towards chest 2";
}

TEST_F(MainActSceneTest, EachDailyMissionReadsItsOwnCounter)
{
    // The index is the mission id. Ids 0 to 11 share a counter in pairs, 12 to 14 all read the
    // weapon upgrades and 15 to 17 the wheel spins. The later tests depend on this order when they
    // pick ids and set counters.
    const char* expected[BalanceTables::dailyMissionCount] = { "mission_kill_knife", "mission_kill_knife",
        "mission_kill_pistol", "mission_kill_pistol", "mission_kill_rifle", "mission_kill_rifle", "mission_kill_zombie",
        "mission_kill_zombie", "mission_level_s", "mission_level_s", "mission_level_a_high", "mission_level_a_high",
        "weapon_upgrade_count", "weapon_upgrade_count", "weapon_upgrade_count", "spin_play_count", "spin_play_count",
        "spin_play_count" };
    // EXPECT_STREQ compares the text; EXPECT_EQ would compare the two pointers.
    for (int id = 0; id < BalanceTables::dailyMissionCount; ++id)
        EXPECT_STREQ(MainActScene::missionCounterKey(id), expected[id]) << "mission " << id;
}

TEST_F(MainActSceneTest, MissionRowsShowTheirTextProgressAndState)
{
    finishTutorialAfterTitle();
    store->setInt(ProgressStore::key(ProgressKey::missionId, 1), 0);
    store->setInt(ProgressStore::key(ProgressKey::missionId, 2), 9);
    // Valid ids run from 0 to 17. For 99 the page falls back to mission 12 in this slot, which is
    // checked below through getMissionId.
    store->setInt(ProgressStore::key(ProgressKey::missionId, 3), 99); // a damaged save: slot 3's own default
    store->setInt(ProgressKey::missionKillKnife, 137);
    store->setInt(ProgressKey::missionLevelS, 2);
    store->setInt(ProgressKey::weaponUpgradeCount, 3);
    store->setInt(ProgressStore::key(ProgressKey::missionGet, 3), 1);
    MainActScene* page = openTab(openActivities(), kActivityTabMissions);
    // Row 1 has 137 of 100 and is unclaimed, row 2 has 2 of 5, and row 3 is already claimed, so
    // just one is left to count.
    EXPECT_EQ(page->getBadgeCount(kActivityTabMissions), 1) << "only row 1 waits to be claimed";

    EXPECT_EQ(page->getMissionText(0)->getString(), "Use Knife to kill 100 zombies");
    EXPECT_EQ(page->getMissionProgress(0)->getString(), "(100/100)") << "a counter past its goal shows the goal";
    EXPECT_EQ(image(page->getMissionItem(0)), "button/btn_get.png");
    EXPECT_TRUE(enabled(page->getMissionItem(0)));

    EXPECT_EQ(page->getMissionProgress(1)->getString(), "(2/5)");
    EXPECT_EQ(image(page->getMissionItem(1)), "button/btn_achi_no.png");
    EXPECT_FALSE(enabled(page->getMissionItem(1)));

    EXPECT_EQ(page->getMissionId(2), 12);
    EXPECT_EQ(image(page->getMissionItem(2)), "button/btn_got.png");
    EXPECT_FALSE(enabled(page->getMissionItem(2)));
    EXPECT_TRUE(page->getMissionStamp(2)->isVisible());
    EXPECT_FALSE(page->getMissionStamp(0)->isVisible());
}

TEST_F(MainActSceneTest, TheThirdClaimPaysTheDiamondsAndDrawsThreeNewMissions)
{
    finishTutorialAfterTitle();
    // By the table above these read the zombie, level-A and spin counters, which are set high
    // enough below for all three rows to be claimable at once.
    const int ids[] = { 6, 10, 16 };
    for (int slot = 1; slot <= 3; ++slot)
        store->setInt(ProgressStore::key(ProgressKey::missionId, slot), ids[slot - 1]);
    store->setInt(ProgressKey::missionKillZombie, 600);
    store->setInt(ProgressKey::missionLevelAHigh, 8);
    store->setInt(ProgressKey::spinPlayCount, 4);
    // Each mission claim adds 10 points: 570 becomes 590 after two claims and 600 after the third,
    // which crosses a full hundred and earns the free spin.
    store->setInt(ProgressKey::spinTotalPoint, 570);
    store->setInt(ProgressKey::weaponUpgradeCount, 2);
    ProgressStore::setCoinValue(0);
    ProgressStore::setDiamondValue(5);
    MainActScene* page = openTab(openActivities(), kActivityTabMissions);
    ASSERT_EQ(page->getBadgeCount(kActivityTabMissions), 3);

    tap(page->getMissionItem(0));
    tap(page->getMissionItem(1));
    EXPECT_EQ(gPlayerCoin, 750 + 600);
    EXPECT_EQ(store->getInt(ProgressKey::spinTotalPoint, 0), 590);
    EXPECT_TRUE(page->getMissionStamp(0)->isVisible());
    EXPECT_EQ(gPlayerDiamond, 5) << "no diamonds before the third";

    // Queued before the tap because the third claim draws the new missions within that same tap.
    queue({ 3, 2, 1, 2 }); // the new draw: missions 3, 10 and 17
    store->flush();
    // One tap does it all: it pays this mission's 1000 coins and 10 points, adds the 20 diamonds
    // for the full set (5 + 20 = 25), draws three missions and resets the counters. The flush has
    // to come after the last of these.
    tap(page->getMissionItem(2));
    EXPECT_EQ(store->unflushedKeys(), std::set<std::string> {}) << "the new draw is flushed with the diamonds";
    EXPECT_EQ(gPlayerCoin, 750 + 600 + 1000);
    EXPECT_EQ(gPlayerDiamond, 25);
    EXPECT_EQ(store->getInt(ProgressKey::diamond, 0), 25);
    EXPECT_EQ(store->getInt(ProgressKey::spinTotalPoint, 0), 600);
    EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, 0), 1) << "590 + 10 earns a free spin";
    EXPECT_EQ(page->getFreeSpins(), 1);
    EXPECT_TRUE(page->getBadge(kActivityTabWheel)->isVisible());
    EXPECT_EQ(page->getBadgeCount(kActivityTabMissions), 0);

    const int drawn[] = { 3, 10, 17 };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(page->getMissionId(row), drawn[row]);
        // The default of -1 tells a missing key from a stored 0, so the reset must really have
        // written the claim flags and counters.
        EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::missionId, row + 1), -1), drawn[row]);
        EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::missionGet, row + 1), -1), 0);
        EXPECT_EQ(page->getMissionText(row)->getString(), GameTexts::dailyMissionInfo(drawn[row]));
        EXPECT_EQ(page->getMissionProgress(row)->getString(),
            "(0/" + std::to_string(BalanceTables::dailyMissionTarget(drawn[row])) + ")");
        EXPECT_EQ(image(page->getMissionItem(row)), "button/btn_achi_no.png");
        EXPECT_FALSE(enabled(page->getMissionItem(row)));
        EXPECT_FALSE(page->getMissionStamp(row)->isVisible());
    }
    // The reset covers the whole list of daily counters, not just the three that the claimed
    // missions read.
    for (const char* counter : ProgressKey::dailyMissionCounters)
        EXPECT_EQ(store->getInt(counter, -1), 0) << counter;
    EXPECT_EQ(store->getInt(ProgressKey::timelineTime, -1), gTimeLineCurrentTime) << "the clock is not touched";
    EXPECT_EQ(store->getInt(ProgressKey::spinTotalPoint, 0), 600) << "nor the spin points";
}

TEST_F(MainActSceneTest, PressingTheCurrentSubTabOnlyReMarksIt)
{
    finishTutorialAfterTitle();
    MainActScene* page = openActivities();
    // Keeps the current sub-page's pointer; finding the same node after the tap shows that it was
    // not built anew.
    engine::Node* timeline = page->getChildByTag(MainActScene::kSubPageTag);
    audio().clear();
    tap(page->getTabItem(kActivityTabTimeline));
    EXPECT_EQ(page->getChildByTag(MainActScene::kSubPageTag), timeline);
    EXPECT_EQ(plays(72), 0);
    EXPECT_TRUE(page->getTabItem(kActivityTabTimeline)->isSelected());
}

TEST_F(MainActSceneTest, TheTimelineStepWaitsForATapWithTheChestsAndTheClockStopped)
{
    finishTutorialAfterTitle();
    // Marks steps 5 to 12 as not done. The timeline shows step 5, and the tap further down
    // completes that one step.
    for (int step = 5; step <= 12; ++step)
        setGuide(step, false);
    gTimeLineCurrentTime = 60;
    // Chest 2 is claimed, so unlocking the page must restore each chest's own state; enabling them
    // all would make it claimable again.
    store->setInt(ProgressStore::key(ProgressKey::timelineGet, 2), 1);
    MainActScene* page = openActivities();
    EXPECT_TRUE(menu->getGuideMask()->isVisible());
    EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(35));
    EXPECT_FALSE(enabled(page->getChestItem(0)));
    EXPECT_FALSE(enabled(page->getTabItem(kActivityTabWheel)));
    EXPECT_FALSE(enabled(menu->getTabItem(kMainMenuTabMap)));
    // Chest 1 is due, so a running page timer would show it again within about a second. Staying
    // hidden for two seconds proves that the timer is stopped, and its return after the tap that
    // it has restarted.
    page->getChestItem(0)->setVisible(false);
    stepSeconds(2);
    EXPECT_FALSE(page->getChestItem(0)->isVisible()) << "the page's timer waits";

    tapAt(kOpenGround);
    EXPECT_TRUE(store->getBool(ProgressStore::key(ProgressKey::mainGuide, 5), false));
    EXPECT_FALSE(menu->getGuideMask()->isVisible());
    EXPECT_TRUE(enabled(page->getChestItem(0)));
    EXPECT_FALSE(enabled(page->getChestItem(1))) << "a claimed chest stays claimed";
    EXPECT_TRUE(enabled(page->getTabItem(kActivityTabWheel)));
    EXPECT_TRUE(enabled(menu->getTabItem(kMainMenuTabMap)));
    stepSeconds(1.1);
    EXPECT_TRUE(page->getChestItem(0)->isVisible()) << "the timer runs again";
}

TEST_F(MainActSceneTest, TheMissionStepWaitsForATapWithTheSubTabsLocked)
{
    finishTutorialAfterTitle();
    // With step 12 alone pending, the timeline page opens unlocked and the prompt waits until the
    // missions tab is shown.
    setGuide(12, false);
    MainActScene* page = openTab(openActivities(), kActivityTabMissions);
    EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(41));
    EXPECT_FALSE(enabled(page->getTabItem(kActivityTabTimeline)));
    tapAt(kOpenGround);
    EXPECT_TRUE(store->getBool(ProgressStore::key(ProgressKey::mainGuide, 12), false));
    EXPECT_FALSE(menu->getUpperGuideBar()->isVisible());
    // The tap ends the step and unlocks the other sub-tabs, but it must not switch away from the
    // missions.
    EXPECT_TRUE(enabled(page->getTabItem(kActivityTabTimeline)));
    EXPECT_TRUE(page->getTabItem(kActivityTabMissions)->isSelected());
}

} // namespace
