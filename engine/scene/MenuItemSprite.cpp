/*
 * Gives a pressable item up to three looks and keeps them in step with it. Every sprite comes in
 * through adopt(), which places it, matches it to the item's running state and refuses one that
 * has a parent. getCurrentImage() picks the look afresh at each draw from the enabled and selected
 * flags, so a state change needs no switching step. Opacity, colour, enter, exit and cleanup are
 * passed on by hand, since the walks in Node reach children and these sprites are not among them.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/scene/TreeDumpText.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(
    const RefPtr<Sprite>& normal, const RefPtr<Sprite>& selected, const RefPtr<Sprite>& disabled, Handler handler)
{
    auto item = makeRef<MenuItemSprite>();
    if (!normal)
        Log::line("MenuItemSprite: no normal image; the item has size 0");
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setHandler(std::move(handler));
    return item;
}

void MenuItemSprite::draw(Canvas& canvas, const AffineTransform& toCanvas)
{
    // The look is drawn as if it were the item's first child, so its own scale or actions still show.
    if (Sprite* image = getCurrentImage())
        image->visit(canvas, toCanvas);
}

Sprite* MenuItemSprite::getCurrentImage() const
{
    // Disabled is tested first: an item both disabled and pressed shows the disabled sprite or,
    // lacking one, the selected sprite.
    if (!isEnabled() && disabled_)
        return disabled_.get();
    if (isSelected() && selected_)
        return selected_.get();
    return normal_.get();
}

void MenuItemSprite::adopt(RefPtr<Sprite>& slot, Sprite* image)
{
    if (slot.get() == image)
        return;
    if (image && image->getParent()) {
        Log::line("MenuItemSprite: image \"%s\" already has a parent; ignored", image->getImagePath().c_str());
        return;
    }
    // The outgoing sprite exits while the slot still holds it, as this may be its last reference.
    if (slot && slot->isRunning())
        slot->onExit();
    slot = image;
    if (!image)
        return;
    // The picture fills the item's box from its lower left.
    image->setAnchorPoint({ 0, 0 });
    image->setPosition(0, 0);
    // On an item not yet running the sprite waits for the item's own onEnter().
    if (isRunning())
        image->onEnter();
}

void MenuItemSprite::replacePicture(RefPtr<Sprite>& slot, const std::string& imagePath)
{
    if (slot)
        slot->setTexture(imagePath);
    else
        adopt(slot, Sprite::create(imagePath).get());
}

void MenuItemSprite::sizeToNormal()
{
    setContentSize(normal_ ? normal_->getContentSize() : Size {});
}

void MenuItemSprite::setNormalImage(Sprite* image)
{
    adopt(normal_, image);
    // Measures normal_ rather than the argument, as adopt() may have refused the image and kept
    // the old one.
    sizeToNormal();
}

void MenuItemSprite::setSelectedImage(Sprite* image)
{
    adopt(selected_, image);
}
void MenuItemSprite::setDisabledImage(Sprite* image)
{
    adopt(disabled_, image);
}

void MenuItemSprite::setNormalImage(const std::string& imagePath)
{
    replacePicture(normal_, imagePath);
    sizeToNormal();
}

void MenuItemSprite::setSelectedImage(const std::string& imagePath)
{
    replacePicture(selected_, imagePath);
}
void MenuItemSprite::setDisabledImage(const std::string& imagePath)
{
    replacePicture(disabled_, imagePath);
}

void MenuItemSprite::setOpacity(uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    // Reaches the sprites held now; one put in a slot later keeps its own opacity.
    for (Sprite* s : { normal_.get(), selected_.get(), disabled_.get() })
        if (s)
            s->setOpacity(opacity);
}

void MenuItemSprite::setColor(Color3B color)
{
    MenuItem::setColor(color);
    for (Sprite* s : { normal_.get(), selected_.get(), disabled_.get() })
        if (s)
            s->setColor(color);
}

void MenuItemSprite::onEnter()
{
    // The running check keeps a sprite that fills two slots from entering twice.
    for (Sprite* s : { normal_.get(), selected_.get(), disabled_.get() })
        if (s && !s->isRunning())
            s->onEnter();
    MenuItem::onEnter();
}

void MenuItemSprite::onExit()
{
    for (Sprite* s : { normal_.get(), selected_.get(), disabled_.get() })
        if (s && s->isRunning())
            s->onExit();
    MenuItem::onExit();
}

void MenuItemSprite::cleanup()
{
    for (Sprite* s : { normal_.get(), selected_.get(), disabled_.get() })
        if (s)
            s->cleanup();
    MenuItem::cleanup();
}

void MenuItemSprite::describe(std::string& out) const
{
    Sprite* current = getCurrentImage();
    appendQuotedField(out, "image", current ? current->getImagePath() : std::string());
}

} // namespace engine
