#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

// The screens that a screen leads to from below them, asked for by id: the splash leads to the title, the loading
// screen to the levels, the fight overlays to the main menu and the arsenal, the level to its boss fight. The
// launch (app/) installs how each is built, so that no folder includes a screen above it. The loading screen lives
// here and is built directly.
enum class ScreenId {
    Title,
    MainMenu,
    Arsenal,
    Level, // the level battle scene of the saved level
    Tutorial, // the tutorial level
    Boss, // boss fight `arg`, 1 to 5
};

namespace Screens {

using Factory = engine::RefPtr<engine::Scene> (*)(int arg);

void install(ScreenId id, Factory factory);

// A new scene of the screen, built now. nullptr, with one log line, for a screen the launch has not installed (or
// a boss fight outside 1 to 5).
engine::RefPtr<engine::Scene> scene(ScreenId id, int arg = 0);

// The running scene replaced by a new one of the screen, built now: at once (0 seconds, at the end of the frame)
// or through black over fadeSeconds. A screen that cannot be built leaves the running scene as it is.
void show(ScreenId id, float fadeSeconds = 0);

} // namespace Screens
