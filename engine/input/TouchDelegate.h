#pragma once

#include "engine/input/Touch.h"

#include <string>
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
    // Asked of a receiver that named the point of a control in KeyTouchMap: whether that control would take a
    // touch now. A held key waits until it does (engine/input/HeldKeys.h); by default every control does.
    virtual bool takesControlTouch(const std::string& control) const { return true; }
};

// The back-key receiver.
class BackKeyDelegate {
public:
    virtual ~BackKeyDelegate() = default;
    virtual void keyBackClicked() { }
};

} // namespace engine
