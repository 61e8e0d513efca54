#pragma once

#include "boss/Boss3.h"
#include "boss/BossBattleScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

namespace engine {
class ParticleNode;
}

// The fight against boss 3 (world 3): every 5 s, whatever the hero does, a cycle of six attacks: a fan of eight
// spinning bombs (attacks 1, 2, 4 and 5), three bombs aimed at the hero (3), and a jump to the other side of the
// screen followed by five pairs of bombs raining from the top (6).
class Boss3BattleScene : public BossBattleScene {
public:
    static constexpr int kNumber = 3;
    static constexpr int kFanBombs = 8;

    // The speed of a bomb in points a frame, hung on the bomb.
    struct BombVelocity : engine::NodeRecord {
        float vx = 0, vy = 0;
    };

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<Boss3BattleScene>(); }
    static engine::RefPtr<Boss3BattleScene> create() { return engine::createLayer<Boss3BattleScene>(); }

    Boss3BattleScene()
        : BossBattleScene(kNumber)
    { }
    const char* typeName() const override { return "Boss3BattleScene"; }

    void bossAutoMove(float dt) override;
    void bossAttackBomb1(engine::Node* node);
    void bossAttackBomb2(engine::Node* node);
    void createBossBomb2Timer(float dt);
    void changeBossAttackDirection();
    void bossAttackBomb3(engine::Node* node);
    void createBossBomb3Timer(float dt);
    engine::Sprite* showBossBombFireEffect(engine::Vec2 p);
    void checkHitPlayer(float dt) override;

    Boss3* boss3() const { return static_cast<Boss3*>(boss); }

    SpriteList fanBombs;
    SpriteList bombs; // aimed and falling
    std::vector<engine::RefPtr<engine::ParticleNode>> fanTrails; // by the index of their bomb
    std::vector<engine::RefPtr<engine::ParticleNode>> bombTrails;
    int bossAttackCount = 1; // the number of the next attack
    float bombSpeed = 8.0f;

protected:
    engine::RefPtr<Boss> createBoss() override { return Boss3::createBoss(); }
    void hideBossProjectiles() override;

private:
    // Where the bombs leave the boss: above its head, on the side it faces.
    engine::Vec2 bombStart() const;
    void addBomb(SpriteList& list, std::vector<engine::RefPtr<engine::ParticleNode>>& trails, engine::Vec2 at,
        float rotation, engine::Vec2 velocity);
    void addAimedBomb();
    void addFallingPair();
    // Takes bomb i and its trail out of their lists and off the layer.
    static void removeBomb(SpriteList& list, std::vector<engine::RefPtr<engine::ParticleNode>>& trails, size_t i);
};
