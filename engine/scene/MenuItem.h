#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// Something a menu can press: a tag, one handler that receives the item, enabled and selected states.
// Visibility is the node's own (a hidden item, or one under a hidden parent, cannot be pressed).
class MenuItem : public Node {
public:
    using Handler = std::function<void(MenuItem*)>;

    // A bare item without a picture (its box is its content size).
    static RefPtr<MenuItem> create(Handler handler = {});

    MenuItem();
    const char* typeName() const override { return "MenuItem"; }
    MenuItem* asMenuItem() override { return this; }

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void setCallback(Handler handler) { setHandler(std::move(handler)); }
    bool hasHandler() const { return bool(handler_); }

    // Calls the handler when the item is enabled (the item stays alive for the call).
    virtual void activate();
    // The pressed look, programmatic or while a finger is on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // The box in the parent's coordinates.
    Rect rect() const { return boundingBox(); }

protected:
    // Called whenever the enabled or selected state changes, to switch the picture.
    virtual void stateChanged() { }

private:
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
