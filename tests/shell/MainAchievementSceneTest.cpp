/*
 * Opens the achievement page in a running scene and drives it with simulated touches, comparing
 * its rows with what the progress store holds. The page tests seed counters and claim flags first
 * and open the page afterwards, so the rows are built from known values. Taps and drags are aimed
 * at window points worked out from the list's own layout. Results are read back from the store,
 * from the global diamond count and from the row nodes, which have to agree after a claim.
 */
#include "shell/MainAchievementScene.h"

#include "ShellTestFixture.h"
#include "foundation/BalanceTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using State = MainAchievementScene::RowState;

// Rows count from 0 in the page's getters, while achievement numbers and their store keys count
// from 1: row 0 is achievement 1, and row 4 is claimed through key 5.
class MainAchievementSceneTest : public ShellTestFixture {
protected:
    // The page as the main menu's fourth tab shows it, once it has scaled in.
    MainAchievementScene* openPage()
    {
        auto scene = engine::Scene::create();
        auto page = MainAchievementScene::create();
        scene->addChild(page);
        engine::Director::shared().runWithScene(scene);
        stepSeconds(0.5);
        // The caller gets a plain pointer that relies on the running scene to keep the page alive,
        // so it must not be used once another scene has replaced this one.
        return page.get();
    }

    // Reads the state back from the button's picture, the way a player sees it. A picture other
    // than the got and get ones counts as Open.
    static State shown(const MainAchievementScene* page, int row)
    {
        const std::string& image = page->getRowState(row)->getImagePath();
        if (image == "button/btn_got.png")
            return State::Got;
        return image == "button/btn_get.png" ? State::Get : State::Open;
    }
    // The count is found by type among the bar's direct children, so a second label added to the
    // bar ahead of it would be returned instead. Null when the bar has no label.
    static const engine::Label* countLabel(const MainAchievementScene* page, int row)
    {
        for (const auto& child : page->getRowBar(row)->getChildren()) {
            if (auto* label = dynamic_cast<const engine::Label*>(child.get()))
                return label;
        }
        return nullptr;
    }
    // The fill hangs under the row's bar just as the count does; the first progress bar among the
    // direct children wins.
    static const engine::ProgressBar* fill(const MainAchievementScene* page, int row)
    {
        for (const auto& child : page->getRowBar(row)->getChildren()) {
            if (auto* bar = dynamic_cast<const engine::ProgressBar*>(child.get()))
                return bar;
        }
        return nullptr;
    }
    // The rows are laid out in the list's own frame, whose lower left corner the window shows at the list
    // area's.
    static engine::Vec2 listToWindow(const MainAchievementScene* page, engine::Vec2 listPoint)
    {
        return page->listArea().origin + listPoint;
    }
    // A row's state button as the window shows it.
    static engine::Vec2 buttonOf(const MainAchievementScene* page, int row)
    {
        // Worked out anew on each call, because the buttons move with the list. A point taken
        // before a scroll no longer hits its button afterwards.
        return listToWindow(page, page->getRowState(row)->getPosition());
    }
};

TEST_F(MainAchievementSceneTest, ProgressComesFromEachGroupsOwnRecord)
{
    // Each kill or grenade counter feeds four achievements in a row: knife 1 to 4, pistol 5 to 8,
    // rifle 9 to 12, grenade 13 to 16. The cases check the first and last of each group, where a
    // range shifted by one would show.
    store->setInt(ProgressKey::killKnife, 150);
    store->setInt(ProgressKey::killPistol, 7);
    store->setInt(ProgressKey::killRifle, 2000);
    store->setInt(ProgressKey::useGrenade, 51);
    store->setInt(ProgressKey::completeLevel, 12);
    for (int level : { 1, 2, 9, 33, 40, 13 })
        store->setInt(ProgressStore::key(ProgressKey::successType, level), 1);
    // Level 3 is graded 2, not 1, and must stay out of the count: achievements 25 and 32 read 6,
    // not 7.
    store->setInt(ProgressStore::key(ProgressKey::successType, 3), 2);
    const auto progress = MainAchievementScene::readProgress();
    const struct {
        int row; // achievement number 1..32
        int value;
    } cases[] = {
        { 1, 150 }, { 4, 150 }, { 5, 7 }, { 8, 7 }, { 9, 2000 }, { 12, 2000 }, { 13, 51 }, { 16, 51 }, { 17, 1 },
        { 18, 1 }, { 19, 0 }, { 24, 0 }, // two worlds finished at complete_level 12
        { 25, 6 }, { 32, 6 }, // six levels with the best grade
    };
    for (const auto& c : cases)
        EXPECT_EQ(progress[c.row - 1], c.value) << "achievement " << c.row;

    // Forty levels are eight worlds of five. Achievements 17 to 24 hold a flag for one world each,
    // not a running count, so all eight read 1 rather than 8.
    store->setInt(ProgressKey::completeLevel, 40);
    const auto allWorlds = MainAchievementScene::readProgress();
    for (int row = 17; row <= 24; ++row)
        EXPECT_EQ(allWorlds[row - 1], 1) << "achievement " << row;
}

