#pragma once

#include "battle/BattleScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

#include <string>

struct SectionMap;

// The level battle scene: one level of the forty, played from its first map
// section to its end, on the shared battle core. This class adds what only a
// level has: the map sections and their change, the frame driver with its
// mission checks, the camera scroll and the hand-over to a boss fight, the
// zombies' behaviour and attacks, the missions and the level's end, the story
// dialogue.
//
// One class in several files, by concern:
// clang-format off
//   GameScene.cpp           factory, set-up, resume, the section-change cover's end
//   GameScene.Frame.cpp     the driver updateTimer and its horizontal step: run, scroll, end stop, boss hand-over,
//                           section change
//   GameScene.Map.cpp       loading a section, the next section, moving platforms
//   GameScene.Combat.cpp    aim, the shots' passes, the knife, kills, tall boxes, grenade and missile damage
//   GameScene.Enemies.cpp   spawning, the zombies' behaviour and attacks, their projectiles against the hero
//   GameScene.Mission.cpp   mission checks, the weapon pick-up, the level won and failed
//   GameScene.Revive.cpp    fall damage, the survive drain, the revive offer and the revive
//   GameScene.Dialogue.cpp  the story dialogue and the weapon-change lesson
// clang-format on
class GameScene : public BattleScene {
public:
    static constexpr int kMaxSections = 4;
    static constexpr int kGuideImages = 8;
    // The map sprites' tags and z-orders inside levelMap.
    static constexpr int kZMapObject = 10;
    static constexpr int kZZombie = 11;
    static constexpr int kZGoSign = 12;
    static constexpr int kSurviveSpawnSeconds = 2;
    static constexpr int kClosingWaveSeconds = 5;
    static constexpr float kResumeDelaySeconds = 0.3f;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<GameScene>(); }
    static engine::RefPtr<GameScene> create() { return engine::createLayer<GameScene>(); }

    GameScene();
    ~GameScene() override;
    const char* typeName() const override { return "GameScene"; }
    bool init();

    engine::Node* worldMap() const override;

    // --- set-up and resume (GameScene.cpp)
    // The pause overlay's continue and the end of a section change: HUD on,
    // zombies on, the driver 0.3 s later (and the survive spawner at once).
    void setMenuAndTimer() override;
    void removeChangeMapMask(engine::Node* node);

    // --- the driver (GameScene.Frame.cpp)
    void updateTimer(float dt) override;
    // The horizontal half: end stop, boss hand-over, run and scroll, section
    // change. False when the boss hand-over replaced the scene and the frame must
    // end.
    bool horizontalStep();
    void tickSecondClock(float dt);
    void recordReviveSafePoint();
    void beginSectionChange();
    // Whether the mission lets the hero leave the section for the next one.
    bool sectionMayChange() const;
    void handOverToBoss();

    // --- the sections (GameScene.Map.cpp)
    void addMapLayer();
    void changeMap(engine::Node* node);
    void elivatorMove();

    // --- combat (GameScene.Combat.cpp)
    void checkHitEnemyWithGun(float dt);
    void checkBulletNormal();
    void checkBulletExplode();
    void checkBulletPass();
    void checkBulletFollow(float dt);
    void checkBulletLaser();
    void checkBulletFire();
    void checkHitEnemyWithKnife() override;
    // The level's kill: the mission and the kill counters with their keys, the shared death and coin, then the score
    // and the success test.
    void killBookkeeping(Enemy* zombie, int hp, KillWeaponClass weapon, bool knifeDeath, bool dropsCoin) override;

    // --- zombies (GameScene.Enemies.cpp)
    void enemyShootEggBomb(engine::Node* zombie);
    void enemyShootGun(engine::Node* zombie);
    void enemyShootPlane(engine::Node* zombie);
    void removePlane(engine::Node* plane);
    void showEnemyPlaneExplodeEffect(engine::Vec2 p);
    void surviveCreateHideEnemyTimer(float dt);
    void normalCreateEnemyTimer(float dt);
    void enemyStopAllActions();
    void enemyResumeAllActions();
    void checkHitPlayer(float dt);
    bool checkHitPlayerWithEggBombs(float dt);
    bool checkHitPlayerWithGunShots();
    bool checkHitPlayerWithPlanes();

    // --- missions and the level's end (GameScene.Mission.cpp)
    void surviveShowTargetTime(float dt);
    void arriveShowTargetTime(float dt);
    void checkArriveState();
    void checkGetTreasureBox();
    void checkShowSpecZombieTip();
    void checkGetLevelWeapon();
    void setTargetCountValue(int left);
    void showGameSuccessEffect();
    void showGameSuccessEffect3();
    void successEffectTimer(float dt);
    void showGameFail() override;

    // --- hero down and revive (GameScene.Revive.cpp)
    void checkSurviveDecreaseHP(float dt);
    void saveMeGame() override;

    // --- the story dialogue (GameScene.Dialogue.cpp)
    bool guideProcess1();
    // The guide step that marks a level's opening dialogue as told; 0 for a level without one.
    static int storyDoneKey(int level);
    bool guideProcess2();
    void showGuideText(const std::string& text);
    void showGuideText2(const std::string& text);
    void showCircleEffect(engine::Vec2 p);
    void showCircleEffectEnd();

