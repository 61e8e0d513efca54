#include "StoreTestFixture.h"

#include "arsenal/ShopContentScene.h"
#include "arsenal/ShopScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShopSceneTest : public StoreTestFixture {
protected:
    // A store opened over the screen as the openers open it; with no opener, one whose reference was left empty.
    engine::RefPtr<ShopScene> open(int code, ShopOpener* opener)
    {
        if (opener)
            return ShopScene::open(screen.get(), opener, code, 10);
        auto shop = ShopScene::create(code);
        screen->addChild(shop, 10);
        return shop;
    }
};

TEST_F(ShopSceneTest, ClosingMakesExactlyTheOneCallItsReturnCodeNamesAndRemovesTheDialog)
{
    const std::string enable = "setMenuEnabled(true)";
    const std::string medicine = "setBuyMedicineMenuFromShop";
    const std::string grenade = "setBuyGrenadeMenuFromShop";
    const std::string missile = "setBuyMissileMenuFromShop";
    const std::string bullet = "setBuyBulletMenuFromShop";
    // code 0 title, 1 arsenal, 2 level, 3 ready screen, 4 item gift, 5 weapon gift, 6..10 bosses 1..5, 11 arsenal
    // unlock dialog, 12 upgrade dialog, 13 arsenal part dialog, 14..17 the level's purchase dialogs, 18..37 the
    // bosses' purchase dialogs, 38 bonus card pick, 39 save-me offer.
    const std::string expected[40] = {
        enable, enable, enable, enable, enable, enable, // 0..5
        enable, enable, enable, enable, enable, // 6..10
        "setUnlockMenuFromShop", "setMenuFromShop", "setPartBuyMenuFromShop", // 11..13
        medicine, grenade, missile, bullet, // 14..17
        medicine, grenade, missile, bullet, // 18..21
        medicine, grenade, missile, bullet, // 22..25
        medicine, grenade, missile, bullet, // 26..29
        medicine, grenade, missile, bullet, // 30..33
        medicine, grenade, missile, bullet, // 34..37
        enable, enable, // 38, 39
    };
    for (int code = 0; code < 40; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        RecordingOpener opener;
        auto shop = open(code, &opener);
        step(1);

        tap(shop->getCloseItem());

        EXPECT_EQ(opener.calls, std::vector<std::string> { expected[code] });
        EXPECT_EQ(shop->getParent(), nullptr) << "removed at once";
        EXPECT_TRUE(screen->calls.empty());
        step(1);
    }
}

TEST_F(ShopSceneTest, ADoublePressClosesOnceWithOneSound)
{
    auto shop = open(1, screen.get());
    step(1);
    audio().clear();

    // Two handler calls in one frame, as two queued presses would give.
    shop->backCallBack(shop->getCloseItem());
    shop->backCallBack(shop->getCloseItem());
    tap(shop->getCloseItem());

    EXPECT_EQ(screen->calls, std::vector<std::string> { "setMenuEnabled(true)" });
    EXPECT_EQ(effectsPlayed(), std::vector<std::string> { "sound/s_button2.mp3" });
    EXPECT_FALSE(shop->getCloseItem()->isEnabled());
}

TEST_F(ShopSceneTest, WithACodeOutsideTheTableOrNoOpenerTheCloseCallsNothingAndStillCloses)
{
    struct Case {
        int code;
        bool withOpener;
    };
    for (const Case c : { Case { -1, true }, Case { 40, true }, Case { 1000, true }, Case { 2, false } }) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.withOpener ? "" : " without an opener"));
        auto shop = open(c.code, c.withOpener ? screen.get() : nullptr);
        step(1);

        tap(shop->getCloseItem());

        EXPECT_TRUE(screen->calls.empty());
        EXPECT_EQ(shop->getParent(), nullptr);
        step(1);
    }
}

TEST_F(ShopSceneTest, OnlyTheCloseButtonClosesTheDialog)
{
    auto shop = open(2, screen.get());
    step(1);

    engine::MenuItem other;
    other.setTag(3);
    shop->backCallBack(&other);
    shop->backCallBack(nullptr);
    engine::Director::shared().getTouchDispatcher().backKey();
    step(60);

    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(shop->getParent(), screen.get());
    EXPECT_TRUE(shop->getCloseItem()->isEnabled());
}

TEST_F(ShopSceneTest, OpenedItPopsInToFullSizeOverItsPanelOfDesignSizeWithTheCloseAtTheCorner)
{
    for (engine::Size window : { engine::Size { 800, 480 }, engine::Size { 1280, 600 } }) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        engine::Director::shared().setWindowSize(window);
        GameGlobals::initLayout(window, window);
        auto shop = open(2, screen.get());
        EXPECT_FLOAT_EQ(shop->getScale(), 1.2f);
        EXPECT_EQ(shop->getOpener(), screen.get());
        // Over the whole window, it pulses about the window's centre rather than sliding towards a corner.
        const engine::Vec2 centre { window.width / 2, window.height / 2 };
        const engine::Vec2 centreShown = shop->convertToWorldSpace(centre);
        EXPECT_NEAR(centreShown.x, centre.x, 0.01);
        EXPECT_NEAR(centreShown.y, centre.y, 0.01);

        const engine::Sprite* panel = nullptr;
        for (const auto& child : shop->getChildren())
            if (auto sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && child->getZOrder() == 1)
                panel = sprite;
        ASSERT_NE(panel, nullptr);
        const engine::Rect box = panel->boundingBox();
        EXPECT_NEAR(box.size.width, 740 * fScaleN, 0.01);
        EXPECT_NEAR(box.size.height, 442 * fScaleN, 0.01);
        EXPECT_NEAR(box.midX(), window.width / 2, 0.01);
        EXPECT_NEAR(box.midY(), window.height / 2, 0.01);

        const engine::Rect close = shop->getCloseItem()->boundingBox();
        EXPECT_NEAR(close.maxX(), box.maxX() + 4 * fScaleN, 0.01);
        EXPECT_NEAR(close.maxY(), box.maxY(), 0.01);
        EXPECT_NEAR(shop->getContent()->getPosition().y, -40 * fScaleN, 0.01);

        step(17);
        EXPECT_NE(shop->getScale(), 1.0f);
        step(1);
        EXPECT_FLOAT_EQ(shop->getScale(), 1.0f) << "0.3 s";
        EXPECT_NEAR(shop->boundingBox().minX(), 0, 0.01);
        EXPECT_NEAR(shop->boundingBox().minY(), 0, 0.01);
        shop->removeFromParent();
    }
}

} // namespace
