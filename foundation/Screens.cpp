/*
 * Keeps one factory function per screen id and builds scenes through it; show asks scene for the
 * new one and replaces the running scene only when it gets one.
 */
#include "foundation/Screens.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <array>

namespace {

// Boss has to stay the last ScreenId, since the size of the table is taken from it.
constexpr int kScreenCount = int(ScreenId::Boss) + 1;

std::array<Screens::Factory, kScreenCount> factories {};

} // namespace

namespace Screens {

void install(ScreenId id, Factory factory)
{
    factories[size_t(id)] = factory;
}

engine::RefPtr<engine::Scene> scene(ScreenId id, int arg)
{
    const Factory factory = factories[size_t(id)];
    if (!factory) {
        engine::Log::line("Screens: screen %d is not installed; the running screen stays", int(id));
        return nullptr;
    }
    auto built = factory(arg);
    if (!built)
        engine::Log::line("Screens: screen %d (%d) could not be built; the running screen stays", int(id), arg);
    return built;
}

void show(ScreenId id, float fadeSeconds)
{
    if (auto next = scene(id))
        engine::Director::shared().replaceScene(next, fadeSeconds);
}

} // namespace Screens
