#pragma once

#include <functional>
#include <map>
#include <string>

union SDL_Event;

namespace engine {

class Letterbox;

// The desktop's mouse and keys as the game's input. The left button is touch 0 (a press in the black bars is no
// touch); the battle keys are HeldKeys on the points KeyTouchMap names, each on a touch id of its own so that
// moving and firing can be held together; Esc is the back key; F1 reports a watched reward video, F2 to F9 the
// purchase of products 1 to 8. Everything goes onto the director's queue and happens in the next frame's input
// step, like a phone's input. F11 is the window's own: it switches full screen at once.
class SdlInput {
public:
    std::function<void()> onToggleFullscreen;

    // The control name a key presses ("left", "jump", ...), or nullptr.
    static const char* controlOf(int keycode);

    // False when the event asks the game to quit (the window was closed).
    bool handle(const SDL_Event& event, const Letterbox& mouseBox);

private:
    void key(int keycode, bool down, bool repeat);

    bool mouseDown_ = false;
    std::map<std::string, int> pressed_; // control -> keys holding it (arrows and A/D share the move pad)
};

} // namespace engine
