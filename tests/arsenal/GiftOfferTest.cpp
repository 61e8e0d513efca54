/*
 * Tests the two gift offers by tapping their buttons: the item gift for 99 diamonds and the
 * first-weapon gift for 285. The tests prepare the stored balances and counts, put an offer on the
 * screen through show(), and then compare the store, the globals, the sounds and the calls that
 * RecordingOwner wrote down. One owner serves all the offers of a test, so the loops that check
 * its record clear it at the start of each case.
 */
#include "StoreTestFixture.h"

#include "arsenal/BuyItemGiftScene.h"
#include "arsenal/BuyWeaponGiftFirstScene.h"
#include "arsenal/GiftOfferOwner.h"
#include "arsenal/ShopScene.h"
#include "foundation/ProgressStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A title screen that writes down how its offers ended.
struct RecordingOwner : GiftOfferOwner {
    // Kept in call order with the argument written into the text, so that one comparison checks
    // which calls came, how often and with what index.
    std::vector<std::string> calls;
    void getItemGiftCancel() override { calls.push_back("getItemGiftCancel"); }
    void getFirstWeaponGiftOk(int rifleIndex) override
    {
        calls.push_back("getFirstWeaponGiftOk(" + std::to_string(rifleIndex) + ")");
    }
    void getFirstWeaponGiftCancel() override { calls.push_back("getFirstWeaponGiftCancel"); }
};

class GiftOfferTest : public StoreTestFixture {
protected:
    // Shown as the title screen shows it: at (0, 0), the owner set, z 3.
    template <class Offer> Offer* show(engine::RefPtr<Offer> offer)
    {
        offer->setPosition(0, 0);
        offer->setOwner(&owner);
        screen->addChild(offer, 3);
        step(1);
        return offer.get();
    }
    BuyItemGiftScene* showItemGift() { return show(BuyItemGiftScene::create()); }
    BuyWeaponGiftFirstScene* showWeaponGift() { return show(BuyWeaponGiftFirstScene::create(0)); }

    int stored(const std::string& key, int fallback = -1) const { return store->getInt(key, fallback); }
    // The gift's rifle is stored under number 25, while the owner is told index 4 for the same
    // rifle.
    static std::string rifleKey(const char* prefix) { return ProgressStore::key(prefix, 25); }

    RecordingOwner owner;
};

TEST_F(GiftOfferTest, AnOfferIsBoughtFromItsPriceUpAndOpensTheStoreOneDiamondShort)
{
    struct Case {
        bool weapon;
        int diamonds;
        bool bought;
    };
    // For each offer, its exact price and one diamond less. A comparison that wanted more than the
    // price would fail at 99 and 285.
    const Case cases[] = { { false, 99, true }, { false, 98, false }, { true, 285, true }, { true, 284, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon ? "first-weapon gift" : "item gift") + " with " + std::to_string(c.diamonds)
            + " diamonds");
        owner.calls.clear();
        ProgressStore::setCoinValue(1000);
        ProgressStore::setDiamondValue(c.diamonds);
        GiftOfferScene* offer = c.weapon ? static_cast<GiftOfferScene*>(showWeaponGift()) : showItemGift();
        // Cleared once the offer is up, so that only the sounds of the tap are compared.
        audio().clear();

        tap(offer->getBuyItem());

        if (c.bought) {
            EXPECT_EQ(gPlayerDiamond, 0);
            EXPECT_EQ(stored(ProgressKey::diamond), 0);
            EXPECT_EQ(effectsPlayed(), std::vector<std::string> { "sound/s_item_pickup.mp3" });
            EXPECT_EQ(offer->getShop(), nullptr);
        } else {
            EXPECT_EQ(stored(ProgressKey::diamond), c.diamonds);
            EXPECT_EQ(gPlayerCoin, 1000);
            EXPECT_EQ(effectsPlayed(), std::vector<std::string> { "sound/s_button2.mp3" });
            EXPECT_EQ(labels(offer, "No enough Diamonds!").size(), 1u);
            ASSERT_NE(offer->getShop(), nullptr);
            EXPECT_EQ(offer->getShop()->getShopReturnCode(), c.weapon ? 5 : 4);
            EXPECT_EQ(offer->getShop()->getOpener(), offer);
            EXPECT_EQ(offer->getShop()->getScale(), 1.0f) << "over an offer the store shows at once";
            EXPECT_FALSE(offer->getBuyItem()->isEnabled());
            EXPECT_FALSE(offer->getCloseItem()->isEnabled());
            EXPECT_TRUE(owner.calls.empty());

            // The store's close gives the offer its buttons back; the offer is still open.
            tap(offer->getShop()->getCloseItem());
            EXPECT_EQ(offer->getShop(), nullptr);
            EXPECT_TRUE(offer->getBuyItem()->isEnabled());
            EXPECT_TRUE(offer->getCloseItem()->isEnabled());
            EXPECT_EQ(offer->getParent(), screen.get());
        }
        // An item gift stays open after a purchase, and either offer does after a refused one, so
        // the case takes away what is left before the next one starts.
        offer->removeFromParent();
        step(1);
    }
}

