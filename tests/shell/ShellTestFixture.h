#pragma once

#include "support/GameTestFixture.h"

#include "engine/core/Director.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <cmath>
#include <string>

// The shell's screens on the design window (800 x 480, one point per design point), driven through touches as a
// player drives them: taps on what is drawn, drags, and game time in seconds.
class ShellTestFixture : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        useWindow({ 800, 480 });
        sound_effect = true;
    }

    static void useWindow(engine::Size size)
    {
        engine::Director::shared().setWindowSize(size);
        GameGlobals::initLayout(size, size);
    }

    static engine::TouchDispatcher& touches() { return engine::Director::shared().getTouchDispatcher(); }
    static void tapAt(engine::Vec2 p)
    {
        touches().touchBegan(0, p);
        touches().touchEnded(0, p);
    }
    // The window point at the middle of what the node draws.
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({ size.width / 2, size.height / 2 });
    }
    static void tap(const engine::Node* node) { tapAt(centreOf(node)); }
    static void drag(engine::Vec2 from, engine::Vec2 to)
    {
        touches().touchBegan(0, from);
        touches().touchMoved(0, { (from.x + to.x) / 2, (from.y + to.y) / 2 });
        touches().touchMoved(0, to);
        touches().touchEnded(0, to);
    }
    static void stepSeconds(double seconds) { step(int(std::lround(seconds * 60))); }

    void setGuide(int step, bool done) { store->setBool(ProgressStore::key(ProgressKey::mainGuide, step), done); }
    // Every menu tutorial step done, so the screens open as a returning player sees them: step 3 hands a prompt
    // on and step 7 holds the unpaid guide bonus, so both are off once the tutorial is over.
    void finishTutorial()
    {
        for (int step = 1; step <= 12; ++step)
            setGuide(step, step != 3 && step != 7);
    }

    // How many times the effect of a sound id was played.
    static int plays(int soundId)
    {
        const auto played = audio().filesOf(engine::AudioCall::Kind::Play);
        return int(std::count(played.begin(), played.end(), std::string(CommonUtiles::soundFile(soundId))));
    }
};
