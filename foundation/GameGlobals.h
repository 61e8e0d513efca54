#pragma once

#include "engine/core/Geometry.h"

// The program-wide values every screen reads: layout derived from the window at launch, shared positions, movement
// tuning, battle state shared by the level and boss scenes, and the mirrors of saved progress. They are plain
// variables on purpose; whoever changes a mirror writes its settings key in the same step.

inline constexpr float kDesignWidth = 800;
inline constexpr float kDesignHeight = 480;
inline constexpr int kMissileCount = 16;
inline constexpr int kBossAlarmCount = 16;

// Layout, set once at launch (zero before).
extern engine::Size winSize;
extern float fScaleX;
extern float fScaleY;
extern float fScaleN;
extern float fScaleRetina;
extern engine::Vec2 initMovePadPos;
extern engine::Vec2 missileExplodePos[kMissileCount];
extern engine::Vec2 gBossAlarmPos[kBossAlarmCount];

// Movement tuning; only playerMovingDirection changes while the game runs.
extern float gShowScreenRoadHeightMin;
extern float gShowScreenRoadHeightMax;
extern int missileDirection[kMissileCount]; // 1: flies in from the left, -1: from the right, mirrored
extern bool playerMovingDirection; // true while the hero faces right
extern float playerGunRotateMax;
extern float playerRunSpeed; // points per frame
extern float playerHeight;
extern float playerWidth;
extern float gJumpCenterTime;
extern float gJumpAcceleration;
extern float gJumpSpeed;

// Battle state shared by the level battle scene, the tutorial level and the boss battle scenes.
extern int mapMinRoadPosition;
extern int mapMaxRoadPosition;
extern float playerInitPosY;
extern bool alertHPTimerStartStatus;

// Mirrors of saved progress (zero until the splash or title screen loads them).
extern int gPlayerCoin;
extern int gPlayerDiamond;
extern int gPlayerPower;
extern int gPlayerVirtualScore;
extern int gTimeLineCurrentTime;
extern bool music;
extern bool sound_effect;
extern bool gFirstGuide;

// What the start-up object does with these globals and with the saved progress at launch.
class GameGlobals {
public:
    // The launch's layout step: scale factors from the window, then the move pad, missile and boss-warning
    // positions. A window with no area (or no pixels) would make every scale zero or infinite, so it is logged and
    // the design screen at one pixel per point is used instead.
    static void initLayout(engine::Size pointsSize, engine::Size pixelsSize);
    // The same from the engine's window.
    static void initLayoutFromDirector();

    // The launch's settings step, on every launch: the starting weapons unlocked and owned, the first two equip
    // slots open, 30 spin points, then one flush, before the splash screen reads anything.
    static void grantLaunchProgress();

    // Tests: every global back to its value at process start.
    static void reset();
};
