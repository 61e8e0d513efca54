/*
 * Drives the main menu scene through taps and stepped game time, then checks its tabs, buttons,
 * tutorial prompts, page layers and saved progress. A case first writes the store keys or globals
 * that the opening reads, then opens the menu and lets the opening run out before it looks at
 * anything. Time moves only when a test steps it, at 60 frames a second, so a state can be checked
 * right after a tap as well as once its animation has ended. Cases that need working tabs finish
 * the tutorial first, because the tutorial keys decide what is enabled.
 */
#include "shell/MainMenuScene.h"

#include "ShellTestFixture.h"
#include "app/StartScreens.h"
#include "arsenal/WeaponScene.h"
#include "foundation/GameTexts.h"
#include "shell/MainAchievementScene.h"
#include "shell/MainActScene.h"
#include "shell/MainMapScene.h"

#include <gtest/gtest.h>

namespace {

// Plays are counted by the file this id maps to, so the audio log has to be cleared just before
// the tap under test.
constexpr int kTabChangeSound = 72;

class MainMenuSceneTest : public ShellTestFixture {
protected:
    // The main menu once its opening has run: bar in, map in, buttons enabled by the tutorial rules.
    MainMenuScene* openMenu()
    {
        engine::Director::shared().runWithScene(MainMenuScene::scene());
        // 90 frames. The play time test counts on this exact length, so a change here moves its
        // expected value too.
        stepSeconds(1.5);
        return runningLayer<MainMenuScene>();
    }

