#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Effects and music through SDL2_mixer. A machine with no sound device, or a mixer that will not start, is not
// an error for the game: open() then says so in one log line and hands back the silent null backend.
class SdlAudioEngine : public AudioEngine {
public:
    // The mixer backend when the device opens, else the null backend.
    static std::unique_ptr<AudioEngine> open();

    ~SdlAudioEngine() override;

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
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

private:
    SdlAudioEngine() = default;
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);
    void freeMusic();

    enum class MusicState { Stopped, Playing, Paused };

    std::map<std::string, Mix_Chunk*> chunks_; // by resolved file; nullptr = could not be decoded
    std::vector<unsigned> channelIds_; // the effect id each mixer channel last started
    unsigned nextId_ = 1;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    std::string musicFile_;
    Mix_Music* music_ = nullptr;
    MusicState musicState_ = MusicState::Stopped;
};

} // namespace engine
