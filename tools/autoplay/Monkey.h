#pragma once

#include "tools/autoplay/Agent.h"
#include "tools/autoplay/SceneReading.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// A player with no plan: taps, drags and holds at random over whatever screen is up, mostly on the items it can
// see, presses the battle controls, the back key, reports reward videos and purchases (now and then of a product
// that does not exist), and sends the game to the background and back. Seeded: the same seed on the same build
// sends the same input. It never leaves the game on purpose (no back key on the title screen, no yes to the exit
// question), so that a run lasts as long as it was asked to.
class Monkey : public Agent {
public:
    Monkey(uint64_t seed, uint64_t frames);

    bool play(uint64_t frame, std::vector<engine::ScriptEvent>& events) override;

    uint64_t eventsSent() const { return sent_; }
    uint64_t gestures() const { return gestures_; }

private:
    uint64_t next(); // the monkey's own numbers, apart from the game's lrand48
    int below(int n);
    bool chance(int percent);
    engine::Vec2 anywhere();
    engine::Vec2 inside(const engine::Rect& box);

    void later(uint64_t frame, const engine::ScriptEvent& event);
    void startGesture(uint64_t frame);
    void tap(uint64_t frame, engine::Vec2 at);
    void drag(uint64_t frame);
    void holdControl(uint64_t frame, const std::string& name);
    bool battleControlsShown() const;
    bool mayPress(const SceneReading::Pressable& p) const;
    bool wouldLeave(engine::Vec2 at) const;

    uint64_t state_;
    uint64_t frames_;
    uint64_t busyUntil_ = 0;
    uint64_t sent_ = 0;
    uint64_t gestures_ = 0;
    bool background_ = false;
    std::multimap<uint64_t, engine::ScriptEvent> scheduled_;
    std::set<std::string> held_; // controls pressed and not yet released
};