    // A missing item counts as disabled, so a false result alone does not prove that the item
    // exists.
    static bool enabled(const engine::MenuItem* item) { return item && item->isEnabled(); }
    // One character per tab in index order, a star for a marked one: the map tab is index 0 and
    // gives "*...", the rank tab is index 3 and gives "...*".
    static std::string marks(const MainMenuScene* menu)
    {
        std::string out;
        for (int tab = 0; tab < MainMenuScene::kTabCount; ++tab)
            out += menu->getTabItem(tab)->isSelected() ? '*' : '.';
        return out;
    }
};

TEST_F(MainMenuSceneTest, MapOpensOnThePageOfTheMapCentreLevel)
{
    const struct {
        int mapcenterLevel;
        // Five levels share a page and the result is held to 1 to 9: 39 gives 39 / 5 + 1 = 8, 120
        // would give 25 and stops at 9, and -7 falls back to 1.
        int page;
    } cases[] = { { 0, 1 }, { 4, 1 }, { 5, 2 }, { 39, 8 }, { 40, 9 }, { 120, 9 }, { -7, 1 } };
    for (const auto& c : cases) {
        store->setInt(ProgressKey::mapcenterLevel, c.mapcenterLevel);
        MainMenuScene* menu = openMenu();
        ASSERT_NE(menu->getMapLayer(), nullptr);
        EXPECT_EQ(menu->getMapLayer()->getPage(), c.page) << "mapcenter_level " << c.mapcenterLevel;
    }
}

TEST_F(MainMenuSceneTest, PressingTheCurrentTabAgainOnlyReMarksIt)
{
    finishTutorial();
    MainMenuScene* menu = openMenu();
    MainMapScene* map = menu->getMapLayer();
    audio().clear();
    tap(menu->getTabItem(kMainMenuTabMap));
    stepSeconds(1);
    EXPECT_EQ(plays(kTabChangeSound), 0);
    EXPECT_EQ(menu->getMapLayer(), map) << "the page is not swapped";
    EXPECT_EQ(marks(menu), "*...");
}

TEST_F(MainMenuSceneTest, ATabSwapsThePageAndOnlyTheMapTabShowsBackAndArsenal)
{
    finishTutorial();
    MainMenuScene* menu = openMenu();
    // The menu opens on the map, so starting with rank and ending with map makes each tap a real
    // change and also covers the way back.
    const int tabs[] = { kMainMenuTabRank, kMainMenuTabShop, kMainMenuTabAct, kMainMenuTabMap };
    for (int tab : tabs) {
        audio().clear();
        tap(menu->getTabItem(tab));
        EXPECT_EQ(plays(kTabChangeSound), 1) << "tab " << tab;
        // Long enough for the page change to end; a tap made while it still runs would be ignored.
        stepSeconds(0.8);
        EXPECT_EQ(menu->getCurrentTab(), tab);
        EXPECT_EQ(menu->getMapLayer() != nullptr, tab == kMainMenuTabMap);
        EXPECT_EQ(menu->getShopLayer() != nullptr, tab == kMainMenuTabShop);
        EXPECT_EQ(menu->getActLayer() != nullptr, tab == kMainMenuTabAct);
        EXPECT_EQ(menu->getRankLayer() != nullptr, tab == kMainMenuTabRank);
        EXPECT_EQ(menu->getBackItem()->isVisible(), tab == kMainMenuTabMap) << "tab " << tab;
        EXPECT_EQ(menu->getArsenalItem()->isVisible(), tab == kMainMenuTabMap) << "tab " << tab;
        std::string expected = "....";
        expected[tab] = '*';
        EXPECT_EQ(marks(menu), expected);
    }
    // The getters above only tell what the menu points to. Walking the children also finds an
    // activities or rank page that was let go but never removed; the one page left here is the
    // map.
    int pages = 0;
    for (const auto& child : menu->getChildren()) {
        if (dynamic_cast<MainMapScene*>(child.get()) || dynamic_cast<MainActScene*>(child.get())
            || dynamic_cast<MainAchievementScene*>(child.get()))
            ++pages;
    }
    EXPECT_EQ(pages, 1) << "every old page was removed";
}

TEST_F(MainMenuSceneTest, ATabPressWhileThePageChangeRunsIsIgnored)
{
    finishTutorial();
    MainMenuScene* menu = openMenu();
    tap(menu->getTabItem(kMainMenuTabRank));
    // 12 frames, still inside the page change. The rank tab is already marked by then, so the mark
    // moves before the change is over.
    stepSeconds(0.2);
    audio().clear();
    tap(menu->getTabItem(kMainMenuTabAct));
    EXPECT_EQ(plays(kTabChangeSound), 0);
    EXPECT_EQ(marks(menu), "...*");
    stepSeconds(1);
    EXPECT_EQ(menu->getCurrentTab(), kMainMenuTabRank);
    EXPECT_NE(menu->getRankLayer(), nullptr);
    EXPECT_EQ(menu->getActLayer(), nullptr);
}

TEST_F(MainMenuSceneTest, TheTutorialKeysDecideWhichButtonsWorkAfterTheOpening)
{
    // The tabs and back need step 2 done and step 3 not set, which is also how finishTutorial
    // leaves them. The keys are written before each opening.
    const struct {
        bool guide2;
        bool guide3;
        bool tabsAndBack;
        bool arsenal;
    } cases[] = {
        { false, false, false, true }, // a new player: only the arsenal leads on
        { true, false, true, true }, { true, true, false, false }, // the level map's own prompt is pending
    };
    for (const auto& c : cases) {
        setGuide(2, c.guide2);
        setGuide(3, c.guide3);
        MainMenuScene* menu = openMenu();
        for (int tab = 0; tab < MainMenuScene::kTabCount; ++tab)
            EXPECT_EQ(enabled(menu->getTabItem(tab)), c.tabsAndBack) << c.guide2 << c.guide3 << " tab " << tab;
        EXPECT_EQ(enabled(menu->getBackItem()), c.tabsAndBack) << c.guide2 << c.guide3;
        EXPECT_EQ(enabled(menu->getArsenalItem()), c.arsenal) << c.guide2 << c.guide3;
        EXPECT_EQ(menu->getGuideMask()->isVisible(), !c.guide2) << "the arsenal prompt";
    }
}

TEST_F(MainMenuSceneTest, FirstArsenalVisitPreparesItsTutorialAndKeepsCoinsBoughtBefore)
{
    const struct {
        int coins;
        // A small purse is raised, 1000 to 3500, while 8000 stays as it is.
        int after;
    } cases[] = { { 1000, 3500 }, { 8000, 8000 } };
    for (const auto& c : cases) {
        // These three start with values other than the ones the visit must leave, so the checks
        // cannot pass on untouched keys. The -9 default below likewise tells a key that was
        // written from one that is absent.
        store->setInt(ProgressStore::key(ProgressKey::weaponBuy, 21), 1);
        store->setInt(ProgressStore::key(ProgressKey::equipWeapon, 3), 5);
        store->setInt(ProgressStore::key(ProgressKey::myweaponUnlock, 3), 1);
        gPlayerCoin = c.coins;
        MainMenuScene* menu = openMenu();
        tap(menu->getArsenalItem());
        EXPECT_EQ(gPlayerCoin, c.after);
        EXPECT_EQ(store->getInt(ProgressKey::coin, 0), c.after);
        EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::weaponBuy, 21), -9), 0);
        EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::equipWeapon, 3), -9), -1);
        EXPECT_EQ(store->getInt(ProgressStore::key(ProgressKey::myweaponUnlock, 3), -9), 0);
        EXPECT_FALSE(menu->getGuideMask()->isVisible());
        stepSeconds(0.6);
        EXPECT_NE(runningLayer<WeaponScene>(), nullptr);
    }
}

