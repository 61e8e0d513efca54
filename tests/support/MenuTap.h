#pragma once

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/MenuItem.h"

// Taps a menu item where it shows on the window, through the touch dispatcher as a finger would: down and up at
// the middle of its picture. A hidden or disabled item, like one covered by another, does not fire.
inline void tapItem(const engine::MenuItem* item, int finger = 0)
{
    const engine::Size size = item->getContentSize();
    const engine::Vec2 point = item->convertToWorldSpace({ size.width / 2, size.height / 2 });
    engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
    touches.touchBegan(finger, point);
    touches.touchEnded(finger, point);
}
