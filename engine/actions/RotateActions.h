#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns to an absolute angle (degrees, clockwise) the short way round, and ends with the rotation exactly at that
// angle (not at an equivalent one 360° away).
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float seconds, float degrees);
    RotateTo(double seconds, float degrees)
        : ActionInterval(seconds)
        , end_(degrees)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<RotateTo>(duration_, end_); }

private:
    float end_;
    double start_ = 0;
    double turn_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float seconds, float degrees);
    RotateBy(double seconds, float degrees)
        : ActionInterval(seconds)
        , angle_(degrees)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<RotateBy>(duration_, angle_); }
    RefPtr<Action> reverse() const override { return makeRef<RotateBy>(duration_, -angle_); }

private:
    float angle_;
    float start_ = 0;
};

} // namespace engine
