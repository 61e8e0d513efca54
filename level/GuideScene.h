#pragma once

#include "battle/BattleScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"

#include <string>

struct SectionMap;

// The tutorial level a new player meets before anything else: three fixed map sections played on the shared
// battle core with reduced rules (the hero cannot die, the gun is the tutorial's, no mission, store, pause or
// revive), and a guide script on top that freezes or steers play until the player does what each prompt asks.
// Its end bonus grants the starting supplies, marks the tutorial done and opens the title screen.
//
// One class in several files, by concern:
//   GuideScene.cpp         factory, set-up, the HUD, the reduced rules (damage with refill, falls, the gun, knife
//                          and grenade hits)
//   GuideScene.Map.cpp     loading a section, the run's right end, the section change
//   GuideScene.Script.cpp  the prompts and their steps, the touch and button hooks, the driver updateTimer, stop
//                          markers and scroll triggers, the weapon pick-up, the end bonus
class GuideScene : public BattleScene {
public:
    // GuideButtonTag: the tutorial's menu items.
    enum GuideButtonTag {
        kGuideJump = 1,
        kGuideGrenade = 2,
        kGuideKnife = 3,
        kGuideMedicine = 4,
        kGuideCollect = 5,
    };
    static constexpr int kGuideStepCount = 20;
    static constexpr int kTriggerCount = 4;
    static constexpr int kStopMarkerCount = 5; // shown; only the first four are tested
    static constexpr int kSectionCount = 3;
    static constexpr int kBonusLayerTag = 6;
    static constexpr int kBonusCount = 5;
    // The end bonus: HP boxes, grenades, coins, start items 2 and 3.
    static constexpr int kBonusAmounts[kBonusCount] = { 5, 5, 2000, 5, 5 };
    static constexpr int kRifleGunIndex = 9; // the rifle lying in the second section ("gun" 10)
    static constexpr int kRifleWeaponId = 25; // its keys after the last prompt

    // Z-orders on the layer, above the HUD.
    enum GuideZ {
        kZCurtain = 10,
        kZPromptMask = 11,
        kZPromptBar = 12,
        kZPromptMark = 12,
        kZPromptRing = 13,
        kZPromptFinger = 14,
        kZBonus = 11,
    };

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<GuideScene>(); }
    static engine::RefPtr<GuideScene> create() { return engine::createLayer<GuideScene>(); }

    GuideScene();
    ~GuideScene() override;
    const char* typeName() const override { return "GuideScene"; }
    bool init();

    engine::Node* worldMap() const override;

    // No overlay ever calls back into the tutorial, and the hero is never down: nothing offers a revive.
    void setMenuAndTimer() override { }
    void saveMeGame() override { }
    void showGameFail() override { }
    void showSaveMe() override { }

    // --- the reduced rules (GuideScene.cpp)
    // Damage of a HurtKind without world factor or boost; a hit that would leave fewer than 20 HP refills the bar.
    static int hurtDamage(int hurtKind);
    static int hpAfterHit(int hp, int damage);
    // The fall damage kind (15 to 19) of a landing after `airTime`, 0 for none; each bracket starts 0.1 s before
    // the level's.
    static int fallHurtKind(float airTime);
    void decreasePlayerHPValue(int hurtKind) override;
    // Fall damage on landing; the knife swing's hits (0.15 s into the swing).
    void checkPlayerFalling() override;
    void checkHitEnemyWithKnife() override;
    // A dry gun does nothing here: there is no refill to offer.
    void runOutOfAmmunition() override { }
    // Only the first pistol and the rifle handed over in the second section shoot here, both plain bullets; any
    // other gun a map's pick-up gave would shoot into a list the tutorial never moves.
    bool gunShoots(int gunIndex) const override { return gunIndex == 0 || gunIndex == kRifleGunIndex; }
    // The driver's steps that the tutorial keeps reduced: its plain bullets, the zombies' knives.
    void checkHitEnemyWithGun(float dt);
    void checkHitPlayer(float dt);

    // --- the sections (GuideScene.Map.cpp)
    void addMapLayer();
    void changeMap(engine::Node* node);
    void beginSectionChange();

    // --- the guide script (GuideScene.Script.cpp)
    void updateTimer(float dt) override;
    void onGuide1Timer(float dt);
    void onGuide1End();
    void showGuideText(const std::string& text);
    void showCircleEffect(engine::Vec2 p);
    void showCircleEffectEnd();
    void checkArriveStopPosition();
    void checkGetLevelWeapon();
    // The four scroll triggers, in order; true when one fired (it stopped the driver and ends the frame).
    bool checkGuideTriggers();
    void backCallBack(engine::MenuItem* sender) override;
    void showBonusLayer();
    void collectBonus();

