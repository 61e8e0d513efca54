/*
 * Creates and places the sprites and labels of menu screens, attaches them when a parent is given,
 * and offers small helpers for button images and for tutorial flags kept in the settings store.
 */
#include "foundation/MenuParts.h"

#include "engine/settings/SettingsStore.h"
#include "foundation/ProgressStore.h"

namespace MenuParts {

engine::RefPtr<engine::Sprite> addPicture(engine::Node* parent, const std::string& file, float x, float y, int z)
{
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(x, y);
    // With a null parent the sprite is only returned, and the caller has to hold the reference to
    // keep it alive.
    if (parent)
        parent->addChild(sprite, z);
    return sprite;
}

engine::RefPtr<engine::Label> addLabel(engine::Node* parent, const std::string& text, const std::string& font,
    float size, engine::Size box, engine::TextHAlignment align, engine::Vec2 anchor, engine::Vec2 position, int z)
{
    auto label = engine::Label::create(text, font, size, box, align, engine::TextVAlignment::Center);
    label->setColor({ 255, 255, 255 });
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    if (parent)
        parent->addChild(label, z);
    return label;
}

void setLooks(engine::MenuItemSprite* item, const std::string& image)
{
    item->setNormalImage(image);
    item->setSelectedImage(image);
    item->setDisabledImage(image);
}

bool guideDone(int step)
{
    // A step that was never written reads as false.
    return engine::SettingsStore::shared().getBool(ProgressStore::key(ProgressKey::mainGuide, step), false);
}

std::string number(int value)
{
    return std::to_string(value);
}

} // namespace MenuParts
