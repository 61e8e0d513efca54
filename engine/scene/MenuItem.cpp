#include "engine/scene/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Handler handler)
{
    auto item = makeRef<MenuItem>();
    item->setHandler(std::move(handler));
    return item;
}

MenuItem::MenuItem()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

void MenuItem::activate()
{
    if (!enabled_ || !handler_)
        return;
    // The handler may remove this item, its menu or the whole scene, or replace itself.
    RefPtr<MenuItem> self(this);
    Handler handler = handler_;
    handler(this);
}

void MenuItem::selected()
{
    selected_ = true;
    stateChanged();
}

void MenuItem::unselected()
{
    selected_ = false;
    stateChanged();
}

void MenuItem::setEnabled(bool on)
{
    enabled_ = on;
    stateChanged();
}

} // namespace engine
