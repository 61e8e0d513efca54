#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

#include <vector>

namespace engine {

// A full-window layer at (0, 0) holding menu items. While on the running scene it is served before every
// layer: a touch that begins on one of its items (visible through every ancestor, enabled, hit-tested
// against the item's box through all transforms; opacity does not matter) belongs to the menu and reaches
// no layer. The item shows its selected look while the finger is on it, drops it when the finger moves off
// (and takes it again when the finger comes back), and fires on release inside it. Where items overlap,
// the one drawn on top (higher z, then added later) wins. A touch that begins elsewhere passes on.
class Menu : public Layer {
public:
    static RefPtr<Menu> create() { return createWithArray({}); }
    template <class... Items> static RefPtr<Menu> create(Items&&... items)
    {
        return createWithArray({ static_cast<MenuItem*>(&*items)... });
    }
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);

    Menu();
    ~Menu() override;
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The item under a finger now (while a touch is held on one), else nullptr.
    MenuItem* getSelectedItem() const { return tracking_ ? held_.get() : nullptr; }

    // The topmost pressable item at a window point, or nullptr.
    MenuItem* itemForTouch(Vec2 windowPoint) const;
    // Whether a window point lies on the item's box and the item can be pressed.
    static bool canPress(const MenuItem* item, Vec2 windowPoint);

    // Lay the items out in a column / row centred on the menu's origin, `padding` points apart.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void registerWithTouchDispatcher() override;
    void onExit() override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

private:
    void dropPress();

    bool enabled_ = true;
    bool tracking_ = false;
    int touchId_ = 0;
    RefPtr<MenuItem> held_;
};

} // namespace engine
