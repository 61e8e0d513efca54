/*
 * Keeps the scene tree and carries position, drawing and life-cycle calls through it. A parent
 * owns its children by reference while the child's parent_ is a plain pointer back, and children_
 * stays sorted by z, then arrival, which both drawing and findChild() build on. Adding a child to
 * a running node enters it; removing it runs exit, then cleanup if asked, then the unlinking.
 * Walks that call into children work on a copy of the list, because such a call may change it.
 * Actions and timers are handed to the Director's managers with this node as the target.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Shared by all nodes and raised by each addChild() and reorderChild(), so no two siblings hold
// the same number.
uint64_t gNextArrival = 1;

bool drawsBefore(const RefPtr<Node>& a, const RefPtr<Node>& b)
{
    if (a->getZOrder() != b->getZOrder())
        return a->getZOrder() < b->getZOrder();
    return a->orderOfArrival() < b->orderOfArrival();
}
} // namespace

RefPtr<Node> Node::create()
{
    return makeRef<Node>();
}

Node::Node() = default;

Node::~Node()
{
    Director& director = Director::shared();
    // Actions and timers aimed at this node must be dropped before its memory goes.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAll(this);
    // A child may outlive its parent through another reference, so its back pointer must not be
    // left dangling.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

void Node::setZOrder(int z)
{
    // With a parent, the list has to be re-sorted; without one, the value waits for an addChild()
    // that takes the child's own z.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

void Node::insertSorted(Node* child)
{
    RefPtr<Node> held(child);
    // upper_bound puts the child behind every sibling that sorts equal or lower, and its fresh
    // arrival number makes it the last of its z.
    auto at = std::upper_bound(children_.begin(), children_.end(), held, drawsBefore);
    children_.insert(at, held);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        Log::line("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        Log::line("Node::addChild: child already has a parent; ignored");
        return;
    }
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = gNextArrival++;
    child->parent_ = this;
    // Cleared before onEnter() below, so a node that was cleaned up earlier can start its timers
    // again.
    child->cleanedUp_ = false;
    insertSorted(child);
    onChildrenChanged();
    if (running_)
        child->onEnter();
}

Node* Node::getChildByTag(int tag) const
{
    // The first match in draw order wins when tags repeat; asking for kNoTag finds the first
    // untagged child.
    for (auto& child : children_)
        if (child->tag_ == tag)
            return child.get();
    return nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this)
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keep the child alive until the frame's deferred work: a call-back of it may still be running.
    Director::shared().deferRelease(child);
    // Exit and cleanup run while the child is still linked, so its overrides can reach the parent.
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    child->parent_ = nullptr;
    // Looked up after those calls, as they may have changed the list or already removed the child;
    // hence the check against end().
    auto it = findChild(child);
    if (it != children_.end())
        children_.erase(it);
    onChildrenChanged();
}

std::vector<RefPtr<Node>>::iterator Node::findChild(const Node* child)
{
    // The children are kept sorted by z, then arrival, and no two arrive together: a layer holding hundreds of
    // effects finds the one that goes without walking them all.
    auto it = std::lower_bound(children_.begin(), children_.end(), child, [](const RefPtr<Node>& c, const Node* n) {
        return c->zOrder_ != n->zOrder_ ? c->zOrder_ < n->zOrder_ : c->arrival_ < n->arrival_;
    });
    if (it != children_.end() && it->get() == child)
        return it;
    // Falls back to a plain search by pointer when the sorted lookup does not land on the child.
    return std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // detachChild() erases from children_, so the loop needs its own list. A child that a
    // call-back has already removed fails the parent test and is skipped.
    auto copy = children_;
    for (auto& child : copy)
        if (child->parent_ == this)
            detachChild(child.get(), cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this)
        return;
    // The list may hold the last reference, which the erase would drop before the child is
    // inserted again.
    RefPtr<Node> held(child);
    children_.erase(findChild(child));
    child->zOrder_ = zOrder;
    // Moves the child behind its equals even when z stays the same: among siblings of z 0 with
    // arrivals 5, 6 and 7, reordering the first to 0 gives it 8 and draws it last.
    child->arrival_ = gNextArrival++;
    insertSorted(child);
    onChildrenChanged();
}

Node* Node::getRoot()
{
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

void Node::onEnter()
{
    // Set before the walk, so a child added by another child's onEnter() is entered by addChild();
    // it is not in the copy and does not enter twice.
    running_ = true;
    auto copy = children_;
    for (auto& child : copy)
        if (child->parent_ == this && !child->running_)
            child->onEnter();
}

void Node::onExit()
{
    // Set before the walk, so a child added during it does not enter a node that is leaving.
    running_ = false;
    auto copy = children_;
    for (auto& child : copy)
        if (child->parent_ == this && child->running_)
            child->onExit();
}

void Node::cleanup()
{
    cleanedUp_ = true;
    stopAllActions();
    unscheduleAllSelectors();
    unscheduleUpdate();
    auto copy = children_;
    for (auto& child : copy)
        child->cleanup();
}

AffineTransform Node::nodeToParentTransform() const
{
    // Most nodes are not turned; cos 0 and sin 0 are exactly 1 and 0, so skipping them changes no bit.
    float c = 1;
    float s = 0;
    if (rotation_ != 0) {
        double radians = rotation_ * std::numbers::pi / 180.0;
        c = float(std::cos(radians));
        s = float(std::sin(radians));
    }
    AffineTransform t;
    // Clockwise rotation with y up, then the per-axis scale, all about the anchor.
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    float ax = anchor_.x * contentSize_.width;
    float ay = anchor_.y * contentSize_.height;
    // Shifts the result so that the anchor lands on position_. With size 100 x 40, anchor (0.5,
    // 0.5), scale 2, no rotation and position (200, 100), tx is 200 - 100 = 100 and ty is 100 - 40
    // = 60; the content's centre (50, 20) then maps to (200, 100).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

void Node::visit(Canvas& canvas, const AffineTransform& parentToCanvas)
{
    if (!visible_)
        return;
    AffineTransform toCanvas = parentToCanvas.concat(nodeToParentTransform());
    // A child drawn here may remove nodes of this tree; the copy keeps the walk valid.
    auto copy = children_;
    // The sort puts negative z at the front, so one index splits the list: the first loop stops at
    // the first z of 0 or more and the second carries on from there.
    size_t i = 0;
    for (; i < copy.size() && copy[i]->zOrder_ < 0; ++i)
        copy[i]->visit(canvas, toCanvas);
    draw(canvas, toCanvas);
    for (; i < copy.size(); ++i)
        copy[i]->visit(canvas, toCanvas);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const
{
    Vec2 p = convertToNodeSpace(worldPoint);
    // With size 100 x 40 and anchor (0.5, 0.5), the content point (70, 30) becomes (20, 10).
    return { p.x - anchor_.x * contentSize_.width, p.y - anchor_.y * contentSize_.height };
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->location) : Vec2 {};
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(RefPtr<Action> action)
{
    if (!action) {
        Log::line("Node::runAction: null action ignored");
        return nullptr;
    }
    Director::shared().getActionManager().addAction(action.get(), this);
    return action.get();
}

void Node::stopAllActions()
{
    Director::shared().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    Director::shared().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::shared().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::shared().getActionManager().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const
{
    return Director::shared().getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate()
{
    Director::shared().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate()
{
    Director::shared().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, TimerCallback fn, float interval, unsigned count, float delay)
{
    Director::shared().getScheduler().schedule(this, key, std::move(fn), interval, count, delay);
}

void Node::scheduleOnce(const std::string& key, TimerCallback fn, float delay)
{
    // The wait is passed as the interval of a one-call timer, and the -1 makes that call come one
    // interval after scheduling.
    Director::shared().getScheduler().schedule(this, key, std::move(fn), delay, 1, -1);
}

void Node::unschedule(const std::string& key)
{
    Director::shared().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::shared().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors()
{
    Director::shared().getScheduler().unscheduleAll(this);
}

} // namespace engine
