#pragma once

#include <string>

namespace engine {

// Where saved progress lives when --userdir is not given.
class UserDir {
public:
    // $XDG_DATA_HOME/grimtide when that is set to an absolute path, else $HOME/.local/share/grimtide (the
    // password database's home when HOME is unset). Empty when no home can be found.
    static std::string defaultPath();
    // Creates the folder and its parents when missing; false with `error` when it cannot be had or cannot be
    // written (checked with a probe file that is removed at once).
    static bool ensure(const std::string& path, std::string& error);
};

} // namespace engine
