#include "ArsenalTestFixture.h"

#include "arsenal/WeaponUpgradeScene.h"
#include "engine/core/Director.h"
#include "shell/MainMenuScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using C = WeaponCatalogue;

// The arsenal builds itself in three steps, 0.5 s apart; presses that come before the last step has drawn the
// selection must not reach the half-built screen.
class WeaponSceneSetUpTest : public ArsenalTestFixture {
protected:
    struct Tap {
        int frame; // after the arsenal came up
        engine::Vec2 at;
    };

    // Where the controls rest, in window points (the tabs and the slot bar are in from about frame 54).
    static constexpr engine::Vec2 kPistolTab { 165, 430 };
    static constexpr engine::Vec2 kRifleTab { 282, 430 };
    static constexpr engine::Vec2 kItemTab { 408, 430 };
    static constexpr engine::Vec2 kKnifeSlot { 188, 65 };
    static constexpr engine::Vec2 kPistolSlot { 273, 65 };
    static constexpr engine::Vec2 kLockedSlot { 358, 65 };
    static constexpr engine::Vec2 kBack { 50, 40 };
    static constexpr engine::Vec2 kShop { 750, 50 };
    static constexpr engine::Vec2 kCoinAdd { 587, 443 };
    static constexpr engine::Vec2 kDiamondAdd { 748, 443 };
    // Once built: where the gun row's upgrade stands, and the upgrade dialog's one-level button.
    static constexpr engine::Vec2 kGunUpgrade { 702, 130 };
    static constexpr engine::Vec2 kOneLevel { 206, 80 };

    // The progress a press could spend or change: everything but the play-time clock.
    std::map<std::string, std::string> progress() const
    {
        std::map<std::string, std::string> out = written();
        out.erase(ProgressKey::timelineTime);
        return out;
    }

    // Plays the taps over the arsenal's first 150 frames (frame 0 is the one it came up in).
    void playTaps(const std::vector<Tap>& taps)
    {
        for (int frame = 1; frame <= 150; ++frame) {
            step(1);
            for (const Tap& t : taps)
                if (t.frame == frame)
                    tapAt(t.at);
        }
    }

    // The arsenal as a first look shows it: still up, no dialog or store over it, the knife tab and knife 1 shown
    // and selected, and every fixed button on.
    void expectBuiltOnKnifeOne()
    {
        ASSERT_EQ(runningLayer<WeaponScene>(), arsenal) << "the arsenal was left";
        EXPECT_TRUE(arsenal->getStore() == nullptr || arsenal->getStore()->getParent() != arsenal);
        EXPECT_EQ(arsenal->getUpgradeDialog(), nullptr);
        EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kSlotDialogTag), nullptr);
        EXPECT_EQ(arsenal->getCurrentTab(), C::knifeTab);
        EXPECT_EQ(arsenal->getSelection(C::knifeTab), 0);
        for (int tab = 0; tab < C::tabCount; ++tab)
            EXPECT_EQ(arsenal->getMenuItem(WeaponScene::kTabKnives + tab)->isSelected(), tab == C::knifeTab);
        EXPECT_EQ(arsenal->getBigPicture()->getImagePath(), "weapon/weapon_knife_1.png");
        EXPECT_EQ(arsenal->getNameImage()->getImagePath(), "weapon/weapon_knife_name1.png");
        EXPECT_EQ(arsenal->getPowerValueLabel()->getString(), "25");
        EXPECT_EQ(arsenal->getAmountLabel(), nullptr) << "a knife has no bullet figure";
        EXPECT_FLOAT_EQ(arsenal->getMenuItem(WeaponScene::kUpgrade)->getPositionX(), 637) << "the knife row's";
        const int fixed[] = { WeaponScene::kTabRifles, WeaponScene::kBack, WeaponScene::kShop, WeaponScene::kCoinAdd,
            WeaponScene::kSlotFirst + 1, WeaponScene::kRelease, WeaponScene::kUpgrade };
        for (int tag : fixed)
            EXPECT_TRUE(usable(tag)) << "button " << tag;
    }

    struct Case {
        const char* what;
        std::vector<Tap> taps;
    };
    // Every control there is before the last set-up step, pressed in that window, and the presses of the first
    // report: the rifle tab before the list was built, then the row's upgrade and the dialog's one level.
    static std::vector<Case> earlyPresses()
    {
        return {
            { "the rifle tab, then the upgrade and one level",
                { { 45, kRifleTab }, { 100, kGunUpgrade }, { 120, kOneLevel } } },
            { "the pistol tab", { { 45, kPistolTab } } },
            { "the item tab", { { 45, kItemTab } } },
            { "the knife slot", { { 55, kKnifeSlot } } },
            { "the pistol's slot", { { 55, kPistolSlot } } },
            { "a locked slot", { { 55, kLockedSlot } } },
            { "the back button", { { 50, kBack } } },
            { "the shop button", { { 50, kShop } } },
            { "the coin pad's add", { { 10, kCoinAdd } } },
            { "the diamond pad's add", { { 40, kDiamondAdd } } },
            { "the store, then the rifle tab under it", { { 10, kCoinAdd }, { 45, kRifleTab } } },
            { "every tab and slot at once",
                { { 50, kRifleTab }, { 51, kPistolTab }, { 52, kItemTab }, { 55, kLockedSlot }, { 56, kPistolSlot } } },
        };
    }
};

