/*
 * Loops an inner action by counting the seconds spent in the current round. Each step() adds its
 * time, finishes as many rounds as fit and passes the remaining fraction to the inner action.
 * startWithTarget() resets the count, and run_ changes on start and stop so that a step()
 * interrupted by a call-back gives up.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<FiniteTimeAction>& action)
{
    if (!action) {
        Log::line("RepeatForever: null action");
        return nullptr;
    }
    return makeRef<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    ++run_;
    roundElapsed_ = 0;
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::step(double dt)
{
    const double d = inner_->getDuration();
    const unsigned run = run_;
    roundElapsed_ += dt;
    bool ranZeroLength = false;
    while (run == run_) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
            continue;
        }
        const bool zeroLength = d <= kTimeEpsilon;
        // Without this return a zero-length action would loop here forever, since it uses up no
        // time.
        if (zeroLength && ranZeroLength)
            return; // started for the next step
        if (zeroLength || roundElapsed_ >= d - kTimeEpsilon) {
            inner_->update(1.0);
            if (run != run_)
                return;
            innerRunning_ = false;
            inner_->stop();
            // Subtracting d rather than clearing keeps the leftover: a step of 0.25 with d = 0.1
            // ends two rounds and leaves 0.05, so the third gets 0.5.
            roundElapsed_ = zeroLength ? 0 : roundElapsed_ - d;
            ranZeroLength = zeroLength;
            continue;
        }
        // A round may end up to kTimeEpsilon early, which leaves a slightly negative remainder;
        // the clamp keeps it from giving a negative t.
        inner_->update(std::max(0.0, roundElapsed_) / d);
        return;
    }
}

void RepeatForever::stop()
{
    ++run_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

RefPtr<Action> RepeatForever::clone() const
{
    return create(actionAs<FiniteTimeAction>(inner_->clone(), "RepeatForever::clone"));
}

RefPtr<Action> RepeatForever::reverse() const
{
    RefPtr<FiniteTimeAction> r = actionAs<FiniteTimeAction>(inner_->reverse(), "RepeatForever::reverse");
    if (!r)
        return nullptr;
    return create(r);
}

} // namespace engine
