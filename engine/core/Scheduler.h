#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and timers, run in the order they were scheduled. Entries removed while the pass
// runs are only marked and swept afterwards, so a call-back may unschedule anything, itself included.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const std::string& key, Callback fn, float interval, unsigned count, float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);
    void clear();

    // Called as a frame begins: whatever is scheduled from here on (even by that frame's queued input or its
    // actions) starts counting in the next frame, so an interval is always measured in whole frames after it.
    void beginFrame(uint64_t frame) { frame_ = frame; }
    // Step 3 of a frame.
    void tick(double dt);
    size_t timerCount() const;

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        Callback fn;
        double interval = 0;
        double elapsed = 0;
        double firstDelay = -1;
        unsigned remaining = 0;
        uint64_t scheduledIn = 0;
        bool fired = false;
        bool dead = false;
    };
    struct Update {
        Node* target = nullptr;
        uint64_t scheduledIn = 0;
        bool dead = false;
    };
    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    template <class Entry> void kill(Entry& e);
    void sweep();
    void compact();

    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    size_t dead_ = 0;
    uint64_t frame_ = 0;
    int depth_ = 0;
};

} // namespace engine
