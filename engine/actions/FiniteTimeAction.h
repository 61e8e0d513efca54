#pragma once

#include "engine/actions/Action.h"
#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <type_traits>

namespace engine {

// Factories take float seconds and count them as the decimal the caller wrote (preciseSeconds); an action of
// d seconds ends on the step where elapsed >= d - kTimeEpsilon, and composites compare their children's boundaries
// with the same tolerance.

// An action with a known length in seconds (zero for the instant ones).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

protected:
    // A negative, NaN or infinite duration is logged and taken as 0.
    explicit FiniteTimeAction(double seconds);

    double duration_ = 0;
};

// Narrows an action handle to the kind a composite needs (reverse() and clone() hand back plain actions). A null
// or unfitting action gives null and a log line naming the caller.
template <class To, class From> RefPtr<To> actionAs(const RefPtr<From>& action, const char* caller)
{
    if (!action) {
        Log::line("%s: null action", caller);
        return nullptr;
    }
    if constexpr (std::is_base_of_v<To, From>) {
        return RefPtr<To>(static_cast<To*>(action.get()));
    } else {
        To* cast = dynamic_cast<To*>(static_cast<Action*>(action.get()));
        if (!cast)
            Log::line("%s: action of the wrong kind ignored", caller);
        return RefPtr<To>(cast);
    }
}

} // namespace engine
