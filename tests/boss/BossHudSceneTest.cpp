#include "BossFixture.h"

#include "arsenal/ShopScene.h"
#include "battle/overlays/GamePauseScene.h"
#include "support/MenuTap.h"

namespace {

class BossHudSceneTest : public BossFixture {
protected:
    ShopScene* openStoreDialog() const
    {
        for (const auto& child : fight->getChildren())
            if (auto* shop = dynamic_cast<ShopScene*>(child.get()))
                return shop;
        return nullptr;
    }
};

// The controls are the level's; what differs is each fight's own store codes and owner id.
TEST_F(BossHudSceneTest, EachFightOpensTheStoreAndItsPurchaseDialogsStoreWithItsOwnCodes)
{
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(testing::Message() << "boss " << k);
        startFresh();
        SetUp();
        store->setInt(ProgressKey::medicine, 0);
        ProgressStore::setDiamondValue(19);
        openBoss(k);
        stepUntilFightStarts();
        fight->playerHurtLock = true;

        press(BattleScene::kTagShop);
        ShopScene* shop = openStoreDialog();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getShopReturnCode(), 5 + k);
        EXPECT_EQ(shop->getZOrder(), 10);
        EXPECT_TRUE(fight->isUpdateTimerRunning()) << "the fight goes on behind the store";
        step(30);
        tapItem(shop->getCloseItem());
        step();
        EXPECT_EQ(openStoreDialog(), nullptr);
        EXPECT_TRUE(fight->pauseItem->isEnabled()) << "its close gives the HUD back";

        press(BattleScene::kTagMedicine);
        ASSERT_NE(fight->getChildByTag(BattleScene::kTagMedicineDialog), nullptr);
        step(20);
        tapItem(hudItem(BattleScene::kTagBuyMedicine));
        step();
        shop = openStoreDialog();
        ASSERT_NE(shop, nullptr) << "19 diamonds are too few";
        EXPECT_EQ(shop->getShopReturnCode(), 14 + 4 * k);
        step(30);
        tapItem(shop->getCloseItem());
        step();
        EXPECT_TRUE(hudItem(BattleScene::kTagBuyMedicine)->isEnabled()) << "the dialog's buttons are back";
    }
}

TEST_F(BossHudSceneTest, PauseStopsTheFightAndTheBossesWalkAndContinueBringsBothBack)
{
    openBoss(2);
    heroAt(480 - 300);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    press(BattleScene::kTagPause);
    auto* pause = dynamic_cast<GamePauseScene*>(fight->pauseLayer);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getOwnerSceneId(), 2);
    EXPECT_FALSE(fight->isUpdateTimerRunning());
    const float x = bossActor()->getPositionX();
    step(300);
    EXPECT_EQ(bossActor()->getPositionX(), x) << "the boss does not wander while paused";
    tapItem(pause->getButton(GamePauseScene::kContinueTag));
    EXPECT_EQ(stepUntil(40, [&] { return fight->isUpdateTimerRunning(); }), 18) << "0.3 s after continue";
    step(2);
    EXPECT_LT(bossActor()->getPositionX(), x) << "and walks at the hero again";
}

// Against the level, the world's share of a boss's blow goes up to 4, and the boss fight never writes the HP.
TEST_F(BossHudSceneTest, ABossesBlowGrowsWithTheWorldUpToFourAndTheHpStaysInTheFight)
{
    struct Case {
        int world;
        int boss;
        int minus;
        int lost;
    };
    for (const Case c : { Case { 1, 1, 0, 10 }, { 3, 3, 0, 30 }, { 3, 3, 30, 21 }, { 4, 4, 0, 40 }, { 8, 5, 0, 40 } }) {
        SCOPED_TRACE(testing::Message() << "world " << c.world);
        startFresh();
        SetUp();
        store->setInt(ProgressKey::readyEnemyAttackMinus, c.minus);
        store->setInt(ProgressKey::playerHp, 90);
        openBoss(c.boss, c.world);
        stepUntilFightStarts();
        fight->applyPlayerHit(9 + c.boss);
        EXPECT_EQ(fight->playerHP, 90 - c.lost);
        EXPECT_EQ(storedInt(ProgressKey::playerHp), 90);
    }
}

} // namespace
