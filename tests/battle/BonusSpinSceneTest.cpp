/*
 * Drives the bonus card screen from the deal to its closing, with the random numbers queued
 * beforehand so that the prizes and the outcome of a pick are known. A test deals, steps frames
 * until the close button wakes, then presses cards and reads prizes, prices, toasts and saved
 * values. Dealing empties the queue and each accepted pick takes one more number, so a test that
 * expects a refusal taps the card directly and checks that the count of numbers taken stands
 * still. Coins and diamonds are shared state in ProgressStore, set by the tests that count on
 * them.
 */
#include "battle/overlays/BonusSpinScene.h"
#include "arsenal/ShopScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "support/OverlayFixture.h"
#include "support/QueuedRandom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Row = BonusSpinScene::Row;

class BonusSpinSceneTest : public OverlayFixture {
protected:
    // Coin row 14, 1, 104, 4, 27 (weights 100, 100, 5, 30, 5); diamond row 2, 119, 12, 8, 17 (weights 100, 5, 0,
    // 0, 0).
    BonusSpinScene* openDealt(engine::Node* parent = nullptr)
    {
        // Nine numbers serve ten cards, because coin slot 0 takes none and holds prize 14. The
        // first four go to coin slots 1 to 4, the next two to diamond slots 0 and 1, the last
        // three to the rest of the diamond row. None is drawn again here, so the queue must be
        // empty once dealing is done.
        random.push({ 0, 0, 1, 8, 1, 15, 6, 0, 0 });
        auto bonus = BonusSpinScene::create();
        (parent ? parent : owner.get())->addChild(bonus, 10);
        EXPECT_EQ(random.left(), 0u);
        // The parent's child list keeps the screen alive once the local reference goes; a test
        // that reads the screen after its removal has to hold a reference of its own.
        return bonus.get();
    }
    // Steps through the reveal until the cards can be picked.
    static int revealed(BonusSpinScene* bonus)
    {
        // The close button wakes when the reveal is over, so it stands for the cards being
        // pickable. The limit of 400 frames leaves room above the roughly 240 the reveal takes;
        // callers check that the returned frame count is above 0.
        return stepUntil(400, [bonus] { return bonus->getCloseButton()->isEnabled(); });
    }
    // Presses a card with the next draw queued.
    void pick(BonusSpinScene* bonus, int row, int slot, long draw)
    {
        // Queued right before the press so that this pick takes it. The number runs along the
        // weights of the cards still in play: with 100, 100, 5, 30, 5 a 0 lands on slot 0, and
        // once that card is out the same 0 lands on slot 1.
        random.push({ draw });
        tapItem(bonus->getCard(row, slot));
    }
    static std::string faceName(BonusSpinScene* bonus, int row, int slot)
    {
        // Relies on the order of a face's children, the picture first and the name label last; a
        // child added behind the label would make this cast wrong.
        return static_cast<engine::Label*>(bonus->getFace(row, slot)->getChildren().back().get())->getString();
    }

    QueuedRandom random;
};

TEST_F(BonusSpinSceneTest, DealsTheCoinRowThenTheDiamondRowInItsDrawOrder)
{
    // coin 1 <- 1, coin 2 <- 5, coin 3 <- 0 then 2, coin 4 <- 0 (prize 5, below 27: drawn again) then 8;
    // diamond 0 <- 0, diamond 1 <- 15, diamonds 2 to 4 <- list positions 6, 1, 9.
    random.push({ 1, 5, 0, 2, 0, 8, 0, 15, 6, 1, 9 });
    auto bonus = BonusSpinScene::create();
    owner->addChild(bonus, 10);
    EXPECT_EQ(random.left(), 0u);
    // Nine slots are drawn, and coin slots 3 and 4 take two numbers each: 9 + 2 = 11.
    EXPECT_EQ(random.taken(), 11);
    // Coin slot 1 turns a 1 into prize 2 where openDealt's 0 gives prize 1, and coin slot 2 turns
    // a 5 into 109 where a 0 gives 104.
    const int coin[5] = { 14, 2, 109, 15, 27 };
    const int diamond[5] = { 1, 119, 12, 13, 26 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bonus->getPrize(BonusSpinScene::kCoinRow, i), coin[i]) << i;
        EXPECT_EQ(bonus->getPrize(BonusSpinScene::kDiamondRow, i), diamond[i]) << i;
        EXPECT_EQ(faceName(bonus.get(), BonusSpinScene::kCoinRow, i), gSpinItemNames[coin[i]]);
    }

    // Each face shows its prize's picture by the kind of reward.
    struct Icon {
        int row;
        int slot;
        const char* file;
        float scale;
    };
    // The six slots hold prizes 14, 109, 27, 1, 12 and 26 of this deal, each with a picture of its
    // own. The scale is checked too, as it differs between the picture files.
    for (const Icon& icon :
        { Icon { 0, 0, "weapon/weapon_item_2.png", 0.6f }, Icon { 0, 2, "bullet_box/bullet_box1.png", 0.4f },
            Icon { 0, 4, "weapon/weapon_part1_s.png", 0.9f }, Icon { 1, 0, "common/icon_coin_big.png", 1.0f },
            Icon { 1, 2, "weapon/weapon_item_1.png", 0.6f }, Icon { 1, 4, "weapon/weapon_rifle_10.png", 0.54f } }) {
        auto* picture = static_cast<engine::Sprite*>(bonus->getFace(icon.row, icon.slot)->getChildren().front().get());
        EXPECT_EQ(picture->getImagePath(), icon.file);
        EXPECT_FLOAT_EQ(picture->getScale(), icon.scale);
    }
}

