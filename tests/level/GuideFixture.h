#pragma once

#include "battle/BattleFixture.h"

#include "engine/scene/Label.h"
#include "level/GuideScene.h"

#include <gtest/gtest.h>

// The tutorial on fixture maps: its three sections and its background written as TMX text into the test's resource
// folder, with the helpers of the battle fixture (touches, presses, queued random numbers, the memory store).
class GuideFixture : public BattleFixture {
protected:
    static constexpr int kTop = 120; // the road top of the plain sections
    // Where a tap that lands on no control goes.
    static constexpr engine::Vec2 kNowhere { 400, 300 };

    // A flat road at kTop across `columns` tiles.
    static FixtureMap plainSection(int columns = 60)
    {
        FixtureMap map(columns);
        map.road(0, 0, map.width(), kTop);
        return map;
    }
    void writeTutorial(const FixtureMap& first, const FixtureMap& second, const FixtureMap& third)
    {
        res.write("tile/m_0_2.tmx", FixtureMap(80).tmx());
        writeSection(1, first);
        writeSection(2, second);
        writeSection(3, third);
    }
    void writePlainTutorial() { writeTutorial(plainSection(), plainSection(), plainSection()); }

    // The tutorial as the loading screen opens it; a scene already running is replaced first.
    GuideScene* openTutorial()
    {
        bool replacing = engine::Director::shared().getRunningScene() != nullptr;
        engine::Director::shared().runWithScene(GuideScene::scene());
        if (replacing)
            step();
        guide = runningLayer<GuideScene>();
        return guide;
    }
    // Steps until the speech bar has arrived and the first prompt waits for its tap.
    void stepUntilFirstPrompt()
    {
        ASSERT_GT(stepUntil(60, [this] { return guide->GuideStep[0]; }), 0);
    }
    // The three opening taps and the first touch on the move pad, released: the driver runs and no prompt waits.
    void playPastTheOpening()
    {
        stepUntilFirstPrompt();
        for (int i = 0; i < 3; ++i)
            tap();
        holdMovePad();
        step();
        releaseMovePad();
        step();
        ASSERT_TRUE(guide->isUpdateTimerRunning());
    }

    // A finger down and up again, one frame apart.
    void tap(engine::Vec2 at = kNowhere)
    {
        touchDown(kTapFinger, at);
        step();
        touchUp(kTapFinger, at);
        step();
    }
    void holdFireButton() { touchDown(kTapFinger, guide->fireButton->getPosition()); }
    void releaseFireButton() { touchUp(kTapFinger, guide->fireButton->getPosition()); }

    // The pending steps, in order.
    std::vector<int> pending() const
    {
        std::vector<int> out;
        for (int i = 0; i < GuideScene::kGuideStepCount; ++i)
            if (guide->GuideStep[i])
                out.push_back(i);
        return out;
    }
    std::string promptText() const { return guide->guideText1->getString(); }
    bool promptShown() const { return guide->guideMask->isVisible() && guide->guideBar1->isVisible(); }

    GuideScene* guide = nullptr;
};