TEST_F(GiftOfferTest, TheStoredDiamondsDecideNotTheGlobal)
{
    ProgressStore::setDiamondValue(98);
    // The global claims plenty while the store holds 98, one short of the price. A purchase judged
    // by the global would go through here.
    gPlayerDiamond = 5000;
    BuyItemGiftScene* offer = showItemGift();
    tap(offer->getBuyItem());
    EXPECT_NE(offer->getShop(), nullptr);
    // The refused tap also brings the global back in line with the stored value.
    EXPECT_EQ(gPlayerDiamond, 98);

    // Removing the store directly goes round its close button, which would have given the offer
    // its buttons back, so they are turned on by hand.
    offer->getShop()->removeFromParent();
    offer->setMenuEnabled(true);
    // The opposite mismatch: the store holds exactly the price while the global says 0, and the
    // purchase must succeed.
    store->setInt(ProgressKey::diamond, 99);
    gPlayerDiamond = 0;
    tap(offer->getBuyItem());
    EXPECT_EQ(stored(ProgressKey::diamond), 0);
}

TEST_F(GiftOfferTest, TheItemGiftCanBeBoughtTwiceAndGrantsTwice)
{
    ProgressStore::setCoinValue(100);
    // Enough for two purchases with 200 - 2 * 99 = 2 left over.
    ProgressStore::setDiamondValue(200);
    BuyItemGiftScene* offer = showItemGift();

    tap(offer->getBuyItem());
    EXPECT_EQ(stored(ProgressKey::medicine), 31) << "no HP boxes stored reads as 1";
    EXPECT_EQ(stored(ProgressKey::grenade), 31);
    EXPECT_EQ(labels(offer, "Purchased!").size(), 1u);
    EXPECT_TRUE(offer->getBuyItem()->isEnabled());
    // The second purchase adds the same again: the counts go from 31 to 61, and the coins have
    // grown by 2 * 888 = 1776.
    tap(offer->getBuyItem());

    EXPECT_EQ(gPlayerDiamond, 2);
    EXPECT_EQ(stored(ProgressKey::diamond), 2);
    EXPECT_EQ(gPlayerCoin, 100 + 1776);
    EXPECT_EQ(stored(ProgressKey::coin), 100 + 1776);
    EXPECT_EQ(stored(ProgressKey::medicine), 61);
    EXPECT_EQ(stored(ProgressKey::grenade), 61);
    EXPECT_EQ(offer->getParent(), screen.get()) << "it stays open";
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(GiftOfferTest, GiftCoinsGoThroughTheClampedCurrencyWriteAndHugeStoredCountsDoNotWrap)
{
    // The gift brings 2000 coins, which would make 10001500; the balance must stop at 9999999.
    ProgressStore::setCoinValue(9999500);
    ProgressStore::setDiamondValue(300);
    // The gift adds 5 to this count, which would overflow an int; it must stay at INT_MAX and not
    // turn negative.
    store->setInt(ProgressKey::medicine, INT_MAX - 1);
    const int flushes = store->flushCount();

    tap(showWeaponGift()->getBuyItem());

    EXPECT_EQ(gPlayerCoin, 9999999);
    EXPECT_EQ(stored(ProgressKey::coin), 9999999);
    EXPECT_EQ(stored(ProgressKey::medicine), INT_MAX);
    EXPECT_GT(store->flushCount(), flushes) << "the currency write flushes what the gift wrote";
}

TEST_F(GiftOfferTest, TheFirstWeaponGiftHandsOverTheRifleWithFullAmmunitionTellsTheTitleAndCloses)
{
    ProgressStore::setCoinValue(500);
    ProgressStore::setDiamondValue(300);
    // The 3 stored here become 8. The grenades aren't set by this test and go from 1 to 6 with the
    // same gain of 5.
    store->setInt(ProgressKey::medicine, 3);
    BuyWeaponGiftFirstScene* offer = showWeaponGift();

    tap(offer->getBuyItem());

    EXPECT_EQ(stored(rifleKey(ProgressKey::weaponUnlock)), 1);
    EXPECT_EQ(stored(rifleKey(ProgressKey::weaponBuy)), 1);
    EXPECT_EQ(stored(rifleKey(ProgressKey::bulletEquipCount)), 200);
    EXPECT_EQ(stored(rifleKey(ProgressKey::bulletStackCount)), 999);
    EXPECT_EQ(stored(ProgressKey::medicine), 8);
    EXPECT_EQ(stored(ProgressKey::grenade), 6);
    EXPECT_EQ(stored(ProgressKey::coin), 2500);
    // 300 - 285 = 15.
    EXPECT_EQ(stored(ProgressKey::diamond), 15);
    EXPECT_EQ(owner.calls, std::vector<std::string> { "getFirstWeaponGiftOk(4)" });
    // Unlike the item gift, this offer closes itself once bought.
    EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(GiftOfferTest, TheFirstWeaponGiftsSpinPointsGiveAFreeSpinOnlyWhenTheyReachTheNextHundred)
{
    // The gift adds 30 points. From 570 they reach 600 and earn one spin; from 569 they stop at
    // 599, still within the same hundred, and earn none.
    for (auto [before, after, spins] : { std::tuple { 570, 600, 1 }, std::tuple { 569, 599, 0 } }) {
        SCOPED_TRACE("spin points " + std::to_string(before));
        store->setInt(ProgressKey::spinTotalPoint, before);
        store->setInt(ProgressKey::spinFreeCount, 0);
        // Refilled in each round, because the purchase spends all 285.
        ProgressStore::setDiamondValue(285);

        tap(showWeaponGift()->getBuyItem());

        EXPECT_EQ(stored(ProgressKey::spinTotalPoint), after);
        EXPECT_EQ(stored(ProgressKey::spinFreeCount), spins);
        step(1);
    }
}

TEST_F(GiftOfferTest, ClosingAnOfferTellsTheTitleOnceAndRemovesIt)
{
    struct Case {
        bool weapon;
        bool withOwner;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        { false, true, { "getItemGiftCancel" } },
        { true, true, { "getFirstWeaponGiftCancel" } },
        { false, false, {} },
        { true, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon ? "first-weapon gift" : "item gift") + (c.withOwner ? "" : " with no owner"));
        owner.calls.clear();
        GiftOfferScene* offer = c.weapon ? static_cast<GiftOfferScene*>(showWeaponGift()) : showItemGift();
        // show() has already set the owner, so the cases without one take it away again before the
        // close.
        if (!c.withOwner)
            offer->setOwner(nullptr);
        audio().clear();

        tap(offer->getCloseItem());
        // The second call goes straight to the handler, as a repeated press would. It must add
        // neither another call to the owner nor another sound, so one of each at most is expected
        // below.
        offer->backCallBack(offer->getCloseItem());

        EXPECT_EQ(owner.calls, c.told);
        EXPECT_EQ(offer->getParent(), nullptr);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string> { "sound/s_button2.mp3" });
        step(1);
    }
}

} // namespace
