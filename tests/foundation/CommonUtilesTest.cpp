/*
 * Checks the CommonUtiles helpers through what they leave behind: recorded audio calls, node
 * scales and parents, animation frames, captured log text and a toast stepped frame by frame. The
 * expected results depend on shared state, namely the sound_effect flag and the layout held by
 * GameGlobals. A test therefore sets the state it relies on before calling a helper. Tables of
 * cases are run in loops, with the case values put into failure messages where they are needed to
 * tell cases apart.
 */
#include "foundation/CommonUtiles.h"
#include "support/GameTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "foundation/GameGlobals.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

using engine::AudioCall;
using engine::NullAudioEngine;

namespace {

class CommonUtilesTest : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        // The background test divides the window by this size, so changing 400 x 240 changes its
        // expected scales.
        res.writePng("background/bg_test.png", 400, 240);
        res.writePng("button/btn_test.png", 120, 60);
        res.use();
    }
};

TEST_F(CommonUtilesTest, SoundTableHoldsNinetyFiveDistinctFilesInIdOrder)
{
    auto table = CommonUtiles::soundTable();
    ASSERT_EQ(table.size(), 95u);
    // Copying the names into strings makes the set compare text; a set of const char* would
    // compare addresses and could miss a repeated name.
    std::set<std::string> distinct(table.begin(), table.end());
    EXPECT_EQ(distinct.size(), 95u);
    for (const char* file : table) {
        std::string f = file;
        EXPECT_TRUE(f.starts_with("sound/s_") && f.ends_with(".mp3")) << f;
    }

    struct Entry {
        int id;
        const char* file;
    };
    const Entry entries[] = {
        { 1, "sound/s_addpower.mp3" },
        { 20, "sound/s_boss4_att31.mp3" },
        { 31, "sound/s_button.mp3" },
        { 32, "sound/s_button2.mp3" },
        { 52, "sound/s_shoot_pistol1.mp3" },
        { 67, "sound/s_shoot_rifle11.mp3" },
        { 91, "sound/s_zombie4_show.mp3" },
        { 95, "sound/s_zombie5_hit_knife.mp3" },
    };
    // Ids count from 1, so id 1 is the first table entry and id 95 the last.
    for (const Entry& e : entries)
        EXPECT_STREQ(CommonUtiles::soundFile(e.id), e.file) << "id " << e.id;
    // 0 and 96 lie just past either end. INT_MIN is there because turning an id into an index by
    // subtracting 1 would overflow before a later range check.
    for (int bad : { 0, 96, -1, INT_MIN, INT_MAX })
        EXPECT_STREQ(CommonUtiles::soundFile(bad), "") << "id " << bad;
}

TEST_F(CommonUtilesTest, PlayBtnClkSoundPlaysOnceOnlyWhileEffectsAreOnAndOnlyForAKnownId)
{
    struct Case {
        bool effects;
        int id;
        const char* played; // nullptr: nothing plays
        float volumeAfter;
    };
    // With effects on, the volume ends at 1.0 even for an unknown id; with effects off, neither
    // the volume nor the call list may change.
    const Case cases[] = {
        { true, 31, "sound/s_button.mp3", 1.0f },
        { true, 95, "sound/s_zombie5_hit_knife.mp3", 1.0f },
        { true, 0, nullptr, 1.0f },
        { true, 96, nullptr, 1.0f },
        { true, -1, nullptr, 1.0f },
        { false, 31, nullptr, 0.25f },
        { false, 96, nullptr, 0.25f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("effects " + std::to_string(c.effects) + ", id " + std::to_string(c.id));
        // A starting volume that differs from 1.0 shows whether the call touched it. Without this
        // reset, a case with effects off would see the 1.0 left by an earlier one.
        audio().setEffectsVolume(0.25f);
        audio().clear();
        sound_effect = c.effects;

        CommonUtiles::playBtnClkSound(c.id);

        auto played = audio().filesOf(AudioCall::Kind::Play);
        if (c.played) {
            // Stops the test here if the count is wrong, so played[0] is never read from an empty
            // list.
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0], c.played);
            // The play has to be the last call recorded, since the loop flag is read from the end
            // of the list.
            EXPECT_FALSE(audio().calls().back().loop);
        } else {
            EXPECT_TRUE(played.empty());
        }
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.volumeAfter);
    }
}

TEST_F(CommonUtilesTest, AnUnknownSoundIdIsLoggedOnlyOnce)
{
    sound_effect = true;
    engine::Log::startCapture();
    CommonUtiles::playBtnClkSound(96);
    CommonUtiles::playBtnClkSound(96);
    std::string log = engine::Log::stopCapture();
    size_t first = log.find("96");
    // Must stop on npos, because npos + 1 wraps to 0 and the next search would start again from
    // the beginning.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("96", first + 1), std::string::npos) << log;
}

