#pragma once

#include "engine/scene/MenuItemSprite.h"

#include <string>

namespace engine {

// A sprite item made from image files; an empty path leaves that look out (the normal one is used instead).
class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(
        const std::string& normal, const std::string& selected, const std::string& disabled = "", Handler handler = {})
    {
        auto item = makeRef<MenuItemImage>();
        item->setNormalImage(Sprite::create(normal).get());
        if (!selected.empty())
            item->setSelectedImage(Sprite::create(selected).get());
        if (!disabled.empty())
            item->setDisabledImage(Sprite::create(disabled).get());
        item->setHandler(std::move(handler));
        return item;
    }
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected, Handler handler)
    {
        return create(normal, selected, "", std::move(handler));
    }

    const char* typeName() const override { return "MenuItemImage"; }
};

} // namespace engine
