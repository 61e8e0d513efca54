/*
 * Returns the engine's process-wide state to its starting point by calling one reset after another
 * on the frame thread's singletons. The order matters at both ends: the director is taken down
 * while the services its scenes may use still stand, and the log is put back last.
 */
#include "engine/core/EngineReset.h"

#include "engine/audio/AudioEngine.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/ImageCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedStore.h"
#include "engine/input/HeldKeys.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsStore.h"

#include <memory>

namespace engine {

void resetEngineSingletons()
{
    // The director goes first: its scenes' clean-up may still reach the audio, the caches or the host bridge.
    Director::reset();
    ImageCache::reset();
    SpriteFrameCache::reset();
    AnimationCache::reset();
    LabelBMFont::purgeCachedFonts();
    CpuCanvas::clearRegisteredImages();
    AudioEngine::reset();
    SimulatedStore::reset();
    HostBridge::reset();
    KeyTouchMap::clearAll();
    HeldKeys::reset();
    Rand48::reset();
    Clock::useSystem();
    SettingsStore::install(std::make_unique<MemorySettingsStore>());
    // Last, so that a line logged by a reset above still reaches the file or capture in use, and
    // once-only keys added on the way are forgotten too.
    Log::reset();
}

} // namespace engine
