/*
 * Builds small node trees and checks draw order, ownership, geometry, running state and removal.
 * Nodes are held in local RefPtr handles, so a test can still question a child after its parent
 * has let it go. The geometry cases compare against coordinates worked out by hand, while the
 * life-cycle cases put a scene under the shared Director and advance it by hand, one mainLoopStep
 * per frame.
 */
#include "support/EngineTestFixture.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

using namespace engine;

// `Node* n = Node::create();` must not compile: the temporary would free the node at the end of the line.
static_assert(!std::is_convertible_v<RefPtr<Node>&&, Node*>, "a temporary RefPtr never decays to a raw pointer");
// Keeps the ban above from being met by a RefPtr that lends no pointer at all.
static_assert(std::is_convertible_v<RefPtr<Node>&, Node*>, "a named RefPtr still lends its pointer");

namespace {

class NodeTest : public EngineTestFixture { };

// Allows 0.001 on the corner and the size, since scaled and turned boxes carry float rounding.
void expectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

} // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertionAndFoundByTag)
{
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    // z values 1, -1, 1 and 0 sort to b, d, a, c: lowest z first, and a stays ahead of c because
    // it was added earlier.
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1, 11);
    parent->addChild(c, 1, 12);
    parent->addChild(d, 0, 13);
    const auto& kids = parent->getChildren();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0].get(), b.get());
    EXPECT_EQ(kids[1].get(), d.get());
    EXPECT_EQ(kids[2].get(), a.get());
    EXPECT_EQ(kids[3].get(), c.get());
    EXPECT_EQ(parent->getChildByTag(12), c.get());
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    parent->reorderChild(b, 5);
    EXPECT_EQ(parent->getChildren().back().get(), b.get());
    parent->removeChildByTag(13);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
    // The local handle keeps d alive after the removal, so its cleared parent link can be read.
    EXPECT_EQ(d->getParent(), nullptr);
}

// A refusal leaves the tree as it was: the second parent does not take over the child, and a null
// child adds no entry.
TEST_F(NodeTest, AChildWithAParentOrANullChildIsRefused)
{
    auto p1 = Node::create(), p2 = Node::create(), child = Node::create();
    p1->addChild(child);
    p2->addChild(child);
    p2->addChild(nullptr);
    EXPECT_EQ(child->getParent(), p1.get());
    EXPECT_EQ(p2->getChildrenCount(), 0u);
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation)
{
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // The 50 by 40 node has its anchor at (100, 200), and scale and rotation pivot there. Centred,
    // it starts at 100 - 25 = 75 and 200 - 20 = 180. A scale of -2 about the lower-left anchor
    // throws the doubled width to the left, from x 0 to 100. A quarter turn swaps the sides to 40
    // by 50, giving 100 - 20 = 80 and 200 - 25 = 175. Width and height stay positive even when
    // mirrored.
    const Case cases[] = {
        { "anchor centre", { 0.5f, 0.5f }, 1, 1, 0, Rect(75, 180, 50, 40) },
        { "anchor lower left", { 0, 0 }, 1, 1, 0, Rect(100, 200, 50, 40) },
        { "mirrored about the anchor", { 0.5f, 0.5f }, -1, 1, 0, Rect(75, 180, 50, 40) },
        { "mirrored, anchor lower left", { 0, 0 }, -2, 1, 0, Rect(0, 200, 100, 40) },
        { "quarter turn", { 0.5f, 0.5f }, 1, 1, 90, Rect(80, 175, 40, 50) },
        { "upside down, anchor lower left", { 0, 0 }, 1, -1, 0, Rect(100, 160, 50, 40) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = Node::create();
        n->setContentSize({ 50, 40 });
        n->setPosition(100, 200);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectRect(
            n->boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width, c.expected.size.height);
    }
}

TEST_F(NodeTest, RotationIsClockwiseAndChildPositionsStartAtTheParentsLowerLeft)
{
    auto parent = Node::create();
    parent->setContentSize({ 100, 100 });
    parent->setAnchorPoint({ 0.5f, 0.5f });
    parent->setPosition(200, 200);
    auto child = Node::create();
    child->setPosition(0, 0);
    parent->addChild(child);
    // Half of 100 back from the anchor at (200, 200) puts the parent's corner, and so the child's
    // origin, at (150, 150).
    Vec2 corner = child->convertToWorldSpace({ 0, 0 });
    EXPECT_NEAR(corner.x, 150, 1e-3);
    EXPECT_NEAR(corner.y, 150, 1e-3);

    // A point to the right of the centre moves down when the parent turns 90 degrees clockwise.
    parent->setRotation(90);
    // (100, 50) lies 50 to the right of the centre; the turn puts it 50 below, at (200, 200 - 50).
    Vec2 right = parent->convertToWorldSpace({ 100, 50 });
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 150, 1e-3);
    Vec2 back = parent->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
    // The AR variant measures from the anchor point instead of the corner: (100 - 50, 50 - 50).
    Vec2 ar = parent->convertToNodeSpaceAR(right);
    EXPECT_NEAR(ar.x, 50, 1e-3);
    EXPECT_NEAR(ar.y, 0, 1e-3);
}

