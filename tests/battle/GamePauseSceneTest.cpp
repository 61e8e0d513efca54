/*
 * Drives the pause overlay through its buttons and checks its effect on the owner, the saved
 * settings, the audio log and the running scene. The overlay gets an owner id and an owner
 * pointer, and both decide whether Continue reaches anybody. Closing is spread over half a second,
 * so those tests count frames from the press. The settings test follows the click sound, the
 * switch pictures and the store together, as the order of click and flip decides what is heard.
 */
#include "battle/overlays/GamePauseScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "shell/MainMenuScene.h"
#include "support/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

class GamePauseSceneTest : public OverlayFixture {
protected:
    // Held by the test too, so it can be looked at after it has left the screen.
    engine::RefPtr<GamePauseScene> openPause(int ownerId = 0)
    {
        auto pause = GamePauseScene::create(ownerId);
        // Set before the overlay joins the tree and before any tap, since Continue calls back
        // through this pointer.
        pause->setOwner(owner.get());
        owner->addChild(pause, 10);
        return pause;
    }
    static void backKey() { engine::Director::shared().getTouchDispatcher().backKey(); }
};

TEST_F(GamePauseSceneTest, ContinueCallsTheOwnerAtOnceWhoseDriverRestartsWhileTheOverlayStillShrinks)
{
    auto pause = openPause();
    // Counted before the tap, so the pieces that leave during closing can be checked one by one
    // without a fixed number of children.
    const size_t children = pause->getChildrenCount();
    tapItem(pause->getButton(GamePauseScene::kContinueTag));
    const uint64_t pressed = currentFrame();

    EXPECT_EQ(owner->calls, std::vector<std::string> { "setMenuAndTimer" });
    EXPECT_EQ(pause->getChildrenCount(), children - 1) << "the mask goes at once";
    for (int tag : { 0, 1, 2, 3 })
        EXPECT_FALSE(pause->getButton(tag)->isEnabled()) << tag;

    // The three steps add up to the 30 frames of the closing: 18 for the owner's restart, 11 more
    // with the overlay still there, and the last one that removes it.
    step(18);
    EXPECT_EQ(owner->driverRestartFrame, pressed + 18) << "0.3 s after the press";
    EXPECT_EQ(pause->getParent(), owner.get()) << "still shrinking";
    EXPECT_EQ(pause->getChildrenCount(), children - 2) << "the title bar flew off in 0.2 s";
    step(11);
    EXPECT_EQ(pause->getParent(), owner.get());
    step(1);
    EXPECT_EQ(pause->getParent(), nullptr) << "removed 0.5 s after the press";
    EXPECT_EQ(owner->calls.size(), 1u);
}

TEST_F(GamePauseSceneTest, AnOwnerIdOutsideTheFightingScreensCallsNobody)
{
    // The owner pointer is set here as well, so it is the id 6 alone that keeps Continue from
    // calling it.
    auto pause = openPause(6);
    tapItem(pause->getButton(GamePauseScene::kContinueTag));
    EXPECT_TRUE(owner->calls.empty());
    step(30);
    EXPECT_EQ(pause->getParent(), nullptr) << "it still closes";
}

