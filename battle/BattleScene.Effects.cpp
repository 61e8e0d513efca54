/*
 * Plays short-lived battle effects by building a node, adding it to gameLayer or to the world map,
 * and letting it run out. Sprites and the damage number end their timed sequence with a callback
 * that takes the node away, while the debris particles clear themselves. A point passed in is used
 * unconverted, so it must already be in the coordinates of the layer the effect joins. Coins also
 * enter the scene's coin list, and their sequence ends in a removal call of their own.
 */
#include "battle/BattleScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameTexts.h"

#include <string>

namespace {

constexpr int kEffectZ = 5; // in gameLayer
constexpr int kMapEffectZ = 10; // in the world map
constexpr int kBurstZ = 15;
constexpr int kBoxBrokenSound = 30;
constexpr float kCoinLift = 80;
constexpr float kBoxDebrisLift = 100;

} // namespace

// The splash is added before the kill check, so a critical hit that also kills outright shows
// splash and burst together; value then goes unused.
void BattleScene::showEnemyHitValueEffect(int value, engine::Vec2 p, bool critical, bool instantKill)
{
    // Builds a new removal action per call, so the splash, the burst and the number do not share
    // one.
    auto done = [this] { return engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); }); };
    if (critical) {
        auto blood = engine::Sprite::create("enemy/enemy_hit_blood.png");
        blood->setPosition(p);
        blood->setScale(2.0f);
        gameLayer->addChild(blood, kEffectZ);
        // ScaleBy multiplies the current scale: the splash goes from 2.0 to 2.4, settles at 1.92
        // and holds for 0.3 s.
        blood->runAction(engine::Sequence::create(engine::ScaleBy::create(0.1f, 1.2f),
            engine::ScaleBy::create(0.1f, 0.8f), engine::DelayTime::create(0.3f), done()));
    }
    if (instantKill) {
        // An outright kill shows a burst instead of a number.
        auto burst = engine::Sprite::create("enemy/enemy_hitted_eff1.png");
        burst->setPosition(p);
        gameLayer->addChild(burst, kEffectZ);
        burst->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
            engine::Spawn::create(engine::MoveBy::create(0.4f, { 0, 50 }), engine::ScaleBy::create(0.4f, 1.3f)),
            done()));
        return;
    }
    // A critical hit keeps its number; the splash behind it is what marks it.
    auto label = engine::Label::create(std::to_string(value), fontList[0], 30, { 300, 40 },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setColor({ 255, 255, 255 });
    label->setPosition(p);
    gameLayer->addChild(label, kEffectZ);
    // The number swells to 1.2, settles at 0.96, then rises 30 and goes after 0.72 s in total.
    label->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleBy::create(0.12f, 1.2f),
        engine::ScaleBy::create(0.1f, 0.8f), engine::DelayTime::create(0.2f), engine::MoveBy::create(0.2f, { 0, 30 }),
        done()));
}

void BattleScene::showCreateCoinOfKill(engine::Vec2 p)
{
    auto coin = engine::Sprite::create("common/icon_coin.png");
    coin->setPosition(p.x, p.y + kCoinLift);
    worldMap()->addChild(coin, kMapEffectZ);
    coins.push_back(coin);
    // It pops up, drops to the ground, lies there and blinks three times before it goes (unless picked up).
    auto blink = engine::Sequence::create(engine::FadeTo::create(0.2f, 150), engine::FadeIn::create(0.06f));
    // The moves add up to the starting lift: 80 + 6 - 86 = 0, so the coin comes to rest exactly at
    // p. Untouched, it lasts 0.1 + 0.3 + 2.6 + 3 * 0.26 = 3.78 s.
    coin->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, { 0, 6 }),
        engine::MoveBy::create(0.3f, { 0, -86 }), engine::DelayTime::create(2.6f), engine::Repeat::create(blink, 3),
        engine::CallFuncN::create([this](engine::Node* n) { removeGetCoin(n); })));
}

void BattleScene::showBoxBrokenEffect(engine::Vec2 p)
{
    CommonUtiles::playBtnClkSound(kBoxBrokenSound);
    auto debris = engine::ParticleNode::create("tile/boxBroken.plist");
    // Without the particle file the box still breaks with its sound, just without debris.
    if (!debris)
        return;
    debris->setPosition(p.x, p.y + kBoxDebrisLift);
    debris->setAutoRemoveOnFinish(true);
    worldMap()->addChild(debris, kMapEffectZ);
}

void BattleScene::showBulletCollisionOverEffect(engine::Vec2 p)
{
    // The sprite starts without a picture; the animation supplies its frames.
    auto spark = engine::Sprite::create();
    spark->setPosition(p);
    worldMap()->addChild(spark, kMapEffectZ);
    spark->runAction(engine::Sequence::create(engine::Animate::create("shootend_effect_anim"),
        engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); })));
}

void BattleScene::showExplodeBulletCollisionEffect(engine::Vec2 p)
{
    showBurst(worldMap(), kBurstZ, { p.x, p.y + 20 }, p);
}

// Both sequences take 0.22 s, so fire and flash vanish together: the fire collapses to 0.12 of its
// size while the flash settles at 0.96.
void BattleScene::showBurst(engine::Node* parent, int z, engine::Vec2 fireAt, engine::Vec2 flashAt)
{
    auto done = [this] { return engine::CallFuncN::create([this](engine::Node* n) { removeNode(n); }); };
    auto fire = engine::Sprite::create("enemy/bullet_explode1.png");
    fire->setPosition(fireAt);
    parent->addChild(fire, z);
    fire->runAction(engine::Sequence::create(engine::ScaleBy::create(0.06f, 1.2f), engine::DelayTime::create(0.1f),
        engine::ScaleBy::create(0.06f, 0.1f), done()));

    auto flash = engine::Sprite::create("enemy/enemy_hitted_eff2.png");
    flash->setPosition(flashAt);
    parent->addChild(flash, z);
    flash->runAction(engine::Sequence::create(engine::ScaleBy::create(0.06f, 1.2f),
        engine::ScaleBy::create(0.06f, 0.8f), engine::DelayTime::create(0.1f), done()));
}