protected:
    bool guideTakesTouches(const std::vector<engine::Touch*>& touches) override;
    bool movePadHeldBack() const override;
    bool fireButtonHeldBack() const override;
    void movePadTouched() override;
    void fireButtonTouched() override;
    void heroAtRightEnd() override;

    // Set-up pieces (GuideScene.cpp).
    void buildHud();
    void buildGuideOverlay();
    // Section pieces (GuideScene.Map.cpp).
    void placeObstacles(const SectionMap& section);
    void placeZombies(const SectionMap& section);

    // The script's pieces (GuideScene.Script.cpp).
    void openPrompt(int step, int line);
    void closePrompt();
    void hideFingerAndRing();
    // A prompt that points at a control: the ring and the finger there (the finger is made on first use).
    void pointAt(engine::Vec2 p, float fingerScaleX, float fingerRotation);
    void placeFinger(engine::Vec2 p, float fingerScaleX, float fingerRotation);
    // The finger's mirroring as the last prompt left it.
    float fingerScaleX() const;
    void setItemsEnabled(bool enabled);
    void stopHero();
    void removeMark(engine::Sprite*& mark);
    engine::Sprite* addMark(const std::string& image, engine::Vec2 at);
    // The answers that end a pointing prompt: the mark goes, the prompt closes, the driver runs again.
    void answerPointingStep(int step, engine::Sprite*& mark);
    void answerTapStep(int step);
    void openWeaponPickupPrompt();
    // The hero is busy with the knife, a grenade or the missile.
    bool busyWithAnItem() const;

public:
    engine::TileMap* levelMap = nullptr; // the playable map of the section; its position is the scroll
    engine::Sprite* sectionMask = nullptr; // the section change's curtain while it runs

    // The guide overlay.
    engine::Sprite* guideMask = nullptr;
    engine::Sprite* guideBar1 = nullptr;
    engine::Label* guideText1 = nullptr;
    engine::Sprite* guideCircle = nullptr;
    engine::Sprite* guideFinger = nullptr;
    engine::Sprite* stopMarkers[kStopMarkerCount] = {};
    engine::Sprite* guideMovingPadMark = nullptr;
    engine::Sprite* guideShootingPadMark = nullptr;
    engine::Sprite* guideJumpMark = nullptr;
    engine::Sprite* guideKnifeMark = nullptr;
    engine::Sprite* guideGrenadeMark = nullptr;
    engine::Sprite* guideMedicineMark = nullptr;
    engine::Sprite* guideWeaponPadMark = nullptr;
    engine::MenuItemSprite* bonusCollectItem = nullptr;

    bool guideTriggerDone[kTriggerCount] = {}; // trigger i has fired in this section
    int guideTriggerX[kTriggerCount] = {}; // map x of trigger i ("stop" 101 + i), 0 when none
    int sectionIndex = 0; // from 0; only grows
    int sectionCount = kSectionCount;
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    int guideBonusAmounts[kBonusCount] = {};
    // GuideStep: one flag per prompt, true while the prompt waits for its answer (10 and 15 to 19 unused).
    bool GuideStep[kGuideStepCount] = {};
};
