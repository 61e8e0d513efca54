#pragma once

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
        bool fired = false;
        bool dead = false;
    };
    struct Update {
        Node* target = nullptr;
        bool dead = false;
    };
    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    void sweep();

    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    int depth_ = 0;
};

} // namespace engine
