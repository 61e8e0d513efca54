#include "arsenal/BuyItemGiftScene.h"
#include "arsenal/BuyWeaponGiftFirstScene.h"
#include "arsenal/PowerShowScene.h"
#include "arsenal/ShopScene.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/Label.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "shell/DailyBonusScene.h"
#include "shell/FirstScene.h"
#include "shell/MainMenuScene.h"
#include "shell/TitleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TitleSceneTest : public TitleFixture { };

// After the character's entry the login rule opens the bonus, or with today's bonus taken a gift offer: the
// first-weapon gift until rifle 25 is owned, the item gift after.
TEST_F(TitleSceneTest, TheLoginRuleOpensTheBonusOrTheGiftOfferThatFits)
{
    struct Case {
        bool taken;
        bool rifleOwned;
        const char* opens;
    };
    for (const Case& c : { Case { false, false, "DailyBonusScene" }, Case { false, true, "DailyBonusScene" },
             Case { true, false, "BuyWeaponGiftFirstScene" }, Case { true, true, "BuyItemGiftScene" } }) {
        SCOPED_TRACE(testing::Message() << "taken " << c.taken << ", rifle " << c.rifleOwned);
        startOver();
        store->setInt("first_login_day", kToday - 2);
        store->setInt("continue_day", 2);
        store->setBool("is_daily_reward", c.taken);
        store->setInt("weapon_buy25", c.rifleOwned ? 1 : 0);
        FirstScene* title = openTitle();
        engine::Node* dialog = nullptr;
        const auto opened = [&] {
            for (const auto& child : title->getChildren()) {
                if (child->getZOrder() == FirstScene::kDialogZ)
                    dialog = child.get();
            }
            return dialog != nullptr;
        };
        int frames = stepUntil(120, opened);
        EXPECT_NEAR(frames, (0.5 + 0.39) * 60, 1) << "the character slides in first";
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->typeName(), c.opens);
        EXPECT_FALSE(title->getMenuItem(TitleMenuTag::play)->isEnabled()) << "the title menu waits for the dialog";
    }
}

// The pad of today is the streak day, and from the seventh day on always the last: 3 missiles.
TEST_F(TitleSceneTest, TheBonusSlotFollowsTheStreakUpToTheSeventhDay)
{
    struct Case {
        int continueDay;
        int slot;
    };
    for (Case c :
        { Case { 0, 0 }, Case { 3, 3 }, Case { 5, 5 }, Case { 6, 6 }, Case { 7, 6 }, Case { 40, 6 }, Case { -3, 0 } }) {
        SCOPED_TRACE(testing::Message() << "continue_day " << c.continueDay);
        store->setInt("continue_day", c.continueDay);
        auto bonus = DailyBonusScene::create();
        EXPECT_EQ(bonus->getSlot(), c.slot);
        for (int slot = 0; slot < 7; ++slot)
            EXPECT_EQ(bonus->getPad(slot)->getImagePath(),
                slot == c.slot ? "common/item_selected.png" : "common/item_bar1.png");
    }
}

// Each slot grants by its kind: coins and diamonds through the clamped currency write (which flushes), the three
// consumables added to their keys from their read defaults; today's bonus is marked as taken.
TEST_F(TitleSceneTest, TheBonusGrantsEachSlotByItsKind)
{
    struct Case {
        int slot;
        const char* key;
        int expected;
        bool flushed;
    };
    for (Case c : { Case { 0, "coin", 5500, true }, Case { 1, "grenade", 6, false }, Case { 2, "diamond", 70, true },
             Case { 3, "medicine", 6, false }, Case { 4, "coin", 8000, true }, Case { 5, "diamond", 100, true },
             Case { 6, "missile", 3, false } }) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot);
        freshStore();
        ProgressStore::setCoinValue(5000);
        ProgressStore::setDiamondValue(50);
        store->setBool("is_daily_reward", false);
        store->setInt("continue_day", c.slot);
        const int flushes = store->flushCount();
        DailyBonusScene::create()->getDailyBonus();
        EXPECT_EQ(store->getInt(c.key, -1), c.expected);
        EXPECT_TRUE(store->getBool("is_daily_reward", false));
        EXPECT_EQ(store->flushCount() > flushes, c.flushed);
    }
    ProgressStore::setCoinValue(kMaxPlayerCoin - 100);
    store->setInt("continue_day", 4);
    DailyBonusScene::create()->getDailyBonus();
    EXPECT_EQ(gPlayerCoin, kMaxPlayerCoin) << "3000 coins stop at the cap";
}

