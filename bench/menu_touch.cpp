// Cost of routing one touch (down and up) through a menu of 200 items, the last of which is hit.
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void BM_TouchThrough200MenuItems(benchmark::State& state)
{
    Director::reset();
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    std::vector<MenuItem*> items;
    std::vector<RefPtr<MenuItemImage>> held;
    int fired = 0;
    for (int i = 0; i < 200; ++i) {
        auto item = MenuItemImage::create("button/btn_bench.png", "button/btn_bench.png", [&](MenuItem*) { ++fired; });
        item->setPosition(float(40 + (i % 20) * 36), float(40 + (i / 20) * 40));
        item->setScale(0.5f);
        held.push_back(item);
        items.push_back(item.get());
    }
    auto menu = Menu::createWithArray(items);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    Vec2 last = items.back()->convertToWorldSpace({ 1, 1 });
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    int id = 0;
    for (auto _ : state) {
        touches.touchBegan(++id, last);
        touches.touchEnded(id, last);
    }
    state.counters["fired"] = fired;
    Director::reset();
}
BENCHMARK(BM_TouchThrough200MenuItems)->Unit(benchmark::kNanosecond);
