#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves to an absolute position; ends exactly on it.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float seconds, Vec2 position);
    MoveTo(double seconds, Vec2 position)
        : ActionInterval(seconds)
        , end_(position)
    { }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<MoveTo>(duration_, end_); }

private:
    Vec2 start_;
    Vec2 end_;
};

// The relative moves below add their own change to the node's position each update, so that two of them running
// together on one node (a jump and a move) add up; when nothing else moved the node they land exactly on
// start + delta.
class RelativeMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    explicit RelativeMove(double seconds)
        : ActionInterval(seconds)
    { }
    // Puts the node at start + offset; when something else moved it meanwhile, the start moves by as much first.
    void moveToOffset(Vec2 offset);

    Vec2 start_;
    Vec2 lastSet_; // where this action last put the node
    Vec2 lastOffset_; // and its offset from the start then
};

class MoveBy : public RelativeMove {
public:
    static RefPtr<MoveBy> create(float seconds, Vec2 delta);
    MoveBy(double seconds, Vec2 delta)
        : RelativeMove(seconds)
        , delta_(delta)
    { }
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<MoveBy>(duration_, delta_); }
    RefPtr<Action> reverse() const override { return makeRef<MoveBy>(duration_, -delta_); }

private:
    Vec2 delta_;
};

// `jumps` hops of the given height along a straight line to start + delta.
class JumpBy : public RelativeMove {
public:
    static RefPtr<JumpBy> create(float seconds, Vec2 delta, float height, int jumps);
    JumpBy(double seconds, Vec2 delta, float height, int jumps)
        : RelativeMove(seconds)
        , delta_(delta)
        , height_(height)
        , jumps_(jumps)
    { }
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<JumpBy>(duration_, delta_, height_, jumps_); }
    RefPtr<Action> reverse() const override { return makeRef<JumpBy>(duration_, -delta_, height_, jumps_); }

private:
    Vec2 delta_;
    float height_;
    int jumps_;
};

// A cubic Bézier curve from the start through two control points to an end, all relative to the start.
class BezierBy : public RelativeMove {
public:
    static RefPtr<BezierBy> create(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
    BezierBy(double seconds, Vec2 control1, Vec2 control2, Vec2 end)
        : RelativeMove(seconds)
        , control1_(control1)
        , control2_(control2)
        , end_(end)
    { }
    void update(double t) override;
    RefPtr<Action> clone() const override { return makeRef<BezierBy>(duration_, control1_, control2_, end_); }
    // The same curve walked backwards, relative to where this one ends.
    RefPtr<Action> reverse() const override
    {
        return makeRef<BezierBy>(duration_, control2_ - end_, control1_ - end_, -end_);
    }

private:
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
};

} // namespace engine
