/*
 * Picks the canvas for a render target from process-wide settings: the CPU compositor first, then
 * the installed factory, then a NullCanvas. A changed setting affects only canvases created
 * afterwards.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/headless/NullCanvas.h"

namespace engine {

namespace {
struct BackendState {
    RenderBackend::TargetCanvasFactory factory;
    bool cpu = false;
};

BackendState& state()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static BackendState s;
    return s;
}
} // namespace

void RenderBackend::installTargetCanvasFactory(TargetCanvasFactory factory)
{
    state().factory = std::move(factory);
}

void RenderBackend::useCpuCompositor(bool on)
{
    state().cpu = on;
}

bool RenderBackend::isUsingCpuCompositor()
{
    return state().cpu;
}

std::unique_ptr<Canvas> RenderBackend::createTargetCanvas(int width, int height)
{
    if (state().cpu)
        return std::make_unique<CpuCanvas>(width, height);
    if (state().factory) {
        // A null from the factory is logged and falls through to the NullCanvas.
        if (auto canvas = state().factory(width, height))
            return canvas;
        Log::line("RenderBackend: the backend gave no canvas for a %dx%d target; it draws nothing", width, height);
    }
    return std::make_unique<NullCanvas>(width, height);
}

} // namespace engine
