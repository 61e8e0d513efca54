/*
 * Routes background and foreground events to one pair of handlers shared by the whole process, or
 * to the Director's animation when none is set.
 */
#include "engine/AppLifecycle.h"

#include "engine/Director.h"

namespace engine {

namespace {
std::function<void()> gBackground;
std::function<void()> gForeground;
} // namespace

// Replaces both handlers; passing an empty function brings back the default for that event alone.
void AppLifecycle::setHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground)
{
    gBackground = std::move(enterBackground);
    gForeground = std::move(enterForeground);
}

void AppLifecycle::enterBackground()
{
    // A handler replaces the default entirely, so the animation stops only if the handler sees to
    // it.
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

} // namespace engine
