#include "ArsenalTestFixture.h"

#include "arsenal/PowerShowScene.h"
#include "arsenal/WeaponUpgradeScene.h"
#include "engine/core/Rand48.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsValue.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using C = WeaponCatalogue;

class WeaponSceneActionsTest : public ArsenalTestFixture {
protected:
    // The store the arsenal opened, while it is up.
    ShopScene* openStore() const
    {
        ShopScene* shop = arsenal->getStore();
        return shop && shop->getParent() == arsenal ? shop : nullptr;
    }
    void closeStore()
    {
        ASSERT_NE(openStore(), nullptr);
        tap(openStore()->getCloseItem());
    }
    bool powerShowUp() const
    {
        for (const auto& child : arsenal->getChildren())
            if (dynamic_cast<PowerShowScene*>(child.get()))
                return true;
        return false;
    }
    // Lets toasts and pop-ins run out.
    static void settle() { step(60); }
    int spinPoints() const { return stored(ProgressKey::spinTotalPoint, 0); }
    void own(int weaponId)
    {
        set(key(ProgressKey::weaponUnlock, weaponId), 1);
        set(key(ProgressKey::weaponBuy, weaponId), 1);
    }
};

TEST_F(WeaponSceneActionsTest, BulletsAreRefusedAtNineHundredNinetyNineAndCappedByTheMagazineRule)
{
    struct Case {
        const char* what;
        int i; // pistol list index = gunIndex
        int loaded, reserve, coins;
        int tag;
        int loadedAfter, reserveAfter, coinsAfter;
        const char* toast;
    };
    const Case cases[] = {
        // Magazine 35: 0 + 980 + 35 passes the cap, so 999 mod 35 = 19 loaded and the rest in reserve.
        { "past the cap", 2, 0, 980, 1000, WeaponScene::kBulletBuy, 19, 980, 800, nullptr },
        { "one magazine more", 1, 40, 40, 1000, WeaponScene::kBulletBuy, 40, 80, 870, nullptr },
        { "999 between them", 2, 35, 964, 1000, WeaponScene::kBulletBuy, 35, 964, 1000, "Already full clip!" },
        { "endless reserve", 2, 35, 999, 1000, WeaponScene::kBulletMax, 35, 999, 1000, "Already full clip!" },
        { "a coin short", 2, 0, 980, 199, WeaponScene::kBulletBuy, 0, 980, 199, "No enough Gold!" },
    };
    own(17);
    own(18);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = c.i + 16;
        set(key(ProgressKey::bulletEquipCount, id), c.loaded);
        set(key(ProgressKey::bulletStackCount, id), c.reserve);
        arsenal->setCoinValue(c.coins);
        select(C::pistolTab, c.i);
        ASSERT_TRUE(usable(c.tag));

        press(c.tag);

        EXPECT_EQ(stored(key(ProgressKey::bulletEquipCount, id)), c.loadedAfter);
        EXPECT_EQ(stored(key(ProgressKey::bulletStackCount, id)), c.reserveAfter);
        EXPECT_EQ(gPlayerCoin, c.coinsAfter);
        if (c.toast) {
            EXPECT_TRUE(toast(arsenal, c.toast));
        } else {
            EXPECT_EQ(arsenal->getAmountLabel()->getString(),
                std::to_string(c.loadedAfter) + "/" + std::to_string(c.reserveAfter));
        }
        EXPECT_EQ(openStore() != nullptr, c.coins < BalanceTables::gunClipPrice(c.i));
        if (openStore()) {
            EXPECT_EQ(openStore()->getShopReturnCode(), 1);
            closeStore();
        }
        settle();
    }
}

