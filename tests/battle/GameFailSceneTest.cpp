/*
 * Opens the defeat overlay on a recording owner and checks that each of its three buttons fades to
 * the right screen, that the fail sound plays once at set-up and that the back key never reaches
 * the owner.
 */
#include "battle/overlays/GameFailScene.h"
#include "arsenal/WeaponScene.h"
#include "engine/input/TouchDispatcher.h"
#include "foundation/LoadingScene.h"
#include "shell/MainMenuScene.h"
#include "support/OverlayFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

class GameFailSceneTest : public OverlayFixture { };

TEST_F(GameFailSceneTest, EachButtonLeavesForItsScreenThroughAFade)
{
    struct Case {
        int tag;
        const char* screen;
    };
    for (const Case c : { Case { GameFailScene::kMainMenuTag, "MainMenuScene" },
             Case { GameFailScene::kReplayTag, "LoadingScene" }, Case { GameFailScene::kArsenalTag, "WeaponScene" } }) {
        SCOPED_TRACE(c.screen);
        // The tap below replaces the running scene, so each case needs a new owner in a new scene.
        owner = engine::makeRef<RecordingOwner>();
        owner->setKeypadEnabled(true);
        auto scene = engine::Scene::create();
        scene->addChild(owner);
        engine::Director::shared().replaceScene(scene);
        step();
        audio().clear();

        auto fail = GameFailScene::create();
        owner->addChild(fail, 10);
        EXPECT_EQ(playsOf(38).size(), 1u) << "the fail sound at set-up";
        engine::Director::shared().getTouchDispatcher().backKey();
        EXPECT_TRUE(owner->calls.empty()) << "the back key is taken and ignored";

        tapItem(fail->getButton(c.tag));
        // One tap disables all three buttons, so a second tap cannot start another change of scene
        // during the fade.
        for (int tag : { 0, 1, 2 })
            EXPECT_FALSE(fail->getButton(tag)->isEnabled());
        // One frame more than the 30 of a 0.5 s fade.
        step(31);
        engine::Scene* running = engine::Director::shared().getRunningScene();
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_STREQ(running->getChildren().front()->typeName(), c.screen);
    }
}

} // namespace
