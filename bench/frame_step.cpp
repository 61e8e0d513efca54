// Cost of one frame step of a busy scene: 2,000 nodes, each running a repeat-forever sequence of moves
// and rotations, plus a timer per node.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void BM_FrameStep2000Nodes(benchmark::State& state)
{
    Director::reset();
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto node = Node::create();
        node->setPosition(float(i % 800), float(i % 480));
        scene->addChild(node);
        node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, { 40, 0 }),
            RotateBy::create(0.25f, 90), MoveBy::create(0.5f, { -40, 0 }), RotateBy::create(0.25f, -90))));
    }
    for (auto _ : state)
        Director::shared().mainLoopStep();
    state.SetLabel(std::to_string(count) + " nodes");
    Director::reset();
}
BENCHMARK(BM_FrameStep2000Nodes)->Arg(2000)->Unit(benchmark::kMicrosecond);
