/*
 * Stands in for a sound device by writing down each request and tracking volumes and the music
 * state. Requests go through record, which stamps the frame and appends an entry, and the calling
 * method fills in the rest. Volume and music setters change the state before they record, so the
 * entry shows the volume now in force.
 */
#include "engine/headless/NullAudioEngine.h"

#include "engine/audio/AudioFiles.h"
#include "engine/core/Director.h"

namespace engine {

const char* audioCallKindName(AudioCall::Kind kind)
{
    switch (kind) {
    case AudioCall::Kind::Preload:
        return "preload";
    case AudioCall::Kind::Play:
        return "play";
    case AudioCall::Kind::Stop:
        return "stop";
    case AudioCall::Kind::StopAll:
        return "stopAll";
    case AudioCall::Kind::EffectsVolume:
        return "effectsVolume";
    case AudioCall::Kind::MusicPreload:
        return "musicPreload";
    case AudioCall::Kind::MusicPlay:
        return "musicPlay";
    case AudioCall::Kind::MusicStop:
        return "musicStop";
    case AudioCall::Kind::MusicPause:
        return "musicPause";
    case AudioCall::Kind::MusicResume:
        return "musicResume";
    case AudioCall::Kind::MusicVolume:
        return "musicVolume";
    }
    // Reached by a value outside the enum. Leaving out a default lets the compiler warn when a new
    // kind has no name.
    return "unknown";
}

NullAudioEngine* NullAudioEngine::current()
{
    return dynamic_cast<NullAudioEngine*>(&AudioEngine::shared());
}

// The reference points into calls_, so it holds until the next record or clear. Fill in the entry
// before making another call.
AudioCall& NullAudioEngine::record(AudioCall::Kind kind, const std::string& file)
{
    AudioCall call;
    call.kind = kind;
    call.file = file;
    call.frame = Director::shared().getFrameCount();
    calls_.push_back(std::move(call));
    return calls_.back();
}

void NullAudioEngine::preloadEffect(const std::string& path)
{
    AudioCall& call = record(AudioCall::Kind::Preload, path);
    call.resolved = AudioFiles::resolve(path);
    call.volume = effectsVolume_;
}

unsigned NullAudioEngine::playEffect(const std::string& path, bool loop)
{
    std::string resolved = AudioFiles::resolve(path);
    AudioCall& call = record(AudioCall::Kind::Play, path);
    call.resolved = std::move(resolved);
    call.loop = loop;
    call.volume = effectsVolume_;
    // A missing file keeps id 0 and uses up no number: if the first play is missing and the second
    // is found, they return 0 and 1.
    if (!call.resolved.empty())
        call.id = nextEffectId_++;
    return call.id;
}

void NullAudioEngine::stopEffect(unsigned id)
{
    // The id is written down as given, without checking that playEffect handed it out.
    AudioCall& call = record(AudioCall::Kind::Stop);
    call.id = id;
    call.volume = effectsVolume_;
}

void NullAudioEngine::stopAllEffects()
{
    record(AudioCall::Kind::StopAll).volume = effectsVolume_;
}

void NullAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = sanitizeVolume(volume, effectsVolume_, "effects");
    record(AudioCall::Kind::EffectsVolume).volume = effectsVolume_;
}

void NullAudioEngine::preloadBackgroundMusic(const std::string& path)
{
    AudioCall& call = record(AudioCall::Kind::MusicPreload, path);
    call.resolved = AudioFiles::resolve(path);
    call.volume = musicVolume_;
}

void NullAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    std::string resolved = AudioFiles::resolve(path);
    // A missing track ends in Stopped even if another was playing before.
    music_ = resolved.empty() ? Music::Stopped : Music::Playing;
    AudioCall& call = record(AudioCall::Kind::MusicPlay, path);
    call.resolved = std::move(resolved);
    call.loop = loop;
    call.volume = musicVolume_;
}

void NullAudioEngine::stopBackgroundMusic()
{
    music_ = Music::Stopped;
    record(AudioCall::Kind::MusicStop).volume = musicVolume_;
}

void NullAudioEngine::pauseBackgroundMusic()
{
    // Stopped music stays stopped, so a later resume cannot start it. The call is recorded whether
    // or not the state changed.
    if (music_ == Music::Playing)
        music_ = Music::Paused;
    record(AudioCall::Kind::MusicPause).volume = musicVolume_;
}

void NullAudioEngine::resumeBackgroundMusic()
{
    // Resuming has an effect after a pause alone; after a stop the music stays silent.
    if (music_ == Music::Paused)
        music_ = Music::Playing;
    record(AudioCall::Kind::MusicResume).volume = musicVolume_;
}

void NullAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = sanitizeVolume(volume, musicVolume_, "music");
    record(AudioCall::Kind::MusicVolume).volume = musicVolume_;
}

// Repeats and missing files are included, as each entry gives the path asked for, not the resolved
// one. Kinds without a path give empty strings.
std::vector<std::string> NullAudioEngine::filesOf(AudioCall::Kind kind) const
{
    std::vector<std::string> files;
    for (const AudioCall& call : calls_) {
        if (call.kind == kind)
            files.push_back(call.file);
    }
    return files;
}

} // namespace engine
