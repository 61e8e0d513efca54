#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs its actions one after another. Its own time is mapped onto the children through their cumulative end
// times, so leftover time carries into the next action and an instant fires in the step its start time is reached.
// Each child is started when its turn comes (relative ones measure from the node's state then) and gets update(1)
// and stop() when it ends.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    // Sequence::create(DelayTime::create(0.3f), CallFunc::create(...)); also takes the results of reverse() and
    // clone(). Null or unfitting actions are logged and left out.
    template <class... Ts> static RefPtr<Sequence> create(const RefPtr<Ts>&... actions)
    {
        return create(std::vector<RefPtr<FiniteTimeAction>> { actionAs<FiniteTimeAction>(actions, "Sequence")... });
    }

    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    // The reversed children in reverse order; null when one of them has no reverse.
    RefPtr<Action> reverse() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

private:
    static double total(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    // Changes on every start and stop, so that an update notices a child's call-back stopping or restarting it.
    unsigned run_ = 0;
};

} // namespace engine
