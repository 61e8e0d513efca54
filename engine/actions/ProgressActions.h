#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs a ProgressBar's percentage from where it is at the start to a value (0-100); on any other node it does
// nothing (logged once per start).
class ProgressTo : public ActionInterval {
public:
    static RefPtr<ProgressTo> create(float seconds, float percentage);
    ProgressTo(double seconds, float percentage)
        : ActionInterval(seconds)
        , to_(percentage)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<ProgressTo>(duration_, to_); }

private:
    float from_ = 0;
    float to_;
    bool onBar_ = false;
};

// Runs a ProgressBar's percentage from one value to another; its reverse swaps them.
class ProgressFromTo : public ActionInterval {
public:
    static RefPtr<ProgressFromTo> create(float seconds, float fromPercentage, float toPercentage);
    ProgressFromTo(double seconds, float from, float to)
        : ActionInterval(seconds)
        , from_(from)
        , to_(to)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<ProgressFromTo>(duration_, from_, to_); }
    RefPtr<Action> reverse() const override { return makeRef<ProgressFromTo>(duration_, to_, from_); }

private:
    float from_;
    float to_;
    bool onBar_ = false;
};

} // namespace engine
