#include "battle/BattleFixture.h"

#include "engine/scene/Label.h"
#include "foundation/GameTexts.h"
#include "support/MenuTap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class StoryDialogueSceneTest : public BattleFixture {
protected:
    bool guide(int step) const
    {
        return engine::SettingsStore::shared().getBool(ProgressStore::key(ProgressKey::mainGuide, step), false);
    }
    void setGuide(int step, bool on) { store->setBool(ProgressStore::key(ProgressKey::mainGuide, step), on); }
    // A tap at p, delivered in the next frame.
    void tap(engine::Vec2 p)
    {
        touchDown(kTapFinger, p);
        step();
        touchUp(kTapFinger, p);
    }
    // The text of the one bar that shows; empty when neither does.
    std::string shownLine() const
    {
        EXPECT_FALSE(scene->guideBar1->isVisible() && scene->guideBar2->isVisible()) << "one bar at a time";
        if (scene->guideBar1->isVisible())
            return "G " + scene->guideText1->getString();
        if (scene->guideBar2->isVisible())
            return "M " + scene->guideText2->getString();
        return "";
    }
};

// A level's dialogue is told one line per tap over a frozen level, each tap used up (the hero neither moves nor
// fires); the line's step key is set as it shows, the last tap sets the done key and starts the driver 0.3 s
// later, and the next start of the level shows no dialogue.
TEST_F(StoryDialogueSceneTest, TheDialogueTakesOneTapPerLineAndIsToldOnce)
{
    struct Case {
        int level;
        std::vector<std::string> lines;
        std::vector<int> stepKeys;
        int doneKey;
    };
    const Case cases[] = {
        { 6,
            { std::string("G ") + gGuideInfo[66], std::string("M ") + gGuideInfo[67],
                std::string("G ") + gGuideInfo[68], std::string("M ") + gGuideInfo[69] },
            { 26, 27, 28 }, 29 },
        { 8, { std::string("G ") + gGuideInfo[29] }, {}, 32 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startFresh();
        SetUp();
        writeFlatLevel(c.level);
        openLevel(c.level, true);
        EXPECT_TRUE(scene->guideMask->isVisible());
        EXPECT_FALSE(scene->jumpItem->isEnabled());
        step(60);
        EXPECT_FALSE(scene->isUpdateTimerRunning()) << "the level waits for the dialogue";
        const engine::Vec2 start = heroAt();

        for (size_t line = 0; line < c.lines.size(); ++line) {
            EXPECT_EQ(shownLine(), c.lines[line]) << "line " << line;
            for (size_t k = 0; k < c.stepKeys.size(); ++k)
                EXPECT_EQ(guide(c.stepKeys[k]), k < line) << "step key " << c.stepKeys[k];
            EXPECT_FALSE(guide(c.doneKey));
            // Taps on the move pad and the fire button are taken by the dialogue.
            tap(line % 2 == 0 ? padPoint = initMovePadPos + engine::Vec2(30, 0) : scene->fireButton->getPosition());
            EXPECT_FALSE(scene->isMoving);
            EXPECT_FALSE(scene->isShooting);
            step();
        }
        EXPECT_TRUE(guide(c.doneKey));
        EXPECT_FALSE(scene->guideMask->isVisible());
        EXPECT_EQ(shownLine(), "");
        EXPECT_TRUE(scene->jumpItem->isEnabled());
        // The last tap came one frame ago; the driver starts on the 18th frame after it.
        EXPECT_EQ(stepUntil(60, [this] { return scene->isUpdateTimerRunning(); }), 17);
        EXPECT_EQ(heroAt(), start);

        openLevel(c.level, true);
        EXPECT_FALSE(scene->guideMask->isVisible());
        EXPECT_EQ(shownLine(), "");
        EXPECT_GT(stepUntil(30, [this] { return scene->isUpdateTimerRunning(); }), 0);
        holdMovePad(true);
        step();
        EXPECT_TRUE(scene->isMoving) << "the told dialogue takes no tap";
    }
}

// A dialogue left half-told (the game closed under it) starts again from its first line.
TEST_F(StoryDialogueSceneTest, AHalfToldDialogueStartsAgainFromItsFirstLine)
{
    setGuide(26, true);
    setGuide(27, true);
    writeFlatLevel(6);
    openLevel(6, true);
    EXPECT_EQ(shownLine(), std::string("G ") + gGuideInfo[66]);
    EXPECT_FALSE(guide(26));
    EXPECT_FALSE(guide(27));
}

// Level 4's dialogue shows the chest hint with its first line and the target hint with its second, and takes both
// away when it ends; a survive level's spawner starts when its dialogue ends, not at the set-up.
TEST_F(StoryDialogueSceneTest, PicturesGoWithTheirLinesAndTheSurviveSpawnerWaitsForTheEnd)
{
    writeFlatLevel(4);
    openLevel(4, true);
    ASSERT_NE(scene->guideImages[4], nullptr);
    EXPECT_EQ(scene->guideImages[4]->getImagePath(), "common/guide_box_tip.png");
    EXPECT_EQ(scene->guideImages[5], nullptr);
    tap({ 400, 240 });
    step();
    EXPECT_EQ(scene->guideImages[4], nullptr);
    ASSERT_NE(scene->guideImages[5], nullptr);
    EXPECT_EQ(scene->guideImages[5]->getImagePath(), "common/guide_target_3.png");
    tap({ 400, 240 });
    step();
    for (engine::Sprite* picture : scene->guideImages)
        EXPECT_EQ(picture, nullptr);

    startFresh();
    SetUp();
    writeFlatLevel(2);
    openLevel(2, true);
    ASSERT_EQ(scene->missionType, int(MissionType::Survive));
    ASSERT_NE(scene->guideImages[3], nullptr);
    EXPECT_FALSE(scene->isScheduled(&GameScene::surviveCreateHideEnemyTimer));
    tap({ 400, 240 });
    step();
    tap({ 400, 240 });
    step();
    EXPECT_TRUE(scene->isScheduled(&GameScene::surviveCreateHideEnemyTimer));
}

// Level 1's weapon-change lesson, pending from the arsenal: a pointer at the mission, then the finger on the
// weapon-change button (touch off, only that button working), then on the pad's first slot; choosing it ends the
// lesson and starts the level at once.
TEST_F(StoryDialogueSceneTest, TheWeaponChangeLessonLeadsThroughItsFourSteps)
{
    setGuide(3, true);
    store->setInt(ProgressStore::key(ProgressKey::equipWeapon, 3), 5);
    writeFlatLevel(1);
    openLevel(1);
    const float x = 400 - 18;
    EXPECT_TRUE(scene->guideMask->isVisible());
    EXPECT_EQ(shownLine(), std::string("G ") + gGuideInfo[24]);
    ASSERT_NE(scene->guideImages[0], nullptr);
    EXPECT_TRUE(guide(4));
    step(30);
    EXPECT_FALSE(scene->isUpdateTimerRunning());

    tap({ 600, 300 });
    step();
    EXPECT_FALSE(guide(4));
    EXPECT_EQ(shownLine(), std::string("G ") + gGuideInfo[25]);
    EXPECT_EQ(scene->guideImages[0], nullptr);
    ASSERT_NE(scene->guideImages[1], nullptr);
    EXPECT_TRUE(scene->guideFinger->isVisible());
    EXPECT_EQ(scene->guideFinger->getPosition(), engine::Vec2(x, 60));
    EXPECT_EQ(scene->guideCircle->getPosition(), engine::Vec2(x, 50));
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->weaponChangeItem->isEnabled());
    EXPECT_FALSE(scene->jumpItem->isEnabled());
    tap({ 600, 300 });
    step();
    EXPECT_EQ(shownLine(), std::string("G ") + gGuideInfo[25]) << "other taps do nothing now";

    tapItem(scene->weaponChangeItem);
    step(20);
    EXPECT_GT(scene->weaponPad->getPositionY(), 0);
    EXPECT_EQ(shownLine(), std::string("G ") + gGuideInfo[176]);
    EXPECT_EQ(scene->guideImages[1], nullptr);
    ASSERT_NE(scene->guideImages[2], nullptr);
    EXPECT_EQ(scene->guideFinger->getPosition(), engine::Vec2(x, 130));
    EXPECT_FALSE(scene->weaponChangeItem->isEnabled());
    EXPECT_TRUE(scene->weaponSlotItems[0]->isEnabled());
    EXPECT_FALSE(scene->isTouchEnabled());

    tapItem(scene->weaponSlotItems[0]);
    EXPECT_TRUE(scene->isUpdateTimerRunning()) << "at once";
    EXPECT_FALSE(guide(3));
    EXPECT_FALSE(scene->guideMask->isVisible());
    EXPECT_FALSE(scene->guideFinger->isVisible());
    EXPECT_FALSE(scene->guideCircle->isVisible());
    EXPECT_EQ(scene->guideImages[2], nullptr);
    EXPECT_EQ(shownLine(), "");
    EXPECT_EQ(scene->currentGun, 5);
    EXPECT_TRUE(scene->jumpItem->isEnabled());
    EXPECT_TRUE(scene->isTouchEnabled());
}