TEST_F(WeaponSceneSetUpTest, NothingAnswersAPressUntilTheLastStepHasDrawnTheSelection)
{
    for (const bool fromMenu : { false, true }) {
        for (const Case& c : earlyPresses()) {
            SCOPED_TRACE(std::string(c.what) + (fromMenu ? ", opened from the main menu" : ""));
            ProgressStore::setCoinValue(5000);
            ProgressStore::setDiamondValue(50);
            const auto before = progress();
            if (fromMenu) {
                engine::Director::shared().runWithScene(MainMenuScene::scene());
                // The menu's buttons come on 1.2 s in; its arsenal button is pressed the first frame it answers.
                ASSERT_NE(stepUntil(120,
                              [] {
                                  tapAt({ 715, 42 });
                                  return runningLayer<WeaponScene>() != nullptr;
                              }),
                    -1);
                arsenal = runningLayer<WeaponScene>();
            } else {
                auto scene = WeaponScene::scene();
                arsenal = dynamic_cast<WeaponScene*>(scene->getChildren().front().get());
                engine::Director::shared().runWithScene(scene);
                ASSERT_NE(stepUntil(5, [this] { return runningLayer<WeaponScene>() == arsenal; }), -1);
            }
            playTaps(c.taps);
            expectBuiltOnKnifeOne();
            EXPECT_EQ(progress(), before) << "nothing bought, upgraded, equipped or opened";
            EXPECT_EQ(gPlayerCoin, 5000);
            EXPECT_EQ(gPlayerDiamond, 50);
        }
    }
}

// The buttons that buy, upgrade or equip act only on the entry the screen shows and as its ownership allows: a tab
// switched while the full slots wobble shows a gun the player does not own, and a wobbling slot does not take it.
TEST_F(WeaponSceneSetUpTest, AWobblingSlotTakesOnlyAGunThePlayerOwns)
{
    set(key(ProgressKey::weaponUnlock, 17), 1);
    set(key(ProgressKey::weaponBuy, 17), 1);
    open();
    select(C::pistolTab, 1);
    press(WeaponScene::kEquip);
    ASSERT_TRUE(arsenal->isEquipMode()) << "slot 2, the only open gun slot, holds pistol 1";
    press(WeaponScene::kTabRifles);
    ASSERT_TRUE(arsenal->isEquipMode()) << "a tab leaves the slots wobbling";
    const auto before = progress();
    press(WeaponScene::kSlotFirst + 1);
    EXPECT_EQ(arsenal->getEquipSlot(1), 0) << "rifle 1 is not the player's";
    EXPECT_EQ(progress(), before);

    press(WeaponScene::kTabPistols);
    press(WeaponScene::kSlotFirst + 1);
    EXPECT_EQ(arsenal->getEquipSlot(1), 1) << "pistol 2 is";
    EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 2)), 1);
}

// A row left over from another entry (as the set-up's last step drew a pistol's row over the rifles when their tab
// was taken before it) offers buttons that do nothing for the entry selected.
TEST_F(WeaponSceneSetUpTest, ARowBuiltForAnotherEntryActsOnNothing)
{
    set(key(ProgressKey::weaponUnlock, 17), 1);
    set(key(ProgressKey::weaponBuy, 17), 1);
    open();
    for (int tag : { int(WeaponScene::kUpgrade), int(WeaponScene::kBulletBuy), int(WeaponScene::kEquip) }) {
        SCOPED_TRACE("button " + std::to_string(tag));
        select(C::rifleTab, 0);
        arsenal->showWeaponMenu(1); // pistol 2's row: owned, not equipped
        const auto before = progress();
        press(tag);
        step(60);
        EXPECT_EQ(arsenal->getUpgradeDialog(), nullptr);
        EXPECT_FALSE(arsenal->isEquipMode());
        EXPECT_EQ(progress(), before) << "rifle 1 is neither upgraded, loaded nor equipped";
    }
}

} // namespace
