/*
 * Moves a node from a start position recorded in startWithTarget(), which must therefore run
 * before update(). MoveTo interpolates between two fixed points and so overrides other movement.
 * The relative moves turn t into an offset and leave the writing to moveToOffset(), which lets
 * their start follow outside changes. At t = 1 the exact end value is used, so interpolation
 * rounding does not reach the end.
 */
#include "engine/actions/MoveActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<MoveTo> MoveTo::create(float seconds, Vec2 position)
{
    return makeRef<MoveTo>(preciseSeconds(seconds), position);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2 {};
}

void MoveTo::update(double t)
{
    if (!target_)
        return;
    if (t == 1.0) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(float(start_.x + (end_.x - start_.x) * t), float(start_.y + (end_.y - start_.y) * t));
}

void RelativeMove::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = lastSet_ = target ? target->getPosition() : Vec2 {};
    lastOffset_ = {};
}

void RelativeMove::moveToOffset(Vec2 offset)
{
    if (!target_)
        return;
    // Whatever else moved the node since this action last did (another move, a set position) moves its start
    // along, for the rest of the move.
    Vec2 current = target_->getPosition();
    // With the start at (0, 0) and the node last put at (5, 0), an outside push to (5, 3) makes
    // the start (0, 3); an offset of (6, 0) then gives (6, 3).
    if (current != lastSet_)
        start_ = start_ + (current - lastSet_);
    Vec2 next = start_ + offset;
    target_->setPosition(next);
    lastSet_ = next;
    lastOffset_ = offset;
}

RefPtr<MoveBy> MoveBy::create(float seconds, Vec2 delta)
{
    return makeRef<MoveBy>(preciseSeconds(seconds), delta);
}

void MoveBy::update(double t)
{
    moveToOffset(t == 1.0 ? delta_ : Vec2(float(delta_.x * t), float(delta_.y * t)));
}

RefPtr<JumpBy> JumpBy::create(float seconds, Vec2 delta, float height, int jumps)
{
    if (jumps < 0) {
        Log::line("JumpBy: %d jumps; using 0 (a straight move)", jumps);
        jumps = 0;
    }
    return makeRef<JumpBy>(preciseSeconds(seconds), delta, height, jumps);
}

void JumpBy::update(double t)
{
    if (t == 1.0) {
        moveToOffset(delta_);
        return;
    }
    double hop = std::fmod(t * jumps_, 1.0);
    // 4 * hop * (1 - hop) is a parabola from 0 through 1 at mid-hop and back to 0. With 2 jumps, t
    // = 0.25 gives hop 0.5: full height plus a quarter of delta_.y. Zero jumps keep hop at 0.
    double y = height_ * 4 * hop * (1 - hop) + delta_.y * t;
    moveToOffset({ float(delta_.x * t), float(y) });
}

RefPtr<BezierBy> BezierBy::create(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    return makeRef<BezierBy>(preciseSeconds(seconds), control1, control2, end);
}

void BezierBy::update(double t)
{
    if (t == 1.0) {
        moveToOffset(end_);
        return;
    }
    // The curve's first point is the offset zero, so its term drops out. At t = 0.5 the remaining
    // weights are 0.375, 0.375 and 0.125.
    auto bezier = [t](double b, double c, double d) {
        double u = 1 - t;
        return 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    moveToOffset({ float(bezier(control1_.x, control2_.x, end_.x)), float(bezier(control1_.y, control2_.y, end_.y)) });
}

} // namespace engine
