#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target || action->running_)
        return; // nothing to run, or already running
    RefPtr<Action> held(action);
    action->startWithTarget(target);
    action->running_ = true;
    ++target->actionCount_;
    entries_.push_back({ target, held, frame_, false });
}

// Marks the entry dead and stops its action; the entry itself goes at the next sweep.
void ActionManager::kill(Entry& e)
{
    e.dead = true;
    e.action->running_ = false;
    --e.target->actionCount_;
    ++dead_;
    e.action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->running_)
        return;
    for (auto& e : entries_)
        if (e.action.get() == action && !e.dead) {
            kill(e);
            break;
        }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (!target || target->actionCount_ == 0)
        return;
    for (auto& e : entries_) {
        if (e.target == target && !e.dead)
            kill(e);
        if (target->actionCount_ == 0)
            break;
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (!target || target->actionCount_ == 0)
        return;
    for (auto& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (!target || target->actionCount_ == 0)
        return nullptr;
    for (auto& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag)
            return e.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    return target ? target->actionCount_ : 0;
}

void ActionManager::clear()
{
    for (auto& e : entries_)
        if (!e.dead)
            kill(e);
    sweep();
}

void ActionManager::sweep()
{
    // Dead entries are skipped by every walk, so they can wait: the list is compacted once they are half of it
    // (and after every frame's pass), not on every stop.
    if (depth_ > 0 || dead_ * 2 < entries_.size() || dead_ == 0)
        return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    dead_ = 0;
}

void ActionManager::tick(double dt)
{
    ++depth_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].startedIn == frame_ || !entries_[i].target->isRunning())
            continue;
        RefPtr<Node> target(entries_[i].target);
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have stopped this action (or all of the node's) already.
        if (!entries_[i].dead && action->isDone())
            kill(entries_[i]);
    }
    --depth_;
    if (depth_ == 0 && dead_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
        dead_ = 0;
    }
}

} // namespace engine