TEST_F(WeaponSceneActionsTest, BuyingAWeaponGrantsItLoadedThenTheNextTouchShowsItsPowerGainBeforeTheMenusReturn)
{
    open();
    arsenal->setCoinValue(7000);
    select(C::rifleTab, 1); // rifle 2: 6370 coins
    press(WeaponScene::kBuy);

    EXPECT_EQ(gPlayerCoin, 630);
    EXPECT_EQ(stored(key(ProgressKey::weaponBuy, 22)), 1);
    EXPECT_EQ(stored(key(ProgressKey::weaponUnlock, 22)), 1);
    EXPECT_EQ(stored(key(ProgressKey::bulletEquipCount, 22)), BalanceTables::gunMagazineSize(6));
    EXPECT_EQ(stored(key(ProgressKey::bulletStackCount, 22)), BalanceTables::gunStackSize(6));
    EXPECT_EQ(spinPoints(), 60) << "30 from the launch, 30 for the weapon";
    ASSERT_NE(arsenal->getChildByTag(WeaponScene::kNewWeaponTag), nullptr);
    EXPECT_FALSE(usable(WeaponScene::kTabKnives));
    step(30);

    tapAt({ 400, 240 });
    EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kNewWeaponTag), nullptr);
    const int gain = BalanceTables::weaponPowerOnGet(22);
    EXPECT_EQ(gPlayerPower, 100 + gain);
    EXPECT_EQ(stored(ProgressKey::power), 100 + gain);
    ASSERT_TRUE(powerShowUp());
    EXPECT_EQ(arsenal->getPowerShow()->getGain(), gain);
    EXPECT_FALSE(usable(WeaponScene::kTabKnives)) << "frozen while the power counts up";

    ASSERT_NE(stepUntil(300, [this] { return !powerShowUp(); }), -1);
    EXPECT_TRUE(usable(WeaponScene::kTabKnives));
    EXPECT_TRUE(usable(WeaponScene::kEquip)) << "the owned rifle's row";
}

TEST_F(WeaponSceneActionsTest, APartCostsCoinPriceOver400OrDiamondPriceOver4InDiamondsAndAnOwnedPartSellsNothing)
{
    struct Case {
        int i; // pistol list index
        int id;
        int price;
    };
    // Pistol 2 sells for 5290 coins, pistol 3 for 80 diamonds.
    const Case cases[] = { { 1, 17, 13 }, { 2, 18, 20 } };
    set(key(ProgressKey::weaponUnlock, 18), 1);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.id));
        arsenal->setDiamondValue(100);
        select(C::pistolTab, c.i);
        press(WeaponScene::kPartFirst);
        ASSERT_NE(arsenal->getChildByTag(WeaponScene::kPartDialogTag), nullptr);
        EXPECT_TRUE(toast(
            arsenal, "Need " + std::to_string(c.price) + " diamonds for buy " + GameTexts::gunName(c.i) + "Parts1"));
        step(30);
        press(WeaponScene::kPartBuy);

        EXPECT_EQ(gPlayerDiamond, 100 - c.price);
        EXPECT_EQ(stored(ProgressStore::key(ProgressKey::weaponPart, 1, c.id)), 1);
        EXPECT_EQ(stored(key(ProgressKey::weaponBuy, c.id)), -1) << "three parts still to go";
        EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kPartDialogTag), nullptr);
        EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kNewWeaponTag), nullptr);
        EXPECT_TRUE(usable(WeaponScene::kTabKnives));
        auto* picture
            = dynamic_cast<engine::Sprite*>(arsenal->getMenuItem(WeaponScene::kPartFirst)->getChildren().front().get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getImagePath(), "weapon/weapon_part1_s.png");
        press(WeaponScene::kPartFirst);
        EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kPartDialogTag), nullptr) << "part 1 is owned";
        settle();
    }
}

TEST_F(WeaponSceneActionsTest, TheFourthPartCompletesTheWeaponAndAShortPartOpensTheStoreOverItsDialog)
{
    for (int part = 1; part <= 3; ++part)
        set(ProgressStore::key(ProgressKey::weaponPart, part, 17), 1);
    open();
    arsenal->setDiamondValue(12);
    select(C::pistolTab, 1);
    press(WeaponScene::kPartFirst + 3);
    step(30);

    press(WeaponScene::kPartBuy);
    ASSERT_NE(openStore(), nullptr);
    EXPECT_EQ(openStore()->getShopReturnCode(), 13);
    EXPECT_EQ(openStore()->getZOrder(), WeaponScene::kStoreOverDialogZ);
    EXPECT_FALSE(usable(WeaponScene::kPartBuy));
    EXPECT_EQ(stored(ProgressStore::key(ProgressKey::weaponPart, 4, 17)), -1);
    step(30);
    closeStore();
    EXPECT_TRUE(usable(WeaponScene::kPartBuy)) << "the dialog's buttons come back";
    EXPECT_TRUE(usable(WeaponScene::kPartCancel));
    EXPECT_FALSE(usable(WeaponScene::kTabKnives)) << "the arsenal stays frozen under the dialog";

    arsenal->setDiamondValue(13);
    press(WeaponScene::kPartBuy);
    EXPECT_EQ(gPlayerDiamond, 0);
    EXPECT_EQ(stored(key(ProgressKey::weaponBuy, 17)), 1);
    EXPECT_EQ(stored(key(ProgressKey::weaponUnlock, 17)), 1);
    EXPECT_NE(arsenal->getChildByTag(WeaponScene::kNewWeaponTag), nullptr);
}

