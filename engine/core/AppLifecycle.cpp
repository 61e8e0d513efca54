/*
 * Routes background, foreground and end-of-run events to the handlers the game set, falling back
 * to the director's animation switch for the first two.
 */
#include "engine/core/AppLifecycle.h"

#include "engine/core/Director.h"

#include <utility>

namespace engine {

namespace {
std::function<void()> gBackground;
std::function<void()> gForeground;
std::function<void()> gTerminate;
} // namespace

void AppLifecycle::setHandlers(
    std::function<void()> enterBackground, std::function<void()> enterForeground, std::function<void()> terminate)
{
    // All three are replaced together, so leaving out the terminate handler clears an earlier one.
    gBackground = std::move(enterBackground);
    gForeground = std::move(enterForeground);
    gTerminate = std::move(terminate);
}

void AppLifecycle::enterBackground()
{
    if (gBackground)
        gBackground();
    else
        Director::shared().stopAnimation();
}

void AppLifecycle::enterForeground()
{
    if (gForeground)
        gForeground();
    else
        Director::shared().startAnimation();
}

void AppLifecycle::terminate()
{
    // The slot is emptied before the call, so a second or nested terminate() does nothing.
    if (auto handler = std::exchange(gTerminate, nullptr))
        handler();
}

} // namespace engine
