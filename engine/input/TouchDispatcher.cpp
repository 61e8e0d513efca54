/*
 * Turns raw finger events into delegate calls. touchBegan walks the live handlers in order and
 * records on the finger which delegates claimed it or saw it begin; later moves, ends and cancels
 * go through finish to those recorded delegates, as long as they are still registered. Removal
 * marks a handler dead, and sweep frees it once no touch delivery is running, so a delegate may
 * register or unregister from inside a touch callback.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addMenuDelegate(TouchDelegate* d, Node* owner)
{
    // Registering again replaces the earlier entry and takes a new sequence number, which moves
    // the delegate ahead of its equals.
    removeDelegate(d);
    handlers_.push_back(std::make_unique<Handler>(Handler { d, owner, Kind::Menu, 0, true, nextSeq_++, false }));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, Node* owner, int priority, bool swallows)
{
    removeDelegate(d);
    handlers_.push_back(
        std::make_unique<Handler>(Handler { d, owner, Kind::Single, priority, swallows, nextSeq_++, false }));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, Node* owner, int priority)
{
    removeDelegate(d);
    handlers_.push_back(
        std::make_unique<Handler>(Handler { d, owner, Kind::Multi, priority, false, nextSeq_++, false }));
}

void TouchDispatcher::removeDelegate(TouchDelegate* d)
{
    // Marked rather than erased, because a touchBegan further up the stack may still hold raw
    // pointers to these handlers.
    for (auto& h : handlers_)
        if (h->delegate == d)
            h->dead = true;
    sweep();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* d) const
{
    return live(d);
}

uint64_t TouchDispatcher::registrationOf(const TouchDelegate* d) const
{
    // A delegate that re-registers during a delivery has a dead entry and a new one side by side,
    // so dead ones are skipped.
    for (const auto& h : handlers_)
        if (h->delegate == d && !h->dead)
            return h->seq;
    return 0;
}

bool TouchDispatcher::live(const TouchDelegate* d) const
{
    return registrationOf(d) != 0;
}

void TouchDispatcher::sweep()
{
    // Deliveries can nest; the outermost one brings the depth back to 0 and sweeps for all.
    if (depth_ > 0)
        return;
    std::erase_if(handlers_, [](auto& h) { return h->dead; });
}

void TouchDispatcher::addBackKeyDelegate(BackKeyDelegate* d)
{
    // Adding again moves the receiver to the back of the list, which is where backKey looks.
    removeBackKeyDelegate(d);
    backKeys_.push_back(d);
}

void TouchDispatcher::removeBackKeyDelegate(BackKeyDelegate* d)
{
    std::erase(backKeys_, d);
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::ordered()
{
    // The pointers survive growth of handlers_, since each handler has its own allocation. A
    // delegate added during the delivery is not in this snapshot.
    std::vector<Handler*> list;
    for (auto& h : handlers_)
        if (!h->dead)
            list.push_back(h.get());
    // Menus first (the most recent on top), then layers by priority, the most recent first.
    std::stable_sort(list.begin(), list.end(), [](const Handler* a, const Handler* b) {
        bool am = a->kind == Kind::Menu, bm = b->kind == Kind::Menu;
        if (am != bm)
            return am;
        // Layers with (priority, seq) of (0, 3), (0, 5) and (-1, 1) come out as (-1, 1), (0, 5),
        // (0, 3). Menus ignore priority.
        if (!am && a->priority != b->priority)
            return a->priority < b->priority;
        return a->seq > b->seq;
    });
    return list;
}

void TouchDispatcher::touchBegan(int id, Vec2 location)
{
    if (!dispatching_)
        return;
    // Shared, so the touch handed to delegates outlives a clear() made from one of their
    // callbacks.
    auto finger = std::make_shared<Finger>();
    finger->touch = { id, location, location, location };
    fingers_[id] = finger;
    ++depth_;
    bool claimedByMenu = false;
    for (Handler* h : ordered()) {
        // Checked again here because an earlier callback in this loop may have removed the
        // handler.
        if (h->dead || !h->owner->isRunning())
            continue;
        // Keeps the owner alive if the callback takes it out of the scene.
        RefPtr<Node> held(h->owner);
        if (h->kind == Kind::Menu) {
            if (h->delegate->ccTouchBegan(&finger->touch)) {
                finger->claimedBy.push_back(h->delegate);
                claimedByMenu = true;
                break;
            }
            continue;
        }
        if (h->kind == Kind::Single) {
            if (h->delegate->ccTouchBegan(&finger->touch)) {
                finger->claimedBy.push_back(h->delegate);
                if (h->swallows) {
                    finger->swallowed = true;
                    break;
                }
            }
        } else {
            finger->multi.push_back(h->delegate);
            h->delegate->ccTouchesBegan({ &finger->touch });
        }
    }
    (void)claimedByMenu;
    --depth_;
    sweep();
}

void TouchDispatcher::touchMoved(int id, Vec2 location)
{
    finish(id, location, Phase::Moved);
}
void TouchDispatcher::touchEnded(int id, Vec2 location)
{
    finish(id, location, Phase::Ended);
}
void TouchDispatcher::touchCancelled(int id, Vec2 location)
{
    finish(id, location, Phase::Cancelled);
}

void TouchDispatcher::finish(int id, Vec2 location, Phase phase)
{
    auto it = fingers_.find(id);
    if (it == fingers_.end())
        return;
    // This copy keeps the finger alive past the erase below. An end or cancel forgets the finger
    // even while dispatching is off.
    std::shared_ptr<Finger> finger = it->second;
    if (phase != Phase::Moved)
        fingers_.erase(it);
    if (!dispatching_)
        return;
    // A finger that began at (10, 10) and moves to (14, 10) reports those two as previous and
    // current location.
    finger->touch.previousLocation = finger->touch.location;
    finger->touch.location = location;
    ++depth_;
    // The recorded delegate is only compared by address, so one that has unregistered is skipped
    // without being dereferenced.
    auto ownerOf = [this](TouchDelegate* d) -> Node* {
        for (auto& h : handlers_)
            if (h->delegate == d && !h->dead)
                return h->owner;
        return nullptr;
    };
    for (TouchDelegate* d : finger->claimedBy) {
        Node* owner = ownerOf(d);
        if (!owner)
            continue;
        RefPtr<Node> held(owner);
        if (phase == Phase::Moved)
            d->ccTouchMoved(&finger->touch);
        else if (phase == Phase::Ended)
            d->ccTouchEnded(&finger->touch);
        else
            d->ccTouchCancelled(&finger->touch);
    }
    for (TouchDelegate* d : finger->multi) {
        Node* owner = ownerOf(d);
        if (!owner)
            continue;
        RefPtr<Node> held(owner);
        if (phase == Phase::Moved)
            d->ccTouchesMoved({ &finger->touch });
        else if (phase == Phase::Ended)
            d->ccTouchesEnded({ &finger->touch });
        else
            d->ccTouchesCancelled({ &finger->touch });
    }
    --depth_;
    sweep();
}

void TouchDispatcher::backKey()
{
    if (backKeys_.empty())
        return;
    BackKeyDelegate* d = backKeys_.back();
    // The cast gives null for a receiver that is not a node; then there is nothing to hold.
    RefPtr<Node> held(dynamic_cast<Node*>(d));
    d->keyBackClicked();
}

void TouchDispatcher::clear()
{
    // Later events for the forgotten ids find no finger in finish and are dropped.
    fingers_.clear();
}

} // namespace engine
