/*
 * Fills the shared picture dialog with the help images.
 */
#include "shell/MoreHelpScene.h"

bool MoreHelpScene::init()
{
    build("common/title_help.png", "background/bg_help.png", 0);
    return true;
}
