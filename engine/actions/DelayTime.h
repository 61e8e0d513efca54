#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; in a sequence its leftover time carries into the next action.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float seconds) { return makeRef<DelayTime>(preciseSeconds(seconds)); }
    explicit DelayTime(double seconds)
        : ActionInterval(seconds)
    { }
    RefPtr<Action> clone() const override { return makeRef<DelayTime>(duration_); }
    RefPtr<Action> reverse() const override { return clone(); }
};

} // namespace engine
