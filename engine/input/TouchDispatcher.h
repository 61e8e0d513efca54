#pragma once

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Node;

// Routes touches: menus first (a touch that begins on an item belongs to that menu), then the layers by
// priority (lower first) and, at equal priority, the most recent registration first. Single-touch
// delegates claim a touch from its began; a swallowing one keeps it from the delegates after it.
// Multi-touch delegates receive every touch that is not swallowed. The back key goes to the most recent
// live receiver only.
class TouchDispatcher {
public:
    enum class Kind { Menu, Single, Multi };

    void addMenuDelegate(TouchDelegate* d, Node* owner);
    void addTargetedDelegate(TouchDelegate* d, Node* owner, int priority, bool swallows);
    void addStandardDelegate(TouchDelegate* d, Node* owner, int priority);
    void removeDelegate(TouchDelegate* d);
    bool hasDelegate(const TouchDelegate* d) const;
    // Which registration of the delegate is live (0: none). Each registration gets a new number, so a touch heard
    // before the delegate went away and came back is told from one it hears now.
    uint64_t registrationOf(const TouchDelegate* d) const;
    // Whether a finger of that id is down as far as delivery knows (a scene transition forgets every finger).
    bool hasFinger(int id) const { return fingers_.count(id) > 0; }

    void addBackKeyDelegate(BackKeyDelegate* d);
    void removeBackKeyDelegate(BackKeyDelegate* d);

    // No touch is delivered while this is off (during a scene transition).
    void setDispatchEvents(bool on) { dispatching_ = on; }
    bool isDispatchingEvents() const { return dispatching_; }

    // Raw input from the backend (ids are the backend's; locations in window points).
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void backKey();

    // Forget every finger (for example when a delegate goes away mid-touch).
    void clear();

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        Node* owner = nullptr;
        Kind kind = Kind::Single;
        int priority = 0;
        bool swallows = false;
        uint64_t seq = 0;
        bool dead = false;
    };
    struct Finger {
        Touch touch;
        std::vector<TouchDelegate*> claimedBy; // single-touch or menu delegates holding it
        bool swallowed = false;
        std::vector<TouchDelegate*> multi; // multi-touch delegates that saw it begin
    };
    enum class Phase { Moved, Ended, Cancelled };
    void finish(int id, Vec2 location, Phase phase);
    std::vector<Handler*> ordered();
    bool live(const TouchDelegate* d) const;
    void sweep();

    std::vector<std::unique_ptr<Handler>> handlers_;
    std::vector<BackKeyDelegate*> backKeys_;
    std::map<int, std::shared_ptr<Finger>> fingers_;
    uint64_t nextSeq_ = 1;
    bool dispatching_ = true;
    int depth_ = 0;
};

} // namespace engine