// Taking the bonus closes the dialog (it shrinks away over 0.5 s), toasts what was got and opens a gift offer at
// once; a second press does nothing.
TEST_F(TitleSceneTest, ATakenBonusToastsAndOpensAGiftOfferAtOnce)
{
    store->setInt("first_login_day", kToday - 1);
    store->setInt("continue_day", 0);
    FirstScene* title = openTitle();
    DailyBonusScene* bonus = waitForDialog<DailyBonusScene>(title);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getSlot(), 1) << "the second day";
    audio().clear();
    bonus->getGetItem()->activate();
    bonus->getGetItem()->activate();

    EXPECT_EQ(store->getInt("grenade", 0), 6);
    EXPECT_EQ(audio().filesOf(engine::AudioCall::Kind::Play), std::vector<std::string> { "sound/s_item_pickup.mp3" });
    EXPECT_EQ(toasts(title), std::vector<std::string> { "common/alim_textbar2.png: You got 5 grenades!" });
    EXPECT_NE(title->getFirstWeaponGift(), nullptr);
    EXPECT_FALSE(title->getMenuItem(TitleMenuTag::play)->isEnabled()) << "the offer holds the menu";
    int frames = stepUntil(60, [&] { return title->getDailyBonus() == nullptr; });
    EXPECT_NEAR(frames, 30, 1);
}

// A bought first-weapon gift adds the rifle's 1300 power and shows it; the power show's close brings the play button
// in 1 s later.
TEST_F(TitleSceneTest, ABoughtRifleGoesThroughThePowerShowBeforeThePlayButton)
{
    store->setBool("is_daily_reward", true);
    store->setInt("first_login_day", kToday);
    ProgressStore::setDiamondValue(300);
    gPlayerPower = 100;
    FirstScene* title = openTitle();
    BuyWeaponGiftFirstScene* gift = waitForDialog<BuyWeaponGiftFirstScene>(title);
    ASSERT_NE(gift, nullptr);
    gift->getBuyItem()->activate();

    EXPECT_EQ(gPlayerPower, 1400);
    EXPECT_EQ(store->getInt("power", 0), 1400);
    PowerShowScene* show = title->getPowerShow();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getZOrder(), FirstScene::kPowerShowZ);
    EXPECT_EQ(show->getGain(), 1300);
    EXPECT_EQ(toasts(title), std::vector<std::string> { "common/alim_textbar1.png: Purchased!" });

    stepUntil(300, [&] { return title->getPowerShow() == nullptr; });
    engine::MenuItemSprite* play = title->getMenuItem(TitleMenuTag::play);
    const float startX = play->getPositionX();
    step(59);
    EXPECT_EQ(play->getPositionX(), startX) << "the play button waits 1 s";
    step(2);
    EXPECT_LT(play->getPositionX(), startX);
}

// Guide step 1 shows only while "main_guide1" is false: the mask and the finger at a copy of the play button, with
// only play, rate and the video usable; play sets the step and ends the prompt, and 1 s later the main menu fades in.
TEST_F(TitleSceneTest, GuideStepOneLeavesOnlyRateVideoAndPlayAndPlayWritesIt)
{
    for (bool done : { false, true }) {
        SCOPED_TRACE(done ? "step done" : "first visit");
        startOver();
        store->setBool("main_guide1", done);
        FirstScene* title = titleAtRest();
        EXPECT_EQ(title->getGuideMask()->isVisible(), !done);
        EXPECT_EQ(title->getGuidePlayCopy() != nullptr, !done);
        for (int tag : { TitleMenuTag::store, TitleMenuTag::music, TitleMenuTag::sound, TitleMenuTag::more })
            EXPECT_EQ(title->getMenuItem(tag)->isEnabled(), done) << "tag " << tag;
        for (int tag : { TitleMenuTag::play, TitleMenuTag::rate, TitleMenuTag::watchVideo })
            EXPECT_TRUE(title->getMenuItem(tag)->isEnabled()) << "tag " << tag;

        title->getMenuItem(TitleMenuTag::play)->activate();
        EXPECT_TRUE(store->getBool("main_guide1", false));
        EXPECT_FALSE(title->getGuideMask()->isVisible());
        EXPECT_EQ(title->getGuidePlayCopy(), nullptr);
        EXPECT_FALSE(title->getMenuItem(TitleMenuTag::rate)->isEnabled());
        step(59);
        EXPECT_FALSE(engine::Director::shared().isInTransition());
        step(2);
        EXPECT_TRUE(engine::Director::shared().isInTransition());
        step(31);
        EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    }
}

