/*
 * Turns one-finger touches into vertical movement of the layer. A touch start resets the drag
 * state and starts a tick that adds up holdTimer_; moves shift targetY_ and, once enough time has
 * gathered, start a short glide towards it. A lift soon after the last move sets targetY_ further
 * on and starts an eased glide. Both ways end in runMoveTo, which reads targetY_, so the target
 * must be set first.
 */
#include "foundation/ScrollLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "foundation/GameGlobals.h"

#include <algorithm>
#include <cmath>

ScrollLayer::ScrollLayer() = default;

bool ScrollLayer::init()
{
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    currentMove_ = nullptr;
    return true;
}

void ScrollLayer::setInitPosition(engine::Vec2 p)
{
    engine::Layer::setPosition(p);
    initPosition_ = p;
}

void ScrollLayer::onScrollTimer(float dt)
{
    holdTimer_ += dt;
}

engine::Vec2 ScrollLayer::touchPoint(const engine::Touch* touch) const
{
    if (!touch)
        return {};
    // Measured in the parent's space, because the layer's own space moves along with the drag.
    engine::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

bool ScrollLayer::ccTouchBegan(engine::Touch* touch)
{
    engine::Vec2 p = touchPoint(touch);
    dragDirection_ = 0;
    // With all points equal, a tap without moves has a step of 0, which onMoveTimer takes as no
    // fling.
    turnPoint_ = lastPoint_ = previousPoint_ = p;
    targetY_ = getPositionY();
    holdTimer_ = 0;
    unschedule(&ScrollLayer::onScrollTimer);
    schedule(&ScrollLayer::onScrollTimer, kScrollTimerInterval);
    return true;
}

void ScrollLayer::ccTouchMoved(engine::Touch* touch)
{
    engine::Vec2 p = touchPoint(touch);
    lastMoveTime_ = engine::Clock::milliseconds();

    // From the second move on, previousPoint_ is two moves back, so half of dy is about one move:
    // touches at 100, 110, 120 and 130 shift the target by 5, 10 and 10.
    float dy = p.y - previousPoint_.y;
    if (dragDirection_ == 0)
        dragDirection_ = dy > 0 ? 1 : -1;
    else if ((dy > 0 && dragDirection_ < 0) || (dy < 0 && dragDirection_ > 0))
        turnPoint_ = p;

    float target = targetY_ + dy * kDragFactor;
    if (target > initPosition_.y)
        target = initPosition_.y;
    if (target < lowerBound())
        target = lowerBound();
    targetY_ = target;

    previousPoint_ = lastPoint_;
    lastPoint_ = p;
    updateTouchMove();
}

void ScrollLayer::updateTouchMove()
{
    if (holdTimer_ < kFollowHoldSeconds)
        return;
    stopAllActions();
    // The glide lasts as long as the time gathered since the last step. With ticks about 0.05 s
    // apart, one is too short for the 0.08 s wait and two give a glide of about 0.10 s.
    runMoveTo(holdTimer_, false);
    holdTimer_ = 0;
}

void ScrollLayer::ccTouchEnded(engine::Touch*)
{
    unschedule(&ScrollLayer::onScrollTimer);
    if (engine::Clock::milliseconds() - lastMoveTime_ <= kFlingWindowMs)
        onMoveTimer();
}

void ScrollLayer::ccTouchCancelled(engine::Touch* touch)
{
    ccTouchEnded(touch);
}

void ScrollLayer::onMoveTimer()
{
    float step = lastPoint_.y - previousPoint_.y;
    if (step == 0)
        return;
    // A drag from 100 up to 160 without a turn flings the layer 60 * 1.5 = 90 on, unless a bound
    // is nearer; in a window 600 high that takes 90 / 600 * 1.3 = 0.195 s.
    float distance = std::fabs(lastPoint_.y - turnPoint_.y) * kFlingDistanceFactor;
    float y = getPositionY();
    if (step > 0)
        targetY_ = std::min(y + distance, initPosition_.y);
    else
        targetY_ = std::max(y - distance, lowerBound());
    updateMove();
}

void ScrollLayer::updateMove()
{
    float height = winSize.height;
    float duration = 0;
    if (height > 0) {
        duration = std::fabs(getPositionY() - targetY_) / height * kFlingSecondsPerWindow;
    } else {
        engine::Log::once("ScrollLayer:no-window", "ScrollLayer: window size unknown before launch; the fling jumps");
    }
    if (currentMove_) {
        stopAllActions();
        currentMove_ = nullptr;
    }
    runMoveTo(duration, true);
}

void ScrollLayer::runMoveTo(float seconds, bool eased)
{
    engine::Vec2 to { winSize.width / 2, targetY_ };
    auto move = engine::MoveTo::create(seconds, to);
    if (eased) {
        auto ease = engine::EaseOut::create(move, kFlingEaseRate);
        currentMove_ = ease;
        runAction(ease);
    } else {
        currentMove_ = move;
        runAction(move);
    }
}
