/*
 * Checks that opening a screen directly by name sets gFirstGuide from the stored tutorial flag,
 * for four screens and both values of the flag.
 */
#include "app/StartScreens.h"

#include "support/GameTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <gtest/gtest.h>

namespace {

class StartScreensTest : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        engine::ImageCache::shared().setResourceRoots({ GRIMTIDE_OVERLAY_RESOURCES, GRIMTIDE_SOURCE_RESOURCES });
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
    }
};

TEST_F(StartScreensTest, ARunOpenedPastTheSplashKnowsWhetherTheTutorialIsDoneAsTheSplashWouldHaveRead)
{
    for (const char* screen : { "title", "menu", "arsenal", "level:3" }) {
        for (bool done : { true, false }) {
            startFresh();
            GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
            store->setBool(ProgressKey::firstGuide, done);
            // Starts at the opposite of the expected value, so that the check passes only if
            // open() writes it: with true stored, gFirstGuide goes in as false and must come out
            // as true.
            gFirstGuide = !done;
            StartScreens::open(screen);
            EXPECT_EQ(gFirstGuide, done) << screen << " with the tutorial " << (done ? "done" : "not done");
        }
    }
}

} // namespace
