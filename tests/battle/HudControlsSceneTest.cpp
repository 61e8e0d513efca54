#include "battle/BattleFixture.h"

#include "arsenal/ShopScene.h"
#include "battle/BattleRules.h"
#include "battle/overlays/GamePauseScene.h"
#include "engine/scene/Label.h"
#include "support/MenuTap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFireFinger = 9;

class HudControlsSceneTest : public BattleFixture {
protected:
    // Level 1 on flat sections, its driver running.
    void open()
    {
        writeFlatLevel(1);
        openLevel(1);
        stepUntilDriverRuns();
    }
    static long plays(const std::string& file)
    {
        return std::ranges::count(audio().filesOf(engine::AudioCall::Kind::Play), file);
    }
    engine::Vec2 fireAt() const { return scene->fireButton->getPosition(); }
    template <class T> T* childOf() const
    {
        for (const auto& child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child.get()))
                return found;
        return nullptr;
    }
};

// A finger takes the move pad within 85 points of its rest point (times fScaleN), unless the hero is busy with the
// knife, a grenade or the strike; else it takes the fire button within 60 points of it, unless the strike is on.
TEST_F(HudControlsSceneTest, ThePadAndTheFireButtonTakeFingersInsideTheirRadius)
{
    open();
    struct Case {
        const char* what;
        bool nearPad; // else near the fire button
        engine::Vec2 offset;
        int state;
        bool moving;
        bool shooting;
    };
    const Case cases[] = {
        { "pad, 84 to the right", true, { 84, 0 }, kPlayerNormal, true, false },
        { "pad, 84.9 on the diagonal", true, { 60, 60 }, kPlayerNormal, true, false },
        { "pad, 85 above", true, { 0, 85 }, kPlayerNormal, false, false },
        { "pad, in the air", true, { -40, 0 }, kPlayerJump, true, false },
        { "pad, with the knife", true, { 40, 0 }, kPlayerKnife, false, false },
        { "pad, throwing", true, { 40, 0 }, kPlayerGrenade, false, false },
        { "pad, calling the strike", true, { 40, 0 }, kPlayerMissile, false, false },
        { "fire, 59 to the left", false, { -59, 0 }, kPlayerNormal, false, true },
        { "fire, 60 above", false, { 0, 60 }, kPlayerNormal, false, false },
        { "fire, with the knife", false, { 0, 0 }, kPlayerKnife, false, true },
        { "fire, calling the strike", false, { 0, 0 }, kPlayerMissile, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->stopUpdateTimer(); // nothing but the touch changes the hero's state
        hero()->state = c.state;
        engine::Vec2 at = (c.nearPad ? initMovePadPos : fireAt()) + c.offset;
        touchDown(kTapFinger, at);
        step();
        EXPECT_EQ(scene->isMoving, c.moving);
        EXPECT_EQ(scene->isShooting, c.shooting);
        touchUp(kTapFinger, at);
        step();
        EXPECT_FALSE(scene->isMoving);
        EXPECT_FALSE(scene->isShooting);
        EXPECT_TRUE(scene->touchRoleMap.empty());
        hero()->state = kPlayerNormal;
    }
}

// On a larger window both radii grow with fScaleN.
TEST_F(HudControlsSceneTest, TheRadiiScaleWithTheWindow)
{
    engine::Director::shared().setWindowSize({ 1200, 720 });
    GameGlobals::initLayout({ 1200, 720 }, { 1200, 720 });
    ASSERT_EQ(fScaleN, 1.5f);
    open();
    scene->stopUpdateTimer();
    for (auto [offset, moving] : { std::pair { 127.0f, true }, std::pair { 128.0f, false } }) {
        touchDown(kTapFinger, initMovePadPos + engine::Vec2(0, offset));
        step();
        EXPECT_EQ(scene->isMoving, moving) << offset;
        touchUp(kTapFinger, initMovePadPos + engine::Vec2(0, offset));
        step();
    }
    for (auto [offset, shooting] : { std::pair { 89.0f, true }, std::pair { 90.0f, false } }) {
        touchDown(kTapFinger, fireAt() + engine::Vec2(offset, 0));
        step();
        EXPECT_EQ(scene->isShooting, shooting) << offset;
        touchUp(kTapFinger, fireAt() + engine::Vec2(offset, 0));
        step();
    }
}

// Two fingers hold the pad and the fire button at once. Dragged far out, the knob rides the ring's rim in the
// finger's direction in whole degrees; a fire finger that slides off the button stops the fire, and sliding back
// does not start it again.
TEST_F(HudControlsSceneTest, TwoFingersHoldThePadAndFireAndEachLetsGoOnItsOwn)
{
    open();
    holdMovePad(true);
    touchDown(kFireFinger, fireAt());
    step();
    EXPECT_TRUE(scene->isMoving);
    EXPECT_TRUE(scene->isShooting);
    EXPECT_EQ(hero()->state, kPlayerRunning);
    EXPECT_FLOAT_EQ(scene->fireButton->getScaleX(), 1.05f);
    EXPECT_EQ(scene->fireButton->getOpacity(), 200);

    step(15); // the knob's glide to the finger is over
    const engine::Vec2 far = initMovePadPos + engine::Vec2(-300, 170);
    touchMove(kPadFinger, far);
    step();
    const float a = float(BattleRules::getAngleBetweenPoints(initMovePadPos, far)) * 3.141592f / 180;
    const engine::Vec2 knob = scene->movePadKnob->getPosition();
    EXPECT_NEAR(knob.x, initMovePadPos.x + std::cos(a) * 85, 1e-3);
    EXPECT_NEAR(knob.y, initMovePadPos.y + std::sin(a) * 85, 1e-3);
    EXPECT_FALSE(playerMovingDirection) << "the finger is left of the pad";
    EXPECT_LT(hero()->getScaleX(), 0);

    touchUp(kPadFinger, far);
    step();
    EXPECT_FALSE(scene->isMoving);
    EXPECT_TRUE(scene->isShooting) << "the fire finger still holds";

    touchMove(kFireFinger, fireAt() + engine::Vec2(0, 61));
    step();
    EXPECT_FALSE(scene->isShooting);
    EXPECT_FLOAT_EQ(scene->fireButton->getScaleX(), 1.0f);
    EXPECT_EQ(scene->fireButton->getOpacity(), 255);
    touchMove(kFireFinger, fireAt());
    step();
    EXPECT_FALSE(scene->isShooting) << "sliding back does not fire again";
    touchUp(kFireFinger, fireAt());
    step();
    EXPECT_TRUE(scene->touchRoleMap.empty());
}

// Fingers held on the pad and the fire button while the store opens count as lifted: nothing moves or fires
// under it, and once it closes the same fingers, still down, hold nothing until they touch again.
TEST_F(HudControlsSceneTest, FingersHeldWhileADialogOpensHoldNothingAfterItCloses)
{
    open();
    holdMovePad(true);
    touchDown(kFireFinger, fireAt());
    step();
    ASSERT_TRUE(scene->isMoving && scene->isShooting);

    press(BattleScene::kTagShop);
    auto* shop = childOf<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopReturnCode(), 2);
    EXPECT_FALSE(scene->isMoving);
    EXPECT_FALSE(scene->isShooting);
    EXPECT_FLOAT_EQ(scene->fireButton->getScaleX(), 1.0f);
    EXPECT_TRUE(scene->isUpdateTimerRunning()) << "the fight goes on behind the store";

    step(30);
    tapItem(shop->getCloseItem());
    step();
    ASSERT_EQ(childOf<ShopScene>(), nullptr);
    EXPECT_TRUE(scene->pauseItem->isEnabled());
    touchMove(kFireFinger, fireAt() + engine::Vec2(5, 0));
    touchMove(kPadFinger, padPoint + engine::Vec2(5, 0));
    step(10);
    EXPECT_FALSE(scene->isShooting);
    EXPECT_FALSE(scene->isMoving);
    EXPECT_EQ(hero()->state, kPlayerNormal);
}

