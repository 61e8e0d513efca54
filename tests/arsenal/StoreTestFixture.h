#pragma once

#include "support/GameTestFixture.h"
#include "support/MenuTap.h"

#include "engine/core/Director.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "foundation/GameGlobals.h"
#include "foundation/HostCalls.h"
#include "foundation/ShopOpener.h"

#include <string>
#include <vector>

// An opener that writes down every call the store makes on it.
struct RecordingOpener : engine::Layer, ShopOpener {
    std::vector<std::string> calls;

    void setMenuEnabled(bool enabled) override
    {
        calls.push_back(enabled ? "setMenuEnabled(true)" : "setMenuEnabled(false)");
    }
    void setUnlockMenuFromShop() override { calls.push_back("setUnlockMenuFromShop"); }
    void setMenuFromShop() override { calls.push_back("setMenuFromShop"); }
    void setPartBuyMenuFromShop() override { calls.push_back("setPartBuyMenuFromShop"); }
    void setBuyMedicineMenuFromShop() override { calls.push_back("setBuyMedicineMenuFromShop"); }
    void setBuyGrenadeMenuFromShop() override { calls.push_back("setBuyGrenadeMenuFromShop"); }
    void setBuyMissileMenuFromShop() override { calls.push_back("setBuyMissileMenuFromShop"); }
    void setBuyBulletMenuFromShop() override { calls.push_back("setBuyBulletMenuFromShop"); }
};

// The store and the gift offers on a design-size window, with sound effects on, over a running scene whose screen
// layer records the store's calls. The host answers as the game installs it: a purchase with no page open is still
// credited.
class StoreTestFixture : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
        sound_effect = true;
        HostCalls::installHostCallbacks();
        scene = engine::Scene::create();
        screen = engine::makeRef<RecordingOpener>();
        scene->addChild(screen);
        engine::Director::shared().runWithScene(scene);
    }

    // A finger down and up on the item, as a player presses it.
    static void tap(const engine::MenuItem* item) { tapItem(item); }

    // Every label under root with exactly this text.
    static std::vector<engine::Label*> labels(engine::Node* root, const std::string& text)
    {
        std::vector<engine::Label*> found;
        collect(root, text, found);
        return found;
    }

    std::vector<std::string> effectsPlayed() const { return audio().filesOf(engine::AudioCall::Kind::Play); }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<RecordingOpener> screen;

private:
    static void collect(engine::Node* node, const std::string& text, std::vector<engine::Label*>& found)
    {
        if (auto label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
            found.push_back(label);
        for (const auto& child : node->getChildren())
            collect(child.get(), text, found);
    }
};
