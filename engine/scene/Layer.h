#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-window node that can receive touches and the back key. Delivery is registered while the layer
// is on the running scene and switched on with setTouchEnabled / setKeypadEnabled.
class Layer : public Node, public TouchDelegate, public BackKeyDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static RefPtr<Layer> create();
    Layer();
    ~Layer() override;
    const char* typeName() const override { return "Layer"; }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Applies from the next registration; the defaults are multi-touch, priority 0, not swallowing.
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows) { swallows_ = swallows; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Overridable registration (a screen may register itself differently).
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool registered_ = false;
    bool keypadRegistered_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallows_ = false;
};

} // namespace engine
