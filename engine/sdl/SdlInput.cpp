/*
 * Translates SDL events into touches, held controls and window or host actions. handle() takes
 * each event, turns mouse positions into picture coordinates through the letterbox and passes key
 * events to key(). Touches, control changes, the back key and minimise or restore are posted to
 * the director rather than run on the spot. Two pieces of state pair beginnings with ends: whether
 * the mouse touch is down, and how many keys hold each control.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Director.h"
#include "engine/host/HostBridge.h"
#include "engine/input/HeldKeys.h"
#include "engine/sdl/Letterbox.h"

#include <SDL.h>

namespace engine {

namespace {
struct KeyControl {
    SDL_Keycode key;
    const char* control;
};

// Several keys may share a control name; key() counts them together under that name.
constexpr KeyControl kKeyControls[] = {
    { SDLK_LEFT, "left" },
    { SDLK_a, "left" },
    { SDLK_RIGHT, "right" },
    { SDLK_d, "right" },
    { SDLK_SPACE, "jump" },
    { SDLK_j, "fire" },
    { SDLK_k, "knife" },
    { SDLK_g, "grenade" },
    { SDLK_h, "hp" },
    { SDLK_m, "missile" },
    { SDLK_p, "pause" },
};
} // namespace

const char* SdlInput::controlOf(int keycode)
{
    for (const auto& entry : kKeyControls) {
        if (entry.key == keycode)
            return entry.control;
    }
    return nullptr;
}

void SdlInput::key(int keycode, bool down, bool repeat)
{
    Director& director = Director::shared();
    if (keycode == SDLK_ESCAPE || keycode == SDLK_AC_BACK) {
        if (down && !repeat)
            director.post([] { Director::shared().getTouchDispatcher().backKey(); });
        return;
    }
    if (keycode == SDLK_F11) {
        if (down && !repeat && onToggleFullscreen)
            onToggleFullscreen();
        return;
    }
    if (keycode == SDLK_F1) {
        if (down && !repeat)
            HostBridge::postVideoWatched();
        return;
    }
    // These keycodes are consecutive, so the difference plus one gives 1 for F2 and 8 for F9.
    if (keycode >= SDLK_F2 && keycode <= SDLK_F9) {
        if (down && !repeat)
            HostBridge::postPurchase(int(keycode - SDLK_F2) + 1);
        return;
    }
    const char* control = controlOf(keycode);
    // Auto-repeat must not reach the counter: a held key would raise it many times, but its single
    // release lowers it only once.
    if (!control || repeat)
        return;
    std::string name = control;
    int& count = pressed_[name];
    if (down) {
        // Only the first key down presses the control. With Left and A both held the count is 2,
        // and letting go of one leaves 1, so the control stays pressed.
        if (++count == 1)
            director.post([name] { HeldKeys::press(name); });
        return;
    }
    // A release with no counted press is ignored, which keeps the count from going below zero.
    if (count == 0 || --count != 0)
        return;
    director.post([name] { HeldKeys::release(name); });
}

bool SdlInput::handle(const SDL_Event& event, const Letterbox& box)
{
    Director& director = Director::shared();
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            Vec2 at { float(event.button.x), float(event.button.y) };
            // Only the start of a touch is checked against the picture. Once begun, moves and the
            // release are passed on even from the bars, so a drag that leaves the picture still
            // gets its end.
            if (!box.contains(at))
                break;
            mouseDown_ = true;
            Vec2 p = box.windowToPicture(at);
            // The point is captured by value because the lambda may run after this event and its
            // locals are gone.
            director.post([p] { Director::shared().getTouchDispatcher().touchBegan(0, p); });
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_) {
            Vec2 p = box.windowToPicture({ float(event.motion.x), float(event.motion.y) });
            director.post([p] { Director::shared().getTouchDispatcher().touchMoved(0, p); });
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            Vec2 p = box.windowToPicture({ float(event.button.x), float(event.button.y) });
            director.post([p] { Director::shared().getTouchDispatcher().touchEnded(0, p); });
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
        break;
    case SDL_WINDOWEVENT:
        // A minimised window is the desktop's background: nothing runs or draws until it is back.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            director.post([] { AppLifecycle::enterBackground(); });
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
            director.post([] { AppLifecycle::enterForeground(); });
        break;
    default:
        break;
    }
    return true;
}

} // namespace engine
