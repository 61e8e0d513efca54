#pragma once

#include "engine/core/Director.h"

#include <cstdint>

// Runs frames of 1/60 s through the director, exactly as the game's loop does.
inline void stepFrames(int frames = 1)
{
    for (int i = 0; i < frames; ++i)
        engine::Director::shared().mainLoopStep();
}

// Steps frames until `done()` holds, checked after each frame, for at most `maxFrames`. Returns the number of
// frames stepped when it came true, or -1 when it never did; tests say what they wait for, not how long it takes.
template <class Predicate> int stepUntil(int maxFrames, Predicate done)
{
    for (int i = 1; i <= maxFrames; ++i) {
        engine::Director::shared().mainLoopStep();
        if (done())
            return i;
    }
    return -1;
}

inline uint64_t currentFrame()
{
    return engine::Director::shared().getFrameCount();
}
