/*
 * Bends the progress handed to an inner action while the outer action keeps the time. Start and
 * stop are forwarded to the inner action, and update() passes it the value of the subclass's
 * ease(), which may leave the range 0 to 1. Reversing a curve reverses the inner action and wraps
 * it in the mirrored curve, so the motion plays back along the same path.
 */
#include "engine/actions/EaseActions.h"

#include "engine/core/Log.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kOvershoot = 1.70158;
constexpr double kInOutOvershoot = kOvershoot * 1.525;
constexpr double kHalfPi = std::numbers::pi / 2;

// Below zero (inside a back ease) a fractional power has no real value; the curve is continued as an odd function.
double signedPow(double t, double p)
{
    return t < 0 ? -std::pow(-t, p) : std::pow(t, p);
}

} // namespace

// The duration is read in the base initialiser, before inner is moved into the member.
ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner->getDuration())
    , inner_(std::move(inner))
{ }

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void ActionEase::update(double t)
{
    if (innerRunning_)
        inner_->update(t == 0.0 ? 0.0 : t == 1.0 ? 1.0 : ease(t));
}

void ActionEase::stop()
{
    // The flag makes a repeated stop() harmless to the inner action, and is cleared first so that
    // a nested call also finds it unset.
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

RefPtr<ActionInterval> ActionEase::clonedInner() const
{
    return actionAs<ActionInterval>(inner_->clone(), "Ease::clone");
}

RefPtr<ActionInterval> ActionEase::reversedInner() const
{
    RefPtr<Action> r = inner_->reverse();
    if (!r)
        return nullptr;
    return actionAs<ActionInterval>(r, "Ease::reverse");
}

float checkedEaseRate(float rate)
{
    // Written as a negated comparison so that NaN is rejected as well as zero and negative rates.
    if (!(rate > 0) || !std::isfinite(rate)) {
        Log::line("Ease: rate %g is not positive; using 1", double(rate));
        return 1;
    }
    return rate;
}

double EaseBackIn::ease(double t) const
{
    // Dips below zero before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}
RefPtr<Action> EaseBackIn::reverse() const
{
    return wrap<EaseBackOut>(reversedInner());
}

double EaseBackOut::ease(double t) const
{
    // Shifting t to the range -1 to 0 mirrors EaseBackIn, so t = 0.5 gives about 1.088.
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}
RefPtr<Action> EaseBackOut::reverse() const
{
    return wrap<EaseBackIn>(reversedInner());
}

double EaseBackInOut::ease(double t) const
{
    // Each half is a back curve at half height; t now runs from 0 to 2, and the second half shifts
    // it to -1 to 0.
    t *= 2;
    if (t < 1)
        return t * t * ((kInOutOvershoot + 1) * t - kInOutOvershoot) / 2;
    t -= 2;
    return t * t * ((kInOutOvershoot + 1) * t + kInOutOvershoot) / 2 + 1;
}
RefPtr<Action> EaseBackInOut::reverse() const
{
    return wrap<EaseBackInOut>(reversedInner());
}

double EaseSineIn::ease(double t) const
{
    return 1 - std::cos(t * kHalfPi);
}
RefPtr<Action> EaseSineIn::reverse() const
{
    return wrap<EaseSineOut>(reversedInner());
}

double EaseSineOut::ease(double t) const
{
    return std::sin(t * kHalfPi);
}
RefPtr<Action> EaseSineOut::reverse() const
{
    return wrap<EaseSineIn>(reversedInner());
}

double EaseSineInOut::ease(double t) const
{
    return (1 - std::cos(t * std::numbers::pi)) / 2;
}
RefPtr<Action> EaseSineInOut::reverse() const
{
    // The curve is symmetric about its midpoint, so it is its own mirror.
    return wrap<EaseSineInOut>(reversedInner());
}

double EaseIn::ease(double t) const
{
    return signedPow(t, rate_);
}
RefPtr<Action> EaseIn::reverse() const
{
    return wrap<EaseOut>(reversedInner());
}

double EaseOut::ease(double t) const
{
    // The inverse of EaseIn at the same rate: with rate 2, 0.25 gives 0.5, where EaseIn turns 0.5
    // into 0.25.
    return signedPow(t, 1.0 / rate_);
}
RefPtr<Action> EaseOut::reverse() const
{
    return wrap<EaseIn>(reversedInner());
}

double EaseInOut::ease(double t) const
{
    t *= 2;
    if (t < 1)
        return signedPow(t, rate_) / 2;
    // With rate 2, t = 0.75 has been doubled to 1.5, giving 1 - 0.25 / 2 = 0.875, the mirror of
    // 0.125 at t = 0.25.
    return 1 - signedPow(2 - t, rate_) / 2;
}
RefPtr<Action> EaseInOut::reverse() const
{
    return wrap<EaseInOut>(reversedInner());
}

} // namespace engine
