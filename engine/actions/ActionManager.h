#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

// Every running action of every node, stepped in the order they were started. An action started during a
// frame takes its first step in the next one; removals during the pass are swept afterwards.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void clear();

    // Called as a frame begins: actions started from here on (even by that frame's queued input) wait for the
    // next frame's step.
    void beginFrame(uint64_t frame) { frame_ = frame; }
    // Step 2 of a frame.
    void tick(double dt);

private:
    struct Entry {
        Node* target = nullptr;
        RefPtr<Action> action;
        uint64_t startedIn = 0;
        bool dead = false;
    };
    void kill(Entry& e);
    void sweep();

    std::vector<Entry> entries_;
    size_t dead_ = 0;
    uint64_t frame_ = 0;
    int depth_ = 0;
};

} // namespace engine
