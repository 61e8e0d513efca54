#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action `times` times in a row; each round restarts it from the node's state at that moment and leftover
// time carries into the next round.
class Repeat : public ActionInterval {
public:
    template <class T> static RefPtr<Repeat> create(const RefPtr<T>& action, int times)
    {
        return create(action ? actionAs<FiniteTimeAction>(action, "Repeat") : nullptr, times);
    }
    // A null action gives null (logged); zero or negative times (logged) give a repeat that ends at once doing
    // nothing.
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, int times);

    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned finished_ = 0;
    bool innerRunning_ = false;
    unsigned run_ = 0; // see Sequence
};

} // namespace engine
