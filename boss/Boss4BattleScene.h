#pragma once

#include "boss/Boss4.h"
#include "boss/BossBattleScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

// The fight against boss 4 (worlds 4 and 7): every 5 s it turns to the hero and attacks, in a cycle of six: it
// blinks in 200 points beside him and strikes with its stick (attacks 1, 2, 4 and 5), throws a slow fireball that
// burns where he stood for about 10 s (3), or conjures four sticks in the air that shoot down their line at him (6).
class Boss4BattleScene : public BossBattleScene {
public:
    static constexpr int kNumber = 4;
    static constexpr int kRemoteSticks = 4;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<Boss4BattleScene>(); }
    static engine::RefPtr<Boss4BattleScene> create() { return engine::createLayer<Boss4BattleScene>(); }

    Boss4BattleScene()
        : BossBattleScene(kNumber)
    { }
    const char* typeName() const override { return "Boss4BattleScene"; }

    void bossAutoMove(float dt) override;
    void bossAttackHandStickChangePos();
    void bossAttackHandStick(engine::Node* node);
    void removeHandStick(engine::Node* node);
    void bossAttackFire();
    void checkHitPlayerWithBossFireTimer(float dt);
    void bossAttackRemoteSticks();
    void bossSticksChangeRotateTimer(float dt);
    void bossStickSomeChangeRotate(engine::Node* node);
    void bossAttackSticksMove(float dt);
    void checkHitPlayer(float dt) override;

    Boss4* boss4() const { return static_cast<Boss4*>(boss); }

    engine::Sprite* handStickSprite = nullptr; // the striking stick
    engine::Sprite* fireballSprite = nullptr;
    // The remote sticks of the current attack: `remoteSticks` those that can still hurt (emptied by their one hit),
    // `flyingSticks` all four for their aim and flight, so that a hit while they hover does not leave them hanging.
    SpriteList remoteSticks;
    SpriteList flyingSticks;
    int bossAttackCount = 0; // attacks started so far
    bool stickHit = false; // the striking stick has hurt the hero
    int fireTicks = 0; // fire-timer ticks of the current fireball

protected:
    engine::RefPtr<Boss> createBoss() override { return Boss4::createBoss(); }
    void hideBossProjectiles() override;
};
