#pragma once

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

// A menu item drawn with one of three sprites: the disabled one while disabled (when given), the selected one
// while pressed (when given), else the normal one. The item's content size is the normal image's size. The
// images are held by the item, not listed among its children (the children are the game's own), but they
// enter, exit and clean up with it, so their actions run; the renderer draws getCurrentImage() at the item's
// origin, under the item's transform, below its children.
class MenuItemSprite : public MenuItem {
public:
    // The sprites may be fresh temporaries: the item holds them before the call returns.
    static RefPtr<MenuItemSprite> create(const RefPtr<Sprite>& normal, const RefPtr<Sprite>& selected,
        const RefPtr<Sprite>& disabled = nullptr, Handler handler = {});
    static RefPtr<MenuItemSprite> create(const RefPtr<Sprite>& normal, const RefPtr<Sprite>& selected, Handler handler)
    {
        return create(normal, selected, nullptr, std::move(handler));
    }

    const char* typeName() const override { return "MenuItemSprite"; }
    void describe(std::string& out) const override;
    void draw(Canvas& canvas, const AffineTransform& toCanvas) override;

    // Swap a whole sprite (nullptr clears the selected or disabled look; a null normal image gives size 0).
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    // Replace a look's picture in place: the sprite keeps its opacity, colour and flips.
    void setNormalImage(const std::string& imagePath);
    void setSelectedImage(const std::string& imagePath);
    void setDisabledImage(const std::string& imagePath);
    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return selected_.get(); }
    Sprite* getDisabledImage() const { return disabled_.get(); }
    Sprite* getCurrentImage() const;

    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B color) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    void adopt(RefPtr<Sprite>& slot, Sprite* image);
    void replacePicture(RefPtr<Sprite>& slot, const std::string& imagePath);
    void sizeToNormal();

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> selected_;
    RefPtr<Sprite> disabled_;
};

} // namespace engine
