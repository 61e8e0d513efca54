#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One request made of the audio engine, as the null backend saw it.
struct AudioCall {
    enum class Kind {
        Preload,
        Play,
        Stop,
        StopAll,
        EffectsVolume,
        MusicPreload,
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume,
    };
    Kind kind = Kind::Play;
    std::string file; // the path the game asked for (empty for calls without one)
    std::string resolved; // the file that would sound; empty when the path was missing (silent)
    bool loop = false;
    float volume = 0; // for plays the volume they sound at; for volume calls the volume now in force
    uint64_t frame = 0; // the director's frame count at the call
    unsigned id = 0; // effect id handed out by Play, or the one Stop was given
};

const char* audioCallKindName(AudioCall::Kind kind);

// The backend for headless runs and tests: no device, every call recorded in order. It keeps the state a
// real device would (volumes, whether the music sounds) so that the game's checks read the same answers.
// A track that is not looping is taken to play until stopped, as nothing here knows its length.
class NullAudioEngine : public AudioEngine {
public:
    // The shared backend when it is a null one (the default), else nullptr.
    static NullAudioEngine* current();

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return music_ == Music::Playing; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The files asked for by calls of one kind, in order (for example every effect played).
    std::vector<std::string> filesOf(AudioCall::Kind kind) const;
    // Forgets the record only; volumes and the music state stay.
    void clear() { calls_.clear(); }

private:
    enum class Music { Stopped, Playing, Paused };

    AudioCall& record(AudioCall::Kind kind, const std::string& file = {});

    std::vector<AudioCall> calls_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    Music music_ = Music::Stopped;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