// The arsenal can leave the lesson pending with no second gun equipped (its back button answers before its own guide
// starts); the lesson's last step is a pad slot that would then be empty, so the level plays without it.
TEST_F(StoryDialogueSceneTest, ThePendingWeaponChangeLessonWaitsWhileThereIsNoSecondGunToChangeTo)
{
    setGuide(3, true);
    writeFlatLevel(1);
    openLevel(1);
    EXPECT_FALSE(scene->guideMask->isVisible());
    EXPECT_EQ(shownLine(), "");
    EXPECT_FALSE(guide(4));
    stepUntilDriverRuns();
    EXPECT_TRUE(scene->jumpItem->isEnabled());
    EXPECT_TRUE(guide(3)) << "still pending for a start with a gun to change to";
}

// Whatever the lesson's keys hold (the game closed on its first screen leaves "main_guide" 4 set) and however many
// guns are equipped, level 1 runs the whole lesson or none of it: a tap, the weapon pad and the move pad then work
// as in any level, and the hero runs.
TEST_F(StoryDialogueSceneTest, EveryStateOfTheLessonKeysLeavesTheHeroFreeToMove)
{
    for (bool pending : { false, true })
        for (bool firstScreen : { false, true })
            for (int guns : { 1, 2 }) {
                SCOPED_TRACE(::testing::Message()
                    << "main_guide3=" << pending << " main_guide4=" << firstScreen << ", " << guns << " gun(s)");
                startFresh();
                SetUp();
                setGuide(3, pending);
                setGuide(4, firstScreen);
                if (guns == 2)
                    store->setInt(ProgressStore::key(ProgressKey::equipWeapon, 3), 5);
                writeFlatLevel(1);
                openLevel(1);
                ASSERT_EQ(scene->equippedGunCount, guns);
                const bool lesson = pending && guns == 2;
                EXPECT_EQ(scene->guideMask->isVisible(), lesson);
                EXPECT_EQ(guide(4), lesson);
                if (lesson) {
                    tap({ 600, 300 });
                    step();
                    tapItem(scene->weaponChangeItem);
                    step(20);
                    tapItem(scene->weaponSlotItems[0]);
                    step(20); // the pad slides down
                }
                stepUntilDriverRuns();
                EXPECT_EQ(guide(3), pending && !lesson) << "a lesson run is done, one not run stays pending";
                EXPECT_FALSE(guide(4));

                tap({ 600, 300 });
                step();
                EXPECT_EQ(shownLine(), "");
                EXPECT_FALSE(scene->guideFinger->isVisible());
                EXPECT_TRUE(scene->isTouchEnabled());
                tapItem(scene->weaponChangeItem);
                step(20);
                EXPECT_GT(scene->weaponPad->getPositionY(), 0);
                EXPECT_EQ(shownLine(), "") << "the pad leads to no step of the lesson";
                EXPECT_TRUE(scene->isTouchEnabled());
                tap({ 600, 300 });
                step(20);
                EXPECT_LT(scene->weaponPad->getPositionY(), 0) << "a touch anywhere closes it";

                const float start = heroAt().x - levelMapAt().x;
                holdMovePad(true);
                step(10);
                EXPECT_TRUE(scene->isMoving);
                EXPECT_GT(heroAt().x - levelMapAt().x, start + 50) << "the hero runs";
                releaseMovePad();
                step();
            }
}

} // namespace
