/*
 * Maps a boss id to a fight number and a fight number to a new scene. The two chain without a
 * check between them: an unknown id gives 0, and scene answers 0 with nullptr.
 */
#include "boss/BossScenes.h"

#include "boss/Boss1BattleScene.h"
#include "boss/Boss2BattleScene.h"
#include "boss/Boss3BattleScene.h"
#include "boss/Boss4BattleScene.h"
#include "boss/Boss5BattleScene.h"

namespace BossScenes {

namespace {
constexpr int kFirstBossId = 1000;
constexpr int kBossIdStep = 10;
constexpr int kBossCount = 5;
} // namespace

int numberForId(int bossId)
{
    int offset = bossId - kFirstBossId;
    // 1020 has offset 20 and gives fight 3. 1015 fails the step test, 1050 would be a sixth fight,
    // and ids below 1000 are refused before the division.
    if (offset < 0 || offset % kBossIdStep != 0 || offset / kBossIdStep >= kBossCount)
        return 0;
    return offset / kBossIdStep + 1;
}

engine::RefPtr<engine::Scene> scene(int k)
{
    switch (k) {
    case 1:
        return Boss1BattleScene::scene();
    case 2:
        return Boss2BattleScene::scene();
    case 3:
        return Boss3BattleScene::scene();
    case 4:
        return Boss4BattleScene::scene();
    case 5:
        return Boss5BattleScene::scene();
    default:
        return nullptr;
    }
}

} // namespace BossScenes
