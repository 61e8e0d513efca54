#pragma once

#include "app/GameScreens.h"
#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "level/GameScene.h"

#include <cstdio>
#include <memory>
#include <vector>

// What a benchmark of the level battle scene starts from: the engine and the game's globals fresh, the game's screens
// installed as the launch installs them, the memory settings store with the level chosen and its story told, the
// generated stand-ins on an 800 x 480 window, and the log going nowhere.
class LevelBench {
public:
    LevelBench(int level, int world)
    {
        quiet_ = std::fopen("/dev/null", "w");
        engine::Log::setFile(quiet_);
        engine::resetEngineSingletons();
        engine::SettingsStore::install(std::make_unique<engine::MemorySettingsStore>());
        GameGlobals::reset();
        installScreens();
        engine::ImageCache::shared().setResourceRoots({ GRIMTIDE_OVERLAY_RESOURCES, GRIMTIDE_SOURCE_RESOURCES });
        engine::Director::shared().setWindowSize({ 800, 480 });
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
        auto& store = engine::SettingsStore::shared();
        store.setInt(ProgressKey::currentLevel, level);
        store.setInt(ProgressKey::selectedMap, world);
        // The level's opening story is already told, or its dialogue would hold the driver back for good.
        if (int told = GameScene::storyDoneKey(level))
            store.setBool(ProgressStore::key(ProgressKey::mainGuide, told), true);
    }
    ~LevelBench()
    {
        engine::resetEngineSingletons();
        engine::Log::setFile(nullptr);
        std::fclose(quiet_);
    }
    LevelBench(const LevelBench&) = delete;
    LevelBench& operator=(const LevelBench&) = delete;

    // The level's scene, moved on to `section` and run until its driver has started.
    GameScene* open(int section = 0)
    {
        auto scene = GameScene::scene();
        engine::Director::shared().runWithScene(scene);
        auto* level = dynamic_cast<GameScene*>(scene->getChildren().front().get());
        while (level->sectionIndex < section)
            level->changeMap(nullptr);
        while (!level->isUpdateTimerRunning())
            engine::Director::shared().mainLoopStep();
        return level;
    }

private:
    std::FILE* quiet_ = nullptr;
};

// Hero bullets put in flight by hand, so that a benchmark can keep a hundred of them flying: reset() puts every one
// back at its place, in its list and on the game layer, whatever the last frame hit or took away.
class ShotVolley {
public:
    using List = BattleScene::SpriteList GameScene::*;

    explicit ShotVolley(GameScene* level)
        : level_(level)
    { }

    // A bullet of the gun whose tag (gunIndex + 16) it carries, flying at `rotation` degrees from `at`.
    void add(List list, int tag, const char* image, engine::Vec2 at, float rotation)
    {
        auto sprite = engine::Sprite::create(image);
        sprite->setTag(tag);
        shots_.push_back({ sprite, list, at, rotation });
    }

    void reset()
    {
        for (auto* list : { &level_->bullets, &level_->piercingBullets, &level_->explosiveBullets,
                 &level_->homingBullets, &level_->flameBullets, &level_->laserBullets })
            list->clear();
        for (Shot& s : shots_) {
            if (!s.sprite->getParent())
                level_->gameLayer->addChild(s.sprite, BattleScene::kZBullet);
            s.sprite->setPosition(s.at);
            s.sprite->setRotation(s.rotation);
            (level_->*s.list).push_back(s.sprite);
        }
    }

    size_t size() const { return shots_.size(); }

private:
    struct Shot {
        engine::RefPtr<engine::Sprite> sprite;
        List list;
        engine::Vec2 at;
        float rotation;
    };
    GameScene* level_;
    std::vector<Shot> shots_;
};
