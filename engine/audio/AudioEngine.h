#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound effects and one background music track. Paths are resource paths resolved by AudioFiles (a missing file
// is silent and logged once; ".mp3" may be played from an ".ogg" or ".wav" beside it). Volumes are 0 to 1;
// values outside are clamped and a non-number is refused, each with a log line.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed backend; the recording null backend until something else is installed.
    static AudioEngine& shared();
    // Takes over the backend; nullptr puts a fresh null backend in its place.
    static void install(std::unique_ptr<AudioEngine> backend);
    // Tests: back to a fresh null backend.
    static void reset();

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for stopEffect, 0 when nothing sounds (missing file).
    virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    // Replaces whatever track was loaded. A missing file leaves the music stopped.
    virtual void playBackgroundMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    // Only a paused track resumes; a stopped one stays stopped.
    virtual void resumeBackgroundMusic() = 0;
    // True while a track sounds: not when paused, stopped or never found.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

protected:
    // The shared rule for volumes: clamped to 0..1, a non-number keeps `current`. Logs what it changed.
    static float sanitizeVolume(float volume, float current, const char* which);
};

} // namespace engine
