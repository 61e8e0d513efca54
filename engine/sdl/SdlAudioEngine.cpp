/*
 * Plays sound effects and one music track through SDL2_mixer. An effect path is resolved to a
 * file, decoded once into a cached chunk and started on a free mixer channel, and the id written
 * against that channel is what the caller later stops it by. Music keeps a single loaded track,
 * and its state decides whether a preload, pause or resume does anything. The audio subsystem and
 * the device start before an engine exists, and the destructor shuts them down in reverse order.
 */
#include "engine/sdl/SdlAudioEngine.h"

#include "engine/audio/AudioFiles.h"
#include "engine/core/Log.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/sdl/QuietStandardError.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64; rounding to the nearest step lets 0.999 (127.87) still
// reach 128.
int mixerVolume(float volume)
{
    return int(std::lround(volume * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<AudioEngine> SdlAudioEngine::open()
{
    auto silent = [](const char* why, const char* detail) -> std::unique_ptr<AudioEngine> {
        Log::line("audio: %s (%s); the game runs silent", why, detail);
        return std::make_unique<NullAudioEngine>();
    };
    int started = 0;
    int opened = 0;
    {
        // Lives only for this block, so it is gone before the results are logged below.
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (started == 0) {
            Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
            // A buffer of 1024 sample frames at 44100 Hz holds about 23 ms of sound.
            opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
        }
    }
    if (started != 0)
        return silent("no sound device", SDL_GetError());
    if (opened != 0) {
        // Copied first, because the shutdown calls below may replace the message SDL holds.
        std::string detail = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent("the sound device would not open", detail.c_str());
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // These drivers open without an error, so the mixer engine is still returned and only the log
    // tells of the silence.
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0))
        Log::line("audio: the '%s' sound driver plays nothing; the game runs silent", driver);
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_unique cannot reach it.
    auto engine = std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
    engine->channelIds_.assign(kChannels, 0);
    return engine;
}

SdlAudioEngine::~SdlAudioEngine()
{
    // Playback stops first, the sounds are freed while the mixer is still open, and the device
    // closes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeMusic();
    for (auto& [file, chunk] : chunks_)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path)
{
    std::string file = AudioFiles::resolve(path);
    if (file.empty())
        return nullptr;
    auto it = chunks_.find(file);
    if (it != chunks_.end())
        return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());
    if (!loaded)
        Log::line("audio: cannot decode '%s' (%s); it stays silent", file.c_str(), Mix_GetError());
    // A failed decode is stored as nullptr too, so a broken file is tried and logged once. Entries
    // stay until the destructor.
    chunks_[file] = loaded;
    return loaded;
}

void SdlAudioEngine::preloadEffect(const std::string& path)
{
    chunk(path);
}

// Returns 0 when nothing was started; real ids begin at 1.
unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop)
{
    Mix_Chunk* sound = chunk(path);
    if (!sound)
        return 0;
    // Channel -1 asks for the first free one. The last argument counts repeats, so 0 plays once
    // and -1 loops forever.
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= int(channelIds_.size()))
        return 0; // every channel busy: this one is dropped, as a phone would drop it
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    unsigned id = nextId_++;
    // When the counter wraps past its largest value it skips 0, which means "no effect".
    if (nextId_ == 0)
        nextId_ = 1;
    channelIds_[size_t(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id)
{
    if (id == 0)
        return;
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        // A channel that has since started another effect is not this effect's any more.
        if (channelIds_[channel] == id) {
            Mix_HaltChannel(int(channel));
            channelIds_[channel] = 0;
        }
    }
}

void SdlAudioEngine::stopAllEffects()
{
    Mix_HaltChannel(-1);
    channelIds_.assign(channelIds_.size(), 0);
}

// Channel -1 stands for all channels, so effects already sounding change as well.
void SdlAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = sanitizeVolume(volume, effectsVolume_, "effects");
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

void SdlAudioEngine::freeMusic()
{
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
}

Mix_Music* SdlAudioEngine::music(const std::string& path)
{
    std::string file = AudioFiles::resolve(path);
    if (file.empty())
        return nullptr;
    // Asking for the loaded file again neither halts nor reloads it, so a preload followed by a
    // play decodes once.
    if (music_ && file == musicFile_)
        return music_;
    Mix_HaltMusic();
    freeMusic();
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
        Log::once("audio:music:" + file, "audio: cannot decode the music '%s' (%s); it stays silent", file.c_str(),
            Mix_GetError());
        // musicFile_ is empty at this point, so the next call tries the file again, while the log
        // line appears once per file.
        return nullptr;
    }
    musicFile_ = file;
    return music_;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path)
{
    // Loading a track replaces the one that plays, so a preload while music sounds waits for the play call.
    if (musicState_ == MusicState::Stopped)
        music(path);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    Mix_Music* track = music(path);
    if (!track) {
        Mix_HaltMusic();
        musicState_ = MusicState::Stopped;
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // Unlike the repeat count for effects, this one counts plays: 1 plays the track once.
    musicState_ = Mix_PlayMusic(track, loop ? -1 : 1) == 0 ? MusicState::Playing : MusicState::Stopped;
}

void SdlAudioEngine::stopBackgroundMusic()
{
    Mix_HaltMusic();
    musicState_ = MusicState::Stopped;
}

void SdlAudioEngine::pauseBackgroundMusic()
{
    if (musicState_ != MusicState::Playing)
        return;
    Mix_PauseMusic();
    musicState_ = MusicState::Paused;
}

void SdlAudioEngine::resumeBackgroundMusic()
{
    if (musicState_ != MusicState::Paused)
        return;
    Mix_ResumeMusic();
    musicState_ = MusicState::Playing;
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const
{
    // A track played once ends on its own.
    return musicState_ == MusicState::Playing && Mix_PlayingMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = sanitizeVolume(volume, musicVolume_, "music");
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

} // namespace engine
