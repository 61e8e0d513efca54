#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneFactory.h"

#include <cstdint>

// A layer the player drags up and down with one finger: the layer follows the drag in smoothed steps and, when
// the finger lifts right after a move, flings on, held between two bounds. Its y never rises above the initial
// y and never sinks below initial y - view height + content height (that bound wins when the two cross).
// Touches are single, priority 0 and not swallowed, so the screen under the layer still sees them.
class ScrollLayer : public engine::Layer {
public:
    static constexpr float kScrollTimerInterval = 0.05f;
    // The follow step waits until the finger has been held this long since the previous step.
    static constexpr float kFollowHoldSeconds = 0.08f;
    static constexpr float kDragFactor = 0.5f;
    // A lift within this many milliseconds of the last move flings.
    static constexpr int64_t kFlingWindowMs = 299;
    static constexpr float kFlingDistanceFactor = 1.5f;
    static constexpr float kFlingSecondsPerWindow = 1.3f;
    static constexpr float kFlingEaseRate = 1.2f;

    static engine::RefPtr<ScrollLayer> create() { return engine::createLayer<ScrollLayer>(); }

    ScrollLayer();
    const char* typeName() const override { return "ScrollLayer"; }
    bool init();

    void setInitPosition(engine::Vec2 p);
    void setViewHeight(float height) { viewHeight_ = height; }
    void setContentHeight(float height) { contentHeight_ = height; }

    void onScrollTimer(float dt);
    void updateTouchMove();
    void onMoveTimer();
    void updateMove();

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    float getHoldTimer() const { return holdTimer_; }
    float getTargetY() const { return targetY_; }
    int getDragDirection() const { return dragDirection_; }
    engine::Vec2 getTurnPoint() const { return turnPoint_; }
    engine::Vec2 getInitPosition() const { return initPosition_; }
    engine::Action* getCurrentMove() const { return currentMove_.get(); }
    float lowerBound() const { return initPosition_.y - viewHeight_ + contentHeight_; }

private:
    engine::Vec2 touchPoint(const engine::Touch* touch) const;
    void runMoveTo(float seconds, bool eased);

    float holdTimer_ = 0;
    engine::Vec2 initPosition_;
    float contentHeight_ = 0;
    float viewHeight_ = 0;
    float targetY_ = 0;
    int dragDirection_ = 0;
    engine::Vec2 turnPoint_;
    engine::Vec2 lastPoint_;
    engine::Vec2 previousPoint_;
    engine::RefPtr<engine::Action> currentMove_;
    int64_t lastMoveTime_ = 0; // wall clock, milliseconds
};
