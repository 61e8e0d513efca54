/*
 * Carries out the hero's two explosive items. A thrown grenade is a sprite in `grenades` with its
 * flight record attached; checkHitEnemyWithGrenade moves the list by one frame and, at a burst,
 * shows the explosion, passes a box in map coordinates to grenadeBlast and drops the sprite. The
 * missile strike runs on timed actions instead: playerShootMissile starts the pose,
 * checkHitEnemyWithMissile puts veil, missiles and blasts on this layer, and the layer's shake
 * calls missileKillEnemy once.
 */
#include "battle/BattleScene.h"

#include "battle/BattleRules.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

namespace {

constexpr float kThrowBehindRight = 50; // the throwing arm is behind the hero's feet point
constexpr float kThrowBehindLeft = 60;
constexpr float kThrowHeight = 80;
constexpr float kGrenadeTurnSeconds = 0.6f;
constexpr float kGrenadeBlastHalfWidth = 100;
constexpr float kGrenadeBlastHeight = 150;

constexpr int kMissileSound = 51;
constexpr float kMissileLead = 0.2f; // from the button to the strike's show
constexpr float kMissileHeroHold = 3;
constexpr int kVeilZ = 9;
constexpr uint8_t kVeilOpacity = 200;
constexpr float kVeilSeconds = 3.6f;
constexpr float kMissileStartAbove = 100;
constexpr float kMissileSlant = 1.260158155847643f; // tan 0.9: every missile falls at the same slant
constexpr float kMissileGap = 0.2f; // between two missiles
constexpr float kMissileFall = 0.2f;
constexpr float kBlastEarly = 0.1f; // a blast starts this much before its missile lands
constexpr float kBlastScale = 1.2f;
constexpr int kShakeCycles = 35;
constexpr float kShakeMove = 0.02f;

constexpr int kBombSound = 39;
constexpr float kBombDrop = 20;
constexpr float kBombFlashSeconds = 0.12f;

} // namespace

// Runs from the throw sequence 0.2 s after the button, so the launch point and the facing are
// those of the hero at that moment, not at the press.
void BattleScene::playerShootGrenadeShow()
{
    const engine::Vec2 hero = player->getPosition();
    const bool right = playerMovingDirection;
    const bool inAir = player->state == kPlayerJump || player->state == kPlayerSpin;
    auto grenade = CommonUtiles::newSprite("common/icon_grenade.png",
        right ? hero.x - kThrowBehindRight : hero.x + kThrowBehindLeft, hero.y + kThrowHeight, gameLayer, kZBullet);
    grenade->setScale(1);
    grenade->setFlipX(!right);
    const BattleRules::ThrowArc arc = BattleRules::grenadeArc(inAir, right);
    // The record travels with its sprite, so `grenades` needs no second list in step with it;
    // checkHitEnemyWithGrenade reads it back through userRecord.
    auto flight = std::make_unique<GrenadeFlight>();
    flight->vx = arc.vx;
    flight->vy = arc.vy;
    flight->g = arc.g;
    grenade->setUserRecord(std::move(flight));
    grenades.push_back(grenade);
    grenade->runAction(engine::RotateTo::create(kGrenadeTurnSeconds, 180));
}

void BattleScene::checkHitEnemyWithGrenade(float dt)
{
    for (size_t i = 0; i < grenades.size(); ++i) {
        engine::Sprite* grenade = grenades[i].get();
        auto* flight = grenade ? grenade->userRecord<GrenadeFlight>() : nullptr;
        if (!flight)
            continue;
        // shellStep also writes the new air time into the record, so it must run once per grenade
        // and frame; a second call would age the flight twice.
        grenade->setPosition(BattleRules::shellStep(*flight, grenade->getPosition(), dt));
        const engine::Rect box = grenade->boundingBox();
        // Kept apart from `burst` because grenadeBlast is told whether a road set the grenade off;
        // a platform hit passes false. A road hit also skips the obstacle loop.
        bool roadBurst = roadTouching(box) >= 0;
        bool burst = roadBurst;
        for (size_t k = 0; k < obstacles.size() && !burst; ++k) {
            const engine::Sprite* o = obstacles[k].get();
            if (!o || o->getTag() != kTagPlatform)
                continue;
            engine::Rect b = o->boundingBox();
            // Only the origin is converted, to bring the platform into the space of the grenade's
            // box; the size is compared as it stands.
            b.origin = TruePos(b.origin);
            burst = box.intersectsRect(b);
        }
        if (!burst)
            continue;
        const engine::Vec2 at = grenade->getPosition();
        showBombExplode(at, 1);
        // The picture is placed in the grenade's own space, the damage box in the map's. A burst
        // at map point (500, 120) gives a box from 400 to 600 across and from 120 to 270 up, so it
        // reaches nothing below the burst point.
        const engine::Vec2 p = MapPos(at);
        grenadeBlast({ p.x - kGrenadeBlastHalfWidth, p.y, 2 * kGrenadeBlastHalfWidth, kGrenadeBlastHeight }, roadBurst);
        // At most one grenade bursts a frame; the ones behind it wait for the next.
        removeShot(grenades, i);
        return;
    }
}

