/*
 * Drives a progress bar's percentage by interpolating between two values. startWithTarget() checks
 * the node's type once and keeps the answer in onBar_, which update() needs before it may cast the
 * node. ProgressTo reads its first value from the bar at that point, while ProgressFromTo has both
 * from construction and can therefore be reversed.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/core/Log.h"
#include "engine/scene/ProgressBar.h"

namespace engine {

namespace {

ProgressBar* barOf(Node* target, const char* caller)
{
    auto* bar = dynamic_cast<ProgressBar*>(target);
    // A null target also gives null but is not logged, as there is no node of the wrong kind.
    if (target && !bar)
        Log::line("%s: the node is not a progress bar; nothing to do", caller);
    return bar;
}

float percentageAt(float from, float to, double t)
{
    // From 20 to 80, t = 0.25 gives 35; t = 1 returns the target value itself, free of rounding.
    return t == 1.0 ? to : float(from + (double(to) - from) * t);
}

} // namespace

RefPtr<ProgressTo> ProgressTo::create(float seconds, float percentage)
{
    return makeRef<ProgressTo>(preciseSeconds(seconds), percentage);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ProgressBar* bar = barOf(target, "ProgressTo");
    onBar_ = bar != nullptr;
    if (bar)
        from_ = bar->getPercentage();
}

void ProgressTo::update(double t)
{
    if (target_ && onBar_)
        static_cast<ProgressBar*>(target_)->setPercentage(percentageAt(from_, to_, t));
}

RefPtr<ProgressFromTo> ProgressFromTo::create(float seconds, float fromPercentage, float toPercentage)
{
    return makeRef<ProgressFromTo>(preciseSeconds(seconds), fromPercentage, toPercentage);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    onBar_ = barOf(target, "ProgressFromTo") != nullptr;
}

void ProgressFromTo::update(double t)
{
    if (target_ && onBar_)
        static_cast<ProgressBar*>(target_)->setPercentage(percentageAt(from_, to_, t));
}

} // namespace engine
