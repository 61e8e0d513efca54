#pragma once

namespace engine {
class Node;
}

// How the fight's overlays leave, in the shared dialog motions (foundation/DialogMotion.h): each full-window layer
// scales about the window's centre, not the lower-left corner it is placed by, so that it pulses in place.
class OverlayMotion {
public:
    // How the pause overlay and the bonus card pick leave the screen (their caller drops the mask at once first): the
    // title bar rises by 100 points in 0.2 s with a back-in ease and goes, while the layer waits 0.2 s, swells by 1.2
    // in 0.1 s, shrinks by 0.1 in 0.2 s and removes itself.
    static void flyAway(engine::Node* layer, engine::Node* titleBar);

    // How long the title bar takes to go, and from the start of flyAway to the layer's removal.
    static constexpr float kTitleBarSeconds = 0.2f;
    static constexpr float kAwaySeconds = 0.5f;
};
