#pragma once

// The game's launch, the same in the executable, the tools and the library a Java host loads: the screens installed
// (app/GameScreens.h), the lifecycle handlers, then the start-up object, which runs the splash screen. The window
// size and the settings store must be set.
void launchGame();
