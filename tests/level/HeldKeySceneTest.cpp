#include "level/ZombieFixture.h"

#include "battle/overlays/GamePauseScene.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "engine/input/HeldKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A level on flat sections, its move pad held by the desktop's key (or a script's press) rather than a finger.
class HeldKeySceneTest : public ZombieFixture {
protected:
    // In the next frame's input step, as the front ends deliver their keys.
    static void pressKey(const char* control)
    {
        engine::Director::shared().post([control] { engine::HeldKeys::press(control); });
    }
    static void releaseKey(const char* control)
    {
        engine::Director::shared().post([control] { engine::HeldKeys::release(control); });
    }
    void tap(engine::Vec2 at)
    {
        touchDown(kTapFinger, at);
        step();
        touchUp(kTapFinger, at);
        step();
    }
    void tapButton(engine::MenuItem* button)
    {
        ASSERT_NE(button, nullptr);
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    // How far into the map the hero stands; it grows while he runs, whether he or the map moves on the screen.
    float heroMapX() const { return scene->MapPos(heroAt()).x; }
    bool runsFor(int frames)
    {
        const float from = heroMapX();
        step(frames);
        return heroMapX() > from + 10;
    }
};

// The key held when the fight stops (the pause overlay, the revive offer) still holds the move pad when the fight
// takes touches again: the hero runs on once it does (after the revive's free strike, once its pose ends). Let go
// meanwhile, the key leaves him standing.
TEST_F(HeldKeySceneTest, AKeyHeldWhileTheFightStopsRunsTheHeroAgainOnceItGoesOn)
{
    struct Stop {
        const char* what;
        std::function<void()> stop;
        std::function<void()> goOn;
    };
    const Stop stops[] = {
        { "the pause overlay", [this] { press(BattleScene::kTagPause); },
            [this] {
                auto* pause = dynamic_cast<GamePauseScene*>(scene->pauseLayer.get());
                ASSERT_NE(pause, nullptr);
                step(20); // the overlay has popped in
                tapButton(pause->getButton(GamePauseScene::kContinueTag));
                stepUntilDriverRuns();
            } },
        { "the revive offer",
            [this] {
                ProgressStore::setDiamondValue(25);
                hero()->jumpAction();
                hero()->setState(kPlayerFalling);
                scene->airTime = 1.5f;
                hero()->setPosition(heroAt().x, -150); // out of the map: the next frame finds him there
                step();
                ASSERT_TRUE(offerShown());
            },
            [this] {
                auto* offer = dynamic_cast<GameSaveMeScene*>(scene->getChildByTag(BattleScene::kTagSaveMe));
                ASSERT_NE(offer, nullptr);
                step(20); // the offer has grown in
                tapButton(offer->getButton(GameSaveMeScene::kReviveTag));
                ASSERT_FALSE(offerShown());
                ASSERT_EQ(hero()->state, kPlayerMissile) << "the free strike holds the pad back for a while";
                ASSERT_GT(stepUntil(200, [this] { return hero()->state != kPlayerMissile; }), 0);
            } },
    };
    for (const Stop& s : stops) {
        for (bool letGo : { false, true }) {
            SCOPED_TRACE(std::string(s.what) + (letGo ? ", let go meanwhile" : ", held"));
            SetUp();
            openFlatLevel();
            pressKey("right");
            ASSERT_TRUE(runsFor(30));
            s.stop();
            EXPECT_FALSE(runsFor(10));
            if (letGo)
                releaseKey("right");
            step(5);
            s.goOn();
            EXPECT_EQ(runsFor(30), !letGo);
            EXPECT_EQ(scene->isMoving, !letGo);
        }
    }
}

// A key held from before a level with an opening dialogue does not answer the dialogue, which takes touches as
// taps; it runs the hero once the last line is tapped away and the fight takes touches.
TEST_F(HeldKeySceneTest, AKeyHeldThroughTheOpeningDialogueRunsTheHeroOnceItIsOver)
{
    for (bool letGo : { false, true }) {
        SCOPED_TRACE(letGo ? "let go during the dialogue" : "held");
        SetUp();
        writeFlatLevel(8); // one line
        engine::HeldKeys::press("right"); // no screen has named the pad yet
        openLevel(8, true);
        step(30);
        ASSERT_TRUE(scene->guideMask->isVisible()) << "the dialogue still waits for its tap";
        if (letGo)
            releaseKey("right");
        step(5);
        tap({ 400, 300 });
        EXPECT_FALSE(scene->guideMask->isVisible());
        stepUntilDriverRuns();
        EXPECT_EQ(runsFor(30), !letGo);
    }
}

} // namespace
