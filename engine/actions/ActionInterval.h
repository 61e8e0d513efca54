#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each step adds dt to the elapsed time and calls update(t) with
// t = elapsed / duration, and exactly t = 1 on the step that reaches the end. A zero duration ends on its first
// step. Composites drive their children through update(t) alone.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double seconds)
        : FiniteTimeAction(seconds)
    { }

    double elapsed_ = 0;
    bool stepped_ = false;
};

} // namespace engine
