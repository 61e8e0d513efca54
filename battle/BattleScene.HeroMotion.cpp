/*
 * Moves the hero and the scrolling view together: each step goes either to the hero or to the
 * maps, depending on where he stands and how much map is left. verticalStep picks airStep or
 * groundStep from his state; both test him against roads and solid obstacles, which can end in a
 * wall stop, a landing, a head bump or the start of a fall. airTime links the two: below
 * gJumpCenterTime he rises, above it he falls, and landing resets it to 0.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/GameGlobals.h"

#include <algorithm>
#include <cmath>

// The vertical half of the hero's movement. All rectangles are in gameLayer points; roads and boxes are moved there
// with the world map's position at the moment each is tested, since a contact earlier in the same frame may have
// moved the map.

namespace {

constexpr float kParallax = 0.3f;
constexpr float kWallMargin = 0.5f;
constexpr float kLandingSink = 2; // the feet end a little inside what they land on
constexpr float kPlatformSink = 5;
constexpr float kLandingDustDrop = 7;
constexpr float kRightEdgeMargin = 30;
constexpr float kLeftEdgeMargin = 30;
constexpr float kMapEndSlack = 2;

enum class Contact { None, Wall, Land, HeadBump };

// True while the hero's box hangs over the edge he meets first. Moving right, a hero spanning 90
// to 130 straddles a box spanning 100 to 180, but no longer once his left side reaches 100.
bool straddlesLeadingEdge(const engine::Rect& hero, const engine::Rect& r)
{
    if (playerMovingDirection)
        return hero.maxX() > r.minX() && hero.minX() < r.minX();
    return hero.minX() < r.maxX() && hero.maxX() > r.maxX();
}

} // namespace

void BattleScene::setMapsX(float worldX)
{
    worldMap()->setPositionX(worldX);
    backgroundMap->setPositionX(kParallax * worldX);
}

void BattleScene::scrollMaps(float dx)
{
    engine::Node* map = worldMap();
    map->setPositionX(map->getPositionX() + dx);
    backgroundMap->setPositionX(backgroundMap->getPositionX() + kParallax * dx);
}

// With w = 800 and s = 5 the hero walks by himself while x is below 395; from there on the maps
// move under him until their end shows, and then he walks again.
void BattleScene::runRight(float s, float w)
{
    float x = player->getPositionX();
    if (x < w / 2 - s) {
        player->setPositionX(x + s);
        return;
    }
    if (worldMap()->getPositionX() < w - float(mapWidth) + kMapEndSlack) {
        // The map shows its right end: the hero walks up to the edge.
        x += s;
        bool atEdge = x > w - kRightEdgeMargin;
        player->setPositionX(atEdge ? w - kRightEdgeMargin : x);
        if (atEdge)
            heroAtRightEnd();
        return;
    }
    scrollMaps(-s);
    // A full step can overshoot. With w = 800 and a map of 3000 the end is -2200; from -2197 a
    // step of 5 gives -2202, so both maps are set back to the end.
    if (worldMap()->getPositionX() < w - float(mapWidth))
        setMapsX(w - float(mapWidth));
}

void BattleScene::runLeft(float s, float w)
{
    float x = player->getPositionX();
    if (x > w / 2 + s) {
        player->setPositionX(x - s);
        return;
    }
    // From x = 32 a step of 5 gives max(27, 30) = 30, while a hero already at 12 gives max(7, 12)
    // = 12 and stays there.
    if (worldMap()->getPositionX() >= -kMapEndSlack) {
        // The map's left end is the world's: the hero stops short of the view's edge there, as at the right end,
        // instead of walking off the screen into the void below the first road. A hero put back nearer the edge
        // (a revive's safe point) is not pushed forward, only held.
        player->setPositionX(std::max(x - s, std::min(x, kLeftEdgeMargin)));
        return;
    }
    scrollMaps(s);
    if (worldMap()->getPositionX() > 0)
        setMapsX(0);
}

// The corner is converted from map points and the size carried over, so the result holds only
// until the map next moves; the loops below ask again for each road.
engine::Rect BattleScene::roadRect(int i) const
{
    return { TruePosX(roads[i].minX()), TruePosY(roads[i].minY()), roads[i].size.width, roads[i].size.height };
}

// Ordinary boxes neither carry nor block the hero. Empty slots in the obstacle list arrive as null
// and count as not solid.
bool BattleScene::isSolid(const engine::Node* obstacle)
{
    return obstacle && (obstacle->getTag() == kTagHighBox || obstacle->getTag() == kTagPlatform);
}

void BattleScene::verticalStep(float dt)
{
    int state = player->state;
    if (state == kPlayerJump || state == kPlayerSpin || state == kPlayerFalling)
        airStep(dt);
    else
        groundStep();
}

// The view follows a rising hero by lowering the map while the section's highest road is still above the band;
// a falling hero by raising the map while he is in the band and the lowest road is below it.
void BattleScene::moveViewRising(float dy)
{
    engine::Node* map = worldMap();
    if (TruePosY(float(mapMaxRoadPosition)) > gShowScreenRoadHeightMax)
        map->setPositionY(map->getPositionY() - dy);
    else
        player->setPositionY(player->getPositionY() + dy);
}

void BattleScene::moveViewFalling(float dy)
{
    engine::Node* map = worldMap();
    float y = player->getPositionY();
    if (y <= gShowScreenRoadHeightMax && TruePosY(float(mapMinRoadPosition)) < gShowScreenRoadHeightMin)
        map->setPositionY(map->getPositionY() - dy);
    else
        player->setPositionY(y + dy);
}

// Must choose between map and hero by the same test as moveViewRising. When the map moves, the
// surface comes to the hero: with y = 200 and feet = 210 the map drops by 10.
void BattleScene::putFeetRising(float feet)
{
    engine::Node* map = worldMap();
    float y = player->getPositionY();
    if (TruePosY(float(mapMaxRoadPosition)) > gShowScreenRoadHeightMax)
        map->setPositionY(map->getPositionY() + y - feet);
    else
        player->setPositionY(feet);
}

void BattleScene::putFeetFalling(float feet)
{
    engine::Node* map = worldMap();
    float y = player->getPositionY();
    if (y <= gShowScreenRoadHeightMax && TruePosY(float(mapMinRoadPosition)) < gShowScreenRoadHeightMin)
        map->setPositionY(map->getPositionY() + y - feet);
    else
        player->setPositionY(feet);
}

// Stops the hero 0.5 points short of the edge he runs into and takes back this frame's scroll.
void BattleScene::wallStop(const engine::Rect& r)
{
    // r was measured before the scroll is undone, so x has to shift along with the map. With an
    // edge at 400, a width of 60 and s = 5, x starts at 369.5; the map moves 5 to the right, the
    // edge with it, and he ends at 374.5.
    const float s = playerRunSpeed;
    const float half = playerWidth / 2;
    engine::Node* map = worldMap();
    float mapX = map->getPositionX();
    jumpCarriesMotion = false;
    if (playerMovingDirection) {
        float x = r.minX() - half - kWallMargin;
        if (mapX < 0) {
            backgroundMap->setPositionX(backgroundMap->getPositionX() + kParallax * s);
            map->setPositionX(mapX + s);
            x += s;
        }
        player->setPositionX(x);
    } else {
        float x = r.maxX() + half + kWallMargin;
        // Scroll is taken back only between the map's two ends; at either end the hero alone is
        // moved.
        if (visibleWidth() - float(mapWidth) < mapX && mapX < 0) {
            backgroundMap->setPositionX(backgroundMap->getPositionX() - kParallax * s);
            map->setPositionX(mapX - s);
            x -= s;
        }
        player->setPositionX(x);
    }
}

// airTime advances first because both jumpRise and the choice of direction use the new time. At
// exactly gJumpCenterTime the contact tests see neither rising nor falling, so he neither lands
// nor bumps his head.
void BattleScene::airStep(float dt)
{
    const float center = gJumpCenterTime;
    airTime += dt;
    float dy = BattleRules::jumpRise(dt, airTime);
    if (airTime <= center)
        moveViewRising(dy);
    else
        moveViewFalling(dy);
    if (player->getPositionY() < -playerHeight)
        showSaveMe();

    // The sink leaves him overlapping the surface, which groundStep needs to find him standing on
    // the next frame. Resetting airTime also makes falling false for the remaining contacts, so he
    // lands once per frame.
    auto landOn = [&](float top, bool hurtByFall) {
        putFeetFalling(top - kLandingSink);
        if (hurtByFall)
            checkPlayerFalling();
        airTime = 0;
        playerJumpOver();
    };
    // Skips to the top of the arc, so the next step already falls. An underside at 300 and a
    // height of 80 put the feet at 218.
    auto headBump = [&](const engine::Rect& r) {
        airTime = center;
        putFeetRising(r.minY() - playerHeight - kLandingSink);
        player->jumpAction();
    };

    // Solid boxes and platforms first.
    engine::Rect hero = heroHitBox();
    for (size_t i = 0; i < obstacles.size(); ++i) {
        engine::Sprite* box = obstacles[i].get();
        if (!isSolid(box))
            continue;
        engine::Rect r = boxHitRect(box);
        if (!r.intersectsRect(hero))
            continue;
        // Read again for each obstacle because an earlier contact may have changed airTime, and
        // kept in locals so that one obstacle cannot cause both a landing and a bump.
        bool falling = airTime > center;
        bool rising = airTime < center;
        if (straddlesLeadingEdge(hero, r)) {
            // The 20-point bands separate side, top and bottom. On a box from 100 to 200, feet at
            // 150 with the head at 230 hit the side, feet at 185 land if falling, and a head at
            // 115 bumps if rising.
            if (hero.minY() < r.maxY() - 20 && hero.maxY() > r.minY() + 20)
                wallStop(r);
            else if (hero.minY() >= r.maxY() - 20) {
                if (falling)
                    landOn(r.maxY(), false);
            } else if (hero.maxY() <= r.minY() + 20 && rising)
                headBump(r);
            continue;
        }
        if (hero.maxY() > r.maxY() && hero.minY() < r.maxY() && falling)
            landOn(r.maxY(), false);
        if (hero.minY() < r.minY() && hero.maxY() > r.minY() && rising)
            headBump(r);
    }

    // Then the roads.
    hero = heroHitBox();
    // Taken after the box pass, which may have moved the hero.
    const float x = player->getPositionX();
    const float y = player->getPositionY();
    for (int i = 0; i < roadCount; ++i) {
        int kind = roadTypes[i];
        engine::Rect r = roadRect(i);
        if (!BattleRules::collisionRoad(hero, r, kind))
            continue;
        bool falling = airTime > center;
        bool rising = airTime < center;
        bool straddling = straddlesLeadingEdge(hero, r);

        auto slopeLanding = [&] {
            // Feet at or above the line have not reached the slope yet, so he falls on although
            // the rectangles overlap. The exception is a hero hanging over the left end of a slope
            // that is high there: he is put on the line at once.
            float line = float(BattleRules::slopeLineY(r, kind, x));
            if (kind == BattleRules::kRoadHighRight) {
                if (y >= line)
                    return;
                putFeetRising(line);
            } else {
                bool onHighLeftEnd = hero.minX() < r.minX() && hero.maxX() > r.minX();
                if (y >= line && !onHighLeftEnd)
                    return;
                putFeetFalling(line);
            }
            checkPlayerFalling();
            airTime = 0;
            playerJumpOver();
        };

        if (straddling) {
            // How high an edge may be stepped over depends on what leads: a flat road's side, a slope's high end
            // or its low end.
            float wallTop;
            float landFrom;
            if (kind == BattleRules::kRoadFlat) {
                wallTop = r.maxY() - 20;
                landFrom = r.maxY() - 20;
            } else {
                // Moving right, the left side leads, so a slope high on the left presents its high
                // end. For a slope from 100 to 200, feet below 160 can hit the high end and feet
                // below 80 the low end; a flat road's limit would be 180.
                bool highEndLeads = (kind == BattleRules::kRoadHighLeft) == playerMovingDirection;
                wallTop = highEndLeads ? r.maxY() - 40 : r.minY() - 20;
                landFrom = wallTop;
            }
            if (hero.minY() < wallTop && hero.maxY() > r.minY() + 20) {
                wallStop(r);
            } else if (hero.minY() >= landFrom) {
                if (falling) {
                    if (kind == BattleRules::kRoadFlat)
                        landOn(r.maxY(), true);
                    else
                        slopeLanding();
                }
            } else if (hero.maxY() <= r.minY() + 20 && rising) {
                headBump(r);
            }
            continue;
        }
        // Without a leading edge, a head less than 20 points into the road counts as coming from
        // below, and one further up as coming from above.
        if (hero.maxY() < r.minY() + 20) {
            if (rising)
                headBump(r);
        } else if (falling) {
            if (kind == BattleRules::kRoadFlat)
                landOn(r.maxY(), true);
            else
                slopeLanding();
        }
    }
}

// Contact with a road or solid obstacle counts as standing, even when it stops him as a wall. His
// box, x and y are read once, so both passes judge the position he had on entry.
void BattleScene::groundStep()
{
    engine::Rect hero = heroHitBox();
    const float x = player->getPositionX();
    const float y = player->getPositionY();
    const bool right = playerMovingDirection;
    bool standing = false;

    // The highest flat road under the hero's feet point raises a slope's line, so the hero walks off a slope onto
    // the road it meets without dipping.
    auto raiseToFlatRoads = [&](int line) {
        for (int j = 0; j < roadCount; ++j) {
            if (roadTypes[j] != BattleRules::kRoadFlat)
                continue;
            engine::Rect flat = roadRect(j);
            if (flat.containsPoint({ x, y }) && flat.maxY() > float(line))
                line = int(flat.maxY());
        }
        return float(line);
    };

    for (int i = 0; i < roadCount; ++i) {
        int kind = roadTypes[i];
        engine::Rect r = roadRect(i);
        if (!BattleRules::collisionRoad(hero, r, kind))
            continue;
        standing = true;
        bool within = r.minX() < x && x < r.maxX();
        if (kind == BattleRules::kRoadFlat) {
            // Feet within 20 points of the top step over the side: with a top at 200, feet at 185
            // pass and feet at 170 are stopped.
            bool edgeAhead = right ? hero.maxX() > r.minX() && hero.minX() < r.minX()
                                   : hero.minX() < r.maxX() && hero.maxX() > r.maxX();
            if (edgeAhead && hero.minY() < r.maxY() - 20)
                wallStop(r);
            continue;
        }
        bool climbing
            = (right && kind == BattleRules::kRoadHighRight) || (!right && kind == BattleRules::kRoadHighLeft);
        int line = BattleRules::slopeLineY(r, kind, x);
        // Uphill he is only lifted, downhill only lowered. Without the lowering he would walk
        // straight out over a descending slope and lose contact with it.
        if (climbing && within && y < float(line))
            putFeetRising(raiseToFlatRoads(line));
        else if (!climbing && within && y > float(line))
            putFeetFalling(raiseToFlatRoads(line));
    }

    for (size_t i = 0; i < obstacles.size(); ++i) {
        engine::Sprite* box = obstacles[i].get();
        if (!isSolid(box))
            continue;
        engine::Rect r = boxHitRect(box);
        if (!r.intersectsRect(hero))
            continue;
        standing = true;
        if (box->getTag() == kTagPlatform && hero.maxX() > r.minX() && hero.minX() < r.maxX()) {
            if (hero.minY() > r.maxY() - 20)
                putFeetFalling(r.maxY() - kPlatformSink);
            // The platform's sideways step goes to the map while there is map left to scroll,
            // otherwise to the hero. With v = -2 and the map at -100, the map goes to -98 and the
            // background moves 0.6, so he keeps his place on the platform without moving on
            // screen.
            if (const auto* motion = box->userRecord<PlatformMotion>()) {
                float v = float(motion->sidewaysVelocity());
                engine::Node* map = worldMap();
                float mapX = map->getPositionX();
                if (v < 0) {
                    if (mapX < 0) {
                        map->setPositionX(mapX - v);
                        backgroundMap->setPositionX(backgroundMap->getPositionX() - kParallax * v);
                    } else {
                        player->setPositionX(player->getPositionX() + v);
                    }
                } else if (v > 0) {
                    if (mapX < visibleWidth() - float(mapWidth)) {
                        player->setPositionX(player->getPositionX() + v);
                    } else {
                        map->setPositionX(mapX - v);
                        backgroundMap->setPositionX(backgroundMap->getPositionX() - kParallax * v);
                    }
                }
            }
        }
        bool edgeAhead = right ? hero.maxX() > r.minX() && hero.minX() < r.minX()
                               : hero.minX() < r.maxX() && hero.maxX() > r.maxX();
        if (edgeAhead && hero.minY() < r.maxY() - 20)
            wallStop(r);
    }

    if (!standing) {
        // Walking off an edge starts the fall at the top of an arc, with no upward speed.
        if (player->state == kPlayerNormal || player->state == kPlayerRunning)
            airTime = gJumpCenterTime;
        // The next verticalStep goes to airStep, where adding dt takes a hero who was standing or
        // running past the centre time, so landings are accepted from that frame on.
        player->setState(kPlayerFalling);
    }
}

void BattleScene::playerJumpOver()
{
    jumpCarriesMotion = false;
    doubleJumpUsed = false;
    if (isMoving)
        player->runningAction();
    else
        player->normalAction();
    // One dust sprite exists at a time. A landing while it still plays has already reset the jump
    // flags and the hero's action above, and just adds no dust.
    if (landingDust)
        return;
    auto dust = engine::Sprite::create();
    dust->setAnchorPoint({ 0.5f, 0 });
    dust->setPosition(player->getPositionX(), player->getPositionY() - kLandingDustDrop);
    gameLayer->addChild(dust, kZLandingDust);
    landingDust = dust;
    dust->runAction(engine::Sequence::create(engine::Animate::create("jumpover_anim"),
        engine::CallFuncN::create([this](engine::Node* node) { removeJumpOver(node); })));
}

// Runs as the dust's own last action. Clearing landingDust, even for a null node, is what lets a
// later landing create dust again.
void BattleScene::removeJumpOver(engine::Node* node)
{
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
    landingDust = nullptr;
}

void BattleScene::playerRotateOver()
{
    // He may have landed or begun another action before the spin ends, and jumpAction would then
    // pull him back into a jump.
    if (player->state == kPlayerSpin)
        player->jumpAction();
}

void BattleScene::playerUseKnifeOver()
{
    knifeBusy = false;
    // Choosing by isMoving lets a hero who kept moving through the stroke go on running.
    if (isMoving)
        player->runningAction();
    else
        player->normalAction();
}

void BattleScene::playerUseGrenadeOver()
{
    player->normalAction();
}

void BattleScene::playerUseMissileOver()
{
    player->normalAction();
}
