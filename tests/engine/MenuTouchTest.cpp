#include "support/EngineTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records what reaches it. Single-touch layers claim every touch they are offered.
struct RecordingLayer : Layer {
    std::string name;
    std::vector<std::string>* events;
    bool claims = true;
    RecordingLayer(std::string n, std::vector<std::string>* e, TouchMode mode, int priority = 0, bool swallows = false)
        : name(std::move(n))
        , events(e)
    {
        setTouchMode(mode);
        setTouchPriority(priority);
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
    }
    void log(const char* what, const Touch* t) { events->push_back(name + " " + what + " " + std::to_string(t->id)); }
    bool ccTouchBegan(Touch* t) override
    {
        log("began", t);
        return claims;
    }
    void ccTouchMoved(Touch* t) override { log("moved", t); }
    void ccTouchEnded(Touch* t) override { log("ended", t); }
    void ccTouchesBegan(const std::vector<Touch*>& ts) override
    {
        for (Touch* t : ts)
            log("began", t);
    }
    void ccTouchesMoved(const std::vector<Touch*>& ts) override
    {
        for (Touch* t : ts)
            log("moved", t);
    }
    void ccTouchesEnded(const std::vector<Touch*>& ts) override
    {
        for (Touch* t : ts)
            log("ended", t);
    }
    void keyBackClicked() override { events->push_back(name + " back"); }
};

class MenuTouchTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        res.writePng("button/btn.png", 80, 40);
        res.writePng("button/bts.png", 80, 40);
        res.writePng("button/btd.png", 80, 40);
        runScene();
    }

    RefPtr<MenuItemImage> makeItem(Vec2 at, int tag)
    {
        auto item = MenuItemImage::create("button/btn.png", "button/bts.png", "button/btd.png",
            [this](MenuItem* i) { fired.push_back(i->getTag()); });
        item->setPosition(at);
        item->setTag(tag);
        return item;
    }

    static TouchDispatcher& touches() { return Director::shared().getTouchDispatcher(); }
    static void tap(Vec2 p, int id = 0)
    {
        touches().touchBegan(id, p);
        touches().touchEnded(id, p);
    }

    std::vector<int> fired;
    std::vector<std::string> events;
};

} // namespace

// A touch that begins on a pressable item belongs to the menu; anything else reaches the layers underneath.
TEST_F(MenuTouchTest, MenusAreServedFirstAndOnlyPressableItemsClaimATouch)
{
    struct Case {
        const char* name;
        std::function<void(Node* holder, Menu* menu, MenuItem* item)> prepare;
        Vec2 touch;
        bool fires;
    } cases[] = {
        { "on the item", [](Node*, Menu*, MenuItem*) {}, { 130, 110 }, true },
        { "on the item's edge", [](Node*, Menu*, MenuItem*) {}, { 140, 120 }, true },
        { "beside the item", [](Node*, Menu*, MenuItem*) {}, { 150, 100 }, false },
        { "item disabled", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }, { 100, 100 }, false },
        { "item hidden", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }, { 100, 100 }, false },
        { "menu hidden", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }, { 100, 100 }, false },
        { "hidden through a parent", [](Node* h, Menu*, MenuItem*) { h->setVisible(false); }, { 100, 100 }, false },
        { "menu disabled", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }, { 100, 100 }, false },
        { "item transparent", [](Node*, Menu*, MenuItem* i) { i->setOpacity(0); }, { 100, 100 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        events.clear();
        auto multi = makeRef<RecordingLayer>("multi", &events, Layer::TouchMode::AllAtOnce);
        auto single = makeRef<RecordingLayer>("single", &events, Layer::TouchMode::OneByOne, -100);
        auto holder = Node::create();
        auto item = makeItem({ 100, 100 }, 7);
        auto menu = Menu::create(item);
        holder->addChild(menu);
        scene->addChild(multi);
        scene->addChild(single);
        // Added after the layers and at a higher z: menus are still served first, whatever the order.
        scene->addChild(holder, 5);
        c.prepare(holder, menu, item);

        tap(c.touch);
        if (c.fires) {
            EXPECT_EQ(fired, std::vector<int> { 7 });
            EXPECT_TRUE(events.empty()) << events.front();
        } else {
            EXPECT_TRUE(fired.empty());
            EXPECT_EQ(events,
                (std::vector<std::string> { "single began 0", "multi began 0", "single ended 0", "multi ended 0" }));
        }
        scene->removeAllChildren();
    }
}

