/*
 * Fills a layer with a background sprite and, when its creation succeeds, the store's content page
 * above it at z 2, which getContent later finds again by tag.
 */
#include "arsenal/MainShopScene.h"

#include "arsenal/ShopContentScene.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

bool MainShopScene::init()
{
    background_ = CommonUtiles::newSprite(
        "background/bg_act.png", winSize.width / 2, winSize.height / 2 + 40 * fScaleN, this, 0);
    if (auto content = ShopContentScene::create()) {
        content->setPosition(0, 0);
        addChild(content, 2, kContentTag);
    }
    return true;
}

ShopContentScene* MainShopScene::getContent() const
{
    return dynamic_cast<ShopContentScene*>(getChildByTag(kContentTag));
}
