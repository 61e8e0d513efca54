#pragma once

#include "battle/FixtureMap.h"
#include "support/GameTestFixture.h"
#include "support/TempResourceRoot.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Rand48.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"
#include "level/GameScene.h"

#include <deque>
#include <functional>
#include <string>

// A level battle scene on fixture maps: the level's sections and backgrounds are written as TMX text into a
// throw-away resource folder searched before the generated stand-ins (so pictures keep their listed sizes), with the
// memory settings store, the recording audio and random numbers the test can queue. Helpers step frames, touch the
// screen, press HUD controls by tag and read the scene's members.
class BattleFixture : public GameTestFixture {
protected:
    // Fingers the tests hold the controls with.
    static constexpr int kPadFinger = 7;
    static constexpr int kTapFinger = 8;

    void SetUp() override
    {
        GameTestFixture::SetUp();
        engine::ImageCache::shared().setResourceRoots(
            { res.path(), GRIMTIDE_OVERLAY_RESOURCES, GRIMTIDE_SOURCE_RESOURCES });
        engine::Director::shared().setWindowSize({ 800, 480 });
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
        engine::Rand48::setScript([this] {
            if (queued.empty())
                return 0L;
            long next = queued.front();
            queued.pop_front();
            return next;
        });
    }

    // The next values lrand48 hands out (0 once they are used up).
    void queueRandom(std::initializer_list<long> values) { queued.insert(queued.end(), values); }

    // A section map of the level's table, under its id.
    void writeSection(int mapId, const FixtureMap& map)
    {
        res.write("tile/map_" + std::to_string(mapId) + ".tmx", map.tmx());
    }
    // The three backgrounds of a world (only their width matters to the parallax).
    void writeBackgrounds(int world)
    {
        for (int n = 1; n <= 3; ++n)
            res.write("tile/m_" + std::to_string(world) + "_" + std::to_string(n) + ".tmx", FixtureMap(80).tmx());
    }
    // A flat road at `top` across a section of `columns` tiles, the GO sign over its right end.
    static FixtureMap flatSection(int top = 120, int columns = 100)
    {
        FixtureMap map(columns);
        map.road(0, 0, map.width(), top);
        map.obstacle(map.width() - 40, top + 116, { { "id", 34 } });
        return map;
    }

    // `section` (flat ground by default) for every section `level` plays, and its world's backgrounds.
    void writeFlatLevel(int level, const FixtureMap& section = flatSection())
    {
        writeBackgrounds((level - 1) / 5 + 1);
        for (int i = 0; i < BalanceTables::levelSectionCount; ++i)
            if (int id = BalanceTables::levelMapId(level, i); id > 0)
                writeSection(id, section);
    }

    // Opens `level` as the level map would (its keys written), at once; the scene has been set up when this returns.
    // Its opening story counts as told unless the test asks for it.
    GameScene* openLevel(int level, bool withStory = false)
    {
        if (int done = GameScene::storyDoneKey(level); done > 0 && !withStory)
            store->setBool(ProgressStore::key(ProgressKey::mainGuide, done), true);
        store->setInt(ProgressKey::currentLevel, level);
        store->setInt(ProgressKey::selectedMap, (level - 1) / 5 + 1);
        engine::Director::shared().runWithScene(GameScene::scene());
        scene = runningLayer<GameScene>();
        return scene;
    }
    // Steps until the driver has been scheduled (0.3 s after the set-up) and has run one frame.
    void stepUntilDriverRuns()
    {
        ASSERT_GT(stepUntil(60, [this] { return scene->isUpdateTimerRunning(); }), 0);
    }

    // Touches in window points, delivered at the start of the next frame.
    static void touchDown(int id, engine::Vec2 p)
    {
        engine::Director::shared().post([id, p] { engine::Director::shared().getTouchDispatcher().touchBegan(id, p); });
    }
    static void touchMove(int id, engine::Vec2 p)
    {
        engine::Director::shared().post([id, p] { engine::Director::shared().getTouchDispatcher().touchMoved(id, p); });
    }
    static void touchUp(int id, engine::Vec2 p)
    {
        engine::Director::shared().post([id, p] { engine::Director::shared().getTouchDispatcher().touchEnded(id, p); });
    }
    // A finger on the move pad, right or left of its middle; it stays until releaseMovePad.
    void holdMovePad(bool right = true)
    {
        padPoint = initMovePadPos + engine::Vec2(right ? 40 : -40, 0);
        touchDown(kPadFinger, padPoint);
    }
    void releaseMovePad() { touchUp(kPadFinger, padPoint); }

    // Taps the HUD item of that tag (on the running scene) where it is drawn: the finger goes down in the next frame
    // and up in the one after, when the item fires.
    void press(int tag)
    {
        engine::MenuItem* item = hudItem(tag);
        ASSERT_NE(item, nullptr) << "no HUD item with tag " << tag;
        engine::Vec2 at = item->getParent()->convertToWorldSpace(item->getPosition());
        touchDown(kTapFinger, at);
        step();
        touchUp(kTapFinger, at);
        step();
    }
    engine::MenuItem* hudItem(int tag) const
    {
        std::function<engine::MenuItem*(engine::Node*)> find = [&](engine::Node* node) -> engine::MenuItem* {
            for (const auto& child : node->getChildren()) {
                if (auto* item = dynamic_cast<engine::MenuItem*>(child.get()); item && item->getTag() == tag)
                    return item;
                if (engine::MenuItem* found = find(child.get()))
                    return found;
            }
            return nullptr;
        };
        return find(engine::Director::shared().getRunningScene());
    }

    // The hero, the maps and the keys, as the tests read them.
    Player* hero() const { return scene->player; }
    engine::Vec2 heroAt() const { return scene->player->getPosition(); }
    engine::Vec2 levelMapAt() const { return scene->levelMap->getPosition(); }
    engine::Vec2 backgroundAt() const { return scene->backgroundMap->getPosition(); }
    int storedInt(const char* key, int fallback = -12345) const
    {
        return engine::SettingsStore::shared().getInt(key, fallback);
    }

    TempResourceRoot res;
    GameScene* scene = nullptr;
    engine::Vec2 padPoint;
    std::deque<long> queued;
};
