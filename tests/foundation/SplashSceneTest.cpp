/*
 * Checks the start of the program, from the logo screen through the loading screen to the title,
 * the tutorial or a level. Creating a SplashScene already does the start-up work: it fills the
 * global mirrors from the store, copies the cleared level, preloads sounds and fills the animation
 * cache. Running it adds the timed hand-over, which depends on the first_guide flag. The loading
 * screen relies on that work, since its spinner takes its frames from the cache. Time is driven by
 * step(), where 60 steps make one second.
 */
#include "foundation/SplashScene.h"

#include "engine/cache/Animation.h"
#include "engine/cache/AnimationCache.h"
#include "engine/scene/Label.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/LoadingScene.h"
#include "level/GameScene.h"
#include "level/GuideScene.h"
#include "shell/FirstScene.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Replaces the base SetUp() with a named function that the table loops can call again between
// rows, so each row begins just as a new test would.
class SplashSceneTest : public GameTestFixture {
protected:
    void SetUp() override { startOnDesignScreen(); }

    // A first launch laid out for the design screen; each case of a table starts with one.
    void startOnDesignScreen()
    {
        startFresh();
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
    }
};

TEST_F(SplashSceneTest, HandsOverAfterThreeSecondsByWhetherTheTutorialIsDone)
{
    struct Case {
        bool firstGuideStored;
        bool written;
        bool toTitle;
    };
    // The first two rows differ in whether the key exists at all: a flag never written must lead
    // to the loading screen just as a stored false does.
    const Case cases[] = { { false, false, false }, { false, true, false }, { true, true, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first_guide "
                                        << (c.written ? (c.firstGuideStored ? "true" : "false") : "never written"));
        // Needed because the row before leaves its scene running and its flag in the store.
        startOnDesignScreen();
        if (c.written)
            store->setBool("first_guide", c.firstGuideStored);
        engine::Director::shared().runWithScene(SplashScene::scene());

        // 179 steps are 2.98 s, one short of the 180 that make up 3 s, so this and the next step
        // pin the change to a single frame.
        step(179);
        ASSERT_NE(runningLayer<SplashScene>(), nullptr) << "the logo shows for 3 s";
        step(1);
        EXPECT_EQ(gFirstGuide, c.toTitle);
        if (c.toTitle) {
            // The title layer counts as running from the first frame of the fade, so the change of
            // scene and the end of the transition are checked separately.
            EXPECT_NE(runningLayer<FirstScene>(), nullptr);
            EXPECT_TRUE(engine::Director::shared().isInTransition());
            step(30);
            EXPECT_FALSE(engine::Director::shared().isInTransition()) << "a 0.5 s fade";
        } else {
            EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
            EXPECT_FALSE(engine::Director::shared().isInTransition()) << "the loading screen comes at once";
        }
    }
}

TEST_F(SplashSceneTest, LoadsTheSwitchesAndMirrorsAndCopiesTheClearedLevel)
{
    struct Case {
        const char* what;
        bool fill;
        bool music, sound;
        int coin, diamond, power, score, mapcenter;
    };
    // The second row differs from the defaults in every column, so a value that was not loaded
    // cannot pass by chance. It runs on the same store as the first, which shows that the cleared
    // level is copied on each creation: 0 the first time, 12 the second.
    const Case cases[] = {
        { "empty store", false, true, true, 5000, 50, 100, 0, 0 },
        { "a player's store", true, false, false, 1234, 77, 300, 9, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fill) {
            store->setBool("music", false);
            store->setBool("sound_effect", false);
            store->setInt("coin", 1234);
            store->setInt("diamond", 77);
            store->setInt("power", 300);
            store->setInt("virtual_score", 9);
            store->setInt("complete_level", 12);
        }
        // Creation alone has to load everything; the scene is never run here and no step is taken.
        auto splash = SplashScene::create();
        EXPECT_EQ(music, c.music);
        EXPECT_EQ(sound_effect, c.sound);
        EXPECT_EQ(gPlayerCoin, c.coin);
        EXPECT_EQ(gPlayerDiamond, c.diamond);
        EXPECT_EQ(gPlayerPower, c.power);
        EXPECT_EQ(gPlayerVirtualScore, c.score);
        EXPECT_EQ(store->getInt("mapcenter_level", -1), c.mapcenter);
    }
}

TEST_F(SplashSceneTest, DamagedClearedLevelAndBalancesAreNotCarriedOver)
{
    // The level goes through the same bounds as any other read, so 5000 arrives as 40, the highest
    // level, and the negative balances reach the globals as 0.
    store->setInt("complete_level", 5000);
    store->setInt("coin", -20);
    store->setInt("diamond", -1);
    SplashScene::create();
    EXPECT_EQ(store->getInt("mapcenter_level", -1), 40);
    EXPECT_EQ(gPlayerCoin, 0);
    EXPECT_EQ(gPlayerDiamond, 0);
}

