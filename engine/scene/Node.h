#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Action;
class Canvas;
class MenuItem;
struct Touch;

// Extra data a game hangs on a node (a grenade's flight, a platform's motion); freed with the node.
struct NodeRecord {
    virtual ~NodeRecord() = default;
};

// The scene-graph node. Points with the origin at the lower left and y up; rotation in degrees, clockwise.
// A child's position is measured from its parent's content lower-left corner whatever the parent's anchor.
class Node : public Ref {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;
    static constexpr int kNoTag = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // For the tree dump: the type name and any extra fields (image="...", text="...").
    virtual const char* typeName() const { return "Node"; }
    virtual void describe(std::string& out) const { }
    // The node as a menu item, or nullptr. A menu asks this of every child on every touch, where a cast costs more
    // than the hit test itself.
    virtual MenuItem* asMenuItem() { return nullptr; }

    // --- properties
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = { x, y }; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);

    // --- tree
    Node* getParent() const { return parent_; }
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNoTag); }
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNoTag); }
    // A freshly created node can go straight in: the parent takes its reference before the temporary lets go.
    template <class T> void addChild(const RefPtr<T>& child) { addChild(static_cast<Node*>(child.get())); }
    template <class T> void addChild(const RefPtr<T>& child, int zOrder)
    {
        addChild(static_cast<Node*>(child.get()), zOrder);
    }
    template <class T> void addChild(const RefPtr<T>& child, int zOrder, int tag)
    {
        addChild(static_cast<Node*>(child.get()), zOrder, tag);
    }
    Node* getChildByTag(int tag) const;
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getRoot();

    // --- life cycle
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and timer of this node and its whole subtree; a cleaned node gets no further calls.
    virtual void cleanup();
    bool isCleanedUp() const { return cleanedUp_; }

    void setUserRecord(std::unique_ptr<NodeRecord> record) { userRecord_ = std::move(record); }
    NodeRecord* getUserRecord() const { return userRecord_.get(); }
    template <class T> T* userRecord() const { return dynamic_cast<T*>(userRecord_.get()); }

    // --- drawing
    // Draws this node's own picture; toCanvas maps the node's content space to the canvas.
    virtual void draw(Canvas& canvas, const AffineTransform& toCanvas) { }
    // Draws the subtree unless invisible: children with z < 0, then draw(), then the other children.
    virtual void visit(Canvas& canvas, const AffineTransform& parentToCanvas);

    // --- geometry
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    // Relative to the anchor point rather than the content's lower left.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Axis-aligned box, in the parent's coordinates, of the content rectangle under the node's own transform.
    Rect boundingBox() const;

    // --- actions
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- timers
    using TimerCallback = std::function<void(float)>;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { }
    // A named call-back. count = number of calls (kRepeatForever for no end); delay < 0 means "first call
    // one interval after scheduling". Scheduling a key that is already scheduled only updates its interval.
    void schedule(const std::string& key, TimerCallback fn, float interval = 0, unsigned count = kRepeatForever,
        float delay = -1);
    void scheduleOnce(const std::string& key, TimerCallback fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    // Member-function forms: node->schedule(&GameScene::updateTimer, 0.05f).
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned count = kRepeatForever, float delay = -1)
    {
        T* self = static_cast<T*>(this);
        schedule(
            selectorKey(fn), [self, fn](float dt) { (self->*fn)(dt); }, interval, count, delay);
    }
    template <class T> void scheduleOnce(void (T::*fn)(float), float delay)
    {
        T* self = static_cast<T*>(this);
        scheduleOnce(
            selectorKey(fn), [self, fn](float dt) { (self->*fn)(dt); }, delay);
    }
    template <class T> void unschedule(void (T::*fn)(float)) { unschedule(selectorKey(fn)); }
    template <class T> bool isScheduled(void (T::*fn)(float)) const { return isScheduled(selectorKey(fn)); }
    template <class F> static std::string selectorKey(F fn)
    {
        // A member pointer has no name at run time: its bytes and its class make the key.
        std::string key = typeid(F).name();
        key += '#';
        unsigned char bytes[sizeof fn];
        std::memcpy(bytes, &fn, sizeof fn);
        static const char* hex = "0123456789abcdef";
        for (unsigned char b : bytes) {
            key += hex[b >> 4];
            key += hex[b & 15];
        }
        return key;
    }

    // Order of arrival, used to keep siblings of equal z in insertion order.
    uint64_t orderOfArrival() const { return arrival_; }

protected:
    virtual void onChildrenChanged() { }

private:
    friend class ActionManager;
    friend class Scheduler;

    void insertSorted(Node* child);
    std::vector<RefPtr<Node>>::iterator findChild(const Node* child);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = kNoTag;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool running_ = false;
    bool cleanedUp_ = false;
    // Live entries the action manager and the scheduler hold for this node: most nodes have none, and a node
    // going away must not search every running action and timer of the game to learn that.
    uint32_t actionCount_ = 0;
    uint32_t timerCount_ = 0;
    std::unique_ptr<NodeRecord> userRecord_;
};

} // namespace engine
