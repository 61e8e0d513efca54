/*
 * Ties screen ids to the functions that build their scenes, so code that opens a screen by id need
 * not know its class. installScreens passes the table on entry by entry, then registers the shop
 * as the store dialog.
 */
#include "app/GameScreens.h"

#include "arsenal/ShopScene.h"
#include "arsenal/WeaponScene.h"
#include "boss/BossScenes.h"
#include "foundation/Screens.h"
#include "foundation/StoreDialog.h"
#include "level/GameScene.h"
#include "level/GuideScene.h"
#include "shell/FirstScene.h"
#include "shell/MainMenuScene.h"

namespace {

struct ScreenEntry {
    // The factories share one signature with an int argument; only the boss entry uses it, to
    // choose the battle.
    ScreenId id;
    Screens::Factory factory;
};

// clang-format off
const ScreenEntry kScreens[] = {
    { ScreenId::Title,    [](int) { return FirstScene::scene(); } },
    { ScreenId::MainMenu, [](int) { return MainMenuScene::scene(); } },
    { ScreenId::Arsenal,  [](int) { return WeaponScene::scene(); } },
    { ScreenId::Level,    [](int) { return GameScene::scene(); } },
    { ScreenId::Tutorial, [](int) { return GuideScene::scene(); } },
    { ScreenId::Boss,     [](int k) { return BossScenes::scene(k); } },
};
// clang-format on

engine::RefPtr<StoreDialog> openShop(engine::Node* parent, ShopOpener* opener, int code, int z, bool popIn)
{
    return ShopScene::open(parent, opener, code, z, popIn);
}

} // namespace

void installScreens()
{
    for (const ScreenEntry& entry : kScreens)
        Screens::install(entry.id, entry.factory);
    StoreDialog::installOpener(openShop);
}
