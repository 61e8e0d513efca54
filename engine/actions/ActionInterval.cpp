/*
 * Turns summed frame time into progress, with kTimeEpsilon absorbing rounding at the end.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void ActionInterval::step(double dt)
{
    stepped_ = true;
    elapsed_ += dt;
    // Testing the end first keeps a zero duration from being divided by.
    update(elapsed_ >= duration_ - kTimeEpsilon ? 1.0 : elapsed_ / duration_);
}

bool ActionInterval::isDone() const
{
    return stepped_ && elapsed_ >= duration_ - kTimeEpsilon;
}

} // namespace engine
