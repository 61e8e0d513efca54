#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Base of every action. The action manager steps running actions once per frame with the frame's dt.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual void startWithTarget(Node* target) { target_ = originalTarget_ = target; }
    // Called once when the action ends or is stopped; the target is forgotten.
    virtual void stop() { target_ = nullptr; }
    virtual void step(double dt) = 0;
    // t runs from 0 to 1 over the action's duration.
    virtual void update(double t) { }
    virtual bool isDone() const = 0;
    virtual RefPtr<Action> clone() const = 0;
    // The reverse of a relative action (or of a sequence or spawn of them); nullptr (with a log line) otherwise.
    virtual RefPtr<Action> reverse() const;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kNoTag;

private:
    friend class ActionManager;
    // Set while the action manager holds a live entry for it: an action runs once at a time.
    bool running_ = false;
};

} // namespace engine
