#pragma once

#include "battle/BattleFixture.h"

#include "engine/scene/Label.h"

#include <functional>
#include <string>
#include <vector>

// Level 1 on a flat road whose top is at 120, with its driver stopped once it has run, so that each weapon test runs
// exactly the steps it is about (a shot, a pass, a blast) and steps frames only for the actions. Zombies are placed
// by hand and stand still; shots can be put in flight without firing them.
class WeaponFixture : public BattleFixture {
protected:
    static constexpr int kRoadTop = 120;
    static constexpr float kFrame = 1.0f / 60;

    void openQuietLevel(const FixtureMap& first = flatSection())
    {
        writeBackgrounds(1);
        writeSection(4, first);
        writeSection(8, flatSection());
        writeSection(1001, flatSection());
        openLevel(1);
        stepUntilDriverRuns();
        scene->stopUpdateTimer();
    }

    // A zombie of `type` standing on the road at map x, in the level's list; `hp` replaces its level HP (and its
    // maximum) when given.
    Enemy* addZombie(int type, float x, int hp = 0, int mark = kMarkNone)
    {
        auto zombie = Enemy::createEnemy(type);
        zombie->setPosition(x, float(kRoadTop));
        scene->levelMap->addChild(zombie, GameScene::kZZombie);
        zombie->setInitValue(int(x), kRoadTop, 0, false, mark);
        zombie->stopEnemyAction();
        if (hp > 0) {
            zombie->maxHP = hp;
            zombie->hpValue = hp;
        }
        scene->enemies.push_back(zombie);
        return zombie.get();
    }

    // A shot of the gun with WeaponId `tag` at a gameLayer point, flying at `rotation`, in `list`.
    engine::Sprite* addShot(BattleScene::SpriteList& list, int tag, engine::Vec2 at, float rotation = 0,
        const std::string& image = "shoot_effect/bullet_pistol1.png")
    {
        auto shot = engine::Sprite::create(image);
        shot->setPosition(at);
        shot->setRotation(rotation);
        shot->setTag(tag);
        scene->gameLayer->addChild(shot, BattleScene::kZBullet);
        list.push_back(shot);
        return shot.get();
    }

    // The children of `parent` showing `image`.
    static std::vector<engine::Sprite*> showing(engine::Node* parent, const std::string& image)
    {
        std::vector<engine::Sprite*> found;
        for (const auto& child : parent->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->getImagePath() == image)
                found.push_back(sprite);
        return found;
    }
    // The texts of the labels directly under `parent`, in order.
    static std::vector<std::string> labelTexts(engine::Node* parent)
    {
        std::vector<std::string> texts;
        for (const auto& child : parent->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()))
                texts.push_back(label->getString());
        return texts;
    }

    int hpOf(const Enemy* zombie) const { return zombie->getHPValue(); }
    bool isListed(const Enemy* zombie) const
    {
        for (const auto& e : scene->enemies)
            if (e.get() == zombie)
                return true;
        return false;
    }
};
