#pragma once

#include "boss/Boss5.h"
#include "boss/BossBattleScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

namespace engine {
class ParticleNode;
}

class Enemy;

// The fight against boss 5 (worlds 5 and 8): every 5 s, in a cycle of six, a drifting cloud of gas (attacks 1, 2, 4
// and 5), five kamikaze planes from its five eyes (3), or four waves of three sharks out of the ground (6).
class Boss5BattleScene : public BossBattleScene {
public:
    static constexpr int kNumber = 5;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<Boss5BattleScene>(); }
    static engine::RefPtr<Boss5BattleScene> create() { return engine::createLayer<Boss5BattleScene>(); }

    Boss5BattleScene()
        : BossBattleScene(kNumber)
    { }
    const char* typeName() const override { return "Boss5BattleScene"; }

    void bossAutoMove(float dt) override;
    void bossAttackGas(engine::Node* node);
    void bossAttackPlane();
    void createBossPlaneTimer(float dt);
    void bossPlaneMove(engine::Node* node);
    float getEnemyAttackRotation(Enemy* enemy);
    void removePlane(engine::Node* node);
    void showEnemyPlaneExplodeEffect(engine::Vec2 p);
    void bossAttackShark(engine::Node* node);
    void createBossSharkTimer(float dt);
    void bossSharkMove(engine::Node* node);
    void checkHitPlayer(float dt) override;

    Boss5* boss5() const { return static_cast<Boss5*>(boss); }

    std::vector<engine::RefPtr<engine::ParticleNode>> gasClouds; // those that can still hurt
    EnemyList planes;
    SpriteList sharks; // those that can still hurt
    int bossAttackCount = 0; // attacks started so far
    int planeEyeIndex = 0; // the eye of the last plane of the attack, less one

protected:
    engine::RefPtr<Boss> createBoss() override { return Boss5::createBoss(); }
    void hideBossProjectiles() override;

private:
    void launchPlane(int eye);
    void sharkWave();
};