// The click plays before the switch flips: switching the effects off clicks, switching them back on is silent.
TEST_F(GamePauseSceneTest, EachSwitchFlipsItsSettingAndPictureAfterTheClick)
{
    const int flushes = store->flushCount();
    auto pause = openPause();
    engine::MenuItemSprite* sound = pause->getButton(GamePauseScene::kSoundTag);
    engine::MenuItemSprite* musicSwitch = pause->getButton(GamePauseScene::kMusicTag);
    EXPECT_EQ(sound->getSelectedImage()->getImagePath(), "button/btn_soundon.png") << "same picture, dimmed";
    EXPECT_EQ(sound->getSelectedImage()->getOpacity(), CommonUtiles::kSelectedOpacity);

    struct Press {
        engine::MenuItemSprite* button;
        // A reference to the live setting, so reading it after the tap gives the new value and not
        // a copy from when the table was built.
        bool& state;
        const char* key;
        bool clicks;
    };
    // The order matters. The first press still clicks because effects are on, the second is silent
    // because they are off, and both music presses click because effects are back on by then.
    const Press presses[]
        = { { sound, sound_effect, "sound_effect", true }, { sound, sound_effect, "sound_effect", false },
              { musicSwitch, music, "music", true }, { musicSwitch, music, "music", true } };
    bool expected[2] = { true, true };
    for (const Press& p : presses) {
        const size_t clicks = playsOf(32).size();
        // A reference as well, so the flip is kept for the next press of the same switch.
        bool& want = expected[p.button == sound ? 0 : 1];
        want = !want;
        tapItem(p.button);
        SCOPED_TRACE(testing::Message() << p.key << " now " << want);
        EXPECT_EQ(p.state, want);
        // The default is the opposite of the wanted value, so a key that was not written fails the
        // check.
        EXPECT_EQ(store->getBool(p.key, !want), want);
        EXPECT_EQ(playsOf(32).size(), clicks + (p.clicks ? 1 : 0));
        const char* now = want ? "button/btn_soundon.png" : "button/btn_soundoff.png";
        const char* other = want ? "button/btn_soundoff.png" : "button/btn_soundon.png";
        EXPECT_EQ(p.button->getNormalImage()->getImagePath(), now);
        EXPECT_EQ(p.button->getDisabledImage()->getImagePath(), now);
        // From the first press on, the pressed picture is the one the next press would lead to;
        // before that it was the same picture dimmed.
        EXPECT_EQ(p.button->getSelectedImage()->getImagePath(), other);
    }
    EXPECT_EQ(store->flushCount(), flushes) << "the switches are saved, not flushed";

    auto musicCalls = [] {
        std::vector<engine::AudioCall::Kind> kinds;
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.kind == engine::AudioCall::Kind::MusicPause || call.kind == engine::AudioCall::Kind::MusicResume)
                kinds.push_back(call.kind);
        }
        return kinds;
    };
    // The two music presses give one pause and one resume in that order, and the two effect
    // presses add neither.
    EXPECT_EQ(musicCalls(),
        (std::vector<engine::AudioCall::Kind> {
            engine::AudioCall::Kind::MusicPause, engine::AudioCall::Kind::MusicResume }));
}

TEST_F(GamePauseSceneTest, QuitAsksFirstAndLeavesForTheMainMenuWritingNothing)
{
    // With its keypad on, the owner would receive the back key if the overlay let it through.
    owner->setKeypadEnabled(true);
    auto pause = openPause();
    tapItem(pause->getButton(GamePauseScene::kQuitTag));
    ASSERT_NE(pause->getChildByTag(GamePauseScene::kReturnLayerTag), nullptr);
    for (int tag : { 0, 1, 2, 3 })
        EXPECT_FALSE(pause->getButton(tag)->isEnabled()) << "the quit stays pressed until cancel";

    tapItem(pause->getButton(GamePauseScene::kQuitCancelTag));
    EXPECT_EQ(pause->getChildByTag(GamePauseScene::kReturnLayerTag), nullptr);
    for (int tag : { 0, 1, 2, 3 })
        EXPECT_TRUE(pause->getButton(tag)->isEnabled()) << tag;

    backKey();
    EXPECT_TRUE(owner->calls.empty()) << "the overlay takes the back key and does nothing with it";

    // Taken after the cancelled quit, so the comparison covers the confirmed one alone.
    const auto before = written();
    const int flushes = store->flushCount();
    tapItem(pause->getButton(GamePauseScene::kQuitTag));
    tapItem(pause->getButton(GamePauseScene::kQuitOkTag));
    step(31);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr) << "after a 0.5 s fade";
    EXPECT_EQ(written(), before) << "no result booked, the ready boosts kept";
    EXPECT_EQ(store->flushCount(), flushes);
    EXPECT_TRUE(owner->calls.empty());
}

} // namespace
