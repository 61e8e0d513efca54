/*
 * Turns a sound's resource path into an existing file through the image cache's roots, trying the
 * exact name first and sibling formats only for an ".mp3" name.
 */
#include "engine/audio/AudioFiles.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Log.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
bool endsWithMp3(const std::string& path)
{
    static constexpr const char* kMp3 = ".mp3";
    if (path.size() < 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        // The cast keeps tolower defined for bytes above 127, which are negative where char is
        // signed.
        if (std::tolower(static_cast<unsigned char>(path[path.size() - 4 + i])) != kMp3[i])
            return false;
    }
    return true;
}
} // namespace

std::string AudioFiles::resolve(const std::string& path)
{
    if (path.empty()) {
        Log::once("audio-empty-path", "audio: a sound was asked for with an empty file name; it stays silent");
        return {};
    }
    const ImageCache& roots = ImageCache::shared();
    std::string found = roots.fullPath(path);
    if (!found.empty())
        return found;
    if (endsWithMp3(path)) {
        // "sfx/Hit.MP3" gives the stem "sfx/Hit", so "sfx/Hit.ogg" is tried, then "sfx/Hit.wav".
        const std::string stem = path.substr(0, path.size() - 4);
        for (const char* ext : std::array { ".ogg", ".wav" }) {
            found = roots.fullPath(stem + ext);
            if (!found.empty())
                return found;
        }
    }
    // The path is part of the key, so each missing sound gets its own line.
    Log::once("audio-missing:" + path, "audio: sound file \"%s\" not found; it stays silent", path.c_str());
    return {};
}

} // namespace engine
