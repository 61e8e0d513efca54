#pragma once

#include "battle/BattleFixture.h"

#include "boss/Boss1BattleScene.h"
#include "boss/Boss2BattleScene.h"
#include "boss/Boss3BattleScene.h"
#include "boss/Boss4BattleScene.h"
#include "boss/Boss5BattleScene.h"
#include "boss/BossScenes.h"
#include "engine/cache/AnimationCache.h"
#include "foundation/CommonUtiles.h"
#include "foundation/SplashScene.h"

// A boss fight on a fixture arena: the world's arena and backgrounds written as TMX text (a floor at 128 across the
// map, the screen stop at x 2300 so that the arena's 1500..2300 is on screen, the boss 16 above the floor), the
// named animations in the cache as the splash screen leaves them, and the level-battle helpers (queued random
// numbers, touches, HUD presses).
class BossFixture : public BattleFixture {
protected:
    static constexpr int kFloorTop = 128;
    static constexpr int kStopX = 2300;
    static constexpr int kArenaOnScreen = 800 - kStopX; // the arena's x on the design window
    static constexpr int kBossX = 1980; // 480 on screen, 330 from the hero at the start

    void SetUp() override
    {
        BattleFixture::SetUp();
        sound_effect = true; // so the fight's sounds are heard, and recorded
        for (const SplashScene::NamedAnimation& a : SplashScene::animationCatalogue()) {
            auto animation = CommonUtiles::newAnimation(a.prefix, 1, a.frames, a.delay, false);
            engine::AnimationCache::shared().addAnimation(animation, a.name);
        }
    }

    // The arena of a world, its boss `bossId` at arena x `bossX` (no boss with 0).
    FixtureMap arena(int bossId, int bossX = kBossX) const
    {
        FixtureMap map(75);
        map.road(0, 0, map.width(), kFloorTop);
        map.obstacle(kStopX, kFloorTop, { { "stop", 100 } });
        if (bossId)
            map.zombie("monster3", bossX, kFloorTop + 16, { { "id", bossId } });
        return map;
    }

    // Opens boss fight k in world `world` on that world's fifth level, on `map` (the standard arena when none).
    BossBattleScene* openBoss(int k, int world = 0, const FixtureMap* map = nullptr)
    {
        if (world == 0)
            world = k;
        writeSection(world * 1000 + 6, map ? *map : arena(1000 + 10 * (k - 1)));
        writeBackgrounds(world);
        store->setInt(ProgressKey::currentLevel, world * 5);
        store->setInt(ProgressKey::selectedMap, world);
        engine::Director::shared().runWithScene(BossScenes::scene(k));
        fight = runningLayer<BossBattleScene>();
        return fight;
    }

    // Steps through the warning intro until the driver runs (about 3.07 s).
    void stepUntilFightStarts()
    {
        ASSERT_GT(stepUntil(240, [this] { return fight->isUpdateTimerRunning(); }), 0);
    }

    template <class T> T* as() const { return dynamic_cast<T*>(fight); }
    Boss* bossActor() const { return fight->boss; }
    engine::Vec2 bossOnScreen() const { return fight->TruePos(fight->boss->getPosition()); }
    // Puts the hero `dx` points from the boss (negative: left of it), on the floor.
    void heroAt(float x) { fight->player->setPositionX(x); }

    // The frames in which a sound id was played.
    std::vector<uint64_t> soundFrames(int soundId) const
    {
        std::vector<uint64_t> frames;
        for (const engine::AudioCall& call : audio().calls())
            if (call.kind == engine::AudioCall::Kind::Play && call.file == CommonUtiles::soundFile(soundId))
                frames.push_back(call.frame);
        return frames;
    }

    BossBattleScene* fight = nullptr;
};
