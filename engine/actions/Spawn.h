#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs its actions together, all started with the spawn; it lasts as long as its longest member, and each member
// gets update(1) and stop() on the step its own duration is reached.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    // Null or unfitting actions are logged and left out.
    template <class... Ts> static RefPtr<Spawn> create(const RefPtr<Ts>&... actions)
    {
        return create(std::vector<RefPtr<FiniteTimeAction>> { actionAs<FiniteTimeAction>(actions, "Spawn")... });
    }

    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    // Every member reversed; a shorter member waits first, so the reversed spawn is this one played backwards.
    // Null when a member has no reverse.
    RefPtr<Action> reverse() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

private:
    static double longest(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
    unsigned run_ = 0; // see Sequence
};

} // namespace engine