TEST_F(BonusSpinSceneTest, TheRevealEndsWithTheBacksSpreadAndPickable)
{
    BonusSpinScene* bonus = openDealt();
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(bonus->getCard(row, i)->isEnabled());
    }
    const int frames = revealed(bonus);
    // A range rather than an exact count, so small changes of timing inside the reveal pass; at 60
    // frames a second it spans about 3.8 to 4.3 s.
    EXPECT_GT(frames, 230);
    EXPECT_LT(frames, 260) << "about 4 s";
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i) {
            engine::MenuItemSprite* back = bonus->getCard(row, i);
            EXPECT_TRUE(back->isEnabled() && back->isVisible());
            // Slots stand 116 apart around x 400, which puts them at 168, 284, 400, 516 and 632.
            EXPECT_FLOAT_EQ(back->getPositionX(), 400 + (i - 2) * 116);
            EXPECT_FLOAT_EQ(back->getPositionY(), row == 0 ? 286 : 132);
            EXPECT_FALSE(bonus->getFace(row, i)->isVisible());
        }
    }
}

TEST_F(BonusSpinSceneTest, TheFirstCoinPickIsFreeAndTheNextWaitsForTheStoreWhenShort)
{
    // With no coins at all, a charge for the first pick could not go through.
    ProgressStore::setCoinValue(0);
    BonusSpinScene* bonus = openDealt();
    ASSERT_GT(revealed(bonus), 0);
    engine::Sprite* face = bonus->getFace(Row::kCoinRow, 0);

    pick(bonus, Row::kCoinRow, 0, 0); // draws the pressed card's own prize: the faces stay
    EXPECT_EQ(gPlayerCoin, 0);
    EXPECT_EQ(store->getInt("medicine", 0), 3) << "prize 14: two HP boxes";
    EXPECT_EQ(playsOf(70).size(), 1u);
    EXPECT_EQ(bonus->getFace(Row::kCoinRow, 0), face);
    EXPECT_EQ(bonus->getCaption(Row::kCoinRow)->getString(), "Need");
    // Once the row has a price its caption lines up with the diamond row's, which asks for a price
    // from the start.
    EXPECT_FLOAT_EQ(
        bonus->getCaption(Row::kCoinRow)->getPositionX(), bonus->getCaption(Row::kDiamondRow)->getPositionX());
    EXPECT_TRUE(bonus->getPriceIcon(Row::kCoinRow)->isVisible());
    EXPECT_EQ(bonus->getAmount(Row::kCoinRow)->getString(), "x100");
    EXPECT_TRUE(bonus->getAmount(Row::kCoinRow)->isVisible());
    step(10);
    EXPECT_FALSE(bonus->getCard(Row::kCoinRow, 0)->isVisible()) << "the back turned away";
    EXPECT_TRUE(face->isVisible());
    EXPECT_FLOAT_EQ(face->getPositionX(), 168);

    // One coin short of the price of 100, the closest case that must still be refused.
    ProgressStore::setCoinValue(99);
    tapItem(bonus->getCard(Row::kCoinRow, 1));
    // Nine numbers for the deal and one for the free pick.
    EXPECT_EQ(random.taken(), 10) << "nothing drawn";
    EXPECT_EQ(gPlayerCoin, 99) << "nothing charged";
    EXPECT_EQ(toastOn(bonus), gMsgNoEnoughGold);
    ShopScene* shop = childOf<ShopScene>(bonus);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopReturnCode(), 38);
    EXPECT_EQ(shop->getOpener(), bonus);
    // While the shop is open the screen beneath takes no presses, in either row.
    EXPECT_FALSE(bonus->getCloseButton()->isEnabled());
    EXPECT_FALSE(bonus->getCard(Row::kDiamondRow, 4)->isEnabled());

    // Exactly the price is enough; closing the shop does not repeat the refused pick, so the card
    // has to be pressed again.
    ProgressStore::setCoinValue(100);
    tapItem(shop->getCloseItem());
    EXPECT_EQ(childOf<ShopScene>(bonus), nullptr);
    EXPECT_TRUE(bonus->getCloseButton()->isEnabled());
    EXPECT_TRUE(bonus->getCard(Row::kCoinRow, 1)->isEnabled());
    EXPECT_FALSE(bonus->getCard(Row::kCoinRow, 0)->isEnabled()) << "a picked card stays out of play";
    pick(bonus, Row::kCoinRow, 1, 0);
    EXPECT_EQ(gPlayerCoin, 20) << "100 paid, prize 1 (20 coins) won";
    EXPECT_EQ(store->getInt("coin", 0), 20);
}