TEST_F(SplashSceneTest, PreloadsEveryEffectButTheBossesOwnInIdOrder)
{
    SplashScene::create();
    std::vector<std::string> want;
    // Ids 3 to 29 are left out, which takes 27 from 95 and leaves 68. The lists are compared as
    // vectors, so a right set of files in another order also fails.
    for (int id = 1; id <= 95; ++id) {
        if (id < 3 || id > 29)
            want.push_back(CommonUtiles::soundFile(id));
    }
    ASSERT_EQ(want.size(), 68u);
    EXPECT_EQ(audio().filesOf(engine::AudioCall::Kind::Preload), want);
    EXPECT_TRUE(audio().filesOf(engine::AudioCall::Kind::Play).empty()) << "nothing sounds at start-up";
}

TEST_F(SplashSceneTest, BuildsTheFortyOneNamedAnimationsFromNumberedFiles)
{
    SplashScene::create();
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    // Counting the cache catches two catalogue entries with the same name, since the later one
    // would replace the earlier and leave fewer than 41.
    EXPECT_EQ(cache.size(), 41u);
    for (const auto& entry : SplashScene::animationCatalogue()) {
        SCOPED_TRACE(entry.name);
        engine::Animation* animation = cache.animationByName(entry.name);
        ASSERT_NE(animation, nullptr);
        // Stops the test on a wrong count, which keeps the frame index in the loop below within
        // the list.
        ASSERT_EQ(int(animation->frameCount()), entry.frames);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), entry.delay);
        EXPECT_FALSE(animation->getRestoreOriginalFrame());
        // File numbers start at 1 while the frame list starts at 0, hence n - 1: the seven loading
        // frames are loading1.png to loading7.png.
        for (int n = 1; n <= entry.frames; ++n)
            EXPECT_EQ(animation->getFrames()[n - 1].imagePath, std::string(entry.prefix) + std::to_string(n) + ".png");
    }
    // A few entries whose folder, count or delay stand out.
    struct Spot {
        const char* name;
        const char* firstFrame;
        size_t frames;
        float delay;
    };
    for (const Spot& s : { Spot { "loading_anim", "animation/loading1.png", 7, 0.1f },
             Spot { "shoot_grenade_anim", "player/player_shoot_grenade1.png", 14, 0.03f },
             Spot { "hide_eenmy_eff_anim", "enemy/appear1_effect1.png", 3, 0.16f },
             Spot { "enemy_died_blood_anim", "animation/enemy_died_blood_effect_1.png", 5, 0.08f },
             Spot { "boss5_shark_anim", "animation/boss5_shark1.png", 6, 0.12f } }) {
        SCOPED_TRACE(s.name);
        engine::Animation* animation = cache.animationByName(s.name);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->frameCount(), s.frames);
        EXPECT_EQ(animation->getFrames().front().imagePath, s.firstFrame);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), s.delay);
    }
}

