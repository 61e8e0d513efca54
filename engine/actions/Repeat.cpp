/*
 * Plays one inner action several times by turning t into seconds and comparing that with the end
 * of each round. A single update() may finish several rounds, stopping and restarting the inner
 * action between them. finished_ and innerRunning_ hold the place, and a change in run_ makes the
 * loop quit when a call-back has stopped or restarted the repeat.
 */
#include "engine/actions/Repeat.h"

#include "engine/core/Log.h"

namespace engine {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, int times)
{
    if (!action) {
        Log::line("Repeat: null action");
        return nullptr;
    }
    if (times <= 0) {
        Log::line("Repeat: %d times; it ends at once", times);
        times = 0;
    }
    return makeRef<Repeat>(action, unsigned(times));
}

// The action must not be null: its duration is read here, before the handle is moved into inner_.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * times)
    , inner_(std::move(action))
    , times_(times)
{ }

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++run_;
    finished_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

void Repeat::update(double t)
{
    const double time = t * duration_;
    const double d = inner_->getDuration();
    const unsigned run = run_;
    while (run == run_ && finished_ < times_) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
            continue;
        }
        const double start = d * finished_;
        const double end = d * (finished_ + 1);
        const bool last = finished_ + 1 == times_;
        // For 3 rounds of 2 seconds, t = 0.75 is 4.5 seconds: two rounds end and the third gets
        // (4.5 - 4) / 2 = 0.25. A round of no length ends at once, which avoids dividing by zero.
        // Past t = 1 the last round stays open to follow an overshooting ease.
        if (d <= kTimeEpsilon || (time >= end - kTimeEpsilon && !(last && t > 1.0))) {
            inner_->update(1.0);
            if (run != run_)
                return;
            innerRunning_ = false;
            ++finished_;
            inner_->stop();
            continue;
        }
        inner_->update((time - start) / d);
        return;
    }
}

void Repeat::stop()
{
    // Changing run_ first makes an update() that is still on the call stack return without
    // touching the new state.
    ++run_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

RefPtr<Action> Repeat::clone() const
{
    return create(actionAs<FiniteTimeAction>(inner_->clone(), "Repeat::clone"), int(times_));
}

RefPtr<Action> Repeat::reverse() const
{
    RefPtr<FiniteTimeAction> r = actionAs<FiniteTimeAction>(inner_->reverse(), "Repeat::reverse");
    if (!r)
        return nullptr;
    return create(r, int(times_));
}

} // namespace engine