TEST_F(BonusSpinSceneTest, AFourthPickInARowIsRefusedWithoutCharge)
{
    ProgressStore::setCoinValue(1000);
    BonusSpinScene* bonus = openDealt();
    ASSERT_GT(revealed(bonus), 0);
    pick(bonus, Row::kCoinRow, 0, 0);
    pick(bonus, Row::kCoinRow, 1, 0);
    pick(bonus, Row::kCoinRow, 2, 0); // weights 5, 30, 5 left: 0 draws the pressed card
    // The first pick is free, the second costs 100 and the third 200; of the prizes 14, 1 and 104
    // just prize 1 pays coins, 20 of them, which leaves 720.
    EXPECT_EQ(gPlayerCoin, 1000 - 100 - 200 + 20);
    EXPECT_FALSE(bonus->getCaption(Row::kCoinRow)->isVisible()) << "no price after the third pick";
    EXPECT_FALSE(bonus->getAmount(Row::kCoinRow)->isVisible());
    EXPECT_FALSE(bonus->getPriceIcon(Row::kCoinRow)->isVisible());

    // Taken before the press, so that anything the refused pick saved would show as a difference.
    const auto before = written();
    const int taken = random.taken();
    tapItem(bonus->getCard(Row::kCoinRow, 3));
    EXPECT_EQ(toastOn(bonus), gMsgExtractionOut);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(random.taken(), taken);
    EXPECT_EQ(bonus->getPicks(Row::kCoinRow), 3);
}

// A card of weight 0 is never drawn: picking it shows a drawable prize, and its own prize moves to the drawn slot.
TEST_F(BonusSpinSceneTest, TheDrawnAndThePressedCardSwapPrizesAndFaces)
{
    ProgressStore::setCoinValue(0);
    // Unlike the coin row, this row charges for its first pick, and 10 diamonds cover it exactly.
    ProgressStore::setDiamondValue(10);
    BonusSpinScene* bonus = openDealt();
    ASSERT_GT(revealed(bonus), 0);
    // Both faces are remembered before the pick, because afterwards the same slots return the
    // other sprite.
    engine::Sprite* drawnFace = bonus->getFace(Row::kDiamondRow, 0);
    engine::Sprite* pressedFace = bonus->getFace(Row::kDiamondRow, 3);

    EXPECT_EQ(bonus->getAmount(Row::kDiamondRow)->getString(), "x 10");
    pick(bonus, Row::kDiamondRow, 3, 0); // weights 100, 5, 0, 0, 0: 0 draws slot 0
    EXPECT_EQ(gPlayerDiamond, 0);
    EXPECT_EQ(bonus->getAmount(Row::kDiamondRow)->getString(), "x20") << "the next price, written as the coin row's";
    EXPECT_EQ(bonus->getPrize(Row::kDiamondRow, 3), 2);
    EXPECT_EQ(bonus->getPrize(Row::kDiamondRow, 0), 8);
    EXPECT_EQ(bonus->getFace(Row::kDiamondRow, 3), drawnFace);
    EXPECT_EQ(bonus->getFace(Row::kDiamondRow, 0), pressedFace);
    // The sprites trade places along with their prizes: the drawn face moves to slot 3 at 516, the
    // pressed one to slot 0 at 168.
    EXPECT_FLOAT_EQ(drawnFace->getPositionX(), 400 + 116);
    EXPECT_FLOAT_EQ(pressedFace->getPositionX(), 400 - 232);
    EXPECT_EQ(gPlayerCoin, 50) << "prize 2: 50 coins";
    step(10);
    EXPECT_TRUE(drawnFace->isVisible());
    EXPECT_FALSE(pressedFace->isVisible()) << "the other faces of the row stay hidden";
}

