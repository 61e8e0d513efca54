// Cost of the hero's shots in a busy frame of the level battle scene: 100 live bullets of mixed kinds against 40
// zombies on level 1's first stand-in section, with the whole HUD built. Every iteration puts the bullets back where
// they started and the zombies back to full HP, so each one measures the same frame.
//
// Two shapes of the bullet mix:
// - flying: 40 plain, 20 piercing, 20 explosive and 20 homing bullets in flight above the zombies, so every bullet
//   is moved and tested against the roads, the obstacles and all 40 zombies, and none hits;
// - mixed: the same kinds flying, and besides them bullets that hit: a plain bullet in the crowd, 5 piercing ones
//   through it, and 10 shrapnel pieces steering at it.
// BM_WeaponHitPasses times the six bullet passes alone; BM_WeaponFrame the passes and the engine's frame (actions,
// the zombies' rigs, the hit effects). "allocs" counts heap allocations per timed iteration.
#include "LevelBench.h"

#include "battle/Enemy.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> allocations { 0 };

} // namespace

// Kept out of line: inlined into a caller's delete expression, GCC takes the free() below for a mismatch with that
// caller's new.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kZombies = 40;
const int kZombieTypes[] = { 1, 2, 3, 4, 6, 7, 8, 9 };

class WeaponBench {
public:
    explicit WeaponBench(bool withHits)
        : game_(1, 1)
        , level_(game_.open())
        , shots_(level_)
    {
        level_->stopUpdateTimer(); // only the passes and the engine's frame run
        level_->enemies.clear();

        // The crowd stands on a line of its own, 15 points apart, across the view.
        for (int i = 0; i < kZombies; ++i) {
            auto zombie = Enemy::createEnemy(kZombieTypes[i % std::size(kZombieTypes)]);
            zombie->setPosition(level_->MapPos({ 200 + 15 * float(i), 120 }));
            level_->levelMap->addChild(zombie, GameScene::kZZombie);
            zombie->setInitValue(int(zombie->getPositionX()), 120, 0, false, kMarkNone);
            zombie->stopEnemyAction();
            zombie->maxHP = zombie->hpValue = 1000000000;
            level_->enemies.push_back(zombie);
        }

        // Flying above the crowd (y 420 clears every kind's box), moving right or left.
        auto fly = [&](ShotVolley::List list, int tag, const char* image, int count) {
            for (int i = 0; i < count; ++i)
                add(list, tag, image, { 60 + 17 * float(i), 420 + 12 * float(i % 4) }, i % 2 ? -180.0f : 0.0f);
        };
        const int flyingPlain = withHits ? 39 : 40;
        const int flyingPiercing = withHits ? 15 : 20;
        const int flyingHoming = withHits ? 10 : 20;
        fly(&GameScene::bullets, 16, "shoot_effect/bullet_pistol1.png", flyingPlain);
        fly(&GameScene::piercingBullets, 17, "shoot_effect/bullet_pistol2.png", flyingPiercing);
        fly(&GameScene::explosiveBullets, 18, "shoot_effect/bullet_pistol3.png", 20);
        // Homing bullets far from the crowd's chests keep flying straight; they still look at every zombie.
        fly(&GameScene::homingBullets, 26, "shoot_effect/bullet_rifle6.png", flyingHoming);
        if (withHits) {
            add(&GameScene::bullets, 16, "shoot_effect/bullet_pistol1.png", { 400, 170 }, 0);
            for (int i = 0; i < 5; ++i)
                add(&GameScene::piercingBullets, 17, "shoot_effect/bullet_pistol2.png", { 250 + 100 * float(i), 180 },
                    0);
            for (int i = 0; i < 10; ++i)
                add(&GameScene::homingBullets, 31, "shoot_effect/bullet_rifle11_small.png",
                    { 220 + 50 * float(i), 330 }, -90);
        }
    }

    // Back to the starting frame: every bullet in its list, at its place; every zombie at full HP.
    void reset()
    {
        shots_.reset();
        for (const auto& z : level_->enemies)
            z->hpValue = z->maxHP;
    }

    GameScene* level() const { return level_; }
    size_t shotCount() const { return shots_.size(); }

private:
    void add(ShotVolley::List list, int tag, const char* image, engine::Vec2 at, float rotation)
    {
        shots_.add(list, tag, image, at, rotation);
    }

    LevelBench game_;
    GameScene* level_ = nullptr;
    ShotVolley shots_;
};

void label(benchmark::State& state, const WeaponBench& bench, long allocs, bool withHits)
{
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(withHits ? "mixed" : "flying") + ", " + std::to_string(bench.shotCount()) + " bullets, "
        + std::to_string(bench.level()->enemies.size()) + " zombies");
}

} // namespace

static void BM_WeaponHitPasses(benchmark::State& state)
{
    const bool withHits = state.range(0) != 0;
    WeaponBench bench(withHits);
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::shared().mainLoopStep(); // the last pass's effects move on and expire
        bench.reset();
        long before = allocations.load();
        state.ResumeTiming();
        bench.level()->checkHitEnemyWithGun(kFrame);
        allocs += allocations.load() - before;
    }
    label(state, bench, allocs, withHits);
}
BENCHMARK(BM_WeaponHitPasses)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_WeaponFrame(benchmark::State& state)
{
    const bool withHits = state.range(0) != 0;
    WeaponBench bench(withHits);
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        long before = allocations.load();
        state.ResumeTiming();
        bench.level()->checkHitEnemyWithGun(kFrame);
        engine::Director::shared().mainLoopStep();
        allocs += allocations.load() - before;
    }
    label(state, bench, allocs, withHits);
}
BENCHMARK(BM_WeaponFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
