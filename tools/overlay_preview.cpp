// The game with four more --open names, so the overlays that only a fight opens can be looked at, scripted and
// screenshot on their own:
//   pause:K, saveme:K (K 0 the level, 1 to 5 the boss fights)   the overlay over that fighting screen
//   fail, success                                              over the level battle scene
// The success screen reads the level's results as the game left them; set them with --set (level_coin,
// level_time, level_score, level_success_type, current_level); a grade of 1 goes on to the bonus card pick.
// Every other flag and --open name is the game's own.
#include "app/GameLaunch.h"
#include "app/StartScreens.h"
#include "battle/BattleOwner.h"
#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GamePauseScene.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "engine/core/Director.h"
#include "engine/frontend/Launcher.h"
#include "level/GameScene.h"

#ifdef GRIMTIDE_WITH_SDL
#include "engine/sdl/SdlApp.h"
#endif

#include <string>

namespace {

constexpr int kOverlayZ = 10;

// The overlay's name and owner id; id -1 for a name that takes none.
bool parse(const std::string& screen, std::string& name, int& id)
{
    const size_t colon = screen.find(':');
    name = screen.substr(0, colon);
    id = -1;
    if (name == "fail" || name == "success")
        return colon == std::string::npos;
    if (name != "pause" && name != "saveme")
        return false;
    if (colon == std::string::npos || screen.size() != colon + 2)
        return false;
    id = screen[colon + 1] - '0';
    return id >= 0 && id <= 5;
}

bool check(const std::string& screen, std::string& error)
{
    std::string name;
    int id;
    if (parse(screen, name, id) || StartScreens::check(screen, error))
        return true;
    error += "; or pause:K, saveme:K (K 0 to 5), fail, success";
    return false;
}

void open(const std::string& screen)
{
    std::string name;
    int id;
    if (!parse(screen, name, id)) {
        StartScreens::open(screen);
        return;
    }
    auto scene = id > 0 ? StartScreens::bossScene(id) : GameScene::scene();
    if (scene->getChildren().empty())
        return;
    engine::Node* fight = scene->getChildren().front().get();
    auto* owner = dynamic_cast<BattleOwner*>(fight);
    if (name == "pause") {
        auto pause = GamePauseScene::create(id);
        pause->setOwner(owner);
        fight->addChild(pause, kOverlayZ);
    } else if (name == "saveme") {
        auto saveMe = GameSaveMeScene::create(id);
        saveMe->setOwner(owner);
        fight->addChild(saveMe, kOverlayZ, 60);
    } else if (name == "fail") {
        fight->addChild(GameFailScene::create(), kOverlayZ);
    } else {
        fight->addChild(GameSuccessScene::create(), kOverlayZ);
    }
    engine::Director::shared().replaceScene(scene);
}

} // namespace

int main(int argc, char** argv)
{
    engine::Launcher::WindowFactory window;
#ifdef GRIMTIDE_WITH_SDL
    window = engine::SdlApp::create;
#endif
    return engine::Launcher::main(argc, argv, launchGame, window, { check, open });
}
