/*
 * Creates the store dialog, makes this object its opener and attaches it; without a parent that is
 * only logged, and the returned reference keeps the dialog alive.
 */
#include "arsenal/ShopOpener.h"

#include "arsenal/ShopScene.h"
#include "engine/core/Log.h"

engine::RefPtr<ShopScene> ShopOpener::openStore(engine::Node* parent, int code, int z, bool popIn)
{
    auto shop = ShopScene::create(code);
    shop->setPosition(0, 0);
    shop->setOpener(this);
    if (parent)
        parent->addChild(shop, z);
    else
        engine::Log::line("store for code %d opened with no parent; not shown", code);
    if (popIn)
        shop->popIn();
    return shop;
}
