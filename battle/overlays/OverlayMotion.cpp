#include "battle/overlays/OverlayMotion.h"

#include "foundation/DialogMotion.h"

void OverlayMotion::flyAway(engine::Node* layer, engine::Node* titleBar)
{
    if (titleBar)
        DialogMotion::flyTitleBarAway(titleBar);
    // The layer waits for the title bar to go.
    if (layer)
        DialogMotion::shrinkAway(layer, kTitleBarSeconds);
}
