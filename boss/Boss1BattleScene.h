#pragma once

#include "boss/Boss1.h"
#include "boss/BossBattleScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

// The fight against boss 1 (world 1): within 280 points it lashes its tongue, within 180 it punches, and it switches
// between the two each time the hero escapes the distance it stood at; otherwise it walks up to him.
class Boss1BattleScene : public BossBattleScene {
public:
    static constexpr int kNumber = 1;
    static constexpr float kHandReach = 180;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<Boss1BattleScene>(); }
    static engine::RefPtr<Boss1BattleScene> create() { return engine::createLayer<Boss1BattleScene>(); }

    Boss1BattleScene()
        : BossBattleScene(kNumber)
    { }
    const char* typeName() const override { return "Boss1BattleScene"; }

    void bossAutoMove(float dt) override;
    void bossAttackTongue(engine::Node* node);
    void bossAttackHand(engine::Node* node);
    void removeTongue(engine::Node* node);
    void removeHand(engine::Node* node);
    void checkHitPlayer(float dt) override;

    Boss1* boss1() const { return static_cast<Boss1*>(boss); }

    engine::Sprite* tongueSprite = nullptr; // the tongue in flight
    engine::Sprite* handSprite = nullptr; // the hand in flight
    int bossAttackMode = 0; // 0 the tongue, 1 the hand
    bool tongueArmed = false; // the tongue in flight can still hurt
    bool handArmed = false;
    bool bossInRange = false; // the boss stood within its current reach on an earlier frame

protected:
    engine::RefPtr<Boss> createBoss() override { return Boss1::createBoss(); }
};
