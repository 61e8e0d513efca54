/*
 * Supplies the fallback for actions that do not override reverse().
 */
#include "engine/actions/Action.h"

#include "engine/core/Log.h"

namespace engine {

RefPtr<Action> Action::reverse() const
{
    Log::line("Action::reverse: this action has no reverse");
    return nullptr;
}

} // namespace engine
