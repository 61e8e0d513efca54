/*
 * Runs the main menu and tests its level map: which levels are locked, cleared or new, how arrows
 * and drags turn the pages, and how a chosen level opens the ready screen. The store's level keys
 * are set before the scene is built, as they decide the page it opens on. Opening, page slide and
 * new-level effect take time, so the length of each step picks the moment a test acts in. Pages
 * count from 1 and places from 0, five to a page: page 2, place 1 is level 7.
 */
#include "shell/MainMapScene.h"

#include "ShellTestFixture.h"
#include "foundation/GameTexts.h"
#include "level/GameReadyScene.h"
#include "shell/MainMenuScene.h"

#include <gtest/gtest.h>

namespace {

using Look = MainMapScene::LevelLook;

constexpr int kTabChangeSound = 72;

class MainMapSceneTest : public ShellTestFixture {
protected:
    // The main menu with its level map, once the opening and the new-level effect have run.
    MainMapScene* openMap(int completeLevel, int mapcenterLevel)
    {
        // Together the two values pick the opening page: (7, 7) opens page 2 and (40, 40) page 9,
        // while (10, 0) opens page 1 although ten levels are cleared.
        store->setInt(ProgressKey::completeLevel, completeLevel);
        store->setInt(ProgressKey::mapcenterLevel, mapcenterLevel);
        engine::Director::shared().runWithScene(MainMenuScene::scene());
        // Long enough for everything that plays at the start. Tests that need an earlier moment
        // run the scene themselves and set `menu` on their own.
        stepSeconds(3);
        menu = runningLayer<MainMenuScene>();
        return menu ? menu->getMapLayer() : nullptr;
    }

    // Writes a page as one letter for each place, so that a whole page compares as a string. Page
    // 2 with 7 levels cleared gives CCNLL: 6 and 7 cleared, 8 new, 9 and 10 locked.
    static std::string looks(int page, int cleared)
    {
        std::string out;
        for (int place = 0; place < MainMapScene::kLevelsPerPage; ++place) {
            switch (MainMapScene::levelLook(page, place, cleared)) {
            case Look::Locked:
                out += 'L';
                break;
            case Look::Cleared:
                out += 'C';
                break;
            case Look::New:
                out += 'N';
                break;
            }
        }
        return out;
    }

    // The ready screen is a direct child of the menu, not of the map. Null means that no level has
    // been chosen.
    static GameReadyScene* readyScreen(const MainMenuScene* menu)
    {
        for (const auto& child : menu->getChildren()) {
            if (auto* ready = dynamic_cast<GameReadyScene*>(child.get()))
                return ready;
        }
        return nullptr;
    }

    // A point on the panel clear of every level button of pages 1 and 2.
    static constexpr engine::Vec2 kOpenGround { 400, 200 };

    // Null until openMap or the test sets it. It points into the running scene, so it has to be
    // fetched again after another scene is run.
    MainMenuScene* menu = nullptr;
};

TEST_F(MainMapSceneTest, LevelsAreLockedClearedOrNewByTheClearedLevel)
{
    // The last open page is the one that holds the first level not yet cleared: after 7 that is
    // level 8 on page 2. After 40 there is no level 41, so the page stays at 8.
    const struct {
        int cleared;
        int lastOpenPage;
        const char* pages[MainMapScene::kWorldPages];
    } cases[] = {
        { 0, 1, { "NLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL" } },
        { 5, 2, { "CCCCC", "NLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL" } },
        { 7, 2, { "CCCCC", "CCNLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL" } },
        { 39, 8, { "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCN" } },
        // With every level cleared the last one still shows as the level to play.
        { 40, 8, { "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCC", "CCCCN" } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainMapScene::lastOpenPage(c.cleared), c.lastOpenPage) << "complete_level " << c.cleared;
        for (int page = 1; page <= MainMapScene::kWorldPages; ++page)
            EXPECT_EQ(looks(page, c.cleared), c.pages[page - 1]) << "complete_level " << c.cleared << " page " << page;
    }
}

TEST_F(MainMapSceneTest, TheLastOpenPageShowsStarsForClearedLevelsAndPulsesTheNewOne)
{
    finishTutorial();
    // Level 6 gets a grade and level 7 none, so the two cleared buttons of page 2 show both the
    // stored star and the default.
    store->setInt(ProgressStore::key(ProgressKey::successType, 6), 1);
    MainMapScene* map = openMap(7, 7);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getPage(), 2);
    // Takes the button's first child to be its star picture, without a check. It is used here on
    // cleared levels alone.
    auto star = [](const engine::Node* button) {
        return static_cast<const engine::Sprite*>(button->getChildren().front().get())->getImagePath();
    };
    ASSERT_NE(map->getLevelButton(0), nullptr);
    ASSERT_NE(map->getLevelButton(1), nullptr);
    EXPECT_EQ(star(map->getLevelButton(0)), "common/success_star1.png");
    EXPECT_EQ(star(map->getLevelButton(1)), "common/success_star3.png") << "a missing grade reads as 3";
    ASSERT_NE(map->getLevelButton(2), nullptr);
    EXPECT_TRUE(map->getLevelButton(2)->isVisible()) << "shown once the new-level effect has played";
    EXPECT_EQ(map->getLevelButton(3), nullptr) << "a locked level is a picture, not a button";
    EXPECT_EQ(map->getLevelButton(4), nullptr);
}

