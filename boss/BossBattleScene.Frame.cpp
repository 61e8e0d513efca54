#include "boss/BossBattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "foundation/GameGlobals.h"

#include <algorithm>

namespace {
constexpr float kEdgeMargin = 50; // the hero keeps this far from the screen's edges
constexpr float kLandingSink = 2; // the feet end a little inside the floor
} // namespace

// The order is the frame's contract: each step lives in the file named beside it.
void BossBattleScene::updateTimer(float dt)
{
    if (levelEnded)
        return;
    levelTime += dt; // before the hits, so the frame that wins is in the fight's time
    playerShootGun(dt); // BattleScene.Gunfire.cpp
    bossAutoMove(dt); // the boss's own scene
    checkHitBossWithGun(dt); // BossBattleScene.Damage.cpp
    checkHitBossWithGrenade(dt); // BossBattleScene.Damage.cpp
    checkHitPlayer(dt); // the boss's own scene
    checkBulletShellMove(dt); // BattleScene.Gunfire.cpp
    if (isMoving || jumpCarriesMotion)
        runStep();
    floorStep(dt);
}

void BossBattleScene::runStep()
{
    const float step = playerMovingDirection ? playerRunSpeed : -playerRunSpeed;
    player->setPositionX(std::clamp(player->getPositionX() + step, kEdgeMargin, visibleWidth() - kEdgeMargin));
}

// The hero against the arena's one floor: the jump arc with the shared view rules (with one floor the view stays
// put and only the hero moves), the landing, and the walk off an end of the floor.
void BossBattleScene::floorStep(float dt)
{
    // In gameLayer points, taken where the arena is at the moment: a step of the view moves it.
    auto floorBox = [this] {
        return engine::Rect { TruePosX(arenaFloorRect.minX()), TruePosY(arenaFloorRect.minY()),
            arenaFloorRect.size.width, arenaFloorRect.size.height };
    };
    const int state = player->state;
    if (state != kPlayerJump && state != kPlayerSpin && state != kPlayerFalling) {
        if (heroHitBox().intersectsRect(floorBox()))
            return;
        if (state == kPlayerNormal || state == kPlayerRunning)
            airTime = gJumpCenterTime; // walking off an end falls at once, without a rise
        player->setState(kPlayerFalling);
        return;
    }
    airTime += dt;
    const float dy = BattleRules::jumpRise(dt, airTime);
    if (airTime <= gJumpCenterTime)
        moveViewRising(dy);
    else
        moveViewFalling(dy);

    const engine::Rect hero = heroHitBox();
    const engine::Rect ground = floorBox();
    const float top = ground.maxY();
    if (hero.intersectsRect(ground) && hero.maxY() > top && hero.minY() < top && airTime > gJumpCenterTime) {
        putFeetFalling(top - kLandingSink);
        airTime = 0;
        playerJumpOver();
    }
}
