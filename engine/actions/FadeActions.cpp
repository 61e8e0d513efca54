/*
 * Blends opacity and colour channels between a value read from the node at the start and a fixed
 * end value. Factory arguments are clamped to a byte first, and each update() computes from the
 * saved start, so rounding does not build up.
 */
#include "engine/actions/FadeActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t channel(int value, const char* caller)
{
    if (value < 0 || value > 255) {
        Log::line("%s: %d is outside 0-255; clamped", caller, value);
        value = std::clamp(value, 0, 255);
    }
    return uint8_t(value);
}

uint8_t mix(uint8_t from, uint8_t to, double t)
{
    if (t == 1.0)
        return to;
    // An overshooting ease can pass t beyond 1, and the clamp stops the byte from wrapping: 200 to
    // 255 at t = 1.1 comes to about 260 and stays at 255.
    return uint8_t(std::clamp(std::lround(from + (double(to) - from) * t), 0L, 255L));
}

} // namespace

RefPtr<FadeTo> FadeTo::create(float seconds, int opacity)
{
    return makeRef<FadeTo>(preciseSeconds(seconds), channel(opacity, "FadeTo"));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(double t)
{
    if (target_)
        target_->setOpacity(mix(start_, end_, t));
}

RefPtr<Action> FadeIn::reverse() const
{
    return makeRef<FadeOut>(duration_);
}

RefPtr<TintTo> TintTo::create(float seconds, int red, int green, int blue)
{
    Color3B colour { channel(red, "TintTo"), channel(green, "TintTo"), channel(blue, "TintTo") };
    return makeRef<TintTo>(preciseSeconds(seconds), colour);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getColor() : Color3B {};
}

void TintTo::update(double t)
{
    if (target_)
        target_->setColor({ mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t) });
}

} // namespace engine