// The box is tested through every ancestor's transform, so mirrored and turned items are hit where they are drawn.
TEST_F(MenuTouchTest, HitTestFollowsNegativeScalesAndRotationsOfTheWholeChain)
{
    struct Case {
        const char* name;
        std::function<void(Node* holder, MenuItem* item)> prepare;
        Vec2 hit;
        Vec2 miss;
    } cases[] = {
        // item 80 x 40 at (400, 240), anchor (0.5, 0.5): spans x 360..440, y 220..260
        { "plain", [](Node*, MenuItem*) {}, { 430, 255 }, { 450, 240 } },
        { "turned 90", [](Node*, MenuItem* i) { i->setRotation(90); }, { 400, 275 }, { 430, 240 } },
        { "mirrored about a left anchor",
            [](Node*, MenuItem* i) {
                i->setAnchorPoint({ 0, 0 });
                i->setScaleX(-1);
            },
            { 330, 250 }, { 430, 250 } },
        { "parent mirrored and doubled",
            [](Node* h, MenuItem*) {
                // about the holder's origin: the item's box becomes x 320..480, y 200..280
                h->setScale(-2, 2);
                h->setPosition(1200, -240);
            },
            { 470, 275 }, { 490, 240 } },
        { "parent turned 180",
            [](Node* h, MenuItem*) {
                h->setRotation(180);
                h->setPosition(800, 480);
            },
            { 400, 240 }, { 400, 275 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = Node::create();
        auto item = makeItem({ 400, 240 }, 1);
        auto menu = Menu::create(item);
        holder->addChild(menu);
        scene->addChild(holder);
        c.prepare(holder, item);
        EXPECT_EQ(menu->itemForTouch(c.hit), item.get()) << c.hit.x << "," << c.hit.y;
        EXPECT_EQ(menu->itemForTouch(c.miss), nullptr) << c.miss.x << "," << c.miss.y;
        fired.clear();
        tap(c.hit);
        EXPECT_EQ(fired.size(), 1u);
        scene->removeAllChildren();
    }
}

TEST_F(MenuTouchTest, TheItemIsSelectedWhileHeldAndFiresOnlyOnReleaseInsideIt)
{
    auto item = makeItem({ 100, 100 }, 3);
    auto other = makeItem({ 300, 100 }, 4);
    auto menu = Menu::create(item, other);
    scene->addChild(menu);
    auto look = [&] {
        std::string s;
        item->describe(s);
        return s;
    };

    touches().touchBegan(0, { 100, 100 });
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(look(), " image=\"button/bts.png\"");
    EXPECT_EQ(menu->getSelectedItem(), item.get());
    touches().touchMoved(0, { 200, 100 });
    EXPECT_FALSE(item->isSelected()) << "moving off unselects";
    EXPECT_EQ(look(), " image=\"button/btn.png\"");
    touches().touchMoved(0, { 300, 100 });
    EXPECT_FALSE(other->isSelected()) << "sliding onto another item does not take it";
    touches().touchMoved(0, { 110, 105 });
    EXPECT_TRUE(item->isSelected()) << "coming back selects again";
    touches().touchMoved(0, { 300, 100 });
    touches().touchEnded(0, { 300, 100 });
    EXPECT_TRUE(fired.empty()) << "release outside does not fire";
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(other->isSelected());

    touches().touchBegan(1, { 95, 90 });
    touches().touchMoved(1, { 98, 92 });
    touches().touchEnded(1, { 98, 92 });
    EXPECT_EQ(fired, std::vector<int> { 3 });

    // Disabled while held: no fire on release.
    fired.clear();
    touches().touchBegan(2, { 100, 100 });
    item->setEnabled(false);
    touches().touchEnded(2, { 100, 100 });
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTouchTest, TheTopmostItemWinsWhereItemsOverlap)
{
    auto first = makeItem({ 100, 100 }, 1);
    auto second = makeItem({ 120, 100 }, 2);
    auto menu = Menu::create(first, second);
    scene->addChild(menu);
    tap({ 110, 100 });
    EXPECT_EQ(fired, std::vector<int> { 2 }) << "the last added";
    menu->reorderChild(first, 1);
    tap({ 110, 100 });
    EXPECT_EQ(fired, (std::vector<int> { 2, 1 })) << "a higher z draws and wins";
}

TEST_F(MenuTouchTest, AHandlerMayRemoveItsMenuOrReplaceTheScene)
{
    auto item = makeItem({ 100, 100 }, 1);
    auto menu = Menu::create(item);
    scene->addChild(menu);
    int calls = 0;
    item->setHandler([&](MenuItem* i) {
        ++calls;
        i->getParent()->removeFromParent();
        Director::shared().replaceScene(Scene::create());
    });
    menu = nullptr;
    item = nullptr;
    Director::shared().post([] { tap({ 100, 100 }); });
    Director::shared().mainLoopStep();
    Director::shared().mainLoopStep();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(Director::shared().getRunningScene(), scene.get());
}

TEST_F(MenuTouchTest, LeavingTheSceneWhileHeldDropsThePress)
{
    auto item = makeItem({ 100, 100 }, 1);
    auto menu = Menu::create(item);
    scene->addChild(menu);
    touches().touchBegan(0, { 100, 100 });
    ASSERT_TRUE(item->isSelected());
    menu->removeFromParent(false);
    EXPECT_FALSE(item->isSelected());
    touches().touchEnded(0, { 100, 100 });
    scene->addChild(menu);
    touches().touchEnded(0, { 100, 100 });
    EXPECT_TRUE(fired.empty());
    tap({ 100, 100 });
    EXPECT_EQ(fired, std::vector<int> { 1 }) << "the menu works again once back";
}

TEST_F(MenuTouchTest, NoTouchReachesAMenuDuringASceneFade)
{
    auto next = Scene::create();
    auto item = makeItem({ 100, 100 }, 9);
    next->addChild(Menu::create(item));
    Director::shared().replaceScene(next, 0.5f);
    for (int frame = 0; frame < 29; ++frame) {
        Director::shared().post([] { tap({ 100, 100 }, 5); });
        Director::shared().mainLoopStep();
    }
    EXPECT_TRUE(fired.empty());
    Director::shared().mainLoopStep(); // the 30th step ends the fade
    ASSERT_FALSE(Director::shared().isInTransition());
    Director::shared().post([] { tap({ 100, 100 }, 5); });
    Director::shared().mainLoopStep();
    EXPECT_EQ(fired, std::vector<int> { 9 });
}

TEST_F(MenuTouchTest, SingleTouchLayersGoByPriorityAndASwallowingOneStopsTheRest)
{
    auto late = makeRef<RecordingLayer>("late", &events, Layer::TouchMode::OneByOne, 0);
    auto first = makeRef<RecordingLayer>("first", &events, Layer::TouchMode::OneByOne, -10);
    auto swallower = makeRef<RecordingLayer>("swallower", &events, Layer::TouchMode::OneByOne, 0, true);
    auto refuser = makeRef<RecordingLayer>("refuser", &events, Layer::TouchMode::OneByOne, -5);
    refuser->claims = false;
    scene->addChild(late);
    scene->addChild(first);
    scene->addChild(refuser);
    scene->addChild(swallower); // same priority as `late` but registered after it: served first

    touches().touchBegan(0, { 10, 10 });
    touches().touchMoved(0, { 12, 10 });
    touches().touchEnded(0, { 12, 10 });
    EXPECT_EQ(events,
        (std::vector<std::string> { "first began 0", "refuser began 0", "swallower began 0", "first moved 0",
            "swallower moved 0", "first ended 0", "swallower ended 0" }));
}

TEST_F(MenuTouchTest, MultiTouchLayersSeeStableIdsPerFinger)
{
    auto layer = makeRef<RecordingLayer>("pad", &events, Layer::TouchMode::AllAtOnce);
    scene->addChild(layer);
    touches().touchBegan(4, { 10, 10 });
    touches().touchBegan(9, { 700, 10 });
    touches().touchMoved(4, { 20, 10 });
    touches().touchEnded(9, { 700, 10 });
    touches().touchMoved(4, { 30, 10 });
    touches().touchEnded(4, { 30, 10 });
    touches().touchMoved(9, { 700, 20 }); // already ended: ignored
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "pad began 4", "pad began 9", "pad moved 4", "pad ended 9", "pad moved 4", "pad ended 4" }));
}

