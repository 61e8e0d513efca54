#pragma once

#include <string>

namespace engine {

// The keys held down on the desktop and by a script's press, as fingers on the controls KeyTouchMap names. A key
// goes down on its control's point when it is pressed and up at that same point when it is let go. A held key on
// a control that acts while held (KeyTouchMap::actsWhileHeld) whose touch was not taken up - the control had no
// point yet, delivery was off, its screen took no touches on it, or it has since treated the finger as lifted -
// goes down again as soon as the control takes touches, looked at once a frame in the input step; a key on any
// other control acts once per press and never goes down again by itself. Real fingers are none of its business.
// Everything runs on the director's thread: the front ends post their key events to it.
class HeldKeys {
public:
    // An unknown name is ignored, and so is a second press of a key already held.
    static void press(const std::string& name);
    // False when the key was not held.
    static bool release(const std::string& name);
    static bool isHeld(const std::string& name);
    // Lets go of everything without a touch (the engine's test reset).
    static void reset();
};

} // namespace engine
