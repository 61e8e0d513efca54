/*
 * Tests the victory overlay from the keys a won level leaves in the store. Opening it books the
 * power and the spin points at once and asks for one advertisement; then the three counters run,
 * the grade stamp lands and the buttons come on. The stamp's sound is the signal the tests wait
 * for, so the audio log has to be cleared wherever a test waits more than once. Grade 1 is the
 * best, and it puts a bonus card pick in front of Continue.
 */
#include "battle/overlays/GameSuccessScene.h"
#include "battle/overlays/BonusSpinScene.h"
#include "engine/host/HostBridge.h"
#include "foundation/ProgressStore.h"
#include "support/OverlayFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class GameSuccessSceneTest : public OverlayFixture {
protected:
    // The keys a won level leaves for the screen.
    void win(int level, int grade, int coins = 0, int seconds = 0, int score = 0)
    {
        // These keys must be written before openSuccess, because the screen takes its figures from
        // them when it is created.
        store->setInt("current_level", level);
        store->setInt("level_success_type", grade);
        store->setInt("level_coin", coins);
        store->setInt("level_time", seconds);
        store->setInt("level_score", score);
    }
    GameSuccessScene* openSuccess()
    {
        auto success = GameSuccessScene::create();
        owner->addChild(success, 10);
        // After this the owner's child list is what keeps the overlay alive, so the pointer is
        // good until the overlay is removed.
        return success.get();
    }
    // Frames until the grade stamp lands (its sound plays), at most 10 s.
    int untilStamp()
    {
        return stepUntil(600, [] { return !playsOf(48).empty(); });
    }
};

TEST_F(GameSuccessSceneTest, TheWinBooksPowerByTheGradeStoredBeforeIt)
{
    // Level 3 is worth 160 power on its first clear.
    struct Case {
        int stored; // 0: never written
        int grade;
        int gain;
        int storedAfter;
    };
    // A lower grade number is better. With 0 or 4 stored the level pays its full 160; improving on
    // 3 pays a fifth, 32, and improving on 2 a tenth, 16. An equal or worse grade pays nothing and
    // leaves the stored one as it was.
    const Case cases[] = { { 0, 2, 160, 2 }, { 4, 3, 160, 3 }, { 3, 2, 32, 2 }, { 3, 1, 32, 1 }, { 2, 1, 16, 1 },
        { 2, 2, 0, 2 }, { 1, 3, 0, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", won with " << c.grade);
        freshStore();
        gPlayerPower = 100;
        win(3, c.grade);
        if (c.stored)
            store->setInt("success_type3", c.stored);
        GameSuccessScene* success = openSuccess();
        EXPECT_EQ(success->getPowerGained(), c.gain);
        EXPECT_EQ(gPlayerPower, 100 + c.gain);
        EXPECT_EQ(store->getInt("power", 0), 100 + c.gain);
        EXPECT_EQ(store->getInt("success_type3", 0), c.storedAfter);
        // The store is new for each case, so these 5 points come from this win, even when it
        // earned no power.
        EXPECT_EQ(store->getInt("spin_total_point", 0), 5);
        success->removeFromParent();
    }
}

TEST_F(GameSuccessSceneTest, TheAdvertisementFollowsTheLevelsParity)
{
    for (int level : { 3, 8 }) {
        // The log is cleared for each level, so exactly one call must come from this opening.
        engine::HostBridge::clearCalls();
        win(level, 2);
        openSuccess()->removeFromParent();
        ASSERT_EQ(engine::HostBridge::calls().size(), 1u) << level;
        EXPECT_EQ(engine::HostBridge::calls().front().method, level % 2 ? "showAdBuddiz" : "showFullAdmob");
    }
}

