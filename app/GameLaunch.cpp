#include "app/GameLaunch.h"

#include "engine/core/AppLifecycle.h"
#include "foundation/AppDelegate.h"

void launchGame()
{
    engine::AppLifecycle::setHandlers(AppDelegate::applicationDidEnterBackground,
        AppDelegate::applicationWillEnterForeground, AppDelegate::applicationWillTerminate);
    AppDelegate::applicationDidFinishLaunching();
}