void BattleScene::showBombExplode(engine::Vec2 p, int kind)
{
    CommonUtiles::playBtnClkSound(kBombSound);
    engine::Node* parent = gameLayer;
    int z = kZFlash;
    // The point is taken in the space of the chosen parent: for kind 2 it must be a map point, for
    // other kinds a point of gameLayer.
    if (kind == 2) {
        parent = worldMap();
        z = 10;
    }
    const engine::Vec2 at { p.x, p.y - kBombDrop };
    auto flash = engine::Sprite::create("enemy/explode1.png");
    flash->setAnchorPoint({ 0.5f, 0 });
    flash->setPosition(at);
    parent->addChild(flash, z);
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(kBombFlashSeconds),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));

    auto cloud = engine::Sprite::create("enemy/explode2.png");
    cloud->setAnchorPoint({ 0.5f, 0 });
    cloud->setPosition(at);
    cloud->setOpacity(0);
    parent->addChild(cloud, z);
    // The cloud is fully visible at 0.10 s, just before the flash goes at 0.12 s, so no gap shows
    // between them. Growth and fade both take 0.4 s, and the cloud removes itself after 0.5 s.
    cloud->runAction(engine::Sequence::create(engine::DelayTime::create(0.06f), engine::FadeIn::create(0.04f),
        engine::Spawn::create(engine::ScaleBy::create(0.4f, 1.2f, 2),
            engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeOut::create(0.3f))),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
}

void BattleScene::playerShootMissile()
{
    CommonUtiles::playBtnClkSound(kMissileSound);
    player->missileAction();
    // The sequence hangs on the player: stopping the player's actions in the first 0.2 s would
    // cancel the strike, and any time before 3.2 s it would cancel playerUseMissileOver.
    player->runAction(engine::Sequence::create(engine::DelayTime::create(kMissileLead),
        engine::CallFunc::create([this] { checkHitEnemyWithMissile(); }), engine::DelayTime::create(kMissileHeroHold),
        engine::CallFunc::create([this] { playerUseMissileOver(); })));
}

// The strike's show lives on this layer, in screen points above the HUD; the frame driver keeps running under it.
void BattleScene::checkHitEnemyWithMissile()
{
    auto veil = CommonUtiles::newBgSprite("background/mask.png", winSize.width / 2, winSize.height / 2, this, kVeilZ);
    veil->setOpacity(kVeilOpacity);
    veil->runAction(engine::Sequence::create(engine::DelayTime::create(kVeilSeconds),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));

    const float startY = winSize.height + kMissileStartAbove * fScaleN;
    const float scale = fScaleY * fScaleRetina;
    for (int i = 0; i < kMissileCount; ++i) {
        const engine::Vec2 end = missileExplodePos[i];
        // The drop divided by the tangent gives the sideways run: a drop of 630 points starts the
        // missile about 500 points to the side of its target.
        const float run = (startY - end.y) / kMissileSlant;
        const bool fromLeft = missileDirection[i] == 1;
        auto missile = engine::Sprite::create("shoot_effect/missile.png");
        missile->setPosition(fromLeft ? end.x - run : end.x + run, startY);
        missile->setScale(scale);
        missile->setFlipX(!fromLeft);
        addChild(missile, kVeilZ);
        // Gap and fall are both 0.2 s, so each missile sets off as the one before it lands.
        missile->runAction(engine::Sequence::create(engine::DelayTime::create(kMissileGap * float(i)),
            engine::MoveTo::create(kMissileFall, end),
            engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
    }
    for (int i = 0; i < kMissileCount; ++i) {
        auto blast = engine::Sprite::create();
        blast->setPosition(missileExplodePos[i]);
        blast->setScale(scale * kBlastScale);
        addChild(blast, kVeilZ);
        // For the third missile (i = 2) the fall runs from 0.4 s to 0.6 s and the blast begins at
        // 0.5 s.
        blast->runAction(engine::Sequence::create(engine::DelayTime::create(kMissileGap * float(i) + kBlastEarly),
            engine::Animate::create("missile_fire_anim"),
            engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
    }

    // One shake per strike, under its own tag: its end puts the layer back and touches nothing else that runs here.
    auto cycle = engine::Sequence::create(engine::MoveBy::create(kShakeMove, { 6, -5 }),
        engine::MoveBy::create(kShakeMove, { -6, 5 }), engine::MoveBy::create(kShakeMove, { -8, -5 }),
        engine::MoveBy::create(kShakeMove, { 8, 5 }), engine::MoveBy::create(kShakeMove, { 0, -8 }),
        engine::MoveBy::create(kShakeMove, { 0, 8 }));
    // The kill comes 0.2 s into the show, as the first missile lands. One cycle is six moves of
    // 0.02 s that add up to zero, so 35 of them shake for 4.2 s without drifting; a changed move
    // needs its opposite changed too.
    auto shake = engine::Sequence::create(engine::DelayTime::create(kMissileLead),
        engine::CallFunc::create([this] { missileKillEnemy(); }), engine::Repeat::create(cycle, kShakeCycles),
        engine::CallFuncN::create([this](engine::Node* n) { missileVibrateEnd(n); }));
    shake->setTag(kActionMissileShake);
    runAction(shake);
}

void BattleScene::missileVibrateEnd(engine::Node* node)
{
    // The shake that calls this is over with the call. Stopping every action of the layer would also cancel a
    // pending restart of the driver or a second strike's shake, so only the position is restored.
    if (node)
        node->setPosition(0, 0);
}