TEST_F(MainMenuSceneTest, ActivitiesTabShowsItsPromptAndLocksEvenWhenAlreadyCurrent)
{
    finishTutorial();
    // Has to follow finishTutorial, which marks step 5 as done.
    setGuide(5, false);
    MainMenuScene* menu = openMenu();
    // The first press comes from the map, the second finds the activities tab already current.
    for (int press = 0; press < 2; ++press) {
        tap(menu->getTabItem(kMainMenuTabAct));
        EXPECT_TRUE(menu->getGuideMask()->isVisible()) << "press " << press;
        EXPECT_EQ(menu->getUpperGuideLabel()->getString(), GameTexts::guideInfo(35));
        EXPECT_FALSE(enabled(menu->getTabItem(kMainMenuTabAct)));
        stepSeconds(1);
        // The prompt has locked the tab, so without this the second tap would not reach it. Hiding
        // the mask as well makes the next visibility check prove that the prompt came up again.
        menu->setMenuEnabled(true);
        menu->getGuideMask()->setVisible(false);
    }
}

TEST_F(MainMenuSceneTest, ASpinHoldKeepsEveryButtonOffUntilItEnds)
{
    finishTutorial();
    MainMenuScene* menu = openMenu();
    menu->holdForSpin(true);
    menu->setMenuEnabled(true); // as the wheel's help closing would
    EXPECT_FALSE(enabled(menu->getTabItem(kMainMenuTabMap)));
    EXPECT_FALSE(enabled(menu->getArsenalItem()));
    menu->holdForSpin(false);
    EXPECT_TRUE(enabled(menu->getTabItem(kMainMenuTabMap)));
    EXPECT_TRUE(enabled(menu->getArsenalItem()));

    // The reverse case: the menu is already off when the hold begins, so ending the hold must not
    // switch it on.
    menu->setMenuEnabled(false);
    menu->holdForSpin(true);
    menu->holdForSpin(false);
    EXPECT_FALSE(enabled(menu->getTabItem(kMainMenuTabMap))) << "the hold gives back what was there";
}

TEST_F(MainMenuSceneTest, OpeningReadyFromTheCommandLineHoldsTheMenuAsChoosingALevelDoes)
{
    finishTutorial();
    store->setInt(ProgressKey::completeLevel, 7);
    StartScreens::open("ready:6");
    step(1);
    MainMenuScene* menu = runningLayer<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    // Waiting this long gives the opening its chance to enable the buttons, so the checks below
    // show that the ready screen's hold outlasts it.
    stepSeconds(4); // past the whole opening and the map's new-level effect
    EXPECT_TRUE(menu->isReadyScreenOpen());
    EXPECT_EQ(store->getInt(ProgressKey::currentLevel, 0), 6);
    // Level 6 is the first of the second group of five, hence map 2.
    EXPECT_EQ(store->getInt(ProgressKey::selectedMap, 0), 2);
    for (int tab = 0; tab < MainMenuScene::kTabCount; ++tab)
        EXPECT_FALSE(enabled(menu->getTabItem(tab)));
    EXPECT_FALSE(enabled(menu->getArsenalItem()));
    ASSERT_NE(menu->getMapLayer(), nullptr);
    EXPECT_FALSE(menu->getMapLayer()->isTouchEnabled());
    EXPECT_FALSE(enabled(menu->getMapLayer()->getLevelButton(0)));
    EXPECT_FALSE(enabled(menu->getMapLayer()->getRightArrow()));
}

TEST_F(MainMenuSceneTest, ThePlayTimeClockTicksEverySecond)
{
    gTimeLineCurrentTime = 10;
    openMenu();
    stepSeconds(3.5);
    EXPECT_EQ(gTimeLineCurrentTime, 15) << "1.5 s of opening and 3.5 s more";
    EXPECT_EQ(store->getInt(ProgressKey::timelineTime, 0), 15);

    // A run started on the menu from the command line skips the title, which loads the clock: it counts on from
    // what was saved.
    store->setInt(ProgressKey::timelineTime, 30);
    // With the global at 0, a result of 31 can only come from the saved 30 plus one tick; 1.05 s
    // is 63 frames, just past the first second.
    gTimeLineCurrentTime = 0;
    StartScreens::open("menu");
    stepSeconds(1.05);
    EXPECT_EQ(store->getInt(ProgressKey::timelineTime, 0), 31);
}

} // namespace