// The item buttons act only in the hero states and hands that allow them; the HP box is kept at full health.
TEST_F(HudControlsSceneTest, ItemButtonsActOnlyWhenTheHeroIsFreeForThem)
{
    struct Case {
        const char* what;
        int tag;
        int state;
        bool moving;
        bool shooting;
        int hp;
        bool acts;
    };
    const Case cases[] = {
        { "grenade, standing", BattleScene::kTagGrenade, kPlayerNormal, false, false, 100, true },
        { "grenade, in the air", BattleScene::kTagGrenade, kPlayerJump, false, false, 100, true },
        { "grenade, moving", BattleScene::kTagGrenade, kPlayerRunning, true, false, 100, false },
        { "grenade, firing", BattleScene::kTagGrenade, kPlayerNormal, false, true, 100, false },
        { "grenade, with the knife", BattleScene::kTagGrenade, kPlayerKnife, false, false, 100, false },
        { "HP box, hurt", BattleScene::kTagMedicine, kPlayerNormal, false, false, 99, true },
        { "HP box, at full health", BattleScene::kTagMedicine, kPlayerNormal, false, false, 100, false },
        { "HP box, running", BattleScene::kTagMedicine, kPlayerRunning, false, false, 50, false },
        { "HP box, firing", BattleScene::kTagMedicine, kPlayerNormal, false, true, 50, false },
        { "missile, standing", BattleScene::kTagMissile, kPlayerNormal, false, false, 100, true },
        { "missile, in the air", BattleScene::kTagMissile, kPlayerJump, false, false, 100, false },
        { "missile, moving", BattleScene::kTagMissile, kPlayerNormal, true, false, 100, false },
        { "knife, moving and firing", BattleScene::kTagKnife, kPlayerRunning, true, true, 100, true },
        { "knife, falling", BattleScene::kTagKnife, kPlayerFalling, false, false, 100, true },
        { "knife, throwing", BattleScene::kTagKnife, kPlayerGrenade, false, false, 100, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFresh();
        SetUp();
        store->setInt(ProgressKey::grenade, 3);
        store->setInt(ProgressKey::medicine, 3);
        store->setInt(ProgressKey::missile, 3);
        open();
        scene->stopUpdateTimer();
        hero()->state = c.state;
        scene->isMoving = c.moving;
        scene->isShooting = c.shooting;
        scene->playerHP = c.hp;
        press(c.tag);
        switch (c.tag) {
        case BattleScene::kTagGrenade:
            EXPECT_EQ(scene->grenadeCount, c.acts ? 2 : 3);
            EXPECT_EQ(storedInt(ProgressKey::useGrenade, 0), c.acts ? 1 : 0);
            break;
        case BattleScene::kTagMedicine:
            EXPECT_EQ(scene->medicineCount, c.acts ? 2 : 3);
            EXPECT_EQ(storedInt(ProgressKey::medicine), c.acts ? 2 : 3);
            EXPECT_EQ(scene->playerHP, c.acts ? 100 : c.hp);
            EXPECT_EQ(scene->medicineLabel->getString(), c.acts ? "2" : "3");
            break;
        case BattleScene::kTagMissile:
            EXPECT_EQ(scene->missileCount, c.acts ? 2 : 3);
            break;
        case BattleScene::kTagKnife:
            EXPECT_EQ(scene->knifeBusy, c.acts);
            break;
        }
    }
}

// An HP box heals by its level's effect, capped at 100, and the knife cannot swing again while it is busy.
TEST_F(HudControlsSceneTest, TheHpBoxHealsByItsLevelAndTheKnifeWaitsForItsSwing)
{
    store->setInt(ProgressKey::medicine, 2);
    store->setInt(ProgressStore::key(ProgressKey::itemLevel, 2), 5);
    open();
    scene->stopUpdateTimer();
    scene->playerHP = 20;
    press(BattleScene::kTagMedicine);
    EXPECT_EQ(scene->playerHP, 20 + BalanceTables::itemEffectByLevel(2, 5));
    EXPECT_EQ(storedInt(ProgressKey::playerHp), scene->playerHP);

    press(BattleScene::kTagKnife);
    ASSERT_TRUE(scene->knifeBusy);
    const long swings = plays("sound/s_useknife.mp3");
    press(BattleScene::kTagKnife);
    EXPECT_EQ(plays("sound/s_useknife.mp3"), swings) << "a second swing waits for the first";
}

// The weapon pad slides up with only its own button and slots working; a slot swaps its gun with the one in hand,
// saves "current_gun", swaps the two pictures, loads the new gun's rounds and slides the pad down again.
TEST_F(HudControlsSceneTest, AWeaponSlotSwapsTheGunInHandAndSavesIt)
{
    store->setInt(ProgressStore::key(ProgressKey::equipWeapon, 2), 0);
    store->setInt(ProgressStore::key(ProgressKey::equipWeapon, 3), 9);
    store->setInt(ProgressStore::key(ProgressKey::bulletEquipCount, 25), 150);
    store->setInt(ProgressStore::key(ProgressKey::bulletStackCount, 25), 400);
    open();
    press(BattleScene::kTagWeaponChange);
    step(20);
    EXPECT_GT(scene->weaponPad->getPositionY(), 0);
    EXPECT_FALSE(scene->pauseItem->isEnabled());
    EXPECT_TRUE(scene->weaponChangeItem->isEnabled());
    EXPECT_TRUE(scene->weaponSlotItems[0]->isEnabled());

    tapItem(scene->weaponSlotItems[0]);
    step(20);
    EXPECT_EQ(scene->currentGun, 9);
    EXPECT_EQ(scene->equippedGuns[0], 9);
    EXPECT_EQ(scene->equippedGuns[1], 0);
    EXPECT_EQ(storedInt(ProgressKey::currentGun), 9);
    EXPECT_EQ(scene->weaponIcon->getImagePath(), "weapon/weapon_rifle_5.png");
    EXPECT_EQ(scene->weaponPadIcons[0]->getImagePath(), "weapon/weapon_pistol_1.png");
    EXPECT_EQ(scene->bulletLabel->getString(), "150/400");
    EXPECT_LT(scene->weaponPad->getPositionY(), 0);
    EXPECT_TRUE(scene->pauseItem->isEnabled());

    // Up again, a touch on the move pad closes it and still holds the pad.
    press(BattleScene::kTagWeaponChange);
    step(20);
    holdMovePad(true);
    step(20);
    EXPECT_LT(scene->weaponPad->getPositionY(), 0);
    EXPECT_TRUE(scene->isMoving);
    EXPECT_TRUE(scene->pauseItem->isEnabled());
}

// The pause button stops the fight under the overlay (owner 0), including a start still pending from the set-up;
// the overlay's continue starts it 0.3 s later.
TEST_F(HudControlsSceneTest, PauseCallsOffAPendingStartAndContinueSchedulesIt)
{
    writeFlatLevel(1);
    openLevel(1);
    step(3);
    press(BattleScene::kTagPause);
    auto* pause = childOf<GamePauseScene>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getOwnerSceneId(), 0);
    EXPECT_FALSE(scene->jumpItem->isEnabled());
    step(60);
    EXPECT_FALSE(scene->isUpdateTimerRunning()) << "the set-up's start was called off";

    tapItem(pause->getButton(GamePauseScene::kContinueTag));
    const int frames = stepUntil(120, [this] { return scene->isUpdateTimerRunning(); });
    EXPECT_GT(frames, 17);
    EXPECT_TRUE(scene->jumpItem->isEnabled());

    // The overlay has removed itself by now; the scene's reference to it is to a detached node, not a freed one.
    step(30);
    ASSERT_EQ(scene->pauseLayer.get(), pause);
    EXPECT_EQ(scene->pauseLayer->getParent(), nullptr);
}

} // namespace
