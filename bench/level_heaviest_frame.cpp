// Cost of the heaviest frame of the level battle scene: level 40 (world 8), its driver running with every step, the
// whole HUD, 40 zombies with their part rigs chasing the hero across the view, and 100 bullets of mixed kinds in
// flight through them (plain, piercing, explosive and homing), the hero holding the fire button so that his gun adds
// its own. Every iteration puts the zombies back where they started the chase (their walk cycles run on), the
// bullets back in flight, and the hero's and zombies' HP back, so each one measures the same busy frame; "budget%"
// is that frame's share of the 1/60 s a frame may take. The label says how many zombies chased and how many bullets
// flew in the frame measured last.
#include "LevelBench.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/TileMap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kLevel = 40;
constexpr int kWorld = 8;
constexpr int kZombies = 40;
constexpr int kFireFinger = 3;
// The walkers, whose blows reach only a step: at the distances below they chase rather than strike.
const int kChasers[] = { 1, 3, 4, 9 };

class HeaviestFrame {
public:
    HeaviestFrame()
        : game_(kLevel, kWorld)
        , level_(game_.open())
        , shots_(level_)
    {
        // The section's own zombies and those still hidden go; the crowd takes their place.
        for (const auto& zombie : level_->enemies)
            zombie->removeFromParent(true);
        level_->enemies.clear();
        for (HiddenEnemyRecord& hidden : level_->hiddenEnemies)
            hidden = {};

        // The hero in the middle of the view, so that the whole crowd is on the map and in sight of him.
        level_->player->setPositionX(BattleScene::visibleWidth() / 2);
        const engine::Vec2 hero = level_->player->getPosition();
        for (int i = 0; i < kZombies; ++i) {
            // Half on each side, from 110 to 376 points off, on the ground there.
            const float side = i % 2 ? -1.0f : 1.0f;
            const float x = hero.x + side * (110 + 14 * float(i / 2));
            const engine::Vec2 at = level_->MapPos({ x, groundAt(x, hero.y) });
            auto zombie = Enemy::createEnemy(kChasers[i % std::size(kChasers)]);
            zombie->setPosition(at);
            level_->levelMap->addChild(zombie, GameScene::kZZombie);
            zombie->setInitValue(int(at.x), int(at.y), 2000, true, kMarkNone);
            zombie->maxHP = zombie->hpValue = 1000000000;
            level_->enemies.push_back(zombie);
            starts_.push_back(at);
        }
        // A hundred bullets across the view, either way, as a fast gun keeps them coming: most in flight over the
        // crowd's heads (each still tested against every zombie), a few landing in it this frame.
        auto fly = [&](ShotVolley::List list, int tag, const char* image, int count, float y) {
            for (int i = 0; i < count; ++i)
                shots_.add(list, tag, image, { 20 + 780 * float(i) / float(count), y + 6 * float(i % 5) },
                    i % 2 ? -180.0f : 0.0f);
        };
        const float overHeads = hero.y + 200;
        const float intoBodies = hero.y + 50;
        fly(&GameScene::bullets, 16, "shoot_effect/bullet_pistol1.png", 34, overHeads);
        fly(&GameScene::bullets, 16, "shoot_effect/bullet_pistol1.png", 6, intoBodies);
        fly(&GameScene::piercingBullets, 17, "shoot_effect/bullet_pistol2.png", 17, overHeads);
        fly(&GameScene::piercingBullets, 17, "shoot_effect/bullet_pistol2.png", 3, intoBodies);
        fly(&GameScene::explosiveBullets, 18, "shoot_effect/bullet_pistol3.png", 18, overHeads);
        fly(&GameScene::explosiveBullets, 18, "shoot_effect/bullet_pistol3.png", 2, intoBodies);
        fly(&GameScene::homingBullets, 26, "shoot_effect/bullet_rifle6.png", 20, overHeads);

        // The hero's finger on the fire button, as a player's.
        engine::Director::shared().getTouchDispatcher().touchBegan(kFireFinger, level_->fireButton->getPosition());
        reset();
        for (const auto& child : level_->gameLayer->getChildren())
            kept_.insert(child.get());
        engine::Director::shared().mainLoopStep();
    }

    void reset()
    {
        // What the frames before left on the game layer goes: the hero's own shots (no longer in any list) and the
        // hits' numbers and blood. In play a bullet that hits is gone, so even the fastest gun leaves a handful of
        // those a second; the same hitting shots put back every frame would pile up a second's worth of frames'
        // (some 1500 labels) and measure that pile rather than the frame.
        if (!kept_.empty()) {
            std::vector<engine::Node*> left;
            for (const auto& child : level_->gameLayer->getChildren())
                if (!kept_.count(child.get()))
                    left.push_back(child.get());
            for (engine::Node* node : left)
                node->removeFromParent(true);
        }
        shots_.reset();
        for (size_t i = 0; i < starts_.size(); ++i) {
            Enemy* zombie = level_->enemies[i].get();
            zombie->setPosition(starts_[i]);
            zombie->hpValue = zombie->maxHP;
        }
        level_->playerHP = 100;
        level_->magazine = 60;
    }

    // Of the crowd, how many chase now; and how many bullets fly.
    int chasing() const
    {
        int n = 0;
        for (const auto& zombie : level_->enemies)
            n += zombie->state == kEnemyChase;
        return n;
    }
    size_t flying() const
    {
        return level_->bullets.size() + level_->piercingBullets.size() + level_->explosiveBullets.size()
            + level_->homingBullets.size();
    }
    size_t volley() const { return shots_.size(); }

private:
    // The top of the highest road under x at or below the hero's feet (gameLayer points).
    float groundAt(float x, float feet) const
    {
        float best = -1e9f;
        for (int i = 0; i < level_->roadCount; ++i) {
            const engine::Rect& r = level_->roads[i];
            const float left = level_->TruePosX(r.minX());
            if (x < left || x > left + r.size.width)
                continue;
            const engine::Rect onLayer(left, level_->TruePosY(r.minY()), r.size.width, r.size.height);
            const float top = float(BattleRules::slopeLineY(onLayer, level_->roadTypes[i], x));
            if (top <= feet + 20 && top > best)
                best = top;
        }
        return best > -1e9f ? best : feet;
    }

    LevelBench game_;
    GameScene* level_;
    ShotVolley shots_;
    std::vector<engine::Vec2> starts_;
    std::unordered_set<const engine::Node*> kept_; // the game layer as set up, the volley in flight
};

} // namespace

static void BM_LevelHeaviestFrame(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    HeaviestFrame bench;
    Clock::duration frames {};
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
        const auto start = Clock::now();
        engine::Director::shared().mainLoopStep();
        frames += Clock::now() - start;
    }
    const int chasing = bench.chasing();
    const size_t flying = bench.flying();
    // The share of the 1/60 s budget one frame takes, in percent.
    const double seconds = std::chrono::duration<double>(frames).count() / double(state.iterations());
    state.counters["budget%"] = 100 * seconds * 60;
    state.SetLabel(std::to_string(chasing) + " zombies chasing, " + std::to_string(bench.volley())
        + " bullets put in flight (" + std::to_string(flying) + " still flying after the frame), level "
        + std::to_string(kLevel) + " with its HUD");
}
BENCHMARK(BM_LevelHeaviestFrame)->Unit(benchmark::kMicrosecond);
