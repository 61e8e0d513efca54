#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Runs an action over and over until stopped; each round restarts it from the node's state at that moment and
// leftover time carries into the next round. A zero-length action runs once per step.
class RepeatForever : public Action {
public:
    template <class T> static RefPtr<RepeatForever> create(const RefPtr<T>& action)
    {
        return create(action ? actionAs<FiniteTimeAction>(action, "RepeatForever") : nullptr);
    }
    // A null action gives null (logged).
    static RefPtr<RepeatForever> create(const RefPtr<FiniteTimeAction>& action);

    explicit RepeatForever(RefPtr<FiniteTimeAction> action)
        : inner_(std::move(action))
    { }
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    double roundElapsed_ = 0;
    bool innerRunning_ = false;
    unsigned run_ = 0; // see Sequence
};

} // namespace engine
