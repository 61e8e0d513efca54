#pragma once

#include "engine/frontend/Script.h"

#include <cstdint>
#include <vector>

// Whoever holds the controls in a driven run: before each frame it looks at the game (reading only) and says what
// its fingers do in that frame. Everything it sends goes through the game's own input, as script events.
class Agent {
public:
    virtual ~Agent() = default;
    // The input for `frame` (the run's frames count from 1); false ends the run before that frame.
    virtual bool play(uint64_t frame, std::vector<engine::ScriptEvent>& events) = 0;
};
