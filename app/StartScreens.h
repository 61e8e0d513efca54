#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <string>

// The screens a developer can start a run on (grimtide --open SCREEN), once the launch step has run, so that any
// screen can be scripted and looked at without playing up to it:
//   level:N   (N 1..40)  "current_level" and "selected_map" set as the level map sets them, then the loading
//                        screen and that level
//   ready:N   (N 1..40)  the same keys, then the main menu with the ready screen over it
//   tutorial             the loading screen, then the tutorial level
//   title, menu, arsenal the title screen, the main menu, the arsenal
//   boss:K    (K 1..5)   the boss battle K, on world K's boss level ("current_level" 5K and "selected_map" K
//                        written) unless the saved level already is a boss level of that boss
class StartScreens {
public:
    // False, with `error` saying what is known, for a name that is not one of the above.
    static bool check(const std::string& screen, std::string& error);
    // Replaces the running scene at once by the screen (a name that check refuses does nothing).
    static void open(const std::string& screen);
    // A new scene of boss battle K (1..5; another K gives boss 5's).
    static engine::RefPtr<engine::Scene> bossScene(int k);
};
