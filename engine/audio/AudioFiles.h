#pragma once

#include <string>

namespace engine {

// Where a sound path lives under the image cache's resource roots (the one list of roots the app sets from
// --resources). The game names every sound ".mp3"; the stand-ins and many desktop builds only have ".ogg" or
// ".wav" beside that name, so those are tried in that order when the exact file is missing. Each form is looked
// for in every root before the next form: the generated stand-ins are ".wav" files in the build's overlay, and a
// real ".mp3" or ".ogg" dropped into resources/ must still win over them.
class AudioFiles {
public:
    // The file to play, or empty when none exists: the caller then stays silent. A missing path is logged once.
    static std::string resolve(const std::string& path);
};

} // namespace engine
