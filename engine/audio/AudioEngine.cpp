/*
 * Holds the process's single audio backend and the volume rule for backends to share. Access goes
 * through one static pointer: shared() fills it on first use, install() swaps it, and reset() is
 * an install of nothing.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/headless/NullAudioEngine.h"

#include <cmath>

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& instance()
{
    static std::unique_ptr<AudioEngine> backend;
    return backend;
}
} // namespace

AudioEngine& AudioEngine::shared()
{
    auto& backend = instance();
    if (!backend)
        backend = std::make_unique<NullAudioEngine>();
    return *backend;
}

void AudioEngine::install(std::unique_ptr<AudioEngine> backend)
{
    // The previous backend is destroyed by this assignment, so a reference kept from shared()
    // dangles afterwards.
    instance() = backend ? std::move(backend) : std::make_unique<NullAudioEngine>();
}

void AudioEngine::reset()
{
    install(nullptr);
}

float AudioEngine::sanitizeVolume(float volume, float current, const char* which)
{
    // NaN has to be caught first: both range comparisons below are false for it, so it would be
    // returned unchanged.
    if (std::isnan(volume)) {
        Log::line("audio: %s volume is not a number; kept at %.2f", which, current);
        return current;
    }
    if (volume < 0.0f || volume > 1.0f) {
        const float clamped = volume < 0.0f ? 0.0f : 1.0f;
        Log::line("audio: %s volume %g is outside 0..1; using %.0f", which, volume, clamped);
        return clamped;
    }
    return volume;
}

} // namespace engine
