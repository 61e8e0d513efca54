/*
 * Drives the screen shown before a level by tapping its buttons, then checks the balances, stored
 * boosts, item counts, labels and toasts that result. Each test seeds the progress store first and
 * opens the screen afterwards, because the screen takes its counts, prices and guide state from
 * those values. Lucky box outcomes come from a queue of numbers pushed before the tap. A purchase
 * that falls short leads into the store, which has to be closed again before the ready screen's
 * buttons respond.
 */
#include "level/GameReadyScene.h"
#include "arsenal/ShopScene.h"
#include "engine/core/Log.h"
#include "foundation/GameTexts.h"
#include "foundation/LoadingScene.h"
#include "foundation/ProgressStore.h"
#include "shell/MainMenuScene.h"
#include "support/OverlayFixture.h"
#include "support/QueuedRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using Tag = GameReadyScene::Tag;

// The ready screen as the level map opens it: over the main menu (here a recording stand-in) at z 10.
class GameReadySceneTest : public OverlayFixture {
protected:
    // A further call takes the previous screen off its parent first, so a loop can reopen the
    // screen on new stored values without stacking two of them. `ready` is a plain pointer: after
    // the return it relies on the parent keeping the node alive.
    GameReadyScene* openReady()
    {
        if (ready)
            ready->removeFromParent();
        auto screen = GameReadyScene::create();
        owner->addChild(screen, 10);
        ready = screen.get();
        return ready;
    }
    void press(int tag) { tapItem(ready->getButton(tag)); }
    // Checks the state a refused purchase leaves: the store is a child of this screen, reports
    // back to it with code 3, and every button underneath is off. A failed ASSERT here ends only
    // this helper, and the calling test goes on.
    void expectStoreOpened()
    {
        ShopScene* shop = ready->getShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getParent(), ready);
        EXPECT_EQ(shop->getShopReturnCode(), 3);
        EXPECT_EQ(shop->getZOrder(), 10);
        EXPECT_EQ(shop->getOpener(), ready);
        for (int tag = 0; tag < GameReadyScene::kButtonCount; ++tag)
            EXPECT_FALSE(ready->getButton(tag)->isEnabled()) << tag;
    }
    // Closes through the store's own close item rather than by removing the node, so the hand-back
    // to the ready screen runs as it does for a player.
    void closeStore()
    {
        ShopScene* shop = ready->getShop();
        ASSERT_NE(shop, nullptr);
        tapItem(shop->getCloseItem());
        EXPECT_EQ(shop->getParent(), nullptr);
    }

    GameReadyScene* ready = nullptr;
    QueuedRandom random;
};

TEST_F(GameReadySceneTest, TheLuckyBoxNeedsFiveHundredCoinsAndLeavesWhatItCosts)
{
    // One coin short of the price: nothing is paid, and no random number is drawn either.
    ProgressStore::setCoinValue(499);
    openReady();
    press(Tag::kLuckyBoxTag);
    EXPECT_EQ(gPlayerCoin, 499);
    EXPECT_EQ(toastOn(ready), gMsgNoEnoughGold);
    expectStoreOpened();
    EXPECT_EQ(random.taken(), 0);

    // The balance changes while the store is still open, so the label can read 500 only if closing
    // the store refreshes it.
    ProgressStore::setCoinValue(500);
    closeStore();
    EXPECT_EQ(ready->getCoinLabel()->getString(), "500") << "the store's close refreshes the figure";
    // Outcome 3 selects both the text shown, gLuckyBoxInfo[3], and the boost, 10 on the rifle.
    random.push({ 3 });
    press(Tag::kLuckyBoxTag);
    EXPECT_EQ(gPlayerCoin, 0);
    EXPECT_EQ(store->getInt("coin", -1), 0);
    EXPECT_EQ(ready->getCoinLabel()->getString(), "0");
    EXPECT_EQ(ready->getLuckyBoxLabel()->getString(), gLuckyBoxInfo[3]);
    EXPECT_EQ(store->getInt("ready_rifle_attack_add", 0), 10);
}