// A window wider than the design screen, so a position or size scaled by the wrong factor shows.
TEST_F(SplashSceneTest, BothScreensLayOutTheirPicturesTipAndSpinnerOnTheWindow)
{
    engine::Director::shared().setWindowSize({ 1600, 800 });
    GameGlobals::initLayout({ 1600, 800 }, { 1600, 800 });
    // The height sets the factor here: 800 / 480 is about 1.67, whereas the width would give 1600
    // / 800 = 2. With two different ratios, a size scaled by the wrong one cannot pass.
    const float n = fScaleN;
    ASSERT_FLOAT_EQ(n, 800.0f / 480.0f);

    // Finds a direct child by the image it shows at this moment and returns null if there is none.
    // For an animated sprite the answer changes with the frame, so the spinner can be found this
    // way while it shows its first picture.
    auto picture = [](engine::Node* layer, const char* image) -> engine::Sprite* {
        for (const auto& child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && sprite->getImagePath() == image)
                return sprite;
        }
        return nullptr;
    };

    // Has to come before the loading screen is built, because creating it is what puts
    // loading_anim into the cache.
    auto splash = SplashScene::create();
    ASSERT_EQ(splash->getChildrenCount(), 2u);
    engine::Sprite* white = picture(splash.get(), "background/white.png");
    engine::Sprite* logo = picture(splash.get(), "background/logo.png");
    ASSERT_NE(white, nullptr);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(white->getZOrder(), 0);
    EXPECT_EQ(logo->getZOrder(), 1);
    for (engine::Sprite* s : { white, logo }) {
        EXPECT_FLOAT_EQ(s->getPositionX(), 800);
        EXPECT_FLOAT_EQ(s->getPositionY(), 400);
    }
    EXPECT_FLOAT_EQ(logo->getScaleX(), n);
    EXPECT_FLOAT_EQ(logo->getScaleY(), n);

    engine::Director::shared().runWithScene(LoadingScene::scene());
    step(1);
    LoadingScene* loading = runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->getChildrenCount(), 3u);
    engine::Sprite* background = picture(loading, "background/bg_loading.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getZOrder(), 0);
    EXPECT_FLOAT_EQ(background->getPositionX(), 800);
    EXPECT_FLOAT_EQ(background->getPositionY(), 400);

    auto* tip = dynamic_cast<engine::Label*>(loading->getChildByTag(LoadingScene::kTipTag));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getZOrder(), 1);
    EXPECT_EQ(tip->getFontName(), "Georgia");
    // With the factor of about 1.67 the font size comes to 40 and the text box to roughly 1167 x
    // 100.
    EXPECT_FLOAT_EQ(tip->getFontSize(), 24 * n);
    EXPECT_FLOAT_EQ(tip->getDimensions().width, 700 * n);
    EXPECT_FLOAT_EQ(tip->getDimensions().height, 60 * n);
    EXPECT_EQ(tip->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(tip->getVerticalAlignment(), engine::TextVAlignment::Center);
    EXPECT_FLOAT_EQ(tip->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(tip->getAnchorPoint().y, 0.5f);
    EXPECT_FLOAT_EQ(tip->getPositionX(), 800);
    // The height is a share of the window, 800 x 0.11 = 88, and is not multiplied by the scale
    // factor like the sizes above.
    EXPECT_FLOAT_EQ(tip->getPositionY(), 800 * 0.11f);
    EXPECT_EQ(tip->getColor().r, 255);
    EXPECT_EQ(tip->getColor().g, 255);
    EXPECT_EQ(tip->getColor().b, 255);

    // The spinner starts empty and shows the loading frames from the cache the splash screen filled.
    engine::Sprite* spinner = picture(loading, "animation/loading1.png");
    ASSERT_NE(spinner, nullptr) << "the spinner runs loading_anim";
    EXPECT_FLOAT_EQ(spinner->getPositionX(), 800);
    EXPECT_FLOAT_EQ(spinner->getPositionY(), 400);
    EXPECT_FLOAT_EQ(spinner->getScaleX(), 1);
    step(45); // 0.75 s: past the seventh 0.1 s frame and round to the first again
    EXPECT_EQ(spinner->getImagePath(), "animation/loading1.png");
    EXPECT_EQ(spinner->numberOfRunningActions(), 1u);
}

TEST_F(SplashSceneTest, LoadingShowsAFreshTipThenFadesToTheTutorialOrTheLevel)
{
    for (bool tutorialDone : { false, true }) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "first start");
        startOnDesignScreen();
        // Set by hand because no splash screen runs in this test to load the flag from the store.
        gFirstGuide = tutorialDone;
        // The second pass starts 7 seconds later and so has another seed, which ties the tip to
        // the clock and not to one fixed number.
        engine::Clock::inject(kClockStart + (tutorialDone ? 7 : 0));
        // Read before the scene is built, as the clock moves on with the steps and the seed must
        // be the second in which the tip was chosen.
        long seed = long(engine::Clock::seconds());
        engine::Director::shared().runWithScene(LoadingScene::scene());

        LoadingScene* loading = runningLayer<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        auto* tip = dynamic_cast<engine::Label*>(loading->getChildByTag(LoadingScene::kTipTag));
        ASSERT_NE(tip, nullptr);
        // Seeding again with the same number replays the sequence, so the next draw is the one the
        // loading screen made, and its remainder by 10 picks one of tips 0 to 9. This must follow
        // the scene's creation, because both use the one shared generator.
        engine::Rand48::srand48(seed);
        EXPECT_EQ(tip->getString(), GameTexts::loadingTip(int(engine::Rand48::lrand48() % 10)))
            << "the generator is reseeded with the clock's seconds";

        // 119 steps are one short of the 120 that make 2 s, so the next step must be the one that
        // starts the fade.
        step(119);
        ASSERT_NE(runningLayer<LoadingScene>(), nullptr) << "the tip shows for 2 s";
        step(1);
        EXPECT_TRUE(engine::Director::shared().isInTransition());
        if (tutorialDone)
            EXPECT_NE(runningLayer<GameScene>(), nullptr);
        else
            EXPECT_NE(runningLayer<GuideScene>(), nullptr);
        // 30 steps are 0.5 s, by which time the fade to either scene has to be over.
        step(30);
        EXPECT_FALSE(engine::Director::shared().isInTransition());
    }
}

} // namespace
