#pragma once

#include "engine/Ref.h"

#include <functional>

namespace engine {

class Scene;

// The grimtide program from command line to exit status, with the first scene left to the caller.
// Order matters: the command line and the script are checked in full before the log file, the user folder or the
// settings store are touched, so a bad invocation changes nothing. Exit status: 0 after the run, 2 for a bad
// flag, value or script line, 1 when the run cannot start (the log file or user folder cannot be had).
class Launcher {
public:
    using SceneFactory = std::function<RefPtr<Scene>()>;

    static int main(int argc, char** argv, const SceneFactory& firstScene);
};

} // namespace engine