// Gun, knife and bomb boosts add up draw after draw; the two zombie boosts keep the larger value.
TEST_F(GameReadySceneTest, LuckyBoxOutcomesAddOrKeepTheLargerValue)
{
    struct Case {
        long first;
        long second;
        const char* key;
        int expected;
    };
    // Draw 14 comes second in one row and first in another, and both rows expect 40, so the kept
    // value must not depend on which draw came first.
    const Case cases[] = { { 0, 2, "ready_pistol_attack_add", 50 }, { 6, 8, "ready_knife_attack_add", 125 },
        { 15, 16, "ready_bomb_attack_add", 300 }, { 11, 9, "ready_enemy_attack_minus", 40 },
        { 12, 14, "ready_enemy_hp_minus", 40 }, { 14, 13, "ready_enemy_hp_minus", 40 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        freshStore();
        // Exactly two draws at 500 each, so the balance must end at 0.
        ProgressStore::setCoinValue(1000);
        openReady();
        random.push({ c.first, c.second });
        press(Tag::kLuckyBoxTag);
        press(Tag::kLuckyBoxTag);
        EXPECT_EQ(store->getInt(c.key, 0), c.expected);
        EXPECT_EQ(gPlayerCoin, 0);
    }
}

// Play spends one of each waiting item, not the whole stack: two of item 2 leave one, while the
// single items 3 to 6 drop to 0. Boosts already stored are added to, so the pistol's 10 grows to
// 70 while the rifle, knife and bomb start from nothing and reach 60.
TEST_F(GameReadySceneTest, PlayUsesOneOfEachItemInOrderAndWritesTheCountsBack)
{
    store->setInt("start_item2", 2);
    store->setInt("start_item3", 1);
    store->setInt("start_item4", 1);
    store->setInt("start_item5", 1);
    store->setInt("start_item6", 1);
    store->setInt("ready_pistol_attack_add", 10);
    openReady();
    EXPECT_TRUE(ready->getRedMark(2)->isVisible());
    EXPECT_EQ(ready->getCountLabel(2)->getString(), "2");
    EXPECT_FALSE(ready->getRedMark(1)->isVisible()) << "the lucky box never waits as a count";

    press(Tag::kPlayTag);
    EXPECT_EQ(store->getInt("ready_pistol_attack_add", 0), 70) << "10 + 20 + 40";
    EXPECT_EQ(store->getInt("ready_rifle_attack_add", 0), 60);
    EXPECT_EQ(store->getInt("ready_knife_attack_add", 0), 60);
    EXPECT_EQ(store->getInt("ready_bomb_attack_add", 0), 60);
    EXPECT_EQ(store->getInt("ready_getcoin_add", 0), 1);
    EXPECT_EQ(store->getInt("start_item2", -1), 1);
    for (const char* key : { "start_item3", "start_item4", "start_item5", "start_item6" })
        EXPECT_EQ(store->getInt(key, -1), 0) << key;
    EXPECT_FALSE(ready->getButton(Tag::kBackTag)->isEnabled());
    // The change of scene gets 31 frames before the running layer is looked up.
    step(31);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
}

TEST_F(GameReadySceneTest, ReadyItemsCostCoinsOrDiamondsAndWaitAsCounts)
{
    // 1199 pays for item 2 at 600 and leaves 599, too little for item 3. The 10 diamonds pay for
    // item 4 exactly, leaving none for item 6.
    ProgressStore::setCoinValue(1199);
    ProgressStore::setDiamondValue(10);
    openReady();
    // Item buttons follow the lucky box in tag order, so an offset of n from its tag is item n +
    // 1.
    press(GameReadyScene::kLuckyBoxTag + 1); // item 2, 600 coins
    EXPECT_EQ(gPlayerCoin, 599);
    EXPECT_EQ(store->getInt("start_item2", 0), 1);
    EXPECT_TRUE(ready->getRedMark(2)->isVisible());
    EXPECT_EQ(ready->getCountLabel(2)->getString(), "1");
    EXPECT_EQ(ready->getItemCount(2), 1);

    press(GameReadyScene::kLuckyBoxTag + 3); // item 4, 10 diamonds
    EXPECT_EQ(gPlayerDiamond, 0);
    EXPECT_EQ(ready->getDiamondLabel()->getString(), "0");
    EXPECT_EQ(store->getInt("start_item4", 0), 1);

    struct Short {
        int tag;
        const char* message;
    };
    for (const Short s : { Short { GameReadyScene::kLuckyBoxTag + 2, gMsgNoEnoughGold },
             Short { GameReadyScene::kLuckyBoxTag + 5, gMsgNoEnoughDiamonds } }) {
        press(s.tag);
        EXPECT_EQ(toastOn(ready), s.message);
        expectStoreOpened();
        // The open store keeps all the buttons off, so the next press needs it closed first.
        closeStore();
    }
    EXPECT_EQ(store->getInt("start_item3", 0), 0);
    EXPECT_EQ(store->getInt("start_item6", 0), 0);
    EXPECT_EQ(gPlayerCoin, 599);
}

TEST_F(GameReadySceneTest, PacksOfFiveCostTenDiamondsEach)
{
    // One diamond short of two packs: the first leaves 9, and the second is refused.
    ProgressStore::setDiamondValue(19);
    openReady();
    press(Tag::kMedicinePackTag);
    EXPECT_EQ(store->getInt("medicine", 0), 6) << "one HP box by default, plus five";
    EXPECT_EQ(toastOn(ready), gMsgSuccess);
    EXPECT_EQ(gPlayerDiamond, 9);
    press(Tag::kGrenadePackTag);
    EXPECT_EQ(store->getInt("grenade", 0), 0) << "not bought";
    expectStoreOpened();
}

// The price is the missing points divided by four, rounded down. At level 0 full armour is 20, so
// an empty one costs 20 / 4 = 5, while 18 leaves 2 missing and costs 0. A price of 0 counts as
// nothing to repair: the stored armour stays as it was, even 70 above its level's full value, and
// no diamonds are taken.
TEST_F(GameReadySceneTest, TheArmourRepairCostsAQuarterDiamondPerMissingPoint)
{
    struct Case {
        int level;
        int armour;
        int price;
    };
    // An edited file's armour above the full value of its level reads as full armour.
    for (const Case c : { Case { 0, 0, 5 }, Case { 10, 0, 42 }, Case { 0, 18, 0 }, Case { 3, 70, 0 } }) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", armour " << c.armour);
        freshStore();
        store->setInt("item_level3", c.level);
        store->setInt("bodyarmor", c.armour);
        ProgressStore::setDiamondValue(50);
        openReady();
        EXPECT_EQ(ready->getArmourPrice(), c.price);
        EXPECT_EQ(ready->getArmourPriceLabel()->getString(), std::to_string(c.price));
        press(Tag::kArmourTag);
        if (c.price <= 0) {
            EXPECT_EQ(toastOn(ready), gMsgGotAlready) << "also when the armour is not quite full";
            EXPECT_EQ(store->getInt("bodyarmor", -1), c.armour);
            EXPECT_EQ(gPlayerDiamond, 50);
            continue;
        }
        EXPECT_EQ(toastOn(ready), gMsgPurchased);
        EXPECT_EQ(gPlayerDiamond, 50 - c.price);
        EXPECT_EQ(store->getInt("bodyarmor", 0), BalanceTables::itemEffectByLevel(3, c.level));
        EXPECT_EQ(ready->getArmourPriceLabel()->getString(), "0");
    }

    // And one far below zero as no armour: the repair costs what an empty armour costs and fills it.
    freshStore();
    // Taken as it stands, this value would overflow an int when subtracted from 20. Read as 0 it
    // gives the ordinary price of 5.
    store->setInt("bodyarmor", INT_MIN);
    ProgressStore::setDiamondValue(99999);
    // Capture has to begin before the screen opens, since the out-of-range line is logged during
    // opening.
    engine::Log::startCapture();
    openReady();
    EXPECT_NE(
        engine::Log::stopCapture().find("\"bodyarmor\" holds -2147483648, outside 0..20; using 0"), std::string::npos);
    EXPECT_EQ(ready->getArmourPrice(), 5);
    press(Tag::kArmourTag);
    EXPECT_EQ(toastOn(ready), gMsgPurchased);
    EXPECT_EQ(gPlayerDiamond, 99999 - 5);
    EXPECT_EQ(store->getInt("bodyarmor", 0), 20);
}

