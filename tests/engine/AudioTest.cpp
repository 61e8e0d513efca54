/*
 * Exercises the shared AudioEngine against the null backend, which keeps a record of calls instead
 * of sounding them. The tests create small files under two temporary roots, call the engine, then
 * read the record for the path a name resolved to, its loop flag, volume and frame, and ask the
 * engine for its state. The roots must be registered after the base fixture has reset the image
 * cache, because sound names are looked up through those same roots.
 */
#include "support/EngineTestFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/headless/NullAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sounds are looked up in a build overlay first, then in the resource folder, as the game's roots are.
class AudioTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        overlay = overlayRoot.path();
        resources = res.path();
        // An ofstream does not create missing folders and fails without a word, so both sound
        // folders must exist before touch() is used.
        fs::create_directories(overlay / "sound");
        fs::create_directories(resources / "sound");
        // The list order is the search order: when the same form exists in both roots, the
        // overlay's copy is found first.
        ImageCache::shared().setResourceRoots({ overlay.string(), resources.string() });
    }
    // One byte is enough, since the tests look at which path is chosen and not at the content.
    static void touch(const fs::path& file) { std::ofstream(file) << "x"; }
    // Dereferences the current backend, so the null backend must be in use; the first test asserts
    // that before relying on it.
    NullAudioEngine& audio() { return *NullAudioEngine::current(); }

    TempResourceRoot overlayRoot;
    fs::path overlay, resources;
};

} // namespace

TEST_F(AudioTest, NullBackendRecordsFileLoopVolumeAndFrameAndKeepsTheMusicState)
{
    touch(resources / "sound/shot.wav");
    touch(resources / "sound/theme.wav");
    ASSERT_NE(NullAudioEngine::current(), nullptr) << "the null backend is the default";
    AudioEngine& a = AudioEngine::shared();
    // Two steps after the fixture's reset bring the frame count to 2, which the recorded play must
    // carry.
    Director::shared().mainLoopStep();
    Director::shared().mainLoopStep();

    a.setEffectsVolume(0.5f);
    const unsigned id = a.playEffect("sound/shot.wav", true);
    EXPECT_NE(id, 0u);
    a.stopEffect(id);
    // Setting the volume is recorded too: entry 0 is that change, entry 1 the play and entry 2 the
    // stop.
    const std::vector<AudioCall>& calls = audio().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::Play);
    EXPECT_EQ(calls[1].file, "sound/shot.wav");
    EXPECT_EQ(calls[1].resolved, (resources / "sound/shot.wav").string());
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.5f);
    EXPECT_EQ(calls[1].frame, 2u);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::Stop);
    EXPECT_EQ(calls[2].id, id);

    // A screen started with the music switch off plays its track and pauses it at once; switching on resumes it.
    a.playBackgroundMusic("sound/theme.wav");
    EXPECT_TRUE(audio().calls().back().loop) << "music loops by default";
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.resumeBackgroundMusic();
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.stopBackgroundMusic();
    a.resumeBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying()) << "a stopped track does not resume";

    audio().clear();
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_FLOAT_EQ(a.getEffectsVolume(), 0.5f) << "clearing the record keeps the state";
}

TEST_F(AudioTest, VolumesOutsideZeroToOneAreClampedAndANonNumberIsRefused)
{
    struct Case {
        float in;
        float expected;
    };
    // 1.5 is cut to 1 and -2 is raised to 0. NaN compares false with both bounds, so it needs its
    // own check and must not replace the value in force.
    const Case cases[] = { { 0.25f, 0.25f }, { 1.5f, 1.0f }, { -2.0f, 0.0f }, { NAN, 0.0f } };
    AudioEngine& a = AudioEngine::shared();
    for (const Case& c : cases) {
        // The NaN case follows the -2 case, so "kept" means the 0 it left.
        a.setEffectsVolume(c.in);
        a.setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(a.getEffectsVolume(), c.expected) << c.in;
        EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), c.expected) << c.in;
        EXPECT_FLOAT_EQ(audio().calls().back().volume, c.expected) << c.in;
    }
}

TEST_F(AudioTest, AnMp3IsPlayedFromTheOggThenTheWavBesideItSearchingEveryRootForEachForm)
{
    // c has its .mp3 beside an .ogg, so the named form must win over its substitutes. d has the
    // weaker form in the stronger root, and f has one form in both roots.
    touch(resources / "sound/a.ogg");
    touch(resources / "sound/a.wav");
    touch(resources / "sound/b.wav");
    touch(resources / "sound/c.mp3");
    touch(resources / "sound/c.ogg");
    touch(overlay / "sound/d.wav");
    touch(resources / "sound/d.ogg");
    touch(resources / "sound/e.ogg");
    touch(overlay / "sound/f.ogg");
    touch(resources / "sound/f.ogg");
    struct Case {
        const char* path;
        fs::path expected; // empty: silent
    };
    // Traced for d: neither root has the .mp3, then the .ogg is found in resources, so the
    // overlay's .wav is not reached.
    const Case cases[] = {
        { "sound/a.mp3", resources / "sound/a.ogg" },
        { "sound/b.mp3", resources / "sound/b.wav" },
        { "sound/c.mp3", resources / "sound/c.mp3" },
        // The form outranks the root: a real sound dropped into resources/ beats a generated .wav stand-in.
        { "sound/d.mp3", resources / "sound/d.ogg" },
        { "sound/e.wav", {} }, // only an .mp3 name falls back
        { "sound/f.mp3", overlay / "sound/f.ogg" },
    };
    for (const Case& c : cases) {
        AudioEngine::shared().playEffect(c.path);
        // An unresolved play is recorded as well, with an empty path, so the last entry is this
        // case's own call and not the previous one's.
        EXPECT_EQ(audio().calls().back().resolved, c.expected.string()) << c.path;
    }
}

TEST_F(AudioTest, AMissingFileIsSilentAndLoggedOncePerPath)
{
    AudioEngine& a = AudioEngine::shared();
    Log::startCapture();
    EXPECT_EQ(a.playEffect("sound/none.mp3"), 0u);
    EXPECT_EQ(a.playEffect("sound/none.mp3"), 0u);
    // Preloading shares the once-only message with playing: three requests for this path leave one
    // line in the log.
    a.preloadEffect("sound/none.mp3");
    a.playBackgroundMusic("sound/gone.mp3");
    const std::string log = Log::stopCapture();

    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    // The preload and the music start do not appear in this list; only the two playEffect calls
    // do.
    EXPECT_EQ(audio().filesOf(AudioCall::Kind::Play), (std::vector<std::string> { "sound/none.mp3", "sound/none.mp3" }))
        << "the request is recorded even when it is silent";
    // Counts occurrences by searching again from one past each hit, until find() returns npos.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("sound/none.mp3"), 1u) << log;
    EXPECT_EQ(count("sound/gone.mp3"), 1u) << log;
}
