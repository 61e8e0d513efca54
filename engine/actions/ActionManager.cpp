#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target)
        return;
    for (auto& e : entries_)
        if (e.action.get() == action && !e.dead)
            return; // already running
    RefPtr<Action> held(action);
    action->startWithTarget(target);
    entries_.push_back({ target, held, frame_, false });
}

void ActionManager::removeAction(Action* action)
{
    for (auto& e : entries_)
        if (e.action.get() == action && !e.dead) {
            e.dead = true;
            e.action->stop();
        }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    for (auto& e : entries_)
        if (e.target == target && !e.dead) {
            e.dead = true;
            e.action->stop();
        }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (auto& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag) {
            e.dead = true;
            e.action->stop();
            break;
        }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (auto& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag)
            return e.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    return size_t(
        std::count_if(entries_.begin(), entries_.end(), [target](auto& e) { return e.target == target && !e.dead; }));
}

void ActionManager::clear()
{
    for (auto& e : entries_)
        if (!e.dead) {
            e.dead = true;
            e.action->stop();
        }
    sweep();
}

void ActionManager::sweep()
{
    if (depth_ > 0)
        return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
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
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    --depth_;
    sweep();
}

} // namespace engine
