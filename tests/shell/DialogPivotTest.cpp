#include "ActivitiesFixture.h"
#include "TitleFixture.h"
#include "arsenal/PowerShowScene.h"
#include "shell/MainMapScene.h"

#include <gtest/gtest.h>

namespace {

// A full-window layer pulses in place while it scales: the window's centre stays where it is drawn.
void expectCentreInPlace(const engine::Node* layer, const char* what)
{
    const engine::Vec2 centre { winSize.width / 2, winSize.height / 2 };
    const engine::Vec2 shown = layer->convertToWorldSpace(centre);
    EXPECT_NE(layer->getScale(), 1.0f) << what << " is still scaling";
    EXPECT_NEAR(shown.x, centre.x, 0.01) << what;
    EXPECT_NEAR(shown.y, centre.y, 0.01) << what;
}

class TitleDialogPivotTest : public TitleFixture { };
class MenuPagePivotTest : public ActivitiesFixture { };

// The daily bonus pops in and shrinks away about the window's centre, and so does the power show when it closes,
// instead of sliding towards the lower left corner they are placed by.
TEST_F(TitleDialogPivotTest, DialogsPopInAndShrinkAwayAboutTheWindowCentre)
{
    FirstScene* title = openTitle();
    DailyBonusScene* bonus = waitForDialog<DailyBonusScene>(title);
    ASSERT_NE(bonus, nullptr);
    step(3);
    expectCentreInPlace(bonus, "the bonus popping in");
    step(30);
    bonus->getGetItem()->activate();
    step(int(0.25 * 60));
    expectCentreInPlace(bonus, "the bonus shrinking away");

    gPlayerPower = 1400;
    auto show = PowerShowScene::create(PowerShowOrigin::arsenal, 1300);
    show->setPosition(0, 0);
    title->addChild(show, 10);
    stepUntil(600, [&] { return !show->getLight()->isVisible(); });
    step(3);
    expectCentreInPlace(show.get(), "the power show closing");
}

// The map flies in from the upper right corner to fill the window; a new tab's page and the activities' sub-page
// scale in about the window's centre.
TEST_F(MenuPagePivotTest, PagesScaleInAboutTheWindowCentreAndTheMapFliesInFromTheUpperRight)
{
    finishTutorialAfterTitle();
    engine::Director::shared().runWithScene(MainMenuScene::scene());
    MainMenuScene* opened = runningLayer<MainMenuScene>();
    stepUntil(120, [&] { return opened->getMapLayer() != nullptr; });
    const MainMapScene* map = opened->getMapLayer();
    const engine::Vec2 start = map->convertToWorldSpace({ 400, 240 });
    EXPECT_NEAR(start.x, 800, 0.01) << "tiny in the upper right corner";
    EXPECT_NEAR(start.y, 480, 0.01);
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(map->getScale(), 1.0f);
    EXPECT_NEAR(map->boundingBox().minX(), 0, 0.01) << "it ends filling the window";
    EXPECT_NEAR(map->boundingBox().minY(), 0, 0.01);

    tap(opened->getTabItem(kMainMenuTabAct));
    stepUntil(60, [&] { return opened->getActLayer() != nullptr; });
    step(3);
    MainActScene* page = opened->getActLayer();
    expectCentreInPlace(page, "the activities page");
    expectCentreInPlace(page->getChildByTag(MainActScene::kSubPageTag), "its time-line sub-page");
}

} // namespace