TEST_F(MainMapSceneTest, ChoosingALevelStoresItFlushesAndOpensTheReadyScreenOverTheMenu)
{
    finishTutorial();
    MainMapScene* map = openMap(7, 7);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getLevelButton(1), nullptr);
    const int flushes = store->flushCount();
    tap(map->getLevelButton(1));
    // The chosen map is the page number, and the level is 5 levels of page 1 plus place 1 plus 1,
    // which makes 7.
    EXPECT_EQ(store->getInt(ProgressKey::selectedMap, 0), 2);
    EXPECT_EQ(store->getInt(ProgressKey::currentLevel, 0), 7);
    EXPECT_EQ(store->flushCount(), flushes + 1);
    GameReadyScene* ready = readyScreen(menu);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getZOrder(), MainMenuScene::kReadyScreenZ);
    // The ready screen lies over a menu that is still there, so the map, its buttons and arrows
    // and the menu's own items must all be off, or a touch could reach them from below.
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_FALSE(map->getLevelButton(0)->isEnabled());
    EXPECT_FALSE(map->getRightArrow()->isEnabled());
    EXPECT_FALSE(menu->getTabItem(kMainMenuTabMap)->isEnabled());
    EXPECT_FALSE(menu->getArsenalItem()->isEnabled());
}

TEST_F(MainMapSceneTest, NothingUnderTheReadyScreenWakesUpWhenTheNewLevelEffectEnds)
{
    store->setInt(ProgressKey::completeLevel, 7);
    store->setInt(ProgressKey::mapcenterLevel, 7);
    // Step 2 has to be done for the map to put up its level buttons; without it the wait below
    // would find none.
    setGuide(2, true);
    engine::Director::shared().runWithScene(MainMenuScene::scene());
    menu = runningLayer<MainMenuScene>();
    // Content appears 2.0 s after set-up; the new level's button shows some 0.75 s later.
    stepUntil(300, [&] { return menu->getMapLayer() && menu->getMapLayer()->getLevelButton(0); });
    MainMapScene* map = menu->getMapLayer();
    // Puts the tap after the buttons have appeared but before the new level's button shows, so the
    // effect is still running when the ready screen opens.
    stepSeconds(0.3);
    tap(map->getLevelButton(0));
    ASSERT_NE(readyScreen(menu), nullptr);
    // Lets both the effect and the menu's opening reach their end. Each would normally turn
    // touches back on, which must not happen under the ready screen.
    stepSeconds(3);
    EXPECT_TRUE(map->getLevelButton(2)->isVisible());
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_FALSE(menu->getTabItem(kMainMenuTabMap)->isEnabled()) << "the opening does not enable the menu either";
}

// The arrows' effects show once the map has appeared and go before it slides away; only the right blink points the
// other way.
TEST_F(MainMapSceneTest, TheArrowEffectsShowWithTheMapAndOnlyTheRightBlinkIsMirrored)
{
    finishTutorial();
    MainMapScene* map = openMap(0, 0);
    ASSERT_NE(map, nullptr);
    // Index 1 is the right blink, the one effect that is flipped.
    const bool mirrored[] = { false, true, false, false };
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(map->getArrowEffect(k), nullptr);
        EXPECT_TRUE(map->getArrowEffect(k)->isVisible()) << "effect " << k;
        EXPECT_EQ(map->getArrowEffect(k)->isFlipX(), mirrored[k]) << "effect " << k;
    }
    // No time is stepped after this call: the effects and arrows must be gone at once, before the
    // map starts to slide.
    map->lampHideEffectForChangeTab();
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(map->getArrowEffect(k)->isVisible()) << "effect " << k;
    EXPECT_FALSE(map->getLeftArrow()->isVisible());
    EXPECT_FALSE(map->getRightArrow()->isVisible());
}