// The store opens with code 0 over the title and its close gives the title its menu back.
TEST_F(TitleSceneTest, TheStoreOpensWithCodeZeroAndItsCloseReEnablesTheTitle)
{
    store->setBool("main_guide1", true);
    FirstScene* title = titleAtRest();
    title->getMenuItem(TitleMenuTag::store)->activate();
    ShopScene* shop = title->getShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopReturnCode(), 0);
    EXPECT_EQ(shop->getOpener(), static_cast<ShopOpener*>(title));
    EXPECT_FALSE(title->getMenuItem(TitleMenuTag::more)->isEnabled());
    shop->getCloseItem()->activate();
    EXPECT_EQ(title->getShop(), nullptr);
    EXPECT_TRUE(title->getMenuItem(TitleMenuTag::more)->isEnabled());
}

// The switches flip and save "music" and "sound_effect", pause and resume the title music and show their state.
TEST_F(TitleSceneTest, TheMusicAndSoundSwitchesFlipSaveAndShowTheirState)
{
    store->setBool("main_guide1", true);
    FirstScene* title = titleAtRest();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    engine::MenuItemSprite* musicItem = title->getMenuItem(TitleMenuTag::music);
    musicItem->activate();
    EXPECT_FALSE(store->getBool("music", true));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(musicItem->getNormalImage()->getImagePath(), "button/bts_music_small.png");
    musicItem->activate();
    EXPECT_TRUE(store->getBool("music", false));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    engine::MenuItemSprite* soundItem = title->getMenuItem(TitleMenuTag::sound);
    soundItem->activate();
    EXPECT_FALSE(store->getBool("sound_effect", true));
    EXPECT_FALSE(sound_effect);
    EXPECT_EQ(soundItem->getDisabledImage()->getImagePath(), "button/bts_sound_small.png");
}

// Rate and the video only ask the host; a watched video pays 500 coins through the clamped write, with its toast.
TEST_F(TitleSceneTest, RateAndVideoAskTheHostAndTheVideoPaysFiveHundredCoins)
{
    store->setBool("main_guide1", true);
    FirstScene* title = titleAtRest();
    engine::HostBridge::clearCalls();
    title->getMenuItem(TitleMenuTag::rate)->activate();
    title->getMenuItem(TitleMenuTag::watchVideo)->activate();
    ASSERT_EQ(engine::HostBridge::calls().size(), 2u);
    EXPECT_EQ(engine::HostBridge::calls()[0].method, "showRate");
    EXPECT_EQ(engine::HostBridge::calls()[1].method, "showAdBuddizVideo");
    EXPECT_TRUE(title->getMenuItem(TitleMenuTag::watchVideo)->isEnabled());

    ProgressStore::setCoinValue(9999800);
    engine::HostBridge::postVideoWatched();
    step(1);
    EXPECT_EQ(gPlayerCoin, kMaxPlayerCoin);
    EXPECT_EQ(
        toasts(title), std::vector<std::string> { "common/alim_textbar3.png: Congrats! You've received 500 coins!" });
}

// The back key on the title screen ends the game, the settings flushed first.
TEST_F(TitleSceneTest, TheBackKeyEndsTheGameWithTheSettingsFlushed)
{
    FirstScene* title = openTitle();
    step(1);
    const int flushes = store->flushCount();
    title->keyBackClicked();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    EXPECT_EQ(store->flushCount(), flushes + 1);
}

} // namespace
