/*
 * Checks the arsenal's list: how it is set up, how a touch becomes a tap or a drag, and what each
 * tab remembers. The tests send touches in window points and read back pad heights, the scroll
 * knob, the selection and the images shown. Pads stand 85 points apart with the first at 264 when
 * the list opens, and the expected positions are worked out from that. After a release the tests
 * step some frames before reading where the list came to rest.
 */
#include "ArsenalTestFixture.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using C = WeaponCatalogue;

class WeaponSceneListTest : public ArsenalTestFixture {
protected:
    // Takes an index within a tab and turns it into the list-wide one by adding the tab's first
    // entry.
    engine::Sprite* pad(int tab, int i) const { return arsenal->getListItem(C::firstEntry(tab) + i); }
    float knobY() const { return arsenal->getScrollKnob()->getPositionY(); }
};

TEST_F(WeaponSceneListTest, SetUpComesInThreeStepsHalfASecondApartAndOpensOnKnifeOneWithTheLockedKnivesMarked)
{
    engine::Director::shared().runWithScene(WeaponScene::scene());
    arsenal = runningLayer<WeaponScene>();
    ASSERT_NE(arsenal, nullptr);
    EXPECT_EQ(
        audio().filesOf(engine::AudioCall::Kind::MusicPlay), std::vector<std::string> { "sound/music_weapon.mp3" });
    EXPECT_EQ(effectsPlayed(), std::vector<std::string> { "sound/s_show_weaponhome.mp3" });
    // stepUntil returns the number of frames it took, so 30 here and 30 more for the list are the
    // two half-second waits at 60 frames a second.
    EXPECT_EQ(stepUntil(60, [this] { return arsenal->getMenuItem(WeaponScene::kTabKnives) != nullptr; }), 30);
    EXPECT_EQ(arsenal->getList(), nullptr);
    EXPECT_EQ(stepUntil(60, [this] { return arsenal->getList() != nullptr; }), 30);

    EXPECT_EQ(arsenal->getCurrentTab(), C::knifeTab);
    EXPECT_TRUE(arsenal->getMenuItem(WeaponScene::kTabKnives)->isSelected());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("knife " + std::to_string(i + 1));
        EXPECT_EQ(
            pad(C::knifeTab, i)->getImagePath(), i == 0 ? "common/itembar_select.png" : "common/gunhome_itempad.png");
        // Knives 1 and 2 carry no lock; knives 3 to 5 (i from 2) do.
        EXPECT_EQ(pad(C::knifeTab, i)->getChildByTag(WeaponScene::kLockTag) != nullptr, i >= 2);
        EXPECT_TRUE(pad(C::knifeTab, i)->isVisible());
        // The pads of the other tabs already exist but are hidden, so switching tabs is a matter
        // of visibility.
        EXPECT_FALSE(pad(C::pistolTab, i)->isVisible());
    }
    EXPECT_EQ(arsenal->getNameImage()->getImagePath(), "weapon/weapon_knife_name1.png");
    EXPECT_EQ(arsenal->getPowerValueLabel()->getString(), "25");

    // The play-time clock runs once a second while the arsenal is up.
    step(120);
    // The two 30-frame waits and these 120 frames make 180 frames, or 3 seconds, so the clock has
    // been running since the scene came up and not just since the list appeared.
    EXPECT_EQ(gTimeLineCurrentTime, 3);
    EXPECT_EQ(stored(ProgressKey::timelineTime), 3);
}

TEST_F(WeaponSceneListTest, ATapSelectsOnlyWhenTheFingerTravelsLessThanTwentyPoints)
{
    open();
    for (float travel : { 0.0f, 19.0f, 20.0f, 30.0f }) {
        SCOPED_TRACE("travel " + std::to_string(travel));
        const engine::Vec2 start = entryPoint(1);
        down(start);
        up(start + engine::Vec2 { travel, 0 });
        // The limit is strict: 19 points still selects, while exactly 20 already counts as a drag.
        const bool selects = travel < WeaponScene::kTapTravel;
        EXPECT_EQ(arsenal->getSelection(C::knifeTab), selects ? 1 : 0);
        EXPECT_EQ(
            pad(C::knifeTab, 1)->getImagePath(), selects ? "common/itembar_select.png" : "common/gunhome_itempad.png");
        EXPECT_EQ(arsenal->getNameImage()->getImagePath(),
            selects ? "weapon/weapon_knife_name2.png" : "weapon/weapon_knife_name1.png");
        // Goes back to knife 1 before the next distance; otherwise the selection made at 19 would
        // still be there at 20 and look like a wrong tap.
        tapAt(entryPoint(0));
        ASSERT_EQ(arsenal->getSelection(C::knifeTab), 0);
    }
}

