// Cost of routing one touch (down and up) through a menu of 200 items: a hit on the item the menu tries first
// (the one drawn on top), a hit on the one it tries last, and a miss that has to try every item. The miss is what
// every touch on a battle screen's open ground costs, so it is the figure to watch.
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

enum Where { FirstTried, LastTried, Miss };

void BM_TouchThrough200MenuItems(benchmark::State& state)
{
    Director::reset();
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    // The items sit a few levels down, as a screen's menus do (scene, screen layer, panel, menu).
    auto screen = Node::create();
    auto panel = Node::create();
    panel->setPosition(10, 10);
    panel->setScale(1.5f);
    scene->addChild(screen);
    screen->addChild(panel);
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
    panel->addChild(menu);
    Vec2 at;
    switch (Where(state.range(0))) {
    case FirstTried:
        at = items.back()->convertToWorldSpace({ 1, 1 });
        break;
    case LastTried:
        at = items.front()->convertToWorldSpace({ 1, 1 });
        break;
    case Miss:
        at = { 5, 5 };
        break;
    }
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    int id = 0;
    for (auto _ : state) {
        touches.touchBegan(++id, at);
        touches.touchEnded(id, at);
    }
    state.counters["fired"] = benchmark::Counter(fired, benchmark::Counter::kAvgIterations);
    Director::reset();
}
BENCHMARK(BM_TouchThrough200MenuItems)
    ->ArgName("where")
    ->Arg(FirstTried)
    ->Arg(LastTried)
    ->Arg(Miss)
    ->Unit(benchmark::kNanosecond);

} // namespace