TEST_F(MainAchievementSceneTest, RowsShowOpenGetOrGotWithTheirCountAndBar)
{
    store->setInt(ProgressKey::killKnife, 10); // achievement 1 (10) reached, 2 (100) not
    // The value still fits a 32-bit int, but a hundred times it does not, so a percentage worked
    // out in plain int arithmetic would overflow here.
    store->setInt(ProgressKey::killPistol, 2000000000); // far past every target: the bar stops at 100 %
    // Achievement 5 has its target reached and its claim flag set; the flag wins, so row 4 shows
    // Got while its neighbour, row 5, shows Get.
    store->setInt(ProgressStore::key(ProgressKey::achieveGet, 5), 1);
    MainAchievementScene* page = openPage();

    EXPECT_EQ(shown(page, 0), State::Get);
    // On row 0 the claimable button carries tag 100. An open button, and this same one after its
    // claim, carry no tag.
    EXPECT_EQ(page->getRowState(0)->getTag(), 100);
    EXPECT_FALSE(countLabel(page, 0)->isVisible()) << "no count once the target is reached";
    EXPECT_FLOAT_EQ(fill(page, 0)->getPercentage(), 100);

    EXPECT_EQ(shown(page, 1), State::Open);
    EXPECT_EQ(page->getRowState(1)->getTag(), engine::Node::kNoTag);
    EXPECT_TRUE(countLabel(page, 1)->isVisible());
    EXPECT_EQ(countLabel(page, 1)->getString(), "(10/100)");
    EXPECT_FLOAT_EQ(fill(page, 1)->getPercentage(), 10);

    EXPECT_EQ(shown(page, 4), State::Got) << "claimed before";
    EXPECT_EQ(shown(page, 5), State::Get);
    EXPECT_FLOAT_EQ(fill(page, 7)->getPercentage(), 100);
    // 2000000000 of 50000 would be 4000000 percent and -5 of 10 would be -50; both are cut to the
    // range 0 to 100.
    EXPECT_FLOAT_EQ(MainAchievementScene::progressPercent(2000000000, 50000), 100);
    EXPECT_FLOAT_EQ(MainAchievementScene::progressPercent(-5, 10), 0) << "a damaged counter shows an empty bar";
}

TEST_F(MainAchievementSceneTest, TappingAGetButtonClaimsItsDiamondsOnceForGood)
{
    store->setInt(ProgressKey::killKnife, 10);
    store->setInt(ProgressKey::spinTotalPoint, 585);
    ProgressStore::setDiamondValue(100);
    MainAchievementScene* page = openPage();
    // Writes out the seeded values first, so that the keys left unflushed and the one extra flush
    // counted below belong to the claim alone.
    store->flush();
    const int flushes = store->flushCount();

    tapAt(buttonOf(page, 0));
    // A key written after the last flush would be listed here. Together with the flush count going
    // up by one, this proves that the flush comes after all of the claim's writes.
    EXPECT_EQ(store->unflushedKeys(), std::set<std::string> {}) << "the claim, its points and diamonds flush together";
    EXPECT_EQ(gPlayerDiamond, 105);
    EXPECT_EQ(store->getInt(ProgressKey::diamond, 0), 105);
    EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::achieveGet, 1), 0), 1);
    EXPECT_EQ(store->flushCount(), flushes + 1);
    EXPECT_EQ(store->getInt(ProgressKey::spinTotalPoint, 0), 600);
    EXPECT_EQ(store->getInt(ProgressKey::spinFreeCount, 0), 1) << "585 + 15 reaches the sixth hundred";
    EXPECT_EQ(shown(page, 0), State::Got);
    EXPECT_EQ(page->getRowState(0)->getTag(), engine::Node::kNoTag);
    // The toast has no getter, so it is looked for among the page's direct children as a sprite at
    // z-order 100 and recognised by its picture.
    bool toast = false;
    for (const auto& child : page->getChildren()) {
        if (auto* bar = dynamic_cast<engine::Sprite*>(child.get()); bar && bar->getZOrder() == 100)
            toast = bar->getImagePath() == "common/alim_textbar2.png";
    }
    EXPECT_TRUE(toast);

    stepSeconds(0.5);
    tapAt(buttonOf(page, 0));
    EXPECT_EQ(gPlayerDiamond, 105) << "a got button pays nothing";
    tapAt(buttonOf(page, 1));
    EXPECT_EQ(gPlayerDiamond, 105) << "an open row pays nothing";
}

