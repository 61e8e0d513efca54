#pragma once

#include "StoreTestFixture.h"

#include "arsenal/ShopScene.h"
#include "arsenal/WeaponScene.h"
#include "engine/cache/AnimationCache.h"
#include "engine/core/Director.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "foundation/AMMaskedSprite.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/HostCalls.h"
#include "foundation/ProgressStore.h"
#include "foundation/SplashScene.h"

#include <string>
#include <vector>

// The arsenal on the design-size window after a launch: the starting weapons and two slots granted, the player
// past the guided first visit (unless a test brings it back), 5000 coins and 50 diamonds, and the screen stepped
// until its three set-up phases have run.
class ArsenalTestFixture : public StoreTestFixture {
protected:
    void SetUp() override
    {
        StoreTestFixture::SetUp();
        GameGlobals::grantLaunchProgress();
        // The named animations the splash screen builds before any screen runs.
        for (const SplashScene::NamedAnimation& a : SplashScene::animationCatalogue())
            engine::AnimationCache::shared().addAnimation(
                CommonUtiles::newAnimation(a.prefix, 1, a.frames, a.delay, false).get(), a.name);
        set(ProgressStore::key(ProgressKey::mainGuide, 2), true);
        ProgressStore::setCoinValue(5000);
        ProgressStore::setDiamondValue(50);
        gPlayerPower = 100;
    }

    // Opens the arsenal and waits for its content (the list, the stats panel and the action row).
    WeaponScene* open()
    {
        // A second arsenal in one test replaces the first on the next frame.
        auto scene = WeaponScene::scene();
        arsenal = dynamic_cast<WeaponScene*>(scene->getChildren().front().get());
        engine::Director::shared().runWithScene(scene);
        EXPECT_NE(stepUntil(120, [this] { return arsenal->getList() != nullptr; }), -1);
        step(30); // tabs and pads done dropping in
        return arsenal;
    }

    void set(const std::string& key, int value) { store->setInt(key, value); }
    void set(const std::string& key, bool value) { store->setBool(key, value); }
    int stored(const std::string& key, int fallback = -1) const { return store->getInt(key, fallback); }
    static std::string key(const char* prefix, int number) { return ProgressStore::key(prefix, number); }

    void press(int tag)
    {
        engine::MenuItem* item = arsenal->getMenuItem(tag);
        ASSERT_NE(item, nullptr) << "button " << tag;
        tap(item);
    }
    static void tapAt(engine::Vec2 at)
    {
        auto& touches = engine::Director::shared().getTouchDispatcher();
        touches.touchBegan(0, at);
        touches.touchEnded(0, at);
    }
    static void down(engine::Vec2 at) { engine::Director::shared().getTouchDispatcher().touchBegan(0, at); }
    static void move(engine::Vec2 at) { engine::Director::shared().getTouchDispatcher().touchMoved(0, at); }
    static void up(engine::Vec2 at) { engine::Director::shared().getTouchDispatcher().touchEnded(0, at); }

    // The window point over list entry i of the current tab, where it rests.
    engine::Vec2 entryPoint(int i) const
    {
        const engine::Size size = arsenal->getList()->getContentSize();
        return { 110, 264.0f - 85 * i + 0.487f * 480 - size.height / 2 };
    }
    // Shows entry i of a tab, as a tab press and a tap on the entry would (the list's own taps are tested apart).
    void select(int tab, int i)
    {
        switch (tab) {
        case WeaponCatalogue::knifeTab:
            return arsenal->addKnifeLayer(i);
        case WeaponCatalogue::pistolTab:
            return arsenal->addPistolLayer(i);
        case WeaponCatalogue::rifleTab:
            return arsenal->addRifleLayer(i);
        default:
            return arsenal->addItemLayer(i);
        }
    }

    // The item as the screen shows it: pressable only when enabled and visible where it stands.
    bool usable(int tag) const
    {
        engine::MenuItem* item = arsenal->getMenuItem(tag);
        if (!item || !item->isEnabled() || !item->isVisibleInTree())
            return false;
        const engine::Rect box = item->boundingBox();
        const engine::Vec2 centre = item->getParent()->convertToWorldSpace({ box.midX(), box.midY() });
        return centre.x >= 0 && centre.x <= 800 && centre.y >= 0 && centre.y <= 480;
    }

    // Whether a toast with this text is showing on root.
    static bool toast(engine::Node* root, const std::string& text) { return !labels(root, text).empty(); }

    WeaponScene* arsenal = nullptr;
};
