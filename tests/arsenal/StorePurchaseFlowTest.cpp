#include "StoreTestFixture.h"

#include "arsenal/MainShopScene.h"
#include "arsenal/ShopContentScene.h"
#include "engine/host/SimulatedStore.h"
#include "engine/scene/MenuItemSprite.h"
#include "foundation/ProgressStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StorePurchaseFlowTest : public StoreTestFixture {
protected:
    // The store tab's page as the main menu shows it, the pack layer slid in.
    ShopContentScene* openStoreTab()
    {
        auto tab = MainShopScene::create();
        screen->addChild(tab, 1);
        step(20);
        return tab->getContent();
    }

    static engine::MenuItemSprite* pad(ShopContentScene* page, int tag)
    {
        for (const auto& menu : page->getPackLayer()->getChildren())
            for (const auto& child : menu->getChildren())
                if (child->getTag() == tag)
                    return dynamic_cast<engine::MenuItemSprite*>(child.get());
        return nullptr;
    }
};

// The desktop's simulated host answers the pads as a phone's would, on a later frame: granted, both packs are
// credited once each; declined, nothing is.
TEST_F(StorePurchaseFlowTest, PressingADiamondPackAndACoinPackCreditsBothOnceOnlyWhenTheHostGrants)
{
    struct Case {
        engine::SimulatedStore::Mode mode;
        int coins, diamonds, spinPoints;
    };
    const Case cases[] = {
        { engine::SimulatedStore::Mode::Grant, 5000 + 10000, 50 + 600, 50 + 20 },
        { engine::SimulatedStore::Mode::Decline, 5000, 50, 0 },
        { engine::SimulatedStore::Mode::None, 5000, 50, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::SimulatedStore::modeName(c.mode));
        engine::SimulatedStore::install(c.mode);
        ProgressStore::setCoinValue(5000);
        ProgressStore::setDiamondValue(50);
        store->setInt(ProgressKey::spinTotalPoint, 0);
        ShopContentScene* page = openStoreTab();

        tap(pad(page, 5)); // diamonds 2: 600
        step(1);
        tap(pad(page, 3)); // coins 4: 10000
        step(120);

        EXPECT_EQ(store->getInt(ProgressKey::coin, -1), c.coins);
        EXPECT_EQ(store->getInt(ProgressKey::diamond, -1), c.diamonds);
        EXPECT_EQ(store->getInt(ProgressKey::spinTotalPoint, -1), c.spinPoints);
        EXPECT_EQ(page->getCoinLabel()->getString(), std::to_string(c.coins));
        EXPECT_EQ(page->getDiamondLabel()->getString(), std::to_string(c.diamonds));
        page->getParent()->removeFromParent();
        step(1);
    }
}

} // namespace
