#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

// What a touch receiver implements: the single-touch hooks (a began that returns true claims the touch)
// and the multi-touch hooks (sets of touches with stable ids).
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch) { return false; }
    virtual void ccTouchMoved(Touch* touch) { }
    virtual void ccTouchEnded(Touch* touch) { }
    virtual void ccTouchCancelled(Touch* touch) { }
    virtual void ccTouchesBegan(const std::vector<Touch*>& touches) { }
    virtual void ccTouchesMoved(const std::vector<Touch*>& touches) { }
    virtual void ccTouchesEnded(const std::vector<Touch*>& touches) { }
    virtual void ccTouchesCancelled(const std::vector<Touch*>& touches) { }
};

// The back-key receiver.
class BackKeyDelegate {
public:
    virtual ~BackKeyDelegate() = default;
    virtual void keyBackClicked() { }
};

} // namespace engine
