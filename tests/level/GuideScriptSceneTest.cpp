#include "level/GuideFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/GameTexts.h"
#include "shell/FirstScene.h"

#include <functional>

namespace {

class GuideScriptSceneTest : public GuideFixture {
protected:
    // Every control shown and enabled, as the prompts would have left them, and no prompt pending.
    void showEveryControl()
    {
        guide->fireButton->setVisible(true);
        for (engine::MenuItemSprite* item :
            { guide->jumpItem, guide->grenadeItem, guide->knifeItem, guide->medicineItem }) {
            item->setVisible(true);
            item->setEnabled(true);
        }
        for (bool& flag : guide->GuideStep)
            flag = false;
    }
    void setPending(const std::vector<int>& steps)
    {
        for (int s : steps)
            guide->GuideStep[s] = true;
    }
    void pressMovePad()
    {
        holdMovePad();
        step();
    }
};

// The step machine: with some prompts pending, one thing the player does answers at most one of them (or is refused)
// and says whether the driver runs again.
TEST_F(GuideScriptSceneTest, EachAnswerClearsItsOwnPromptAndRestartsOrKeepsTheDriver)
{
    enum Event { Tap, Pad, Fire, Jump, Knife, Grenade, Medicine, PadThenGrenade };
    struct Case {
        const char* what;
        std::vector<int> before;
        Event event;
        std::vector<int> after;
        bool driverRuns;
        bool moving;
        bool shooting;
        int heroState; // 0: not checked
    };
    const Case cases[] = {
        { "the welcome tap", { 0 }, Tap, { 1 }, false, false, false, 0 },
        { "the second tap", { 1 }, Tap, { 2 }, false, false, false, 0 },
        { "the third tap shows the pad", { 2 }, Tap, { 3 }, false, false, false, 0 },
        { "a pad touch answers a tap prompt only", { 0 }, Pad, { 1 }, false, false, false, 0 },
        { "a tap beside the pad leaves the pad prompt", { 3 }, Tap, { 3 }, false, false, false, 0 },
        { "the first pad touch answers and runs", { 3 }, Pad, {}, true, true, false, kPlayerRunning },
        { "one tap answers one tap prompt", { 4, 11 }, Tap, { 11 }, false, false, false, 0 },
        { "the last tap prompts", { 11 }, Tap, {}, true, false, false, 0 },
        { "the pick-up prompt leaves the driver to the section load", { 12 }, Tap, {}, false, false, false, 0 },
        { "the new gun's prompt", { 13 }, Tap, {}, true, false, false, 0 },
        { "the pad is refused while the fire prompt waits", { 5 }, Pad, { 5 }, false, false, false, 0 },
        { "the pad is refused while the jump prompt waits", { 6 }, Pad, { 6 }, false, false, false, 0 },
        { "the pad is refused while the double-jump prompt waits", { 7 }, Pad, { 7 }, false, false, false, 0 },
        { "the pad is refused while the knife prompt waits", { 8 }, Pad, { 8 }, false, false, false, 0 },
        { "the fire touch answers its prompt", { 5 }, Fire, {}, true, false, true, 0 },
        { "fire is refused while the jump prompt waits", { 6 }, Fire, { 6 }, false, false, false, 0 },
        { "fire is refused while the knife prompt waits", { 8 }, Fire, { 8 }, false, false, false, 0 },
        { "the jump answers and jumps", { 6 }, Jump, {}, true, false, false, kPlayerJump },
        { "the jump answers the double-jump prompt", { 7 }, Jump, {}, true, false, false, kPlayerJump },
        { "the knife answers and swings", { 8 }, Knife, {}, true, false, false, kPlayerKnife },
        { "the grenade answers and throws", { 9 }, Grenade, {}, true, false, false, kPlayerGrenade },
        { "the HP box answers too", { 9 }, Medicine, {}, true, false, false, kPlayerNormal },
        { "the grenade with the pad held answers but throws nothing", { 9 }, PadThenGrenade, {}, true, true, false,
            kPlayerRunning },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        writePlainTutorial();
        openTutorial();
        stepUntilFirstPrompt();
        showEveryControl();
        setPending(c.before);
        switch (c.event) {
        case Tap:
            tap();
            break;
        case Pad:
            pressMovePad();
            break;
        case Fire:
            holdFireButton();
            step();
            break;
        case Jump:
            press(GuideScene::kGuideJump);
            break;
        case Knife:
            press(GuideScene::kGuideKnife);
            break;
        case Grenade:
            press(GuideScene::kGuideGrenade);
            break;
        case Medicine:
            press(GuideScene::kGuideMedicine);
            break;
        case PadThenGrenade:
            guide->GuideStep[9] = false;
            pressMovePad();
            guide->GuideStep[9] = true;
            press(GuideScene::kGuideGrenade);
            break;
        }
        EXPECT_EQ(pending(), c.after);
        EXPECT_EQ(guide->isUpdateTimerRunning(), c.driverRuns);
        EXPECT_EQ(guide->isMoving, c.moving);
        EXPECT_EQ(guide->isShooting, c.shooting);
        if (c.heroState) {
            EXPECT_EQ(guide->player->state, c.heroState);
        }
    }
}

// Until the speech bar has come in, 0.5 s after the set-up, the tutorial takes no touch; then the three opening
// lines follow one tap each and the third puts the finger on the move pad.
TEST_F(GuideScriptSceneTest, TheOpeningTakesNoTouchUntilTheBarArrives)
{
    writePlainTutorial();
    openTutorial();
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(promptText(), GameTexts::guideInfo(0));
    tap();
    EXPECT_EQ(pending(), std::vector<int> {});
    int frames = stepUntil(60, [this] { return guide->GuideStep[0]; });
    EXPECT_EQ(frames + 2, 30) << "the bar arrives 0.3 + 0.2 s after the set-up";
    tap();
    EXPECT_EQ(promptText(), GameTexts::guideInfo(1));
    tap();
    EXPECT_EQ(promptText(), GameTexts::guideInfo(2));
    tap();
    ASSERT_NE(guide->guideMovingPadMark, nullptr);
    ASSERT_NE(guide->guideFinger, nullptr);
    EXPECT_TRUE(guide->guideFinger->isVisible());
    engine::Vec2 pad = guide->guideMovingPadMark->getPosition();
    EXPECT_EQ(guide->guideFinger->getPositionY(), pad.y);
    EXPECT_NEAR(guide->guideFinger->getPositionX(), pad.x, 60) << "the finger swings over the pad";
    EXPECT_FALSE(guide->isUpdateTimerRunning());

    pressMovePad();
    EXPECT_EQ(guide->guideMovingPadMark, nullptr);
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(guide->guideFinger->isVisible());
    EXPECT_TRUE(guide->isMoving) << "the touch that closes the prompt is also the first run";
}

// On the way: stop marker 0 only talks (the driver goes on, and a jump's frame still carries the hero); markers 1
// to 3 stop the hero and the driver; a scroll trigger stops the driver and ends its frame, so neither the run nor the
// jump moves the hero in it.
TEST_F(GuideScriptSceneTest, MarkersAndTriggersOpenTheirPrompts)
{
    FixtureMap first = plainSection(100);
    first.obstacle(300, kTop + 16, { { "id", 44 } });
    first.obstacle(1300, kTop + 16, { { "id", 44 } });
    first.obstacle(1900, kTop + 16, { { "id", 44 } });
    first.obstacle(2500, kTop + 16, { { "id", 44 } });
    first.obstacle(1500, kTop, { { "stop", 101 } });
    writeTutorial(first, plainSection(), plainSection());
    openTutorial();
    playPastTheOpening();

    holdMovePad();
    step();
    guide->playerJump();
    auto onMap = [this] { return guide->player->getPositionX() - guide->levelMap->getPositionX(); };
    float before = 0;
    ASSERT_GT(stepUntil(60,
                  [&] {
                      if (guide->GuideStep[4])
                          return true;
                      before = onMap();
                      return false;
                  }),
        0);
    EXPECT_FLOAT_EQ(onMap(), before + 7) << "the marker's frame goes on: the jump still carries the hero";
    EXPECT_FALSE(guide->isMoving);
    EXPECT_TRUE(guide->isUpdateTimerRunning()) << "marker 0 leaves the driver running";
    EXPECT_EQ(promptText(), GameTexts::guideInfo(175));
    tap();
    EXPECT_EQ(pending(), std::vector<int> {});
    ASSERT_GT(stepUntil(120, [this] { return guide->player->state == kPlayerNormal; }), 0);

    // The trigger at 1500 comes into the 800-point view when the map has scrolled past -700.
    releaseMovePad();
    step();
    holdMovePad();
    ASSERT_GT(stepUntil(300, [this] { return guide->levelMap->getPositionX() < -690; }), 0);
    guide->playerJump();
    engine::Vec2 hero;
    float mapX = 0;
    ASSERT_GT(stepUntil(10,
                  [&] {
                      if (guide->GuideStep[5])
                          return true;
                      hero = guide->player->getPosition();
                      mapX = guide->levelMap->getPositionX();
                      return false;
                  }),
        0);
    EXPECT_FALSE(guide->isUpdateTimerRunning());
    EXPECT_EQ(guide->player->getPosition(), hero) << "the trigger's frame ends before the hero moves";
    EXPECT_EQ(guide->levelMap->getPositionX(), mapX);
    EXPECT_TRUE(guide->fireButton->isVisible());
    EXPECT_NE(guide->guideShootingPadMark, nullptr);
    EXPECT_EQ(guide->guideCircle->getPosition(), guide->fireButton->getPosition());
    EXPECT_TRUE(guide->guideTriggerDone[0]);

    holdFireButton();
    step();
    EXPECT_EQ(pending(), std::vector<int> {});
    EXPECT_EQ(guide->guideShootingPadMark, nullptr);
    ASSERT_GT(stepUntil(300, [this] { return guide->GuideStep[6]; }), 0);
    EXPECT_FALSE(guide->isUpdateTimerRunning()) << "marker 1 stops the driver";
    EXPECT_FALSE(guide->isMoving);
    EXPECT_FALSE(guide->isShooting);
    EXPECT_TRUE(guide->jumpItem->isVisible());
    EXPECT_LT(guide->guideFinger->getScaleX(), 0) << "mirrored at the jump button";
    EXPECT_EQ(guide->stopMarkers[1], nullptr);
}

// Marker 3 opens the HP-box prompt; the grenade button, already shown, answers it too: it clears the prompt, runs the
// driver and throws, and the HP box's picture stays on screen.
TEST_F(GuideScriptSceneTest, TheGrenadeAnswersTheHpBoxPromptAndLeavesItsPicture)
{
    // Markers count in file order: the fourth lies first on the way.
    FixtureMap first = plainSection(100);
    for (int x : { 2800, 2900, 3000, 400 })
        first.obstacle(x, kTop + 16, { { "id", 44 } });
    writeTutorial(first, plainSection(), plainSection());
    openTutorial();
    playPastTheOpening();
    guide->grenadeItem->setVisible(true);
    holdMovePad();
    ASSERT_GT(stepUntil(120, [this] { return guide->GuideStep[9]; }), 0);
    EXPECT_EQ(promptText(), GameTexts::guideInfo(7));
    EXPECT_TRUE(guide->medicineItem->isVisible());
    EXPECT_FALSE(guide->jumpItem->isEnabled());
    engine::Sprite* picture = guide->guideMedicineMark;
    ASSERT_NE(picture, nullptr);
    releaseMovePad();
    step();

    press(GuideScene::kGuideGrenade);
    EXPECT_EQ(pending(), std::vector<int> {});
    EXPECT_TRUE(guide->isUpdateTimerRunning());
    EXPECT_EQ(guide->player->state, kPlayerGrenade);
    EXPECT_EQ(picture->getParent(), guide) << "only the grenade's own picture would have gone";
    EXPECT_TRUE(guide->jumpItem->isEnabled());
}

// Picking up the rifle makes it the gun in hand with a full magazine and its own reserve, saves only "current_gun",
// and stops play for its prompt.
TEST_F(GuideScriptSceneTest, ThePickUpArmsTheRifleAndOpensItsPrompt)
{
    FixtureMap second = plainSection();
    second.obstacle(500, kTop, { { "id", 30 }, { "gun", 10 } });
    writeTutorial(plainSection(), second, plainSection());
    openTutorial();
    playPastTheOpening();
    guide->changeMap(nullptr);
    EXPECT_EQ(pending(), std::vector<int> { 12 });
    EXPECT_EQ(promptText(), GameTexts::guideInfo(172));
    ASSERT_NE(guide->guideWeaponPadMark, nullptr);
    EXPECT_EQ(guide->guideCircle->getPosition(), guide->guideWeaponPadMark->getPosition());
    EXPECT_FALSE(guide->knifeItem->isEnabled());
    tap();
    EXPECT_EQ(guide->guideWeaponPadMark, nullptr);
    EXPECT_TRUE(guide->knifeItem->isEnabled());

    ASSERT_GT(stepUntil(60, [this] { return guide->isUpdateTimerRunning(); }), 0);
    holdMovePad();
    ASSERT_GT(stepUntil(120, [this] { return guide->GuideStep[13]; }), 0);
    EXPECT_EQ(guide->currentGun, GuideScene::kRifleGunIndex);
    EXPECT_EQ(storedInt(ProgressKey::currentGun), GuideScene::kRifleGunIndex);
    EXPECT_EQ(guide->magazine, BalanceTables::gunMagazineSize(GuideScene::kRifleGunIndex));
    EXPECT_EQ(guide->reserve, BalanceTables::gunStackSize(GuideScene::kRifleGunIndex));
    EXPECT_EQ(storedInt("bullet_equip_count25"), -12345) << "the rifle's rounds are not saved by the pick-up";
    EXPECT_EQ(guide->weaponPickup, nullptr);
    EXPECT_FALSE(guide->isUpdateTimerRunning());
    EXPECT_EQ(promptText(), GameTexts::guideInfo(173));
}

// A finger kept on the pad through the section change can carry the hero to the rifle while its pick-up prompt still
// waits: the new gun's prompt takes the bar and stops play, and the tap that answers the pick-up prompt leaves it up,
// with the buttons off, until a tap of its own.
TEST_F(GuideScriptSceneTest, ARiflePickedUpBeforeItsPromptsTapKeepsTheNewGunsPromptUp)
{
    FixtureMap second = plainSection();
    second.obstacle(300, kTop, { { "id", 30 }, { "gun", 10 } });
    writeTutorial(plainSection(), second, plainSection());
    openTutorial();
    playPastTheOpening();
    holdMovePad();
    step();
    guide->changeMap(nullptr);
    ASSERT_GT(stepUntil(120, [this] { return guide->GuideStep[13]; }), 0);
    EXPECT_EQ(pending(), (std::vector<int> { 12, 13 }));
    tap();
    EXPECT_EQ(pending(), std::vector<int> { 13 });
    EXPECT_EQ(guide->guideWeaponPadMark, nullptr);
    EXPECT_FALSE(guide->guideCircle->isVisible());
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(promptText(), GameTexts::guideInfo(173));
    EXPECT_FALSE(guide->knifeItem->isEnabled());
    EXPECT_FALSE(guide->isUpdateTimerRunning());
    tap();
    EXPECT_EQ(pending(), std::vector<int> {});
    EXPECT_FALSE(promptShown());
    EXPECT_TRUE(guide->knifeItem->isEnabled());
    EXPECT_TRUE(guide->isUpdateTimerRunning());
}

// A second section with no pick-up gives no pick-up prompt (and nothing to point at): play goes on.
TEST_F(GuideScriptSceneTest, ASecondSectionWithoutAPickUpSkipsItsPrompt)
{
    writePlainTutorial();
    openTutorial();
    playPastTheOpening();
    engine::Log::startCapture();
    guide->changeMap(nullptr);
    EXPECT_NE(engine::Log::stopCapture().find("no weapon pick-up"), std::string::npos);
    EXPECT_EQ(pending(), std::vector<int> {});
    EXPECT_EQ(guide->guideWeaponPadMark, nullptr);
    EXPECT_GT(stepUntil(60, [this] { return guide->isUpdateTimerRunning(); }), 0);
}

// At the right end of a section the hero is held 30 points short of the edge and the curtain comes in, without a GO
// sign and without freezing the controls; the next section loads behind it at 1 s (the old map's knives and coins
// forgotten), the driver runs again 0.3 s later, and the curtain goes at 3 s. At the right end of the last section
// the last prompt opens instead.
TEST_F(GuideScriptSceneTest, TheRightEndChangesTheSectionOrEndsTheTutorial)
{
    writeTutorial(plainSection(30), plainSection(30), plainSection(30));
    openTutorial();
    playPastTheOpening();
    holdMovePad();
    ASSERT_GT(stepUntil(300, [this] { return guide->sectionMask != nullptr; }), 0);
    EXPECT_FLOAT_EQ(guide->player->getPositionX(), 770);
    EXPECT_FALSE(guide->isUpdateTimerRunning());
    EXPECT_TRUE(guide->isMoving) << "the controls stay live under the curtain";

    auto knife = engine::Sprite::create("enemy/enemy2_knife.png");
    guide->levelMap->addChild(knife);
    guide->enemyKnives.push_back(knife);
    guide->coins.push_back(engine::Sprite::create("common/icon_coin.png"));
    ASSERT_GT(stepUntil(70, [this] { return guide->sectionIndex == 1; }), 0);
    EXPECT_TRUE(guide->enemyKnives.empty());
    EXPECT_TRUE(guide->coins.empty());
    EXPECT_FLOAT_EQ(guide->player->getPositionX(), 150);
    int restart = stepUntil(30, [this] { return guide->isUpdateTimerRunning(); });
    EXPECT_EQ(restart, 18);
    EXPECT_NE(guide->sectionMask, nullptr) << "the curtain is still on screen";
    EXPECT_GT(stepUntil(150, [this] { return guide->sectionMask == nullptr; }), 0);

    guide->changeMap(nullptr);
    ASSERT_GT(stepUntil(60, [this] { return guide->isUpdateTimerRunning(); }), 0);
    ASSERT_GT(stepUntil(300, [this] { return guide->GuideStep[14]; }), 0);
    EXPECT_EQ(promptText(), GameTexts::guideInfo(174));
    EXPECT_FALSE(guide->isUpdateTimerRunning());
    EXPECT_EQ(guide->sectionMask, nullptr);
    EXPECT_FALSE(guide->jumpItem->isEnabled());
}

// The last tap gives the rifle its rounds and shows the bonus, which pops in about the window's centre; collecting it
// sets the HP boxes and grenades to 6 whatever was held, adds 2000 coins, five of each start item, marks the tutorial
// done and fades to the title.
TEST_F(GuideScriptSceneTest, TheEndBonusWritesTheSuppliesAndOpensTheTitle)
{
    writePlainTutorial();
    store->setInt(ProgressKey::medicine, 9);
    store->setInt(ProgressKey::coin, 300);
    gPlayerCoin = 300;
    openTutorial();
    stepUntilFirstPrompt();
    guide->GuideStep[0] = false;
    guide->GuideStep[14] = true;
    tap();
    EXPECT_EQ(storedInt("bullet_equip_count25"), 200);
    EXPECT_EQ(storedInt("bullet_stack_count25"), 200);
    EXPECT_FALSE(guide->isTouchEnabled());
    engine::Node* bonus = guide->getChildByTag(GuideScene::kBonusLayerTag);
    ASSERT_NE(bonus, nullptr);
    const engine::Vec2 centre { winSize.width / 2, winSize.height / 2 };
    for (int frames : { 0, 10, 8 }) { // popping in, past its full size, settling
        step(frames);
        const engine::Vec2 shown = bonus->convertToWorldSpace(centre);
        EXPECT_NEAR(shown.x, centre.x, 0.01) << "at scale " << bonus->getScaleX();
        EXPECT_NEAR(shown.y, centre.y, 0.01) << "at scale " << bonus->getScaleX();
    }
    step(30);

    press(GuideScene::kGuideCollect);
    EXPECT_EQ(guide->getChildByTag(GuideScene::kBonusLayerTag), nullptr);
    EXPECT_EQ(storedInt(ProgressKey::medicine), 6);
    EXPECT_EQ(storedInt(ProgressKey::grenade), 6);
    EXPECT_EQ(storedInt(ProgressKey::coin), 2300);
    EXPECT_EQ(gPlayerCoin, 2300);
    EXPECT_EQ(storedInt("start_item2"), 5);
    EXPECT_EQ(storedInt("start_item3"), 5);
    EXPECT_TRUE(store->getBool(ProgressKey::firstGuide, false));
    EXPECT_TRUE(gFirstGuide);
    EXPECT_TRUE(engine::Director::shared().isInTransition());
    int frames = stepUntil(60, [] { return !engine::Director::shared().isInTransition(); });
    EXPECT_EQ(frames, 30) << "a 0.5 s fade";
    EXPECT_NE(runningLayer<FirstScene>(), nullptr);
}

} // namespace
