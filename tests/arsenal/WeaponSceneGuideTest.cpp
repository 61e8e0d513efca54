/*
 * Walks the arsenal's first-visit guide by tapping and pressing, and checks which buttons can be
 * pressed along the way. One test goes through the steps in order up to 10, each press relying on
 * the state the one before it left, and follows the purchases, coins and stored flags as it goes.
 * The other presses a tab before step 1 has begun, then shows that the guide still leads through
 * that same tab.
 */
#include "ArsenalTestFixture.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

class WeaponSceneGuideTest : public ArsenalTestFixture {
protected:
    // Of the arsenal's buttons, exactly these can be pressed.
    void expectOnlyUsable(std::initializer_list<int> tags) const
    {
        // Sweeps the whole tag range, so a button that is on without being listed fails just like
        // a listed one that is off. An empty list means no button may be usable.
        for (int tag = 0; tag <= WeaponScene::kLastButtonTag; ++tag) {
            const bool expected = std::find(tags.begin(), tags.end(), tag) != tags.end();
            EXPECT_EQ(usable(tag), expected) << "button " << tag;
        }
    }
    bool guideDone(int step) const { return store->getBool(ProgressStore::key(ProgressKey::mainGuide, step), false); }
};

TEST_F(WeaponSceneGuideTest, AFirstVisitWalksFromTheListToAnEquippedLoadedRifleAndIsMarkedDoneOnlyAtTheBack)
{
    set(ProgressStore::key(ProgressKey::mainGuide, 2), false);
    open();
    EXPECT_EQ(arsenal->getGuideStep(), 1);
    // Step 1 waits for a tap on a list entry, which is not a button, so nothing in the sweep may
    // be on.
    expectOnlyUsable({});

    tapAt(entryPoint(0));
    EXPECT_EQ(arsenal->getGuideStep(), 2);
    expectOnlyUsable({ WeaponScene::kTabRifles });

    press(WeaponScene::kTabRifles);
    EXPECT_EQ(arsenal->getGuideStep(), 3);
    EXPECT_EQ(arsenal->getSelection(WeaponCatalogue::rifleTab), 0);
    expectOnlyUsable({ WeaponScene::kBuy });

    press(WeaponScene::kBuy);
    EXPECT_EQ(arsenal->getGuideStep(), 4);
    EXPECT_EQ(stored(key(ProgressKey::weaponBuy, 21)), 1);
    ASSERT_NE(arsenal->getChildByTag(WeaponScene::kNewWeaponTag), nullptr);
    step(30);

    tapAt({ 400, 240 });
    EXPECT_EQ(arsenal->getGuideStep(), 5);
    EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kNewWeaponTag), nullptr);
    expectOnlyUsable({ WeaponScene::kSlotFirst + 2 });

    // Slot tags count from 0 but the stored slot keys count from 1, so kSlotFirst + 2 is the slot
    // saved under 3.
    press(WeaponScene::kSlotFirst + 2);
    EXPECT_EQ(arsenal->getGuideStep(), 6);
    EXPECT_EQ(stored(key(ProgressKey::myweaponUnlock, 3)), 1) << "the guide's slot is free";
    EXPECT_EQ(gPlayerDiamond, 50);
    EXPECT_TRUE(toast(arsenal, "Opening weapon slot success!"));
    expectOnlyUsable({ WeaponScene::kEquip });

    press(WeaponScene::kEquip);
    EXPECT_EQ(arsenal->getGuideStep(), 7);
    EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 3)), 5);
    expectOnlyUsable({ WeaponScene::kBulletBuy });

    press(WeaponScene::kBulletBuy);
    EXPECT_EQ(arsenal->getGuideStep(), 8);
    EXPECT_EQ(gPlayerCoin, 5000 - 1000 - 100);
    ASSERT_NE(arsenal->getChildByTag(WeaponScene::kGuideBonusTag), nullptr);
    step(30);

    press(WeaponScene::kGuideBonus);
    EXPECT_EQ(arsenal->getGuideStep(), 9);
    // The two purchases left 5000 - 1000 - 100 = 3900 coins, and pressing the bonus adds 500.
    EXPECT_EQ(gPlayerCoin, 4400);
    EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kGuideBonusTag), nullptr);
    expectOnlyUsable({ WeaponScene::kBack });
    // Both flags are still false at step 9, which proves that the Back press below is what writes
    // them.
    EXPECT_FALSE(guideDone(2));
    EXPECT_FALSE(guideDone(3));

    press(WeaponScene::kBack);
    EXPECT_EQ(arsenal->getGuideStep(), 10);
    EXPECT_TRUE(guideDone(2));
    EXPECT_TRUE(guideDone(3)) << "the prompt the level map shows next";
    EXPECT_NE(stepUntil(60, [] { return runningLayer<WeaponScene>() == nullptr; }), -1);
}

TEST_F(WeaponSceneGuideTest, ARifleTabPressedBeforeTheGuideBeganIsNotTakenAndTheGuideLeadsOnThroughIt)
{
    set(ProgressStore::key(ProgressKey::mainGuide, 2), false);
    auto scene = WeaponScene::scene();
    // open() returns with the guide already at step 1, too late for this test, so the scene is
    // started by hand and its layer taken from the first child.
    arsenal = dynamic_cast<WeaponScene*>(scene->getChildren().front().get());
    engine::Director::shared().runWithScene(scene);
    // The tabs are in before the guide starts, but a quick finger cannot take one yet.
    ASSERT_NE(stepUntil(120,
                  [this] {
                      // Waits until the tab exists and has no action left running, so that the
                      // press cannot miss merely because the button is still moving.
                      engine::MenuItem* tab = arsenal->getMenuItem(WeaponScene::kTabRifles);
                      return tab && tab->numberOfRunningActions() == 0;
                  }),
        -1);
    expectOnlyUsable({});
    press(WeaponScene::kTabRifles);
    EXPECT_EQ(arsenal->getCurrentTab(), WeaponCatalogue::knifeTab);
    ASSERT_NE(stepUntil(120, [this] { return arsenal->getGuideStep() == 1 && arsenal->getList() != nullptr; }), -1);
    EXPECT_EQ(arsenal->getCurrentTab(), WeaponCatalogue::knifeTab);
    step(30);

    tapAt(entryPoint(0));
    ASSERT_EQ(arsenal->getGuideStep(), 2);
    expectOnlyUsable({ WeaponScene::kTabRifles });
    press(WeaponScene::kTabRifles);
    EXPECT_EQ(arsenal->getGuideStep(), 3);
    expectOnlyUsable({ WeaponScene::kBuy });
}

} // namespace
