#pragma once

#include "battle/Enemy.h"
#include "battle/Player.h"

#include "engine/cache/AnimationCache.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "foundation/CommonUtiles.h"
#include "foundation/SplashScene.h"
#include "support/GameTestFixture.h"

#include <vector>

// A running scene with one layer standing in for a battle scene's level layer, and the named animations the
// splash screen puts in the cache, so actors can be made, stepped and read.
class ActorFixture : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        for (const SplashScene::NamedAnimation& a : SplashScene::animationCatalogue()) {
            auto animation = CommonUtiles::newAnimation(a.prefix, 1, a.frames, a.delay, false);
            engine::AnimationCache::shared().addAnimation(animation, a.name);
        }
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::shared().runWithScene(scene);
    }

    engine::RefPtr<Enemy> addEnemy(int type, engine::Vec2 at = { 400, 100 }, int mark = kMarkNone)
    {
        auto zombie = Enemy::createEnemy(type);
        zombie->setPosition(at);
        zombie->setInitValue(int(at.x), int(at.y), 300, false, mark);
        layer->addChild(zombie, 1);
        return zombie;
    }

    engine::RefPtr<Player> addPlayer()
    {
        auto hero = Player::createPlayer();
        hero->setPosition(150, 100);
        layer->addChild(hero, 3);
        return hero;
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> layer;
};
