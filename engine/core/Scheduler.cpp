/*
 * Keeps two lists, per-frame updates and keyed timers, and runs the updates first and then the
 * timers in each tick(). Both hold bare node pointers, so a node's entries must be unscheduled
 * before it is destroyed. Removal marks an entry dead through kill(), and compact() erases it
 * later, never while a pass is walking the lists by index. The node's timerCount_ holds its live
 * entries in both lists, which lets lookups for a node with none return at once.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/GameTime.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scheduler::scheduleUpdate(Node* target)
{
    if (!target)
        return;
    if (target->timerCount_ > 0)
        for (auto& u : updates_)
            if (u.target == target && !u.dead)
                return;
    updates_.push_back({ target, frame_, false });
    ++target->timerCount_;
}

void Scheduler::unscheduleUpdate(Node* target)
{
    if (!target || target->timerCount_ == 0)
        return;
    for (auto& u : updates_)
        if (u.target == target && !u.dead)
            kill(u);
    sweep();
}

// The entry must still be live, or both counts would be changed twice. After this the target
// pointer is not followed again, so a dead entry may outlast its node.
template <class Entry> void Scheduler::kill(Entry& e)
{
    e.dead = true;
    --e.target->timerCount_;
    ++dead_;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key)
{
    if (!target || target->timerCount_ == 0)
        return nullptr;
    for (auto& t : timers_)
        if (t.target == target && !t.dead && t.key == key)
            return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const
{
    if (!target || target->timerCount_ == 0)
        return nullptr;
    for (auto& t : timers_)
        if (t.target == target && !t.dead && t.key == key)
            return &t;
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval, unsigned count, float delay)
{
    if (!target || !fn || count == 0)
        return;
    // Scheduling a live key again changes only its interval: the old call-back, remaining count,
    // first delay and elapsed time stay, and the new ones are ignored.
    if (Timer* existing = find(target, key)) {
        existing->interval = std::max(0.0, preciseSeconds(interval));
        return;
    }
    Timer t;
    t.target = target;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = std::max(0.0, preciseSeconds(interval));
    // -1 marks that no delay was given, so the first firing waits one interval. A delay of 0 is
    // different: it fires on the first tick that counts this timer.
    t.firstDelay = delay < 0 ? -1.0 : preciseSeconds(delay);
    t.remaining = count;
    t.scheduledIn = frame_;
    timers_.push_back(std::move(t));
    ++target->timerCount_;
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    if (!target || target->timerCount_ == 0)
        return;
    for (auto& t : timers_)
        if (t.target == target && !t.dead && t.key == key)
            kill(t);
    sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAll(Node* target)
{
    if (!target || target->timerCount_ == 0)
        return;
    for (auto& t : timers_)
        if (t.target == target && !t.dead)
            kill(t);
    for (auto& u : updates_)
        if (u.target == target && !u.dead)
            kill(u);
    sweep();
}

void Scheduler::clear()
{
    for (auto& t : timers_)
        if (!t.dead)
            kill(t);
    for (auto& u : updates_)
        if (!u.dead)
            kill(u);
    sweep();
}

size_t Scheduler::timerCount() const
{
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t.dead; }));
}

void Scheduler::sweep()
{
    // Dead entries are skipped by every walk, so they can wait: the lists are compacted once the dead are half of
    // them (and after every frame's pass), not on every unschedule.
    if (depth_ > 0 || dead_ == 0 || dead_ * 2 < timers_.size() + updates_.size())
        return;
    compact();
}

void Scheduler::compact()
{
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
    dead_ = 0;
}

void Scheduler::tick(double dt)
{
    ++depth_;
    // Entries added during the pass wait for the next frame: only the ones present now run.
    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].dead || updates_[i].scheduledIn == frame_)
            continue;
        Node* target = updates_[i].target;
        if (!target->isRunning())
            continue;
        // Keeps the node alive should its own update drop the last other reference to it.
        RefPtr<Node> held(target);
        target->update(float(dt));
    }
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // The dead test comes first because a dead entry's node may be gone. A timer whose node is
        // not running gathers no time and later goes on from where it stood.
        if (timers_[i].dead || timers_[i].scheduledIn == frame_ || !timers_[i].target->isRunning())
            continue;
        Timer& t = timers_[i];
        t.elapsed += dt;
        double due = (!t.fired && t.firstDelay >= 0) ? t.firstDelay : t.interval;
        // Sums of 1/60 can land a hair under the due time; without the tolerance such a timer
        // would fire one frame late.
        if (t.elapsed < due - kTimeEpsilon)
            continue;
        float passed = float(t.elapsed);
        // Keep the remainder, but never more than one interval: a timer fires at most once per frame.
        t.elapsed = std::max(0.0, t.elapsed - due);
        // With an interval of 0.1 and a tick of 0.25, 0.15 is left and fmod cuts it to 0.05,
        // dropping the second firing. An interval of 0 fires on each tick and carries nothing
        // over.
        if (t.elapsed >= t.interval)
            t.elapsed = t.interval > 0 ? std::fmod(t.elapsed, t.interval) : 0.0;
        t.fired = true;
        bool last = t.remaining != Node::kRepeatForever && --t.remaining == 0;
        // Killed before the call, so the call-back finds its key free and can schedule a new timer
        // under it.
        if (last)
            kill(t);
        RefPtr<Node> held(t.target);
        // The call may add timers (reallocating the list), so it runs on a copy of the call-back.
        Callback fn = last ? std::move(t.fn) : t.fn;
        fn(passed);
    }
    // Only the outermost pass compacts, since an outer one would still be using its indexes.
    --depth_;
    if (depth_ == 0 && dead_ > 0)
        compact();
}

} // namespace engine
