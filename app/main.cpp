#include "app/DemoScene.h"
#include "engine/headless/Launcher.h"

int main(int argc, char** argv)
{
    return engine::Launcher::main(argc, argv, DemoScene::create);
}
