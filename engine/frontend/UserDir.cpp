#include "engine/frontend/UserDir.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace engine {

std::string UserDir::defaultPath()
{
    // The base directory rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/grimtide";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] != '\0')
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    if (home.empty())
        return {};
    return home + "/.local/share/grimtide";
}

bool UserDir::ensure(const std::string& path, std::string& error)
{
    if (path.empty()) {
        error = "no user folder: HOME is not set; give --userdir DIR";
        return false;
    }
    std::error_code createError;
    std::filesystem::create_directories(path, createError);
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        error = "cannot use '" + path
            + "' as the user folder: " + (createError ? createError.message() : std::string("not a folder"));
        return false;
    }
    return true;
}

} // namespace engine
