#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales to absolute factors per axis (negative mirrors); ends exactly on them.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float seconds, float scale) { return create(seconds, scale, scale); }
    static RefPtr<ScaleTo> create(float seconds, float scaleX, float scaleY);
    ScaleTo(double seconds, float scaleX, float scaleY)
        : ActionInterval(seconds)
        , endX_(scaleX)
        , endY_(scaleY)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<ScaleTo>(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

// Multiplies the scale at the start by the factors per axis. Its reverse divides, so a zero factor has none.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float seconds, float factor) { return create(seconds, factor, factor); }
    static RefPtr<ScaleBy> create(float seconds, float factorX, float factorY);
    ScaleBy(double seconds, float factorX, float factorY)
        : ScaleTo(seconds, factorX, factorY)
        , factorX_(factorX)
        , factorY_(factorY)
    { }
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return makeRef<ScaleBy>(duration_, factorX_, factorY_); }
    RefPtr<Action> reverse() const override;

private:
    float factorX_, factorY_;
};

} // namespace engine
