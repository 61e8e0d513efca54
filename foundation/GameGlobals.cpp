/*
 * Holds the storage for the shared game variables, derives the layout ones from the window, writes
 * the launch grants to the settings store and can put the variables back. The layout values stay
 * zero until initLayout runs, so positions computed from them earlier collapse to the origin. The
 * tuning defaults are written twice, here and in reset(), and must be changed in both places; the
 * missile directions are restored from a snapshot instead.
 */
#include "foundation/GameGlobals.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

engine::Size winSize;
float fScaleX = 0;
float fScaleY = 0;
float fScaleN = 0;
float fScaleRetina = 0;
engine::Vec2 initMovePadPos;
engine::Vec2 missileExplodePos[kMissileCount];
engine::Vec2 gBossAlarmPos[kBossAlarmCount];

float gShowScreenRoadHeightMin = 120;
float gShowScreenRoadHeightMax = 240;
int missileDirection[kMissileCount] = { 1, 1, 1, -1, -1, -1, -1, 1, -1, 1, 1, -1, -1, 1, -1, 1 };
bool playerMovingDirection = true;
float playerGunRotateMax = 40;
float playerRunSpeed = 7.0f;
float playerHeight = 100;
float playerWidth = 48;
// The three jump values fit together: 720 / 2000 = 0.36, speed over acceleration, so changing one
// means changing another.
float gJumpCenterTime = 0.36f;
float gJumpAcceleration = 2000;
float gJumpSpeed = 720;

int mapMinRoadPosition = 0;
int mapMaxRoadPosition = 0;
float playerInitPosY = 0;
bool alertHPTimerStartStatus = false;

int gPlayerCoin = 0;
int gPlayerDiamond = 0;
int gPlayerPower = 0;
int gPlayerVirtualScore = 0;
int gTimeLineCurrentTime = 0;
bool music = false;
bool sound_effect = false;
bool gFirstGuide = false;

