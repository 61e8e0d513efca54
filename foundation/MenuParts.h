#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

// Small builders the menu pages and the arsenal share for the pieces they place inside an already scaled parent (a
// panel, a bar, a button): there a picture keeps its own scale of 1 and a position in the parent's own points, unlike
// CommonUtiles::newSprite, which scales for the device.
namespace MenuParts {

// The picture at (x, y) of the parent, centre anchored, added at z.
engine::RefPtr<engine::Sprite> addPicture(engine::Node* parent, const std::string& file, float x, float y, int z = 0);

// White text in a box, vertically centred, placed by its anchor at `position` and added at z.
engine::RefPtr<engine::Label> addLabel(engine::Node* parent, const std::string& text, const std::string& font,
    float size, engine::Size box, engine::TextHAlignment align, engine::Vec2 anchor, engine::Vec2 position, int z = 0);

// One picture for all three looks of an item (normal, pressed and disabled).
void setLooks(engine::MenuItemSprite* item, const std::string& image);

// Whether "main_guide" + step has been set: the tutorial step is done (or, for the hand-on steps, pending).
bool guideDone(int step);

// "%d" of a number.
std::string number(int value);

} // namespace MenuParts