TEST_F(WeaponSceneActionsTest, ASlotCostsSixtyDiamondsForEachSlotAlreadyBoughtAndAShortageWaitsForTheStore)
{
    struct Case {
        int openSlots; // slots 1..openSlots open
        int diamonds;
        int price;
        bool bought;
    };
    const Case cases[] = { { 3, 500, 60, true }, { 5, 500, 180, true }, { 3, 59, 60, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.openSlots) + " slots open, " + std::to_string(c.diamonds) + " diamonds");
        for (int slot = 1; slot <= 6; ++slot)
            set(key(ProgressKey::myweaponUnlock, slot), slot <= c.openSlots ? 1 : 0);
        open();
        arsenal->setDiamondValue(c.diamonds);
        const int slot = c.openSlots; // index of the first locked slot
        press(WeaponScene::kSlotFirst + slot);
        EXPECT_TRUE(toast(arsenal, "Need " + std::to_string(c.price) + " diamonds for opening a weapon slot"));
        step(30);
        press(WeaponScene::kSlotBuy);
        if (c.bought) {
            EXPECT_EQ(gPlayerDiamond, c.diamonds - c.price);
            EXPECT_EQ(stored(key(ProgressKey::myweaponUnlock, slot + 1)), 1);
            EXPECT_EQ(arsenal->getLockedSlotCount(), 6 - c.openSlots - 1);
            EXPECT_TRUE(arsenal->isSlotOpen(slot));
            EXPECT_EQ(arsenal->getMenuItem(WeaponScene::kSlotFirst + slot)->getNormalImage()->getImagePath(),
                "button/btn_weaponpad.png");
            EXPECT_TRUE(toast(arsenal, "Opening weapon slot success!"));
            EXPECT_TRUE(usable(WeaponScene::kTabKnives));
        } else {
            EXPECT_EQ(stored(key(ProgressKey::myweaponUnlock, slot + 1)), 0);
            ASSERT_NE(openStore(), nullptr);
            EXPECT_EQ(openStore()->getShopReturnCode(), 11);
            EXPECT_FALSE(usable(WeaponScene::kSlotBuy));
            step(30);
            closeStore();
            EXPECT_TRUE(usable(WeaponScene::kSlotBuy));
            EXPECT_FALSE(usable(WeaponScene::kTabKnives));
        }
    }
}

TEST_F(WeaponSceneActionsTest, EquipFillsTheFirstOpenEmptySlotElseWobblesTheFullOnesUntilOneIsTapped)
{
    own(21);
    own(22);
    set(key(ProgressKey::myweaponUnlock, 3), 1);
    open();
    select(C::rifleTab, 0);
    audio().clear();
    press(WeaponScene::kEquip);
    EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 3)), 5);
    EXPECT_EQ(arsenal->getSlotPicture(2)->getImagePath(), "weapon/weapon_rifle_1.png");
    EXPECT_TRUE(usable(WeaponScene::kRelease));
    EXPECT_FALSE(usable(WeaponScene::kEquip));
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string> { "sound/s_button2.mp3", "sound/s_weapon_equip.mp3" }));

    // Slots 2 and 3 hold guns and the rest are locked: the filled pads wobble.
    select(C::rifleTab, 1);
    press(WeaponScene::kEquip);
    ASSERT_TRUE(arsenal->isEquipMode());
    engine::MenuItem* slot2 = arsenal->getMenuItem(WeaponScene::kSlotFirst + 1);
    engine::MenuItem* slot3 = arsenal->getMenuItem(WeaponScene::kSlotFirst + 2);
    EXPECT_EQ(slot2->numberOfRunningActions(), 1u);
    EXPECT_EQ(slot3->numberOfRunningActions(), 1u);
    press(WeaponScene::kEquip);
    EXPECT_EQ(slot2->numberOfRunningActions(), 1u) << "a second press starts no second wobble";
    step(10);

    press(WeaponScene::kSlotFirst + 2);
    EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 3)), 6);
    EXPECT_EQ(arsenal->getSlotPicture(2)->getImagePath(), "weapon/weapon_rifle_2.png");
    EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 2), 0), 0) << "the pistol stays";
    EXPECT_FALSE(arsenal->isEquipMode());
    EXPECT_EQ(slot2->numberOfRunningActions(), 0u);
    EXPECT_EQ(slot2->getRotation(), 0);

    // A tap on a list entry also ends the wobble.
    select(C::rifleTab, 0);
    press(WeaponScene::kEquip);
    ASSERT_TRUE(arsenal->isEquipMode());
    tapAt(entryPoint(2));
    EXPECT_FALSE(arsenal->isEquipMode());
    EXPECT_EQ(slot3->getRotation(), 0);

    // A tab press leaves the wobble on; a gun already in another slot is not put in a second one.
    select(C::rifleTab, 0);
    press(WeaponScene::kEquip);
    press(WeaponScene::kTabPistols);
    ASSERT_TRUE(arsenal->isEquipMode());
    ASSERT_EQ(arsenal->getSelection(C::pistolTab), 0);
    press(WeaponScene::kSlotFirst + 2);
    EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 3)), 6);
    EXPECT_EQ(arsenal->getEquipSlot(1), 0);
    EXPECT_TRUE(arsenal->isEquipMode());
}