TEST_F(CommonUtilesTest, SpritesTakeTheDeviceScaleAndLandInTheirParentAtTheirZ)
{
    struct Window {
        engine::Size points;
        engine::Size pixels;
        float uniform; // fScaleN x fScaleRetina
        float x, y; // fScaleX and fScaleY x fScaleRetina
    };
    // The base size is 800 x 480. For 1280 x 720, x is 1280 / 800 = 1.6 and y is 720 / 480 = 1.5;
    // the uniform scale equals the smaller one. In the last row there are 2560 / 1280 = 2 pixels
    // per point, which doubles all three.
    const Window windows[] = {
        { { 800, 480 }, { 800, 480 }, 1.0f, 1.0f, 1.0f },
        { { 1280, 720 }, { 1280, 720 }, 1.5f, 1.6f, 1.5f },
        { { 1280, 720 }, { 2560, 1440 }, 3.0f, 3.2f, 3.0f },
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.pixels.width) + " pixels wide");
        // Comes before the sprites are made, since their expected scales belong to this window.
        GameGlobals::initLayout(w.points, w.pixels);
        auto parent = engine::Node::create();

        auto uniform = CommonUtiles::newSprite("button/btn_test.png", 30, 40, parent, 5, true, 0.5f);
        auto stretched = CommonUtiles::newSprite("button/btn_test.png", 70, 80, parent, 7, false, 2.0f);

        // The last argument multiplies the device scale: in the third window 3.0 * 0.5 = 1.5 here,
        // and 3.2 * 2.0 = 6.4 for the stretched x axis.
        EXPECT_FLOAT_EQ(uniform->getScaleX(), w.uniform * 0.5f);
        EXPECT_FLOAT_EQ(uniform->getScaleY(), w.uniform * 0.5f);
        EXPECT_FLOAT_EQ(stretched->getScaleX(), w.x * 2.0f);
        EXPECT_FLOAT_EQ(stretched->getScaleY(), w.y * 2.0f);
        EXPECT_EQ(uniform->getPosition(), (engine::Vec2 { 30, 40 }));
        EXPECT_EQ(stretched->getPosition(), (engine::Vec2 { 70, 80 }));
        EXPECT_EQ(uniform->getParent(), parent.get());
        EXPECT_EQ(uniform->getZOrder(), 5);
        EXPECT_EQ(stretched->getZOrder(), 7);
        EXPECT_EQ(uniform->getImagePath(), "button/btn_test.png");

        // Takes no factor of its own, so the parent ends at the plain uniform scale.
        CommonUtiles::setAdjustScale(parent);
        EXPECT_FLOAT_EQ(parent->getScaleX(), w.uniform);
        EXPECT_FLOAT_EQ(parent->getScaleY(), w.uniform);
    }
}

TEST_F(CommonUtilesTest, BackgroundIsStretchedToTheWindowOnEachAxis)
{
    struct Case {
        engine::Size window;
        float sx, sy;
    };
    // Window size over image size, per axis: 800 / 400 and 480 / 240 both give 2.0, while 1280 /
    // 400 = 3.2 and 720 / 240 = 3.0.
    for (const Case& c : { Case { { 800, 480 }, 2.0f, 2.0f }, Case { { 1280, 720 }, 3.2f, 3.0f } }) {
        GameGlobals::initLayout(c.window, c.window);
        auto parent = engine::Node::create();
        auto bg
            = CommonUtiles::newBgSprite("background/bg_test.png", c.window.width / 2, c.window.height / 2, parent, -1);
        EXPECT_FLOAT_EQ(bg->getScaleX(), c.sx) << c.window.width;
        EXPECT_FLOAT_EQ(bg->getScaleY(), c.sy) << c.window.width;
        EXPECT_EQ(bg->getPosition(), (engine::Vec2 { c.window.width / 2, c.window.height / 2 }));
        EXPECT_EQ(bg->getZOrder(), -1);
    }
}

TEST_F(CommonUtilesTest, ASpriteWithoutAParentIsStillReturnedAndLogged)
{
    GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
    engine::Log::startCapture();
    auto sprite = CommonUtiles::newSprite("button/btn_test.png", 1, 2, nullptr, 0, true, 1.0f);
    // A null node must be tolerated; there is no result to check beyond the call returning.
    CommonUtiles::setAdjustScale(nullptr);
    std::string log = engine::Log::stopCapture();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_NE(log.find("btn_test"), std::string::npos) << log;
}

