#pragma once

#include "battle/BattleScene.h"
#include "boss/Boss.h"

#include <functional>

namespace engine {
class ProgressBar;
class TileMap;
} // namespace engine

// A boss fight on the shared battle core: one screen, one arena with one floor, the hero against one boss. This
// class holds what the five fights share: the arena and the hero's place on it, the warning intro, the driver,
// damage to the boss with its HP gauge and hit numbers, victory and defeat. Each of Boss1BattleScene to
// Boss5BattleScene adds only its boss: making it, its attack cycle and what its attacks do to the hero.
//
// One class in several files, by concern:
//   BossBattleScene.cpp         set-up, the arena, the warning intro, resume after the pause
//   BossBattleScene.Frame.cpp   the driver updateTimer, the hero's run and his jump on the floor
//   BossBattleScene.Damage.cpp  the hero's weapons against the boss, the hit step, auto-aim
//   BossBattleScene.Gauge.cpp   the boss's HP gauge and the hit numbers
//   BossBattleScene.End.cpp     victory, the revive offer, the revive, defeat
class BossBattleScene : public BattleScene {
public:
    static constexpr int kAlarmSigns = 16;
    static constexpr int kGaugeBars = 4;
    static constexpr int kZBoss = 11;
    static constexpr int kZArenaAttack = 10; // the bosses' strikes on the arena, under the boss
    static constexpr int kZAlarm = 20;
    static constexpr float kAlarmTick = 0.05f;
    static constexpr float kResumeDelaySeconds = 0.3f;

    // What tells the five fights apart in the shared part: the boss, its sounds and two places on the HUD.
    struct Spec {
        int number; // 1 to 5, also the owner id of the overlays
        int bossId; // of the boss object in the arena map
        int appearSound;
        int deathSound;
        bool patrolsAfterIntro; // bosses 1 and 2 walk on their own while the driver is stopped
        int gaugeZ;
        engine::Vec2 targetBarOffset; // from the top middle of the screen, in design points
    };
    static const Spec& specOf(int number);

    explicit BossBattleScene(int number);
    ~BossBattleScene() override;
    bool init();

    engine::Node* worldMap() const override;

    // --- set-up, arena, intro, resume (BossBattleScene.cpp)
    void addMapLayer();
    void bossAlarmTimer1(float dt);
    void bossAlarmEffect2();
    void bossAlarmEffect3();
    void bossAlarmEffect4();
    // The pause overlay's continue: HUD on, the boss's own patrol again, the driver 0.3 s later.
    void setMenuAndTimer() override;

    // --- the driver (BossBattleScene.Frame.cpp)
    void updateTimer(float dt) override;

    // --- damage to the boss (BossBattleScene.Damage.cpp)
    void checkHitBossWithGun(float dt);
    void checkBulletNormal();
    void checkBulletExplode();
    void checkBulletPass();
    void checkBulletFollow(float dt);
    void checkBulletLaser();
    void checkBulletFire();
    void checkHitBossWithGrenade(float dt);
    void checkHitBossWithKnife();
    void checkHitEnemyWithKnife() override { checkHitBossWithKnife(); }
    // The boss's hit box (by its type's body size) around its feet, in gameLayer points, or in arena points.
    engine::Rect bossHitBox() const;
    engine::Rect bossHitBoxOnArena() const;
    // One hit of `damage`: the number, the gauge, the hit points; the hit that leaves less than 1 kills the boss
    // and wins the fight.
    void hitBoss(int damage, bool critical);

    // --- the gauge and the hit numbers (BossBattleScene.Gauge.cpp)
    void showBossHP(int hpBefore, int damage);
    void showBossHitValueEffect(int value, engine::Vec2 p, bool critical, bool instantKill);

    // --- the end of the fight (BossBattleScene.End.cpp)
    void showGameSuccessEffect();
    void showGameSuccessEffect2();
    void showGameSuccessEffect3();
    void successEffectTimer(float dt);
    void saveMeGame() override;
    void showGameFail() override;

    // --- shared with the five fights
    // A live boss: there is one and it is not dying.
    bool bossAlive() const { return boss && boss->state != kBossDead; }
    // The boss turns to face the hero (bosses 1, 2 and 4).
    void setBossMovingDirection();

protected:
    // What each fight gives: its boss, its attack cycle (every frame, after the gun) and what its attacks do to
    // the hero (every frame, after the hits on the boss).
    virtual engine::RefPtr<Boss> createBoss() = 0;
    virtual void bossAutoMove(float dt) = 0;
    virtual void checkHitPlayer(float dt) = 0;
    // The victory hides the shots still flying; these are the boss's own, besides the hero's.
    virtual void hideBossProjectiles() { }

    void pauseWorld() override;
    void missileKillEnemy() override;
    void grenadeBlast(const engine::Rect& blastBox, bool roadBurst) override;

    // Plain and piercing bullets: the floor stops them, the boss takes their hits.
    void straightShotPass(SpriteList& list, bool piercing);
    // The gun's roll and the hit step for a shot of that tag.
    void shotHitsBoss(int tag);

    // The driver's last steps: the run between the screen's edges and the jump on the floor.
    void runStep();
    void floorStep(float dt);
    // A dialog or overlay is open over the fight (the intro's end then leaves the HUD frozen).
    bool dialogOpen() const;
    void buildGauge();

    // What the five attack cycles share.
    // The clock of the bosses that attack on their interval alone (3 to 5): it runs while the boss lives, during an
    // attack too; true when the next attack starts now.
    bool attackDue(float dt);
    // Bosses 1 and 2 walk at the hero, facing him, at their own pace.
    void chaseHero();
    // Straight-line distance from the boss's feet to the hero's, in gameLayer points.
    float distanceToHero() const;
    // After `delay` seconds the boss calls `then` (an action on the boss, so it ends with the boss).
    void afterOnBoss(float delay, std::function<void()> then);
    // The box of a sprite on the arena, in gameLayer points.
    engine::Rect boxOnGameLayer(const engine::Node* onArena) const;
    // The punch of bosses 1 and 2: the picture shoots 100 points forward and 50 up from the boss's chest while it
    // shrinks, and is gone after 0.2 s through `gone`.
    engine::Sprite* throwHand(const char* image, std::function<void(engine::Node*)> gone);
    // A one-shot animation at p that takes itself away.
    static engine::Sprite* playOnce(
        engine::Node* parent, const char* animation, engine::Vec2 p, int z, engine::Vec2 anchor = { 0.5f, 0.5f });

public:
    const Spec& spec;

    engine::TileMap* arenaMap = nullptr; // the arena; its position turns arena points into gameLayer points
    Boss* boss = nullptr; // child of arenaMap; emptied by the killing hit
    engine::Sprite* bossHPFrame = nullptr;
    engine::ProgressBar* bossHPBars[kGaugeBars] = {};
    engine::Sprite* alarmSprites[kAlarmSigns] = {};

    engine::Rect arenaFloorRect; // the arena's one floor, in arena points
    int alarmCount = 0; // warning signs shown so far
    int arenaHeight = 0; // in points
};
