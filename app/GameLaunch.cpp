/*
 * Starts the game in a fixed order: screens and lifecycle handlers are in place before the
 * start-up object runs.
 */
#include "app/GameLaunch.h"

#include "app/GameScreens.h"
#include "engine/core/AppLifecycle.h"
#include "foundation/AppDelegate.h"

void launchGame()
{
    installScreens();
    engine::AppLifecycle::setHandlers(AppDelegate::applicationDidEnterBackground,
        AppDelegate::applicationWillEnterForeground, AppDelegate::applicationWillTerminate);
    AppDelegate::applicationDidFinishLaunching();
}
