#pragma once

#include "boss/Boss2.h"
#include "boss/BossBattleScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

// The fight against boss 2 (worlds 2 and 6): within 150 points it strikes with its hand three times and then, every
// fourth attack, rises and fires a volley of three shots fanning down; otherwise it walks up to the hero.
class Boss2BattleScene : public BossBattleScene {
public:
    static constexpr int kNumber = 2;
    static constexpr int kVolleyShots = 3;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<Boss2BattleScene>(); }
    static engine::RefPtr<Boss2BattleScene> create() { return engine::createLayer<Boss2BattleScene>(); }

    Boss2BattleScene()
        : BossBattleScene(kNumber)
    { }
    const char* typeName() const override { return "Boss2BattleScene"; }

    void bossAutoMove(float dt) override;
    void bossAttackHand(engine::Node* node);
    void removeHand(engine::Node* node);
    void bossAttackSpreadStart();
    void bossAttackSpread(engine::Node* node);
    void checkHitPlayer(float dt) override;

    Boss2* boss2() const { return static_cast<Boss2*>(boss); }

    engine::Sprite* handSprite = nullptr; // the hand strike in flight
    SpriteList spreadShots; // the volley in flight
    int bossAttackCount = 0; // attacks started so far
    bool spreadHit = false; // a volley shot hurt the hero since the volley began or a shot last left the screen
    bool handHit = false;

protected:
    engine::RefPtr<Boss> createBoss() override { return Boss2::createBoss(); }
    void hideBossProjectiles() override;
};