TEST_F(NodeTest, VisibilityIsInheritedButOpacityIsNot)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(10);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTest, TheUserRecordIsFreedWithItsNode)
{
    struct Flight : NodeRecord {
        bool* freed;
        explicit Flight(bool* f)
            : freed(f)
        { }
        ~Flight() override { *freed = true; }
        float airTime = 0.5f;
    };
    bool freed = false;
    {
        // The closing brace drops the handle, and the record must go with the node at once,
        // without a main loop step.
        auto grenade = Node::create();
        grenade->setUserRecord(std::make_unique<Flight>(&freed));
        ASSERT_NE(grenade->userRecord<Flight>(), nullptr);
        EXPECT_FLOAT_EQ(grenade->userRecord<Flight>()->airTime, 0.5f);
    }
    EXPECT_TRUE(freed);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeAndCleanUpStopsItsTimers)
{
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    int calls = 0;
    // Scheduled before the child is in a running scene, the timer waits; the interval of 0 then
    // makes it due on the next step.
    child->schedule(
        "t", [&](float) { ++calls; }, 0);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Director::shared().mainLoopStep();
    EXPECT_EQ(calls, 1);

    parent->removeFromParent(false); // kept for later: timers pause but survive
    EXPECT_FALSE(child->isRunning());
    Director::shared().mainLoopStep();
    scene->addChild(parent);
    Director::shared().mainLoopStep();
    // 2 proves both halves: a timer still ticking while detached would have made it 3, and one
    // lost on removal would have left it at 1.
    EXPECT_EQ(calls, 2);

    parent->removeFromParent(true);
    scene->addChild(parent);
    Director::shared().mainLoopStep();
    EXPECT_EQ(calls, 2) << "clean-up removed the subtree's timers";
}

TEST_F(NodeTest, ARemovedNodeWhoseDestructorRemovesAnotherReleasesBothAtTheFramesEnd)
{
    // A badge lives on the scene while its owner, removed during the frame, holds it and takes it off on the way
    // out: the badge's own removal happens while the removed nodes are being released.
    struct Badge : Node {
        bool* destroyed;
        explicit Badge(bool* d)
            : destroyed(d)
        { }
        ~Badge() override { *destroyed = true; }
    };
    struct Owner : Node {
        // Members are released after the destructor body, so the badge is still alive when the
        // body takes it off the scene.
        RefPtr<Node> badge;
        ~Owner() override { badge->removeFromParent(); }
    };
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    bool badgeDestroyed = false;
    {
        auto badge = makeRef<Badge>(&badgeDestroyed);
        auto owner = makeRef<Owner>();
        owner->badge = badge;
        scene->addChild(badge);
        scene->addChild(owner);
        owner->removeFromParent();
    }
    // One step has to finish both. Releasing the owner runs its destructor, which removes the
    // badge while removed nodes are still being worked through; if the badge were put off to the
    // next frame, badgeDestroyed would be false here.
    Director::shared().mainLoopStep();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(badgeDestroyed);
}

TEST(Rect, TouchingEdgesIntersectContainmentIsInclusiveAndNegativeSizesNormalise)
{
    Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(10.01f, 0, 5, 5)));
    EXPECT_TRUE(a.containsPoint({ 10, 10 }));
    EXPECT_FALSE(a.containsPoint({ 10.01f, 5 }));
    // A negative size extends left and down from the origin: 10 - 4 = 6 and 10 - 6 = 4.
    Rect n(10, 10, -4, -6);
    EXPECT_EQ(n, Rect(6, 4, 4, 6));
}

// A layer full of effects: children of a few z values, some moved to another z, removed in any order, leave the
// rest in draw order (by z, then by arrival).
TEST_F(NodeTest, RemovingChildrenAmongManyKeepsTheDrawOrder)
{
    auto parent = Node::create();
    std::vector<RefPtr<Node>> kids;
    for (int i = 0; i < 120; ++i) {
        kids.push_back(Node::create());
        kids.back()->setTag(i);
        // i % 3 gives 40 children at each of z 0, 1 and 2, with their arrivals interleaved.
        parent->addChild(kids.back(), i % 3);
    }
    // Multiples of 7 move to z 1. Of those removed next, 0, 14, 98 and 119 have changed z this way
    // and the other six have not, so removal must find both sorts.
    for (int i = 0; i < 120; i += 7)
        parent->reorderChild(kids[size_t(i)], 1);
    for (int i : { 0, 119, 60, 61, 1, 14, 33, 98, 2, 118 })
        parent->removeChild(kids[size_t(i)]);

    const auto& left = parent->getChildren();
    EXPECT_EQ(left.size(), 110u);
    // Neighbours must rise strictly, so two children with equal z and equal arrival would fail
    // too.
    for (size_t i = 1; i < left.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(left[i - 1]->getZOrder() < left[i]->getZOrder()
            || (left[i - 1]->getZOrder() == left[i]->getZOrder()
                && left[i - 1]->orderOfArrival() < left[i]->orderOfArrival()));
    }
    for (int i : { 0, 119, 60, 61, 1, 14, 33, 98, 2, 118 })
        EXPECT_EQ(kids[size_t(i)]->getParent(), nullptr);
    for (const auto& kid : left)
        EXPECT_EQ(kid->getParent(), parent.get()) << "child " << kid->getTag();
}
