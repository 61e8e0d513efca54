#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Toggles visibility `times` times over the duration (hidden in the first half of each blink) and puts the
// node's visibility back as it was when the blink started, whenever it ends or is stopped.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float seconds, int times);
    Blink(double seconds, int times)
        : ActionInterval(seconds)
        , times_(times)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    RefPtr<Action> clone() const override { return makeRef<Blink>(duration_, times_); }
    RefPtr<Action> reverse() const override { return clone(); }

private:
    int times_;
    bool originalVisible_ = true;
};

} // namespace engine
