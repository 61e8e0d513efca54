#pragma once

#include "engine/render/Canvas.h"

#include <functional>
#include <memory>

namespace engine {

// Where render targets get their canvases. The desktop backend installs a factory for its own off-screen
// surfaces; headless runs get a NullCanvas, or the CPU compositor when it is switched on (tests of masking).
class RenderBackend {
public:
    // width x height are the target's size in points; the factory picks the pixel density of its canvas.
    using TargetCanvasFactory = std::function<std::unique_ptr<Canvas>(int width, int height)>;

    // An empty factory restores the headless default.
    static void installTargetCanvasFactory(TargetCanvasFactory factory);
    // While on, every new target draws on a CpuCanvas, whatever factory is installed.
    static void useCpuCompositor(bool on);
    static bool isUsingCpuCompositor();

    static std::unique_ptr<Canvas> createTargetCanvas(int width, int height);
};

} // namespace engine