TEST_F(CommonUtilesTest, AnimationLoadsItsNumberedFilesInOrder)
{
    auto loading = CommonUtiles::newAnimation("animation/loading", 1, 7, 0.1f, false);
    ASSERT_EQ(loading->frameCount(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(loading->getFrames()[i].imagePath, "animation/loading" + std::to_string(i + 1) + ".png");
    EXPECT_FLOAT_EQ(loading->getDelayPerUnit(), 0.1f);
    EXPECT_FALSE(loading->getRestoreOriginalFrame());

    // The third argument is a count, not a last number: starting at 5 with 2 frames gives files 5
    // and 6.
    auto fromFive = CommonUtiles::newAnimation("fx/boom_", 5, 2, 0.05f, true);
    ASSERT_EQ(fromFive->frameCount(), 2u);
    EXPECT_EQ(fromFive->getFrames()[0].imagePath, "fx/boom_5.png");
    EXPECT_EQ(fromFive->getFrames()[1].imagePath, "fx/boom_6.png");
    EXPECT_TRUE(fromFive->getRestoreOriginalFrame());

    engine::Log::startCapture();
    // A negative count and an absurdly large one both give an empty animation instead of a failure
    // or a huge allocation.
    EXPECT_EQ(CommonUtiles::newAnimation("x", 1, -3, 0.1f, false)->frameCount(), 0u);
    EXPECT_EQ(CommonUtiles::newAnimation("x", 1, INT_MAX, 0.1f, false)->frameCount(), 0u);
    EXPECT_EQ(CommonUtiles::newAnimation("x", INT_MAX, 2, 0.1f, false)->frameCount(), 2u)
        << "numbers past the int range must not wrap into an endless loop";
    EXPECT_NE(engine::Log::stopCapture().find("-3"), std::string::npos);
}

TEST_F(CommonUtilesTest, MenuSpriteDimsTheSelectedLookAndMenuSprite1DoesNot)
{
    int pressed = 0;
    auto handler = [&](engine::MenuItem*) { ++pressed; };
    // The images go in as normal, selected, disabled. Only the selected one is dimmed, to 150 of
    // 255.
    auto dimmed = CommonUtiles::newMenuSprite(
        "button/btn_test.png", "button/btn_test.png", "button/btn_test.png", 10, 20, 1.5f, 7, handler);
    // The second file name differs from the others, so the path check below can tell that it
    // reached the selected image.
    auto plain = CommonUtiles::newMenuSprite1(
        "button/btn_test.png", "button/bts_test.png", "button/btn_test.png", 30, 40, 0.5f, 8, handler);

    EXPECT_EQ(dimmed->getSelectedImage()->getOpacity(), 150);
    EXPECT_EQ(dimmed->getNormalImage()->getOpacity(), 255);
    EXPECT_EQ(dimmed->getDisabledImage()->getOpacity(), 255);
    EXPECT_EQ(plain->getSelectedImage()->getOpacity(), 255);
    EXPECT_EQ(plain->getSelectedImage()->getImagePath(), "button/bts_test.png");

    EXPECT_FLOAT_EQ(dimmed->getScaleX(), 1.5f);
    EXPECT_EQ(dimmed->getPosition(), (engine::Vec2 { 10, 20 }));
    EXPECT_EQ(dimmed->getTag(), 7);
    EXPECT_EQ(plain->getTag(), 8);
    // The item comes back unattached, leaving the caller to add it to a menu.
    EXPECT_EQ(dimmed->getParent(), nullptr);

    dimmed->activate();
    plain->activate();
    EXPECT_EQ(pressed, 2);
}

} // namespace

// The fixture is still visible here, because names in an unnamed namespace can be used in the rest
// of the file.
TEST_F(CommonUtilesTest, TheToastGrowsInATenthOfASecondStaysAndGoesWithABarForItsKind)
{
    GameGlobals::initLayout({ 1280, 720 }, { 1280, 720 });
    auto scene = engine::Scene::create();
    // The scene has to be running before the toast is shown, as the main loop steps below drive
    // its animation.
    engine::Director::shared().runWithScene(scene);
    struct Case {
        int kind;
        const char* bar;
        float stay;
    };
    // Kinds 0 and 4 fall back to the bar of kind 1.
    const Case cases[] = {
        { 1, "common/alim_textbar1.png", 0.8f },
        { 3, "common/alim_textbar3.png", 1.5f },
        { 0, "common/alim_textbar1.png", 0.8f },
        { 4, "common/alim_textbar1.png", 0.8f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        auto bar = CommonUtiles::showMessage(scene, c.kind, "Purchased!", c.stay);
        EXPECT_EQ(bar->getImagePath(), c.bar);
        EXPECT_EQ(bar->getParent(), scene.get());
        EXPECT_EQ(bar->getZOrder(), CommonUtiles::kMessageZ);
        EXPECT_EQ(bar->getPosition(), (engine::Vec2 { 640, 360 }));
        // The toast starts at a tenth of its full size: 1.5 is the uniform scale of this window,
        // and 1.5 * 0.1 = 0.15.
        EXPECT_FLOAT_EQ(bar->getScale(), 0.15f);
        ASSERT_EQ(bar->getChildren().size(), 1u);
        auto label = dynamic_cast<engine::Label*>(bar->getChildren().front().get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Purchased!");

        // Six steps at 60 per second make 0.1 s.
        for (int i = 0; i < 6; ++i)
            engine::Director::shared().mainLoopStep();
        EXPECT_FLOAT_EQ(bar->getScale(), 1.5f) << "full size after 0.1 s";
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.8 s gives 48 frames and 1.5 s gives 90.
        const int stayFrames = int(c.stay * 60 + 0.5f);
        // Stops one frame short to pin the moment of removal: for 0.8 s the bar is still in the
        // scene after 47 steps and gone after the 48th.
        for (int i = 0; i < stayFrames - 1; ++i)
            engine::Director::shared().mainLoopStep();
        EXPECT_EQ(bar->getParent(), scene.get());
        engine::Director::shared().mainLoopStep();
        EXPECT_EQ(bar->getParent(), nullptr);
    }
}
