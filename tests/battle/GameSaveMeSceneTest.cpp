/*
 * Tests the revive offer shown on defeat, on both sides of its price of 20 diamonds. With enough,
 * it calls the owner and goes, leaving the charge to the owner; with too few, it opens the store
 * on top of itself and waits disabled until that closes. Declining passes the defeat on to the
 * owner.
 */
#include "battle/overlays/GameSaveMeScene.h"
#include "arsenal/ShopScene.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "support/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

class GameSaveMeSceneTest : public OverlayFixture {
protected:
    engine::RefPtr<GameSaveMeScene> openSaveMe()
    {
        auto saveMe = GameSaveMeScene::create(0);
        saveMe->setOwner(owner.get());
        owner->addChild(saveMe, 10, 60);
        return saveMe;
    }
};

TEST_F(GameSaveMeSceneTest, ReviveGoesThroughTheOwnerWithTwentyDiamondsAndOpensTheStoreWithNineteen)
{
    struct Case {
        int diamonds;
        bool revives;
    };
    for (const Case c : { Case { 20, true }, Case { 19, false } }) {
        SCOPED_TRACE(testing::Message() << c.diamonds << " diamonds");
        owner->calls.clear();
        // Both cases share the fixture's owner, so the overlay and calls of the one before are
        // cleared first.
        owner->removeAllChildren();
        ProgressStore::setDiamondValue(c.diamonds);
        auto saveMe = openSaveMe();
        tapItem(saveMe->getButton(GameSaveMeScene::kReviveTag));

        // The balance is still full even after a revive, because the recording owner notes the
        // call and takes nothing.
        EXPECT_EQ(gPlayerDiamond, c.diamonds) << "the owner charges, not the offer";
        if (c.revives) {
            EXPECT_EQ(owner->calls, std::vector<std::string> { "saveMeGame" });
            EXPECT_EQ(saveMe->getParent(), nullptr) << "removed at once";
            continue;
        }
        EXPECT_TRUE(owner->calls.empty());
        EXPECT_EQ(saveMe->getParent(), owner.get());
        EXPECT_EQ(toastOn(saveMe.get()), gMsgNoEnoughDiamonds);
        // Both buttons stay off while the store is open, so the offer beneath it can be neither
        // taken nor declined.
        EXPECT_FALSE(saveMe->getButton(GameSaveMeScene::kReviveTag)->isEnabled());
        EXPECT_FALSE(saveMe->getButton(GameSaveMeScene::kCloseTag)->isEnabled());
        ShopScene* shop = childOf<ShopScene>(saveMe.get());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getShopReturnCode(), 39);
        EXPECT_EQ(shop->getZOrder(), 10);
        EXPECT_EQ(shop->getOpener(), saveMe.get());
        EXPECT_FLOAT_EQ(shop->getScale(), 1.2f);
        step(18);
        EXPECT_FLOAT_EQ(shop->getScale(), 1.0f) << "popped in over 0.3 s";

        // Diamonds bought in the store; its close gives the offer its buttons back.
        ProgressStore::setDiamondValue(20);
        // Closing the store does not revive by itself, even with 20 diamonds now there; the player
        // has to press again.
        tapItem(shop->getCloseItem());
        EXPECT_EQ(childOf<ShopScene>(saveMe.get()), nullptr);
        EXPECT_TRUE(saveMe->getButton(GameSaveMeScene::kReviveTag)->isEnabled());
        EXPECT_TRUE(saveMe->getButton(GameSaveMeScene::kCloseTag)->isEnabled());
        tapItem(saveMe->getButton(GameSaveMeScene::kReviveTag));
        EXPECT_EQ(owner->calls, std::vector<std::string> { "saveMeGame" }) << "pressed again after the store";
    }
}

TEST_F(GameSaveMeSceneTest, CloseHandsTheDefeatToTheOwnerAndGoes)
{
    auto saveMe = openSaveMe();
    tapItem(saveMe->getButton(GameSaveMeScene::kCloseTag));
    // The recorded list must match exactly, so declining makes this one call and no revive.
    EXPECT_EQ(owner->calls, std::vector<std::string> { "showGameFail" });
    EXPECT_EQ(saveMe->getParent(), nullptr);
    EXPECT_EQ(playsOf(32).size(), 1u);
}

} // namespace
