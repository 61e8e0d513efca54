#include "app/DemoScene.h"
#include "app/GameLaunch.h"
#include "app/StartScreens.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/frontend/Launcher.h"

#ifdef GRIMTIDE_WITH_SDL
#include "engine/sdl/SdlApp.h"
#endif

#include <string>
#include <vector>

namespace {

// "--demo" runs the engine's own demo scene instead of the game, and "--demo render-check" the scene the drawing
// tests look at (neither is in --help: they exist for the engine's tests). The flag is taken out of the
// arguments before the launcher reads them. Returns false for a demo of any other name.
bool takeDemoFlag(std::vector<char*>& args, engine::Launcher::Launch& launch, bool& demo)
{
    for (size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string name;
        size_t taken = 1;
        if (arg == "--demo") {
            if (i + 1 < args.size() && std::string(args[i + 1]) == "render-check") {
                name = args[i + 1];
                taken = 2;
            }
        } else if (arg.rfind("--demo=", 0) == 0) {
            name = arg.substr(7);
        } else {
            continue;
        }
        if (name.empty())
            launch = [] { engine::Director::shared().runWithScene(DemoScene::create()); };
        else if (name == "render-check")
            launch = [] { engine::Director::shared().runWithScene(DemoScene::createRenderCheck()); };
        else {
            engine::Log::line("grimtide: --demo '%s': the demos are the plain one and render-check", name.c_str());
            return false;
        }
        demo = true;
        args.erase(args.begin() + long(i), args.begin() + long(i + taken));
        --i;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    engine::Launcher::Launch launch = launchGame;
    bool demo = false;
    if (!takeDemoFlag(args, launch, demo))
        return 2;
    // The demos are the engine's own scenes: they have none of the game's screens to open.
    engine::Launcher::Screens screens;
    if (!demo)
        screens = { StartScreens::check, StartScreens::open };
    engine::Launcher::WindowFactory window;
#ifdef GRIMTIDE_WITH_SDL
    window = engine::SdlApp::create;
#endif
    return engine::Launcher::main(int(args.size()), args.data(), launch, window, screens);
}
