#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto menu = makeRef<Menu>();
    for (MenuItem* item : items) {
        if (!item) {
            Log::line("Menu: null item skipped");
            continue;
        }
        menu->addChild(item);
    }
    return menu;
}

Menu::Menu()
{
    setPosition(0, 0);
    // Registered (as a menu, see registerWithTouchDispatcher) whenever it enters the running scene.
    setTouchEnabled(true);
}

Menu::~Menu()
{
    Director::shared().getTouchDispatcher().removeDelegate(this);
}

void Menu::registerWithTouchDispatcher()
{
    Director::shared().getTouchDispatcher().addMenuDelegate(this, this);
}

void Menu::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        dropPress();
}

void Menu::dropPress()
{
    if (held_ && held_->isSelected())
        held_->unselected();
    held_ = nullptr;
    tracking_ = false;
}

void Menu::onExit()
{
    // A finger held across leaving the scene must not leave an item stuck pressed or fire later.
    dropPress();
    Layer::onExit();
}

namespace {

bool degenerate(const AffineTransform& t)
{
    return std::fabs(t.a * t.d - t.b * t.c) < 1e-12f;
}

// Whether `point`, in the space `toSpace` maps the item into, lies on the item's box. A zero scale leaves nothing to
// touch (and no inverse).
bool onItem(const MenuItem& item, const AffineTransform& toSpace, Vec2 point)
{
    if (degenerate(toSpace))
        return false;
    Vec2 local = toSpace.inverted().apply(point);
    Size size = item.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace

bool Menu::canPress(const MenuItem* item, Vec2 windowPoint)
{
    if (!item || !item->isEnabled() || !item->isVisibleInTree())
        return false;
    return onItem(*item, item->nodeToWorldTransform(), windowPoint);
}

MenuItem* Menu::itemForTouch(Vec2 windowPoint) const
{
    // The walk up the tree is done once for the whole menu: the point goes into the menu's own space, and each
    // item then costs only its own transform. A touch that misses every item of a long menu stays cheap.
    if (!isVisibleInTree())
        return nullptr;
    const AffineTransform menuToWorld = nodeToWorldTransform();
    if (degenerate(menuToWorld))
        return nullptr;
    const Vec2 inMenu = menuToWorld.inverted().apply(windowPoint);
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        MenuItem* item = (*it)->asMenuItem();
        if (item && item->isEnabled() && item->isVisible() && onItem(*item, item->nodeToParentTransform(), inMenu))
            return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch)
{
    if (!touch)
        return false;
    // The same finger beginning again means its end never reached us (the dispatcher forgot it, as at the
    // start of a scene fade): drop the stale press instead of refusing every touch from now on.
    if (tracking_ && touch->id == touchId_)
        dropPress();
    if (tracking_ || !enabled_ || !isVisibleInTree())
        return false;
    MenuItem* item = itemForTouch(touch->location);
    if (!item)
        return false;
    tracking_ = true;
    touchId_ = touch->id;
    held_ = item;
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch)
{
    if (!touch || !tracking_ || touch->id != touchId_ || !held_)
        return;
    // Only the item the touch began on can light up again; sliding onto another item does not take it.
    bool on = held_->getParent() == this && canPress(held_.get(), touch->location);
    if (on && !held_->isSelected())
        held_->selected();
    else if (!on && held_->isSelected())
        held_->unselected();
}

void Menu::ccTouchEnded(Touch* touch)
{
    if (!touch || !tracking_ || touch->id != touchId_)
        return;
    RefPtr<MenuItem> item = held_;
    RefPtr<Menu> self(this);
    bool inside = item && item->getParent() == this && enabled_ && canPress(item.get(), touch->location);
    dropPress();
    if (inside)
        item->activate();
}

void Menu::ccTouchCancelled(Touch* touch)
{
    if (touch && tracking_ && touch->id == touchId_)
        dropPress();
}

void Menu::alignItemsVertically(float padding)
{
    float total = -padding;
    for (auto& child : getChildren())
        total += child->getContentSize().height * child->getScaleY() + padding;
    float y = total / 2;
    for (auto& child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    float total = -padding;
    for (auto& child : getChildren())
        total += child->getContentSize().width * child->getScaleX() + padding;
    float x = -total / 2;
    for (auto& child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

} // namespace engine