// Each pad shows its final figure while it slides in, then counts from 0 in 41 updates to the exact value (a score
// near the int limit included); the stamp lands 0.6 s after the score counter ends.
TEST_F(GameSuccessSceneTest, CountersCountUpToTheExactValueAndTheStampFollows)
{
    // Each value is at least 40, so each of the counter's updates changes the text. A smaller one
    // would repeat a text, and the recorder below would miss that update.
    const int values[3] = { 400, 40, INT_MAX };
    win(5, 2, values[0], values[1], values[2]);
    GameSuccessScene* success = openSuccess();
    std::vector<std::string> shown[3];
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(success->getValueLabel(c)->getString(), std::to_string(values[c]));
        shown[c].push_back(success->getValueLabel(c)->getString());
    }
    EXPECT_FALSE(success->getButton(GameSuccessScene::kReplayTag)->isEnabled());

    bool counting = false;
    uint64_t scoreEnded = 0;
    int frames = stepUntil(600, [&] {
        for (int c = 0; c < 3; ++c) {
            if (success->getValueLabel(c)->getString() != shown[c].back())
                shown[c].push_back(success->getValueLabel(c)->getString());
        }
        const bool now = success->isScheduled(&GameSuccessScene::increaseScoreTimer);
        // The frame in which the score timer is first found stopped after running; the stamp's
        // delay is measured from it.
        if (counting && !now)
            scoreEnded = currentFrame();
        counting = now;
        return !playsOf(48).empty();
    });
    ASSERT_GT(frames, 0);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(shown[c].size(), 42u) << "the final figure, then 41 updates";
        // Update n shows n * value / 40: 400 goes up by 10 and 40 by 1. For INT_MAX the product
        // does not fit an int, hence the 64-bit factor.
        for (int n = 0; n <= 40; ++n)
            EXPECT_EQ(shown[c][n + 1], std::to_string(int64_t { n } * values[c] / 40));
    }
    ASSERT_NE(scoreEnded, 0u);
    EXPECT_EQ(playsOf(48).front(), scoreEnded + 36) << "0.6 s after the score counter";
    EXPECT_TRUE(success->getButton(GameSuccessScene::kReplayTag)->isEnabled());
    EXPECT_EQ(success->getGradeStamp()->getImagePath(), "common/success_type2.png");
}

TEST_F(GameSuccessSceneTest, OnlyABestGradeOpensTheBonusCardPick)
{
    for (int grade : { 1, 2, 3 }) {
        SCOPED_TRACE(grade);
        owner->removeAllChildren();
        // Without this, the previous grade's stamp sound would end the wait at once.
        audio().clear();
        win(4, grade);
        GameSuccessScene* success = openSuccess();
        ASSERT_GT(untilStamp(), 0);
        BonusSpinScene* bonus = childOf<BonusSpinScene>(success);
        EXPECT_EQ(bonus != nullptr, grade == 1);
        // With the best grade, Continue is still off when the stamp lands, because the card pick
        // comes first.
        EXPECT_EQ(success->getButton(GameSuccessScene::kContinueTag)->isEnabled(), grade != 1);
        if (bonus) {
            EXPECT_EQ(bonus->getZOrder(), 10);
        }
    }
}

TEST_F(GameSuccessSceneTest, ReplayAndContinueLeaveThroughAFade)
{
    struct Case {
        int tag;
        const char* screen;
    };
    for (const Case c : { Case { GameSuccessScene::kReplayTag, "LoadingScene" },
             Case { GameSuccessScene::kContinueTag, "MainMenuScene" } }) {
        SCOPED_TRACE(c.screen);
        // Leaving replaces the running scene, so the second button is tried on a new owner in a
        // new scene.
        owner = engine::makeRef<RecordingOwner>();
        auto scene = engine::Scene::create();
        scene->addChild(owner);
        engine::Director::shared().replaceScene(scene);
        step();
        audio().clear();
        win(6, 2);
        GameSuccessScene* success = openSuccess();
        ASSERT_GT(untilStamp(), 0);
        tapItem(success->getButton(c.tag));
        EXPECT_FALSE(success->getButton(GameSuccessScene::kReplayTag)->isEnabled());
        EXPECT_FALSE(success->getButton(GameSuccessScene::kContinueTag)->isEnabled());
        // 31 frames take it just past a fade of 30, and the first child of the scene then running
        // names the screen.
        step(31);
        EXPECT_STREQ(engine::Director::shared().getRunningScene()->getChildren().front()->typeName(), c.screen);
    }
}

} // namespace
