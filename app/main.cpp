#include "app/DemoScene.h"
#include "engine/Log.h"
#include "engine/headless/Launcher.h"

#ifdef GRIMTIDE_WITH_SDL
#include "engine/sdl/SdlApp.h"
#endif

#include <string>
#include <vector>

namespace {

// "--demo render-check" (not in --help: it exists for the drawing tests) swaps the first scene; it is taken out
// of the arguments before the launcher reads them. Returns false for a --demo of any other name.
bool takeDemoFlag(std::vector<char*>& args, engine::Launcher::SceneFactory& firstScene)
{
    for (size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string name;
        size_t taken = 0;
        if (arg == "--demo" && i + 1 < args.size()) {
            name = args[i + 1];
            taken = 2;
        } else if (arg.rfind("--demo=", 0) == 0) {
            name = arg.substr(7);
            taken = 1;
        } else if (arg == "--demo") {
            name = "";
            taken = 1;
        } else {
            continue;
        }
        if (name != "render-check") {
            engine::Log::line("grimtide: --demo '%s': the only demo is render-check", name.c_str());
            return false;
        }
        firstScene = DemoScene::createRenderCheck;
        args.erase(args.begin() + long(i), args.begin() + long(i + taken));
        --i;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    engine::Launcher::SceneFactory firstScene = DemoScene::create;
    if (!takeDemoFlag(args, firstScene))
        return 2;
    engine::Launcher::WindowFactory window;
#ifdef GRIMTIDE_WITH_SDL
    window = engine::SdlApp::create;
#endif
    return engine::Launcher::main(int(args.size()), args.data(), firstScene, window);
}
