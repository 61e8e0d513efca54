#include "battle/BattleFixture.h"

#include "arsenal/ShopScene.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressBar.h"

#include <gtest/gtest.h>

namespace {

// Level 1 plays sections 4, 8 and 1001 of world 1; level 5 (the world's boss level) 17, 7 and 1006.
constexpr int kLevel1Sections[] = { 4, 8, 1001 };

class GameSceneSetupTest : public BattleFixture {
protected:
    void writeLevel1(int startTop = 120)
    {
        writeBackgrounds(1);
        for (int id : kLevel1Sections)
            writeSection(id, flatSection(startTop));
    }
};

// The start road's top decides where the hero stands: at 120 on screen while it lies at 240 or below, else at 240,
// with both maps shifted so that the road's top is under his feet.
TEST_F(GameSceneSetupTest, TheHeroStandsOnTheStartRoadInsideTheViewBand)
{
    struct Case {
        int top;
        float heroY;
        float mapsY;
    };
    for (const Case& c :
        { Case { 96, 120, 24 }, Case { 240, 120, -120 }, Case { 241, 240, -1 }, Case { 300, 240, -60 } }) {
        SCOPED_TRACE(c.top);
        writeLevel1(c.top);
        openLevel(1);
        EXPECT_EQ(heroAt(), engine::Vec2(150, c.heroY));
        EXPECT_EQ(levelMapAt(), engine::Vec2(0, c.mapsY));
        EXPECT_EQ(backgroundAt(), engine::Vec2(0, c.mapsY));
        EXPECT_EQ(playerInitPosY, float(c.top));
    }
}

// The saved gun comes first among the equipped guns, swapping places with the one that was first; a saved gun that
// is not equipped gives way to the first equipped one and is saved; a save with no gun equipped still plays the
// saved gun rather than an empty slot.
TEST_F(GameSceneSetupTest, TheGunInHandComesFirst)
{
    struct Case {
        const char* what;
        int equip[5]; // "equip_weapon" 2 to 6
        int saved;
        int current;
        int order[5];
        int count;
        bool savesCurrent;
    };
    const Case cases[] = {
        { "saved gun equipped fourth", { 0, 5, 7, 9, 12 }, 9, 9, { 9, 5, 7, 0, 12 }, 5, false },
        { "saved gun first already", { 3, 5, -1, -1, -1 }, 3, 3, { 3, 5, -1, -1, -1 }, 2, false },
        { "saved gun not equipped", { 6, -1, 8, -1, -1 }, 2, 6, { 6, 8, -1, -1, -1 }, 2, true },
        { "no gun equipped", { -1, -1, -1, -1, -1 }, 4, 4, { 4, -1, -1, -1, -1 }, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLevel1();
        for (int slot = 0; slot < 5; ++slot)
            store->setInt(ProgressStore::key(ProgressKey::equipWeapon, slot + 2), c.equip[slot]);
        store->setInt(ProgressKey::currentGun, c.saved);
        store->setInt(ProgressStore::key(ProgressKey::bulletEquipCount, c.current + 16), 7);
        openLevel(1);
        EXPECT_EQ(scene->currentGun, c.current);
        EXPECT_EQ(scene->equippedGunCount, c.count);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(scene->equippedGuns[i], c.order[i]) << "entry " << i;
        EXPECT_EQ(storedInt(ProgressKey::currentGun), c.savesCurrent ? c.current : c.saved);
        EXPECT_EQ(scene->magazine, 7) << "the loaded rounds are the gun in hand's";
        EXPECT_FLOAT_EQ(scene->fireTimer, BalanceTables::gunFireInterval(c.current)) << "the first pull fires at once";
    }
}

// The weapon pad shows one slot per equipped gun besides the one in hand, 100 points apart around its middle.
TEST_F(GameSceneSetupTest, WeaponPadSlotsAreCentredOnThePad)
{
    struct Case {
        int guns;
        std::vector<float> visibleX; // from the pad's middle
    };
    const Case cases[] = {
        { 1, {} },
        { 2, { 0 } },
        { 3, { -50, 50 } },
        { 4, { -100, 0, 100 } },
        { 5, { -150, -50, 50, 150 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guns);
        writeLevel1();
        for (int slot = 0; slot < 5; ++slot)
            store->setInt(ProgressStore::key(ProgressKey::equipWeapon, slot + 2), slot < c.guns ? slot : -1);
        store->setInt(ProgressKey::currentGun, 0);
        openLevel(1);
        float middle = scene->weaponPad->getContentSize().width / 2;
        std::vector<float> shown;
        for (int i = 0; i < 4; ++i) {
            engine::MenuItemSprite* slot = scene->weaponSlotItems[i];
            if (slot->isVisible()) {
                shown.push_back(slot->getPositionX() - middle);
                ASSERT_NE(scene->weaponPadIcons[i], nullptr);
                EXPECT_EQ(scene->weaponPadIcons[i]->getImagePath(), BattleScene::gunPicture(i + 1));
            }
        }
        EXPECT_EQ(shown, c.visibleX);
    }
}

// The HUD shows the rounds with "---" for an endless reserve, the level and its target ("BOSS" in red on a boss
// level), and names the desktop keys' points on its controls; the driver starts 0.3 s after the set-up.
TEST_F(GameSceneSetupTest, TheHudAndTheDriverStart)
{
    writeLevel1();
    store->setInt(ProgressStore::key(ProgressKey::bulletStackCount, 16), 999);
    store->setInt(ProgressStore::key(ProgressKey::bulletEquipCount, 16), 42);
    openLevel(1);
    EXPECT_EQ(scene->bulletLabel->getString(), "42/---");
    EXPECT_EQ(scene->targetLabel->getString(), std::to_string(BalanceTables::levelTargetValue(1)));
    EXPECT_EQ(scene->sectionCount, 3);
    EXPECT_EQ(storedInt(ProgressKey::mapcenterLevel), 0);
    EXPECT_EQ(engine::KeyTouchMap::find("jump"), std::optional(scene->jumpItem->getPosition()));
    EXPECT_EQ(engine::KeyTouchMap::find("fire"), std::optional(scene->fireButton->getPosition()));
    EXPECT_EQ(engine::KeyTouchMap::find("right"), std::optional(initMovePadPos + engine::Vec2(40, 0)));
    EXPECT_FALSE(scene->isUpdateTimerRunning());
    EXPECT_EQ(stepUntil(60, [this] { return scene->isUpdateTimerRunning(); }), 18);

    writeBackgrounds(1);
    for (int id : { 17, 7, 1006 })
        writeSection(id, flatSection());
    store->setInt(ProgressStore::key(ProgressKey::bulletStackCount, 16), 120);
    openLevel(5);
    EXPECT_EQ(scene->bulletLabel->getString(), "42/120");
    EXPECT_EQ(scene->targetLabel->getString(), "BOSS");
    EXPECT_EQ(scene->targetLabel->getColor(), (engine::Color3B { 255, 0, 0 }));
}

// The level's track starts looping with the music on; with it off it is started and paused at once, so that
// switching the music on resumes it. Any other track playing is stopped first.
TEST_F(GameSceneSetupTest, TheLevelTrackPlaysOrWaitsPaused)
{
    writeLevel1();
    using Kind = engine::AudioCall::Kind;
    for (bool on : { true, false }) {
        SCOPED_TRACE(on);
        engine::AudioEngine::shared().playBackgroundMusic("sound/music_map.mp3", true);
        audio().clear();
        music = on;
        openLevel(1);
        EXPECT_EQ(audio().filesOf(Kind::MusicPlay), std::vector<std::string> { "sound/music_play1.mp3" });
        EXPECT_EQ(audio().filesOf(Kind::MusicStop).size(), 1u);
        EXPECT_EQ(audio().filesOf(Kind::MusicPause).size(), on ? 0u : 1u);
        EXPECT_EQ(engine::AudioEngine::shared().isBackgroundMusicPlaying(), on);
    }
}

// The store opened from the level hands control back by its code when it closes: code 2 turns the HUD on again,
// codes 14 to 17 the two buttons of the purchase dialog it was opened from (HP boxes, grenades, missiles, bullets).
TEST_F(GameSceneSetupTest, TheStoreClosesBackIntoTheLevel)
{
    writeLevel1();
    openLevel(1);
    scene->setMenuEnabled(false);
    auto store2 = ShopScene::open(scene, scene, 2, 90);
    store2->backCallBack(store2->getCloseItem());
    EXPECT_TRUE(scene->jumpItem->isEnabled());
    EXPECT_TRUE(scene->isTouchEnabled());

    struct Case {
        int code;
        int dialogTag;
        engine::MenuItemSprite* BattleScene::*buy;
        engine::MenuItemSprite* BattleScene::*cancel;
    };
    const Case cases[] = {
        { 14, BattleScene::kTagMedicineDialog, &BattleScene::buyMedicineItem, &BattleScene::cancelMedicineItem },
        { 15, BattleScene::kTagGrenadeDialog, &BattleScene::buyGrenadeItem, &BattleScene::cancelGrenadeItem },
        { 16, BattleScene::kTagMissileDialog, &BattleScene::buyMissileItem, &BattleScene::cancelMissileItem },
        { 17, BattleScene::kTagBulletDialog, &BattleScene::buyBulletItem, &BattleScene::cancelBulletItem },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A purchase dialog with both buttons off, as a purchase short of diamonds leaves it.
        auto dialog = engine::Layer::create();
        scene->addChild(dialog, BattleScene::kZOverlay, c.dialogTag);
        auto buy
            = scene->newMenuSprite("button/btn_buy3.png", "button/btn_buy3.png", "button/btn_buy3.png", 0, 0, 1, 0);
        auto cancel = scene->newMenuSprite(
            "button/btn_cancel.png", "button/btn_cancel.png", "button/btn_cancel.png", 0, 0, 1, 0);
        dialog->addChild(engine::Menu::create(buy, cancel));
        buy->setEnabled(false);
        cancel->setEnabled(false);
        scene->*c.buy = buy;
        scene->*c.cancel = cancel;
        auto store = ShopScene::open(scene, scene, c.code, 11);
        store->backCallBack(store->getCloseItem());
        EXPECT_TRUE(buy->isEnabled());
        EXPECT_TRUE(cancel->isEnabled());
        dialog->removeFromParent(true);
        scene->*c.buy = nullptr;
        scene->*c.cancel = nullptr;
    }
}

// A section map that is missing still gives a map node and an empty section: the hero falls, nothing crashes.
TEST_F(GameSceneSetupTest, AMissingSectionMapGivesAnEmptySection)
{
    writeBackgrounds(1);
    engine::ImageCache::shared().setResourceRoots({ res.path() }); // no stand-in maps behind the fixture's
    engine::Log::startCapture();
    openLevel(1);
    std::string log = engine::Log::stopCapture();
    ASSERT_NE(scene->levelMap, nullptr);
    EXPECT_EQ(scene->roadCount, 0);
    EXPECT_NE(log.find("map \"tile/map_4.tmx\" could not be loaded"), std::string::npos) << log;
    stepUntilDriverRuns();
    step(30);
    EXPECT_EQ(hero()->state, kPlayerFalling);
}

} // namespace