TEST_F(BonusSpinSceneTest, ASecondPressDuringAPickCannotDrawTheFirstCardAgain)
{
    ProgressStore::setCoinValue(100);
    BonusSpinScene* bonus = openDealt();
    ASSERT_GT(revealed(bonus), 0);
    pick(bonus, Row::kCoinRow, 0, 0);
    // A single frame leaves the first card's back still turning, so the card must be out of play
    // from the press on and not from the end of its animation.
    step();
    ASSERT_TRUE(bonus->getCard(Row::kCoinRow, 0)->isVisible()) << "its back has not turned away yet";
    pick(bonus, Row::kCoinRow, 1, 0); // with card 0 still in play, 0 would draw it again
    EXPECT_EQ(store->getInt("medicine", 0), 3) << "prize 14 granted once";
    EXPECT_EQ(gPlayerCoin, 20) << "prize 1 drawn for the second pick";
    EXPECT_EQ(bonus->getPrize(Row::kCoinRow, 1), 1);
}

// A diamond row dealt a weightless rarity-2 card has nothing left to draw at its third pick.
TEST_F(BonusSpinSceneTest, APickWithNothingLeftToDrawIsRefusedBeforeTheCharge)
{
    ProgressStore::setDiamondValue(100);
    BonusSpinScene* bonus = openDealt();
    ASSERT_GT(revealed(bonus), 0);
    // These two picks use up the weights 100 and 5 and cost 10 and 20 diamonds, so 70 remain and
    // the three cards left weigh 0.
    pick(bonus, Row::kDiamondRow, 0, 0);
    pick(bonus, Row::kDiamondRow, 1, 0);
    EXPECT_EQ(gPlayerDiamond, 70);

    const int taken = random.taken();
    // This is the third pick, still within the row's limit, so the refusal comes from the empty
    // weights alone, though the toast is the same as for a fourth pick.
    tapItem(bonus->getCard(Row::kDiamondRow, 2));
    EXPECT_EQ(gPlayerDiamond, 70);
    EXPECT_EQ(store->getInt("diamond", 0), 70);
    EXPECT_EQ(random.taken(), taken);
    EXPECT_EQ(bonus->getPicks(Row::kDiamondRow), 2);
    EXPECT_EQ(toastOn(bonus), gMsgExtractionOut);
    EXPECT_EQ(childOf<ShopScene>(bonus), nullptr);
}

TEST_F(BonusSpinSceneTest, CloseGivesTheSuccessScreenItsButtonsBackAndLeaves)
{
    store->setInt("level_success_type", 2);
    auto success = GameSuccessScene::create();
    owner->addChild(success, 10);
    // Holds the screen past its removal, so that its parent can still be read at the end.
    engine::RefPtr<BonusSpinScene> bonus = openDealt(success.get());
    bonus->setSuccessScene(success.get());
    ASSERT_GT(revealed(bonus), 0);
    success->setMenuEnabled(false);

    const size_t children = bonus->getChildrenCount();
    tapItem(bonus->getCloseButton());
    EXPECT_EQ(bonus->getChildrenCount(), children - 1) << "the mask goes at once";
    EXPECT_TRUE(success->getButton(GameSuccessScene::kReplayTag)->isEnabled());
    EXPECT_FALSE(bonus->getCard(Row::kCoinRow, 0)->isEnabled());
    step(15);
    // It shrinks away about the window's centre, not towards the lower-left corner it is placed by.
    ASSERT_NE(bonus->getScale(), 1.0f);
    // The point that stays put is the one the scaling is centred on. Shrunk to half about the
    // lower-left corner, the window's centre would land at a quarter of the width and height
    // instead.
    const engine::Vec2 centre { winSize.width / 2, winSize.height / 2 };
    EXPECT_NEAR(bonus->convertToWorldSpace(centre).x, centre.x, 0.01);
    EXPECT_NEAR(bonus->convertToWorldSpace(centre).y, centre.y, 0.01);
    step(15);
    EXPECT_EQ(bonus->getParent(), nullptr);
}

} // namespace
