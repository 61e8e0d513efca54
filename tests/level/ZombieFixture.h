#pragma once

#include "battle/BattleFixture.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "engine/headless/NullAudioEngine.h"
#include "foundation/CommonUtiles.h"

#include <algorithm>
#include <string>

// Level 1 on flat fixture sections (road top 120, so map points and game-layer points agree until the camera
// moves), the driver running, the effects switch on so the sounds of blows and hits can be counted. Zombies and
// projectiles are put where a test wants them.
class ZombieFixture : public BattleFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        BattleFixture::SetUp();
        sound_effect = true;
    }

    void openFlatLevel(int world = 1)
    {
        writeBackgrounds(1);
        for (int id : { 4, 8, 1001 })
            writeSection(id, flatSection());
        openLevel(1);
        stepUntilDriverRuns();
        scene->selectedMap = world;
    }

    // A zombie of `type` at map point `at`, noticing the hero within `warn` points (or always with `follow`).
    Enemy* addZombie(int type, engine::Vec2 at, int warn = 0, bool follow = false)
    {
        auto zombie = Enemy::createEnemy(type);
        zombie->setPosition(at);
        scene->levelMap->addChild(zombie, GameScene::kZZombie);
        zombie->setInitValue(int(at.x), int(at.y), warn, follow, kMarkNone);
        scene->enemies.push_back(zombie);
        return zombie;
    }

    // A map point `dx`, `dy` from the hero's feet.
    engine::Vec2 besideHero(float dx, float dy = 0) const { return scene->MapPos(heroAt()) + engine::Vec2(dx, dy); }

    static int plays(int soundId)
    {
        const std::string file = CommonUtiles::soundFile(soundId);
        auto calls = audio().calls();
        return int(std::count_if(calls.begin(), calls.end(),
            [&](const engine::AudioCall& c) { return c.kind == engine::AudioCall::Kind::Play && c.file == file; }));
    }
    // The frames at which the sound played.
    static std::vector<uint64_t> framesOf(int soundId)
    {
        const std::string file = CommonUtiles::soundFile(soundId);
        std::vector<uint64_t> frames;
        for (const engine::AudioCall& c : audio().calls())
            if (c.kind == engine::AudioCall::Kind::Play && c.file == file)
                frames.push_back(c.frame);
        return frames;
    }

    bool offerShown() const { return scene->getChildByTag(BattleScene::kTagSaveMe) != nullptr; }
    int offersShown() const
    {
        int n = 0;
        for (const auto& child : scene->getChildren())
            n += child->getTag() == BattleScene::kTagSaveMe;
        return n;
    }
};
