#pragma once

#include "battle/BattleRecords.h"
#include "engine/core/Geometry.h"

// One frame of a moving platform: `speed` points along its current leg, clamped at both ends of its path, where
// the leg turns.
engine::Vec2 stepPlatform(PlatformMotion& motion, engine::Vec2 position);