TEST_F(WeaponSceneActionsTest, EquippingAKnifeMakesItTheHerosKnifeInTheFirstSlot)
{
    own(12);
    open();
    select(C::knifeTab, 1);
    ASSERT_TRUE(usable(WeaponScene::kEquip));
    press(WeaponScene::kEquip);
    EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 1)), 1);
    EXPECT_EQ(stored(ProgressKey::currentKnife), 1);
    EXPECT_EQ(arsenal->getSlotPicture(0)->getImagePath(), "weapon/weapon_knife_2.png");
    EXPECT_TRUE(usable(WeaponScene::kRelease));
}

TEST_F(WeaponSceneActionsTest, AFilledSlotShowsItsWeaponWithTheListLiftedToItAndTheKnobFollowing)
{
    struct Case {
        const char* what;
        int slot; // pad index
        int tab, listIndex;
        float lift, limit;
    };
    const Case cases[] = {
        { "knife 4 in slot 1", 0, C::knifeTab, 3, 174, 174 },
        { "rifle 8 in slot 3", 2, C::rifleTab, 7, 595, 684 },
    };
    own(14);
    own(28);
    set(key(ProgressKey::equipWeapon, 1), 3);
    set(key(ProgressKey::myweaponUnlock, 3), 1);
    set(key(ProgressKey::equipWeapon, 3), 12);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(C::pistolTab + WeaponScene::kTabKnives);
        press(WeaponScene::kSlotFirst + c.slot);
        EXPECT_EQ(arsenal->getCurrentTab(), c.tab);
        EXPECT_EQ(arsenal->getSelection(c.tab), c.listIndex);
        EXPECT_TRUE(arsenal->getMenuItem(WeaponScene::kTabKnives + c.tab)->isSelected());
        step(20);
        EXPECT_FLOAT_EQ(arsenal->getListItem(C::firstEntry(c.tab))->getPositionY(), 264 + c.lift);
        // The knob starts from the top of its bar (24 high knob, so 12 below the top) whatever it showed before.
        const float knobTop = arsenal->getScrollBar()->boundingBox().maxY() - 12;
        EXPECT_NEAR(knobTop - arsenal->getScrollKnob()->getPositionY(), 276 * c.lift / c.limit, 1e-3);
        EXPECT_NEAR(arsenal->getScrollFill()->getPercentage(), c.lift * 100 / c.limit, 1e-3);
    }
}