TEST_F(MenuTouchTest, TheBackKeyGoesToTheMostRecentLiveReceiverOnly)
{
    auto older = makeRef<RecordingLayer>("older", &events, Layer::TouchMode::AllAtOnce);
    auto newer = makeRef<RecordingLayer>("newer", &events, Layer::TouchMode::AllAtOnce);
    older->setKeypadEnabled(true);
    newer->setKeypadEnabled(true);
    scene->addChild(older);
    scene->addChild(newer);
    touches().backKey();
    newer->removeFromParent();
    touches().backKey();
    EXPECT_EQ(events, (std::vector<std::string> { "newer back", "older back" }));
}

TEST_F(MenuTouchTest, ALayerRemovedWithCleanUpDuringADeliveryGetsNoFurtherTouchOrBackKey)
{
    // "first" claims without swallowing and, on the finger's move, removes the parent of two receivers that saw the
    // touch begin (one of them the back-key receiver): neither hears of that finger, a later one or the back key.
    struct Remover : RecordingLayer {
        using RecordingLayer::RecordingLayer;
        Node* victim = nullptr;
        void ccTouchMoved(Touch* t) override
        {
            RecordingLayer::ccTouchMoved(t);
            if (victim)
                victim->removeFromParent(true);
        }
    };
    auto holder = Node::create();
    scene->addChild(holder);
    auto first = makeRef<Remover>("first", &events, Layer::TouchMode::OneByOne, -10);
    auto single = makeRef<RecordingLayer>("single", &events, Layer::TouchMode::OneByOne, 0);
    auto multi = makeRef<RecordingLayer>("multi", &events, Layer::TouchMode::AllAtOnce, 5);
    multi->setKeypadEnabled(true);
    scene->addChild(first);
    holder->addChild(single);
    holder->addChild(multi);
    first->victim = holder.get();
    touches().touchBegan(0, { 10, 10 });
    touches().touchMoved(0, { 12, 10 });
    touches().touchEnded(0, { 12, 10 });
    touches().backKey();
    touches().touchBegan(1, { 10, 10 });
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "first began 0", "single began 0", "multi began 0", "first moved 0", "first ended 0", "first began 1" }));
    EXPECT_TRUE(single->isCleanedUp());
}
