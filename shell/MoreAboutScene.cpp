/*
 * Fills the shared picture dialog with the about images and adds an item whose tag 1 makes the
 * inherited handler stop after the click sound.
 */
#include "shell/MoreAboutScene.h"

#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

bool MoreAboutScene::init()
{
    build("common/title_about.png", "background/bg_about.png", 4);
    const std::string link = "background/txt_url.png";
    auto item = CommonUtiles::newMenuSprite(link, link, link, winSize.width / 2, winSize.height / 2 - 50 * fScaleN,
        fScaleN * fScaleRetina, kLinkTag, handler());
    linkItem_ = item.get();
    addItem(item);
    return true;
}
