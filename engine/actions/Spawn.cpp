/*
 * Runs its members side by side, giving each the shared time divided by its own duration, so the
 * longest one sets the total length. running_ marks the members that still need updates and a
 * final stop(); a member that has ended is skipped until the next start. run_ changes on start and
 * stop, and the loops that start or update members quit when they see it differ.
 */
#include "engine/actions/Spawn.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions)
{
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    if (actions.empty())
        Log::line("Spawn: no actions; it ends at once");
    return makeRef<Spawn>(std::move(actions));
}

double Spawn::longest(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    double most = 0;
    for (auto& a : actions)
        most = std::max(most, a->getDuration());
    return most;
}

// running_ takes its size from the member actions_, because the parameter has already been moved
// from; actions_ must therefore be declared before it.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longest(actions))
    , actions_(std::move(actions))
    , running_(actions_.size(), false)
{ }

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const unsigned run = ++run_;
    std::fill(running_.begin(), running_.end(), false);
    // If starting one member stops the spawn, the loop ends and the remaining members are never
    // started.
    for (size_t i = 0; i < actions_.size() && run == run_; ++i) {
        running_[i] = true;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::update(double t)
{
    const double time = t * duration_;
    const unsigned run = run_;
    for (size_t i = 0; i < actions_.size() && run == run_; ++i) {
        if (!running_[i])
            continue;
        FiniteTimeAction* action = actions_[i].get();
        // With members of 1 and 4 seconds, t = 0.5 is 2 seconds: the first gets update(1) and
        // ends, the second gets 0.5. A member of no length ends on its first update, which also
        // avoids dividing by zero.
        const double d = action->getDuration();
        // Past t = 1 (an ease overshooting) the members follow the time instead of ending.
        if (d <= kTimeEpsilon || (time >= d - kTimeEpsilon && t <= 1.0)) {
            action->update(1.0);
            // After such a change the flags belong to another run, or stop() has already dealt
            // with this member, so nothing more is touched.
            if (run != run_)
                return;
            running_[i] = false;
            action->stop();
        } else {
            action->update(time / d);
        }
    }
}

void Spawn::stop()
{
    ++run_;
    for (size_t i = 0; i < actions_.size(); ++i)
        if (running_[i]) {
            // Clearing the flag before the call keeps a nested stop() from stopping this member
            // again.
            running_[i] = false;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

RefPtr<Action> Spawn::clone() const
{
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (auto& a : actions_)
        copies.push_back(actionAs<FiniteTimeAction>(a->clone(), "Spawn::clone"));
    return create(std::move(copies));
}

RefPtr<Action> Spawn::reverse() const
{
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto& a : actions_) {
        RefPtr<FiniteTimeAction> r = actionAs<FiniteTimeAction>(a->reverse(), "Spawn::reverse");
        if (!r) {
            Log::line("Spawn::reverse: a member has no reverse");
            return nullptr;
        }
        // Members start together but may end apart, so in reverse the shorter ones must wait. In a
        // 3-second spawn a 1-second member runs from 0 to 1; reversed, it waits 2 seconds and runs
        // from 2 to 3.
        const double wait = duration_ - a->getDuration();
        if (wait > kTimeEpsilon)
            r = Sequence::create(std::vector<RefPtr<FiniteTimeAction>> { makeRef<DelayTime>(wait), r });
        reversed.push_back(r);
    }
    return create(std::move(reversed));
}

} // namespace engine
