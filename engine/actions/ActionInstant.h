#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// A one-shot of zero duration: does its work in update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant()
        : FiniteTimeAction(0.0)
    { }

private:
    bool done_ = false;
};

} // namespace engine
