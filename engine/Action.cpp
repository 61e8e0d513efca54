/*
 * The fallback reverse for actions without their own: it logs and returns null, so callers must
 * check the result.
 */
#include "engine/Action.h"

#include "engine/Log.h"

namespace engine {

RefPtr<Action> Action::reverse() const
{
    Log::line("Action::reverse: this action has no reverse");
    return nullptr;
}

} // namespace engine
