/*
 * Clears done_ on each start, so a finished action can run again.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double dt)
{
    done_ = true;
    update(1.0);
}

} // namespace engine
