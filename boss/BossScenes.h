#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

// The five boss fights by number (1 to 5) and by the boss id a map names (1000, 1010, 1020, 1030, 1040).
namespace BossScenes {

// 1 to 5 for the five boss ids, 0 for any other value.
int numberForId(int bossId);
// A new scene holding boss fight k (1 to 5); nullptr for any other k.
engine::RefPtr<engine::Scene> scene(int k);

} // namespace BossScenes
