/*
 * Plays children in order by turning t into seconds and finding the child that time falls in. One
 * update() can end several children and start the next, looping until the time lies inside a child
 * or the list runs out. current_ and currentStarted_ hold the place, and startWithTarget() resets
 * them, so it must come before update().
 */
#include "engine/actions/Sequence.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions)
{
    // Nulls go here because the constructor and the update loop dereference each entry without a
    // check.
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    if (actions.empty())
        Log::line("Sequence: no actions; it ends at once");
    return makeRef<Sequence>(std::move(actions));
}

double Sequence::total(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    double sum = 0;
    for (auto& a : actions)
        sum += a->getDuration();
    return sum;
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(total(actions))
    , actions_(std::move(actions))
{
    // Adding in the same order as total() makes the last end equal the summed duration, without a
    // rounding difference.
    double end = 0;
    for (auto& a : actions_) {
        end += a->getDuration();
        ends_.push_back(end);
    }
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++run_;
    current_ = 0;
    currentStarted_ = false;
    if (!actions_.empty()) {
        // The flag is set before the call so that a stop() made from inside the child's start
        // still reaches that child.
        currentStarted_ = true;
        actions_[0]->startWithTarget(target);
    }
}

void Sequence::update(double t)
{
    const double time = t * duration_;
    const unsigned run = run_;
    while (run == run_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
            continue; // starting may have stopped us
        }
        // Children of 1, 0 and 2 seconds end at 1, 1 and 3. At t = 0.5 the time is 1.5: the first
        // ends, the instant fires, and the third gets (1.5 - 1) / 2 = 0.25.
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        const bool last = current_ + 1 == actions_.size();
        // An ease may carry the time past the end; the last child follows it there and ends only on t = 1.
        if (time >= end - kTimeEpsilon && !(last && t > 1.0 && end > start)) {
            // The extra reference keeps the child alive until its own update has returned, even if
            // a call-back drops the other references to it.
            RefPtr<Action> held(action);
            action->update(1.0);
            if (run != run_)
                return; // the child's call-back stopped this sequence (and with it the child)
            // The place moves on before the child is stopped, so a stop() of the sequence arriving
            // from that call cannot stop the same child twice.
            currentStarted_ = false;
            ++current_;
            action->stop();
            continue;
        }
        action->update((time - start) / (end - start));
        return;
    }
}

void Sequence::stop()
{
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ++run_;
    ActionInterval::stop();
}

RefPtr<Action> Sequence::clone() const
{
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (auto& a : actions_)
        copies.push_back(actionAs<FiniteTimeAction>(a->clone(), "Sequence::clone"));
    return create(std::move(copies));
}

RefPtr<Action> Sequence::reverse() const
{
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        RefPtr<Action> r = (*it)->reverse();
        // One missing reverse fails the whole sequence, since skipping that child would shift the
        // timing of the others.
        if (!r) {
            Log::line("Sequence::reverse: a member has no reverse");
            return nullptr;
        }
        reversed.push_back(actionAs<FiniteTimeAction>(r, "Sequence::reverse"));
    }
    return create(std::move(reversed));
}

} // namespace engine