TEST_F(MainAchievementSceneTest, ADragOrAPressFromOutsideTheListIsNoClaim)
{
    store->setInt(ProgressKey::killKnife, 10);
    ProgressStore::setDiamondValue(0);
    MainAchievementScene* page = openPage();
    const engine::Vec2 button = buttonOf(page, 0);

    // Starts on the button and ends 20 points away: a drag.
    touches().touchBegan(0, button);
    // The limit between tap and drag lies between 19 and 20 points: this release, 20 below the
    // start, pays nothing, while the last one, 19 to the side, pays 5 diamonds.
    touches().touchMoved(0, { button.x, button.y - 10 });
    touches().touchEnded(0, { button.x, button.y - 20 });
    EXPECT_EQ(gPlayerDiamond, 0);
    // The drag pulled the list past its upper end; the pause gives it time to spring back before
    // the button's position is read again.
    stepSeconds(0.5);

    // Starts below the list's window and ends on the button.
    const engine::Vec2 outside { button.x, page->listArea().minY() - 5 };
    touches().touchBegan(0, outside);
    touches().touchEnded(0, buttonOf(page, 0));
    EXPECT_EQ(gPlayerDiamond, 0);

    // Ends 19 points away: still a tap.
    const engine::Vec2 again = buttonOf(page, 0);
    touches().touchBegan(0, again);
    touches().touchEnded(0, { again.x + 19, again.y });
    EXPECT_EQ(gPlayerDiamond, 5);
}

TEST_F(MainAchievementSceneTest, AClaimKeepsDiamondsWithinTheirBound)
{
    store->setInt(ProgressKey::killKnife, 100);
    // 99990 + 10 would make 100000, one past the bound, so both the global and the stored value
    // must stop at 99999.
    ProgressStore::setDiamondValue(99990);
    MainAchievementScene* page = openPage();
    tapAt(buttonOf(page, 1)); // achievement 2: 100 knife kills, 10 diamonds
    EXPECT_EQ(gPlayerDiamond, 99999);
    EXPECT_EQ(store->getInt(ProgressKey::diamond, 0), 99999);
}

TEST_F(MainAchievementSceneTest, TheListSnapsBackWhenPulledPastEitherEnd)
{
    MainAchievementScene* page = openPage();
    const float h = winSize.height;
    // One finger dragged through the list's window from list y `from` to `to`, in steps of at most 20 points.
    auto dragInList = [&](float from, float to) {
        touches().touchBegan(0, listToWindow(page, { 200, from }));
        // Rounded up, so that no step is longer than 20 points: 150 points would take 8 steps. The
        // last step lands exactly on `to`.
        const int steps = int(std::ceil(std::abs(to - from) / 20));
        for (int k = 1; k <= steps; ++k)
            touches().touchMoved(0, listToWindow(page, { 200, from + (to - from) * k / steps }));
        touches().touchEnded(0, listToWindow(page, { 200, to }));
    };

    // Pulled down: the first row's top edge comes back to h/2 + 120.
    dragInList(200, 150);
    stepSeconds(0.4);
    EXPECT_NEAR(page->getRowBar(0)->boundingBox().maxY(), h / 2 + 120, 1e-3);
    EXPECT_NEAR(page->getRowState(0)->getPositionY() - page->getRowBar(0)->getPositionY(), 0, 1e-3)
        << "buttons move with their bars";

    // Pushed far up: the last row's bottom edge comes back to h/2 - 200.
    for (int k = 0; k < 5; ++k)
        dragInList(10, 370);
    // Checked before time runs on, while the list is still pushed past its end: the thumb must
    // already be held at the track's lower edge.
    const engine::Rect track = page->getScrollTrack()->boundingBox();
    EXPECT_NEAR(page->getScrollThumb()->boundingBox().minY(), track.minY(), 1e-3) << "the thumb stops at the bottom";
    stepSeconds(0.4);
    EXPECT_NEAR(page->getRowBar(31)->boundingBox().minY(), h / 2 - 200, 1e-3);

    // Within both ends the list stays where the finger left it.
    const float before = page->getRowBar(0)->getPositionY();
    // Moves the list back down by 300 points. Five pushes of 360 took it to the far end, so this
    // stops well short of the first row and nothing springs back.
    dragInList(370, 70);
    stepSeconds(0.4);
    EXPECT_NEAR(page->getRowBar(0)->getPositionY(), before - 300, 1e-3);
}

} // namespace