TEST_F(WeaponSceneListTest, ADragThatStartsOutsideTheListNeverScrollsIt)
{
    open();
    const float knob = knobY();
    down({ 400, 300 });
    move(entryPoint(2));
    move(entryPoint(0));
    up(entryPoint(0));
    step(30);
    // The pads must still stand at their opening heights: 264, 179, 94, 9 and -76.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pad(C::knifeTab, i)->getPositionY(), 264.0f - 85 * i);
    EXPECT_EQ(knobY(), knob);
    EXPECT_EQ(arsenal->getSelection(C::knifeTab), 0);
}

TEST_F(WeaponSceneListTest, ADragThatLeavesTheListStopsMovingItButStillBouncesItOnRelease)
{
    open();
    const engine::Vec2 start = entryPoint(1);
    down(start);
    move(start - engine::Vec2 { 0, 40 });
    EXPECT_EQ(pad(C::knifeTab, 0)->getPositionY(), 224);
    move({ 400, 100 }); // out of the list
    move({ 400, 60 });
    // The 40 points dragged inside the list count (264 - 40 = 224), but the further 40 from y 100
    // to y 60 outside it do not.
    EXPECT_EQ(pad(C::knifeTab, 0)->getPositionY(), 224);
    up({ 400, 60 });
    // Pulled down, the first pad's top (48 above its centre) comes back to 310.
    step(20);
    // The bounce settles at 310 - 48 = 262, not at the opening 264, and the fifth pad lies 4 * 85
    // = 340 below the first.
    EXPECT_FLOAT_EQ(pad(C::knifeTab, 0)->getPositionY(), 262);
    EXPECT_FLOAT_EQ(pad(C::knifeTab, 4)->getPositionY(), 262 - 340);
}

TEST_F(WeaponSceneListTest, TheKnobFollowsTheDragByTheTabsDivisorAndRunsAgainstTheListOnTheItemTab)
{
    struct Case {
        int tab;
        float dy;
        // A drag of dy moves the knob down by dy * 276 / divisor: 10 up on the knives gives about
        // 19.7 points. On the items the divisor is negative, so 10 down gives -10 * 276 / -30 =
        // 92, also downwards.
        float divisor;
    };
    // Bar 300 high, knob 24: 276 points of travel.
    const Case cases[] = { { C::knifeTab, 10, 140 }, { C::rifleTab, 10, 650 }, { C::itemTab, -10, -30 } };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        if (arsenal->getCurrentTab() != c.tab)
            press(WeaponScene::kTabKnives + c.tab);
        const float top = knobY();
        const engine::Vec2 start = entryPoint(1);
        down(start);
        move(start + engine::Vec2 { 0, c.dy });
        EXPECT_NEAR(top - knobY(), c.dy * 276 / c.divisor, 1e-3);
        // The fill reaches to the knob's centre, 12 being half its height: 12 * 100 / 300 = 4
        // percent at the top, about 10.6 after the knife drag.
        EXPECT_NEAR(arsenal->getScrollFill()->getPercentage(), (top + 12 - knobY()) * 100 / 300, 1e-3);
        // Returning the finger to its start undoes the drag before release, so the next tab is not
        // measured in the middle of a bounce.
        move(start);
        up(start);
        step(20);
    }
}

TEST_F(WeaponSceneListTest, EachTabKeepsItsSelectionAndWhereItsListWasLeft)
{
    open();
    press(WeaponScene::kTabPistols);
    tapAt(entryPoint(2));
    ASSERT_EQ(arsenal->getSelection(C::pistolTab), 2);

    press(WeaponScene::kTabRifles);
    down({ 110, 100 });
    move({ 110, 300 });
    up({ 110, 300 });
    step(20);
    // Dragged up by 200, the first pad goes from 264 to 464 and is still there 20 frames after
    // release, so this position lies within the list's range and no bounce alters it.
    ASSERT_EQ(pad(C::rifleTab, 0)->getPositionY(), 464);

    // Visits the other tabs and ends on the pistols, so the checks below see the third pistol
    // restored without a new tap.
    for (int tab : { WeaponScene::kTabKnives, WeaponScene::kTabItems, WeaponScene::kTabPistols }) {
        press(tab);
        EXPECT_TRUE(arsenal->getMenuItem(tab)->isSelected());
    }
    EXPECT_EQ(arsenal->getNameImage()->getImagePath(), "weapon/weapon_pistol_name3.png");
    EXPECT_EQ(pad(C::pistolTab, 2)->getImagePath(), "common/itembar_select.png");
    EXPECT_EQ(arsenal->getSelection(C::knifeTab), 0);
    press(WeaponScene::kTabRifles);
    EXPECT_EQ(pad(C::rifleTab, 0)->getPositionY(), 464);
    // The long drag on the rifles scrolled their list but selected nothing.
    EXPECT_EQ(arsenal->getSelection(C::rifleTab), 0);
}

} // namespace
