/*
 * Clamps negative sizes to zero and turns a scale that is not positive into 1.
 */
#include "engine/headless/NullCanvas.h"

#include <algorithm>

namespace engine {

NullCanvas::NullCanvas(int width, int height, float pixelsPerPoint)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , pixelsPerPoint_(pixelsPerPoint > 0 ? pixelsPerPoint : 1)
{ }

} // namespace engine
