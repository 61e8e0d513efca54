#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

#include <cstdint>

namespace engine {

// Fades from the node's opacity at the start to an absolute opacity (0-255).
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float seconds, int opacity);
    FadeTo(double seconds, uint8_t opacity)
        : ActionInterval(seconds)
        , end_(opacity)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<FadeTo>(duration_, end_); }

protected:
    uint8_t start_ = 255;
    uint8_t end_;
};

// Fades to fully opaque from wherever the opacity is; its reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float seconds) { return makeRef<FadeIn>(preciseSeconds(seconds)); }
    explicit FadeIn(double seconds)
        : FadeTo(seconds, 255)
    { }
    RefPtr<Action> clone() const override { return makeRef<FadeIn>(duration_); }
    RefPtr<Action> reverse() const override;
};

// Fades to fully transparent from wherever the opacity is; its reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float seconds) { return makeRef<FadeOut>(preciseSeconds(seconds)); }
    explicit FadeOut(double seconds)
        : FadeTo(seconds, 0)
    { }
    RefPtr<Action> clone() const override { return makeRef<FadeOut>(duration_); }
    RefPtr<Action> reverse() const override { return makeRef<FadeIn>(duration_); }
};

// Tints from the node's colour at the start to an absolute colour.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float seconds, int red, int green, int blue);
    TintTo(double seconds, Color3B colour)
        : ActionInterval(seconds)
        , end_(colour)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<TintTo>(duration_, end_); }

private:
    Color3B start_;
    Color3B end_;
};

} // namespace engine
