#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Wraps an interval action and runs it through a curve: the inner action gets update(ease(t)). The curve is
// pinned to exactly 0 and 1 at the ends so that the inner action still ends on its target.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    virtual double ease(double t) const = 0;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);
    RefPtr<ActionInterval> clonedInner() const;
    // The inner action reversed, or null (logged) when it has none.
    RefPtr<ActionInterval> reversedInner() const;

    RefPtr<ActionInterval> inner_;
    bool innerRunning_ = false;
};

// The factory and copy shared by the curves without a parameter: EaseBackOut::create(MoveBy::create(...)).
// A null or non-interval action gives null with a log line.
template <class Curve> class EaseCurve : public ActionEase {
public:
    template <class T> static RefPtr<Curve> create(const RefPtr<T>& action)
    {
        RefPtr<ActionInterval> inner = actionAs<ActionInterval>(action, "Ease");
        return inner ? makeRef<Curve>(inner) : nullptr;
    }
    explicit EaseCurve(RefPtr<ActionInterval> inner)
        : ActionEase(std::move(inner))
    { }
    RefPtr<Action> clone() const override
    {
        RefPtr<ActionInterval> inner = clonedInner();
        return inner ? makeRef<Curve>(inner) : nullptr;
    }

protected:
    template <class Other> static RefPtr<Action> wrap(const RefPtr<ActionInterval>& inner)
    {
        return inner ? makeRef<Other>(inner) : nullptr;
    }
};

// A power curve's rate must be positive; anything else is logged and taken as 1.
float checkedEaseRate(float rate);

// The same for the power curves, which take a rate.
template <class Curve> class EaseRateCurve : public ActionEase {
public:
    template <class T> static RefPtr<Curve> create(const RefPtr<T>& action, float rate)
    {
        RefPtr<ActionInterval> inner = actionAs<ActionInterval>(action, "Ease");
        return inner ? makeRef<Curve>(inner, checkedEaseRate(rate)) : nullptr;
    }
    EaseRateCurve(RefPtr<ActionInterval> inner, float rate)
        : ActionEase(std::move(inner))
        , rate_(rate)
    { }
    float getRate() const { return rate_; }
    RefPtr<Action> clone() const override
    {
        RefPtr<ActionInterval> inner = clonedInner();
        return inner ? makeRef<Curve>(inner, rate_) : nullptr;
    }

protected:
    template <class Other> RefPtr<Action> wrap(const RefPtr<ActionInterval>& inner) const
    {
        return inner ? makeRef<Other>(inner, rate_) : nullptr;
    }

    float rate_;
};

// Back eases overshoot by 1.70158 (in-out by 1.70158 × 1.525).
class EaseBackIn : public EaseCurve<EaseBackIn> {
public:
    using EaseCurve::EaseCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override; // EaseBackOut of the reversed action
};

class EaseBackOut : public EaseCurve<EaseBackOut> {
public:
    using EaseCurve::EaseCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override; // EaseBackIn of the reversed action
};

class EaseBackInOut : public EaseCurve<EaseBackInOut> {
public:
    using EaseCurve::EaseCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override;
};

class EaseSineIn : public EaseCurve<EaseSineIn> {
public:
    using EaseCurve::EaseCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override; // EaseSineOut of the reversed action
};

class EaseSineOut : public EaseCurve<EaseSineOut> {
public:
    using EaseCurve::EaseCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override; // EaseSineIn of the reversed action
};

class EaseSineInOut : public EaseCurve<EaseSineInOut> {
public:
    using EaseCurve::EaseCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override;
};

// t^rate
class EaseIn : public EaseRateCurve<EaseIn> {
public:
    using EaseRateCurve::EaseRateCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override; // EaseOut of the reversed action, same rate
};

// t^(1/rate)
class EaseOut : public EaseRateCurve<EaseOut> {
public:
    using EaseRateCurve::EaseRateCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override; // EaseIn of the reversed action, same rate
};

// (2t)^rate / 2 over the first half, mirrored over the second.
class EaseInOut : public EaseRateCurve<EaseInOut> {
public:
    using EaseRateCurve::EaseRateCurve;
    double ease(double t) const override;
    RefPtr<Action> reverse() const override;
};

} // namespace engine