protected:
    bool guideTakesTouches(const std::vector<engine::Touch*>& touches) override;
    void guideAfterWeaponPad() override;
    void guideAfterWeaponSlot() override;
    void pauseWorld() override;
    void missileKillEnemy() override;

    // The passes' pieces (GameScene.Combat.cpp).
    void resolveOnce(SpriteList& list, bool flame);
    void burstExplosive(const engine::Sprite* bullet);
    // Moves a homing bullet or a shrapnel piece; false when it left the screen and was removed.
    bool steerHomingShot(size_t i);
    void checkPlayerFalling() override;
    void showSaveMe() override;

    // Set-up pieces (GameScene.cpp).
    void readLevelProgress();
    void startMusic();
    void buildGuideNodes();
    // Section pieces (GameScene.Map.cpp).
    void placeObstacles(const SectionMap& section);
    void placeZombies(const SectionMap& section);
    void placeHiddenZombies(const SectionMap& section);
    void placeTreasureAndWanted(const SectionMap& section);
    // The level's eggs, shots and planes besides the knife and the blow (GameScene.Enemies.cpp).
    void launchZombieAttack(Enemy* zombie) override;
    // At the right end of a section: the GO sign leads on (GameScene.Frame.cpp).
    void heroAtRightEnd() override;

public:
    // The story dialogue and the prompts.
    engine::Sprite* guideMask = nullptr;
    engine::Sprite* guideBar1 = nullptr; // the girl's bar, right
    engine::Sprite* guideCircle = nullptr;
    engine::Sprite* guideFinger = nullptr;
    engine::Label* guideText1 = nullptr;
    engine::Sprite* guideBar2 = nullptr; // the hero's bar, left
    engine::Label* guideText2 = nullptr;
    engine::Sprite* guideImages[kGuideImages] = {};

    engine::Sprite* sectionMask = nullptr; // the section change's curtain
    engine::TileMap* levelMap = nullptr; // the playable map of the section; its position is the scroll
    engine::Sprite* arrivePoint = nullptr;
    engine::Sprite* treasureChest = nullptr;
    engine::Sprite* chestTip = nullptr; // HUD pointers of the chest and wanted missions
    engine::Sprite* wantedArrow = nullptr;

    SpriteList enemyBullets;
    SpriteList eggBombs;

    bool endReached = false; // the screen is locked at the end stop of the last section

    int sectionIndex = 0; // from 0; only grows
    int sectionCount = 0;
    int endStopX = 0; // map x of the section's end stop, 0 when none
    engine::Vec2 reviveSafePoint[3]; // levelMap, backgroundMap and hero positions
                                     // to revive at
    float goSignY = 0; // map y of the section's GO sign, 0 when none
    float secondTimer = 0; // frame time towards the next one-second tick
    int bossId = 0; // boss code of the section, 0 when none

    // What is left of the mission's target, as the target bar shows it; it starts at the level's target value:
    //   KillZombies  zombies still to kill (one less a kill)
    //   Survive      seconds still to hold out (one less a second)
    //   ReachPoint   seconds left to reach the point (one less a second; a time-mark kill adds 10, a revive 30)
    //   FindChests   chests still to find (one less a chest)
    //   KillWanted   wanted zombies still to kill (one less a wanted kill)
    //   Boss         the level's target value, untouched: the bar says "BOSS" and the fight ends the level
    int targetCount = 0;
    int killCount = 0;
    int killKnife = 0, killPistol = 0, killRifle = 0; // "kill_..." mirrors
    int missionKillZombie = 0, missionKillKnife = 0, missionKillPistol = 0, missionKillRifle = 0;

    float surviveDrainTimer = 0;
    float surviveTimer = 0;
    int surviveMarkCounter = 0;
    float arriveTimer = 0;
    int arriveMarkCounter = 0;
    bool chestFound = false;
    bool wantedKilled = false;
    int surviveSpawnCursor = 0;

private:
    // Level 1's weapon-change lesson was opened by this start of the level. Its later steps answer only then: the
    // guide keys alone may be left over from an earlier start (the game closed on the lesson's first screen).
    bool lessonOpen_ = false;
};