TEST_F(WeaponSceneActionsTest, ReleaseIsRefusedForTheKnifeAndTheLastGunAndEmptiesTheSlotOtherwise)
{
    struct Case {
        const char* what;
        int tab, i;
        bool secondGun;
        long roll;
        const char* refusal;
    };
    const Case cases[] = {
        { "the knife", C::knifeTab, 0, false, 0, "Do you want to kill zombie with hand?" },
        { "the only gun", C::pistolTab, 0, false, 1, "Or pls leave a weapon in the body!" },
        { "the only gun again", C::pistolTab, 0, false, 2, "For your safety, don't release!" },
        { "one of two guns", C::pistolTab, 0, true, 0, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(key(ProgressKey::myweaponUnlock, 3), 1);
        set(key(ProgressKey::equipWeapon, 3), c.secondGun ? 5 : -1);
        set(key(ProgressKey::equipWeapon, 2), 0);
        engine::Rand48::setScript([roll = c.roll] { return roll; });
        open();
        select(c.tab, c.i);
        ASSERT_TRUE(usable(WeaponScene::kRelease));
        press(WeaponScene::kRelease);
        if (c.refusal) {
            EXPECT_TRUE(toast(arsenal, c.refusal));
            EXPECT_EQ(stored(key(ProgressKey::equipWeapon, c.tab == C::knifeTab ? 1 : 2), 0), 0);
            EXPECT_TRUE(usable(WeaponScene::kRelease));
        } else {
            EXPECT_EQ(stored(key(ProgressKey::equipWeapon, 2)), -1);
            EXPECT_EQ(arsenal->getEquipSlot(1), -1);
            EXPECT_EQ(arsenal->getSlotPicture(1), nullptr);
            EXPECT_TRUE(usable(WeaponScene::kEquip));
        }
    }
}

TEST_F(WeaponSceneActionsTest, ItemPacksAndTheArmourRepairPayInCoinsAndAFullArmourCostsNothing)
{
    struct Case {
        const char* what;
        int i; // item index
        int tag;
        int coins;
        const char* key;
        int before, after, coinsAfter, spinAdded;
        const char* amountText;
    };
    // Armour at item level 2 holds 20 + 15 x 2 = 50 points; a repair costs 30 coins a point.
    const Case cases[] = {
        { "one grenade", 0, WeaponScene::kBuyOne, 5000, ProgressKey::grenade, 1, 2, 4500, 5, "2" },
        { "ten HP boxes", 1, WeaponScene::kBuyTen, 5000, ProgressKey::medicine, 1, 11, 2300, 5, "11" },
        { "ten grenades a coin short", 0, WeaponScene::kBuyTen, 4499, ProgressKey::grenade, 1, 1, 4499, 0, nullptr },
        { "armour at 20 of 50", 2, WeaponScene::kRepair, 5000, ProgressKey::bodyarmor, 20, 50, 4100, 0, "50/50" },
        { "armour full", 2, WeaponScene::kRepair, 5000, ProgressKey::bodyarmor, 50, 50, 5000, 0, "50/50" },
        { "armour above full", 2, WeaponScene::kRepair, 5000, ProgressKey::bodyarmor, 80, 80, 5000, 0, "80/50" },
    };
    set(key(ProgressKey::itemLevel, 3), 2);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(c.key, c.before);
        arsenal->setCoinValue(c.coins);
        select(C::itemTab, c.i);
        const int spin = spinPoints();
        audio().clear();
        press(c.tag);
        EXPECT_EQ(stored(c.key), c.after);
        EXPECT_EQ(gPlayerCoin, c.coinsAfter);
        EXPECT_EQ(spinPoints(), spin + c.spinAdded);
        EXPECT_EQ(effectsPlayed().front(), "sound/s_buyweapon.mp3");
        if (c.amountText) {
            EXPECT_EQ(arsenal->getAmountLabel()->getString(), c.amountText);
        } else {
            EXPECT_TRUE(toast(arsenal, "No enough Gold!"));
            closeStore();
        }
        settle();
    }
}

TEST_F(WeaponSceneActionsTest, ALockedWeaponIsSoldOnlyThroughItsUnlockDialogEvenAfterTheStoreCloses)
{
    open();
    select(C::knifeTab, 2); // knife 3: 100 diamonds to unlock
    ASSERT_NE(arsenal->getChildByTag(WeaponScene::kUnlockDialogTag), nullptr);
    EXPECT_FALSE(arsenal->getMenuItem(WeaponScene::kBuy)->isEnabled());
    EXPECT_FALSE(arsenal->getMenuItem(WeaponScene::kPartFirst)->isEnabled());

    press(WeaponScene::kUnlock);
    EXPECT_TRUE(toast(arsenal, "No enough Diamonds!"));
    ASSERT_NE(openStore(), nullptr);
    EXPECT_EQ(openStore()->getShopReturnCode(), 1);
    EXPECT_FALSE(usable(WeaponScene::kUnlock));
    step(30);
    closeStore();
    EXPECT_TRUE(usable(WeaponScene::kTabKnives));
    EXPECT_TRUE(usable(WeaponScene::kUnlock));
    EXPECT_FALSE(arsenal->getMenuItem(WeaponScene::kBuy)->isEnabled());
    EXPECT_FALSE(arsenal->getMenuItem(WeaponScene::kPartFirst + 3)->isEnabled());

    arsenal->setDiamondValue(100);
    press(WeaponScene::kUnlock);
    EXPECT_EQ(gPlayerDiamond, 0);
    EXPECT_EQ(stored(key(ProgressKey::weaponUnlock, 13)), 1);
    EXPECT_EQ(stored(key(ProgressKey::weaponBuy, 13)), 1);
    EXPECT_EQ(arsenal->getChildByTag(WeaponScene::kUnlockDialogTag), nullptr);
    EXPECT_EQ(arsenal->getListItem(2)->getChildByTag(WeaponScene::kLockTag), nullptr);
    EXPECT_NE(arsenal->getChildByTag(WeaponScene::kNewWeaponTag), nullptr);
}