namespace {

// Taken before any code runs, so reset() puts back exactly what the game started with.
const std::array<int, kMissileCount> initialMissileDirection = std::to_array(missileDirection);

// Impact points of a missile strike, as fractions of the window, in firing order.
constexpr float missileExplodeFraction[kMissileCount][2] = {
    { 0.6f, 0.5f },
    { 0.8f, 0.3f },
    { 0.75f, 0.7f },
    { 0.22f, 0.68f },
    { 0.18f, 0.5f },
    { 0.36f, 0.48f },
    { 0.32f, 0.16f },
    { 0.9f, 0.55f },
    { 0.1f, 0.22f },
    { 0.72f, 0.12f },
    { 0.6f, 0.7f },
    { 0.42f, 0.4f },
    { 0.1f, 0.72f },
    { 0.58f, 0.21f },
    { 0.34f, 0.1f },
    { 0.91f, 0.47f },
};

// Boss warning signs in design points, measured from the top left; both axes follow the height scale so the
// honeycomb keeps its shape on wide screens.
constexpr float bossAlarmDesign[kBossAlarmCount][2] = {
    { 85, 76 },
    { -61, 152 },
    { 85, 228 },
    { 231, 152 },
    { 85, 380 },
    { 231, 304 },
    { 231, 456 },
    { 377, 76 },
    { 377, 228 },
    { 523, 152 },
    { 523, 304 },
    { 669, 380 },
    { 523, 456 },
    { 815, 304 },
    { 669, 228 },
    { 815, 152 },
};

constexpr int launchUnlockedWeapons[] = { 11, 12, 16, 17, 21, 22, 23 };
// Both ids are in launchUnlockedWeapons as well, so an owned weapon gets its unlock flag and its
// buy flag.
constexpr int launchOwnedWeapons[] = { 11, 16 };
constexpr int launchOpenSlots[] = { 1, 2 };
constexpr int launchSpinPoints = 30;

// The finite test also turns away infinity, which `value > 0` alone would let through.
bool usableExtent(float value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

void GameGlobals::initLayout(engine::Size pointsSize, engine::Size pixelsSize)
{
    if (!usableExtent(pointsSize.width) || !usableExtent(pointsSize.height)) {
        engine::Log::line("GameGlobals: window of %g x %g points has no area; laying out for %g x %g", pointsSize.width,
            pointsSize.height, kDesignWidth, kDesignHeight);
        pointsSize = { kDesignWidth, kDesignHeight };
        // The pixel size is replaced too, so fScaleRetina becomes 1 and never mixes the fallback
        // points with the real window's pixels.
        pixelsSize = pointsSize;
    }
    // Only the width is tested because only the width enters fScaleRetina.
    if (!usableExtent(pixelsSize.width)) {
        engine::Log::line("GameGlobals: window of %g pixels wide; using one pixel per point", pixelsSize.width);
        pixelsSize = pointsSize;
    }

    winSize = pointsSize;
    fScaleX = winSize.width / kDesignWidth;
    fScaleY = winSize.height / kDesignHeight;
    // The smaller factor keeps art inside the window on both axes: 1280 x 720 points gives fScaleX
    // 1.6, fScaleY 1.5 and so fScaleN 1.5.
    fScaleN = fScaleY < fScaleX ? fScaleY : fScaleX;
    fScaleRetina = pixelsSize.width / winSize.width;

    initMovePadPos = { 102 * fScaleN, 90 * fScaleN };
    for (int i = 0; i < kMissileCount; ++i) {
        missileExplodePos[i]
            = { winSize.width * missileExplodeFraction[i][0], winSize.height * missileExplodeFraction[i][1] };
    }
    for (int i = 0; i < kBossAlarmCount; ++i) {
        // The table counts y downwards and the scene counts it upwards, hence the subtraction: in
        // a 480-point-high window the first sign lands at (85, 404).
        gBossAlarmPos[i] = { fScaleY * bossAlarmDesign[i][0], winSize.height - fScaleY * bossAlarmDesign[i][1] };
    }
}

void GameGlobals::initLayoutFromDirector()
{
    const auto& director = engine::Director::shared();
    initLayout(director.getWinSize(), director.getWinSizeInPixels());
}

// Writing 1 over a flag that is already 1 changes nothing, so the flags can be granted again on
// each launch. The single flush comes last to cover all of those writes.
void GameGlobals::grantLaunchProgress()
{
    auto& store = engine::SettingsStore::shared();
    for (int weaponId : launchUnlockedWeapons) {
        store.setInt(ProgressStore::key(ProgressKey::weaponUnlock, weaponId), 1);
    }
    for (int weaponId : launchOwnedWeapons) {
        store.setInt(ProgressStore::key(ProgressKey::weaponBuy, weaponId), 1);
    }
    for (int slot : launchOpenSlots) {
        store.setInt(ProgressStore::key(ProgressKey::myweaponUnlock, slot), 1);
    }
    addSpinPoints(launchSpinPoints);
    store.flush();
}

// Touches variables only; progress in the settings store stays as it is.
void GameGlobals::reset()
{
    winSize = {};
    fScaleX = fScaleY = fScaleN = fScaleRetina = 0;
    initMovePadPos = {};
    std::fill(std::begin(missileExplodePos), std::end(missileExplodePos), engine::Vec2 {});
    std::fill(std::begin(gBossAlarmPos), std::end(gBossAlarmPos), engine::Vec2 {});

    gShowScreenRoadHeightMin = 120;
    gShowScreenRoadHeightMax = 240;
    std::copy(std::begin(initialMissileDirection), std::end(initialMissileDirection), missileDirection);
    playerMovingDirection = true;
    playerGunRotateMax = 40;
    playerRunSpeed = 7.0f;
    playerHeight = 100;
    playerWidth = 48;
    gJumpCenterTime = 0.36f;
    gJumpAcceleration = 2000;
    gJumpSpeed = 720;

    mapMinRoadPosition = 0;
    mapMaxRoadPosition = 0;
    playerInitPosY = 0;
    alertHPTimerStartStatus = false;

    gPlayerCoin = 0;
    gPlayerDiamond = 0;
    gPlayerPower = 0;
    gPlayerVirtualScore = 0;
    gTimeLineCurrentTime = 0;
    music = false;
    sound_effect = false;
    gFirstGuide = false;
}