// With the arsenal's guide step pending, the screen walks the player through one draw and the start.
TEST_F(GameReadySceneTest, TheGuideStepLeadsFromTheLuckyBoxToPlay)
{
    // 300 coins are raised to 5000, while 8000 stays untouched. The checks after the loop run on
    // the screen opened last, the one with 8000.
    for (int saved : { 300, 8000 }) {
        SCOPED_TRACE(saved);
        freshStore();
        store->setBool("main_guide3", true);
        ProgressStore::setCoinValue(saved);
        openReady();
        EXPECT_EQ(gPlayerCoin, std::max(saved, 5000)) << "enough for the box, and no coin taken away";
        EXPECT_EQ(store->getInt("coin", 0), gPlayerCoin);
    }
    EXPECT_TRUE(ready->getGuideBar()->isVisible());
    EXPECT_TRUE(ready->getFinger()->isVisible());
    EXPECT_TRUE(ready->getGuideCircle()->isVisible());
    for (int tag = 0; tag < GameReadyScene::kButtonCount; ++tag)
        EXPECT_EQ(ready->getButton(tag)->isEnabled(), tag == Tag::kLuckyBoxTag) << tag;

    random.push({ 0 });
    press(Tag::kLuckyBoxTag);
    for (int tag = 0; tag < GameReadyScene::kButtonCount; ++tag)
        EXPECT_EQ(ready->getButton(tag)->isEnabled(), tag == Tag::kPlayTag) << tag;
    EXPECT_FLOAT_EQ(ready->getGuideCircle()->getPositionX(), 736);
    EXPECT_TRUE(store->getBool("main_guide3", false)) << "the level clears the step, not this screen";

    // Enabling the menu lifts the guide's limit to a single button, so all of them respond again.
    ready->setMenuEnabled(true); // as the store's close does
    for (int tag = 0; tag < GameReadyScene::kButtonCount; ++tag)
        EXPECT_TRUE(ready->getButton(tag)->isEnabled()) << tag;
}

// Leaving by Back does not use up waiting items as Play does: item 2 stays at 1 and the pistol
// boost stays at the 20 drawn. The coins are 2000 - 500 for the box - 600 for the item = 900.
TEST_F(GameReadySceneTest, BackLeavesForTheMainMenuKeepingWhatWasBought)
{
    ProgressStore::setCoinValue(2000);
    openReady();
    random.push({ 1 });
    press(Tag::kLuckyBoxTag);
    press(GameReadyScene::kLuckyBoxTag + 1);
    press(Tag::kBackTag);
    // Play is off as soon as Back is pressed, so a second tap cannot start the level while the
    // menu is on its way.
    EXPECT_FALSE(ready->getButton(Tag::kPlayTag)->isEnabled());
    step(31);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    EXPECT_EQ(store->getInt("ready_pistol_attack_add", 0), 20);
    EXPECT_EQ(store->getInt("start_item2", 0), 1);
    EXPECT_EQ(gPlayerCoin, 900);
}

} // namespace