TEST_F(MainMapSceneTest, PagesWrapAroundAtBothEnds)
{
    // The ring has nine pages, one more than the eight that hold levels, so paging wraps between 9
    // and 1 rather than at 8.
    EXPECT_EQ(MainMapScene::nextPage(9), 1);
    EXPECT_EQ(MainMapScene::previousPage(1), 9);
    EXPECT_EQ(MainMapScene::nextPage(4), 5);
    EXPECT_EQ(MainMapScene::previousPage(4), 3);

    finishTutorial();
    MainMapScene* map = openMap(40, 40);
    ASSERT_EQ(map->getPage(), 9);
    tap(map->getRightArrow());
    stepSeconds(1);
    EXPECT_EQ(map->getPage(), 1);
    tap(map->getLeftArrow());
    stepSeconds(1.2);
    EXPECT_EQ(map->getPage(), 9);
    EXPECT_FALSE(map->isPageChanging());
    EXPECT_EQ(map->getPanel()->getPosition(), (engine::Vec2 { 400, 278 })) << "the panel comes to rest in place";
}

TEST_F(MainMapSceneTest, OnlyADragLongerThanEightyPointsPages)
{
    // The limit itself does not page: 80 stays and 81 turns. A drag to the left goes to the next
    // page, one to the right to the previous, which from page 1 is page 9. At double size the
    // limit doubles to 160.
    const struct {
        engine::Size window;
        float dx;
        int page;
    } cases[] = {
        { { 800, 480 }, -80, 1 },
        { { 800, 480 }, -81, 2 },
        { { 800, 480 }, 81, 9 },
        { { 800, 480 }, 80, 1 },
        { { 1600, 960 }, -160, 1 }, // the reach grows with the screen
        { { 1600, 960 }, -161, 2 },
    };
    finishTutorial();
    for (const auto& c : cases) {
        // The window is set before the menu is built, and each case builds a new one, so a page
        // turned by the case before does not carry over.
        useWindow(c.window);
        MainMapScene* map = openMap(10, 0);
        ASSERT_EQ(map->getPage(), 1);
        // The same spot as kOpenGround, 400 by 200 in an 800 by 480 window, scaled to the window
        // in use.
        const engine::Vec2 from { c.window.width / 2, c.window.height * 200 / 480 };
        drag(from, { from.x + c.dx, from.y });
        stepSeconds(1);
        EXPECT_EQ(map->getPage(), c.page) << c.window.width << " wide, dx " << c.dx;
    }
}

TEST_F(MainMapSceneTest, ASecondDragWhileThePageChangesIsIgnored)
{
    finishTutorial();
    MainMapScene* map = openMap(10, 0);
    // Forgets the sounds of the opening, so that the single tab sound counted at the end is that
    // of the first drag.
    audio().clear();
    drag(kOpenGround, { kOpenGround.x - 120, kOpenGround.y });
    EXPECT_EQ(map->getPage(), 2);
    stepSeconds(0.2);
    // Makes sure that the second drag and the arrow tap fall within the slide. After it they would
    // page rightly and the test would prove nothing.
    ASSERT_TRUE(map->isPageChanging());
    drag(kOpenGround, { kOpenGround.x - 120, kOpenGround.y });
    tap(map->getRightArrow());
    stepSeconds(1);
    EXPECT_EQ(map->getPage(), 2);
    EXPECT_EQ(plays(kTabChangeSound), 1);
}

TEST_F(MainMapSceneTest, ButtonsOfALeavingPageChooseNothing)
{
    finishTutorial();
    MainMapScene* map = openMap(10, 0);
    // Level 2, the second button of page 1. The page number changes as soon as paging starts, so a
    // press on it reckoned with the new page would store level 7.
    engine::MenuItemSprite* level2 = map->getLevelButton(1);
    tap(map->getRightArrow());
    // Keeps the tap early in the slide, while the button is still on its way out.
    stepSeconds(0.05);
    tap(level2);
    EXPECT_EQ(readyScreen(menu), nullptr);
    EXPECT_EQ(store->getInt(ProgressKey::currentLevel, 0), 0) << "no level of page 2 was chosen by a page-1 button";
}

TEST_F(MainMapSceneTest, BeforeTheArsenalTutorialTheMapShowsNoLevelsAndIgnoresTouches)
{
    // Neither finishTutorial nor setGuide is called first, so the map opens with the arsenal
    // tutorial still ahead.
    MainMapScene* map = openMap(7, 7);
    for (int place = 0; place < MainMapScene::kLevelsPerPage; ++place)
        EXPECT_EQ(map->getLevelButton(place), nullptr);
    EXPECT_EQ(map->getPanel()->getChildrenCount(), 0u);
    // At 200 points this is far past the limit of 80, so it is the tutorial lock that keeps the
    // page, not the length of the drag.
    drag(kOpenGround, { kOpenGround.x - 200, kOpenGround.y });
    tap(map->getRightArrow());
    stepSeconds(1);
    EXPECT_EQ(map->getPage(), 2) << "the page it opened on";
}