// A memory store that knows which keys were written since its last flush, started from another store's entries.
class UnflushedKeysStore : public engine::MemorySettingsStore {
public:
    explicit UnflushedKeysStore(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        for (const auto& [key, text] : entries)
            if (auto value = engine::SettingsValue::parse(text))
                values_[key] = *value;
    }
    void flush() override
    {
        MemorySettingsStore::flush();
        unflushed.clear();
    }
    std::set<std::string> unflushed;

protected:
    void stored(const std::string& key, const engine::SettingsValue&) override { unflushed.insert(key); }
};

// Each purchase writes what it bought before the currency write flushes, so a power cut right after it can never
// keep the money spent and lose the goods.
TEST_F(WeaponSceneActionsTest, EveryPurchaseIsFlushedTogetherWithTheMoneyPaidForIt)
{
    auto tracking = std::make_unique<UnflushedKeysStore>(store->entries());
    UnflushedKeysStore* durable = tracking.get();
    store = tracking.get();
    engine::SettingsStore::install(std::move(tracking));
    set(ProgressKey::bodyarmor, 0);
    own(18); // pistol 3, magazine 35
    set(key(ProgressKey::bulletEquipCount, 18), 0);
    set(key(ProgressKey::bulletStackCount, 18), 40);

    struct Case {
        const char* what;
        std::function<void()> buy;
        std::string key;
        int after;
    };
    // Shows entry i of a tab and presses a button; a second one, if any, once its dialog has popped in.
    const auto buy = [this](int tab, int i, int button, int dialogButton = -1) {
        if (tab >= 0)
            select(tab, i);
        press(button);
        if (dialogButton >= 0) {
            step(30);
            press(dialogButton);
        }
    };
    const Case cases[] = {
        { "bullets", [&] { buy(C::pistolTab, 2, WeaponScene::kBulletBuy); }, key(ProgressKey::bulletStackCount, 18),
            75 },
        { "an item pack", [&] { buy(C::itemTab, 0, WeaponScene::kBuyOne); }, ProgressKey::grenade, 2 },
        { "the armour repair", [&] { buy(C::itemTab, 2, WeaponScene::kRepair); }, ProgressKey::bodyarmor, 20 },
        { "a weapon part", [&] { buy(C::pistolTab, 1, WeaponScene::kPartFirst, WeaponScene::kPartBuy); },
            ProgressStore::key(ProgressKey::weaponPart, 1, 17), 1 },
        { "an equip slot", [&] { buy(-1, 0, WeaponScene::kSlotFirst + 3, WeaponScene::kSlotBuy); },
            key(ProgressKey::myweaponUnlock, 4), 1 },
        { "a weapon", [&] { buy(C::rifleTab, 1, WeaponScene::kBuy); }, key(ProgressKey::weaponBuy, 22), 1 },
        { "an unlock", [&] { buy(C::knifeTab, 2, WeaponScene::kUnlock); }, key(ProgressKey::weaponUnlock, 13), 1 },
        { "an upgrade level",
            [&] {
                buy(C::knifeTab, 0, WeaponScene::kUpgrade);
                ASSERT_NE(arsenal->getUpgradeDialog(), nullptr);
                tap(arsenal->getUpgradeDialog()->getMenuItem(WeaponUpgradeScene::kOneLevel));
            },
            key(ProgressKey::weaponLevel, 11), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        arsenal->setCoinValue(9000);
        arsenal->setDiamondValue(500);
        const int flushes = durable->flushCount();
        c.buy();
        EXPECT_GT(durable->flushCount(), flushes) << "paid through the currency write";
        EXPECT_EQ(stored(c.key), c.after);
        EXPECT_EQ(durable->unflushed.count(c.key), 0u) << c.key << " was written after the last flush";
    }
}

} // namespace
