#include "engine/frontend/UserDir.h"

#include "engine/settings/FileSettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    // Progress is written into the folder all through the run; one that refuses new files would lose every
    // setting. A probe file is made and removed at once, so the check leaves nothing behind.
    std::string probe = path + "/.grimtide-write-check-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write in the user folder '" + path + "': " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    // Sets are appended to the journal; one left read-only would refuse them all.
    const std::string journal = path + "/" + FileSettingsStore::kJournalName;
    if (::access(journal.c_str(), F_OK) == 0 && ::access(journal.c_str(), W_OK) != 0) {
        error = "cannot write the settings journal '" + journal + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace engine
