/*
 * Calls the application's lifecycle callbacks directly and checks what they leave in the store,
 * the director and the audio call list. Launch comes first where a purchase is credited, while the
 * pause test sets up its own music and then goes to the background and back.
 */
#include "foundation/AppDelegate.h"

#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "foundation/SplashScene.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AudioCall;

class AppDelegateTest : public GameTestFixture {
protected:
    // A resource root holding the title track, so that the music really sounds and can be paused.
    void useTitleTrack()
    {
        // The content only has to exist as a file here. The test below asks for the same track
        // under a name ending in .mp3.
        res.write("sound/music_first.wav", "RIFF");
        res.use();
    }
    int count(AudioCall::Kind kind) { return int(audio().filesOf(kind).size()); }
};

TEST_F(AppDelegateTest, FirstLaunchGrantsTheStartingKitFlushesOnceAndRunsTheSplash)
{
    // Set before the launch, because the scale factors checked below are those for a 1280 x 720
    // window.
    engine::Director::shared().setWindowSize({ 1280, 720 });
    EXPECT_TRUE(AppDelegate::applicationDidFinishLaunching());

    EXPECT_FLOAT_EQ(fScaleX, 1.6f);
    EXPECT_FLOAT_EQ(fScaleN, 1.5f);
    auto stored = written();
    for (const char* key : { "weapon_unlock11", "weapon_unlock12", "weapon_unlock16", "weapon_unlock17",
             "weapon_unlock21", "weapon_unlock22", "weapon_unlock23", "weapon_buy11", "weapon_buy16",
             "myweapon_unlock1", "myweapon_unlock2" }) {
        EXPECT_EQ(stored[key], "1") << key;
    }
    // Neighbours of the granted keys must stay unset, which shows that the grant is not made for
    // whole ranges.
    EXPECT_EQ(store->getInt("weapon_unlock13", 0), 0);
    EXPECT_EQ(store->getInt("weapon_buy12", 0), 0);
    EXPECT_EQ(store->getInt("myweapon_unlock3", 0), 0);
    // The default of -1 tells a missing key from a stored value.
    EXPECT_EQ(store->getInt("spin_total_point", -1), 30);
    EXPECT_EQ(store->getInt("spin_free_count", 0), 0);
    EXPECT_EQ(store->flushCount(), 1) << "the launch flushes once and the splash screen not at all";

    EXPECT_NE(runningLayer<SplashScene>(), nullptr);
    EXPECT_FALSE(engine::Director::shared().isInTransition());
}

TEST_F(AppDelegateTest, LaunchCreditsAPurchaseThatArrivesWithNoStorePageOpen)
{
    AppDelegate::applicationDidFinishLaunching();
    int diamonds = gPlayerDiamond;
    engine::HostBridge::postPurchase(5);
    // The credit is looked for only after one step has run.
    step(1);
    EXPECT_GT(gPlayerDiamond, diamonds);
    EXPECT_EQ(store->getInt("diamond", 0), gPlayerDiamond);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundPauseAndResumeTheMusicOnlyWhenItsSwitchIsOn)
{
    for (bool on : { true, false }) {
        SCOPED_TRACE(on ? "music on" : "music off");
        // Starting afresh keeps the first round's switch and music state out of the second.
        startFresh();
        useTitleTrack();
        store->setBool("music", on);
        // A music screen starts its track and, with the switch off, pauses it at once.
        audio().playBackgroundMusic("sound/music_first.mp3");
        if (!on)
            audio().pauseBackgroundMusic();
        // Drops the play and pause calls made just above, so that the counts below hold only what
        // the callbacks cause.
        audio().clear();

        AppDelegate::applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::shared().isAnimating());
        EXPECT_EQ(count(AudioCall::Kind::MusicPause), on ? 1 : 0);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying());

        AppDelegate::applicationWillEnterForeground();
        EXPECT_TRUE(engine::Director::shared().isAnimating());
        EXPECT_EQ(count(AudioCall::Kind::MusicResume), on ? 1 : 0);
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), on);
        EXPECT_EQ(music, on) << "the switch mirror is read again";
    }
}

} // namespace