TEST_F(MainMapSceneTest, ADragWhileTheMapStillFliesInPagesNothingBeforeTheArsenalTutorial)
{
    store->setInt(ProgressKey::completeLevel, 7);
    store->setInt(ProgressKey::mapcenterLevel, 7);
    engine::Director::shared().runWithScene(MainMenuScene::scene());
    // openMap would wait three seconds and miss this moment, when the map layer exists but has not
    // finished opening.
    stepSeconds(0.8); // the map is in, its opening is not
    menu = runningLayer<MainMenuScene>();
    MainMapScene* map = menu->getMapLayer();
    ASSERT_NE(map, nullptr);
    drag(kOpenGround, { kOpenGround.x + 200, kOpenGround.y }); // towards page 1, five cleared levels
    stepSeconds(3);
    EXPECT_EQ(map->getPage(), 2);
    EXPECT_EQ(map->getPanel()->getChildrenCount(), 0u);
    // No button is expected here. Should one exist after all, it is tapped, so that the checks
    // below also show whether it could choose a level.
    for (int place = 0; place < MainMapScene::kLevelsPerPage; ++place) {
        if (engine::MenuItemSprite* button = map->getLevelButton(place))
            tap(button);
    }
    EXPECT_EQ(readyScreen(menu), nullptr) << "no level is chosen before the arsenal tutorial";
    EXPECT_EQ(store->getInt(ProgressKey::currentLevel, 0), 0);
}

TEST_F(MainMapSceneTest, APendingMapPromptPointsAtTheNewLevelAndLocksEverythingElse)
{
    finishTutorial();
    // Setting step 3 on top of the finished tutorial makes the prompt pending. Tests that leave it
    // out find the map open to touches.
    setGuide(3, true);
    MainMapScene* map = openMap(0, 0);
    EXPECT_TRUE(menu->getLowerGuideBar()->isVisible());
    EXPECT_EQ(menu->getLowerGuideLabel()->getString(), GameTexts::guideInfo(20));
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_FALSE(map->getRightArrow()->isEnabled());
    // The new level's button stays live while the rest is locked; on page 1, place 0 it stores
    // level 1.
    tap(map->getLevelButton(0));
    EXPECT_FALSE(menu->getLowerGuideBar()->isVisible()) << "choosing the level hides the prompt";
    EXPECT_EQ(store->getInt(ProgressKey::currentLevel, 0), 1);
}

TEST_F(MainMapSceneTest, PagingAwayBeforeTheNewLevelShowsLeavesTheMapPromptToThePageThatHoldsIt)
{
    finishTutorial();
    setGuide(3, true);
    store->setInt(ProgressKey::completeLevel, 9); // level 10, the last place of page 2, is the new one
    store->setInt(ProgressKey::mapcenterLevel, 9);
    engine::Director::shared().runWithScene(MainMenuScene::scene());
    stepSeconds(2.2); // page 2's content is in, its new-level effect still runs
    menu = runningLayer<MainMenuScene>();
    MainMapScene* map = menu->getMapLayer();
    ASSERT_EQ(map->getPage(), 2);
    ASSERT_NE(map->getLevelButton(4), nullptr);
    // Confirms that the effect has not ended and the prompt is not up yet, which is the state this
    // test has to page away from.
    ASSERT_FALSE(map->getLevelButton(4)->isVisible());

    drag(kOpenGround, { kOpenGround.x + 120, kOpenGround.y });
    // Reaches 3.7 s in all. The new level's button would have shown at about 2.75 s, so an effect
    // that outlived its page would have brought up the prompt and locked the map by now.
    stepSeconds(1.5);
    ASSERT_EQ(map->getPage(), 1);
    EXPECT_FALSE(menu->getLowerGuideBar()->isVisible()) << "page 1 holds no new level to point at";
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_TRUE(map->getRightArrow()->isEnabled());

    tap(map->getRightArrow());
    // Leaves time for the slide back and for the new-level effect to play again, after which the
    // prompt appears and locks the map.
    stepSeconds(2);
    ASSERT_EQ(map->getPage(), 2);
    EXPECT_TRUE(menu->getLowerGuideBar()->isVisible()) << "back on page 2 the prompt points at level 10";
    EXPECT_FALSE(map->isTouchEnabled());
}

} // namespace
