#include "tools/autoplay/Monkey.h"

#include "engine/core/Director.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "shell/FirstScene.h"
#include "shell/GameExitScene.h"

#include <algorithm>

namespace {

using Kind = engine::ScriptEvent::Kind;

// The monkey's own fingers, apart from the ids the keys press with.
constexpr int kFingers[] = { 0, 1 };
constexpr float kWindowWidth = 800;
constexpr float kWindowHeight = 480;

engine::ScriptEvent event(Kind kind, uint64_t frame)
{
    engine::ScriptEvent e;
    e.kind = kind;
    e.frame = frame;
    return e;
}

engine::ScriptEvent touch(Kind kind, uint64_t frame, int id, engine::Vec2 at)
{
    engine::ScriptEvent e = event(kind, frame);
    e.touchId = id;
    e.point = at;
    return e;
}

engine::ScriptEvent named(Kind kind, uint64_t frame, const std::string& name)
{
    engine::ScriptEvent e = event(kind, frame);
    e.key = name;
    return e;
}

const char* const kTappedControls[] = { "jump", "fire", "knife", "grenade", "hp", "missile", "pause" };
const char* const kHeldControls[] = { "left", "right", "fire" };

} // namespace

Monkey::Monkey(uint64_t seed, uint64_t frames)
    : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    , frames_(frames)
{ }

uint64_t Monkey::next()
{
    // splitmix64: small, and the same on every platform.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Monkey::below(int n)
{
    return n <= 0 ? 0 : int(next() % uint64_t(n));
}

bool Monkey::chance(int percent)
{
    return below(100) < percent;
}

engine::Vec2 Monkey::anywhere()
{
    return { float(below(int(kWindowWidth))), float(below(int(kWindowHeight))) };
}

engine::Vec2 Monkey::inside(const engine::Rect& box)
{
    // Anywhere on the middle of the item, where a finger aiming at it lands.
    float fx = 0.2f + 0.6f * float(below(1000)) / 1000;
    float fy = 0.2f + 0.6f * float(below(1000)) / 1000;
    return { box.minX() + box.size.width * fx, box.minY() + box.size.height * fy };
}

void Monkey::later(uint64_t frame, const engine::ScriptEvent& e)
{
    engine::ScriptEvent copy = e;
    copy.frame = frame;
    scheduled_.emplace(frame, copy);
}

bool Monkey::battleControlsShown() const
{
    return engine::KeyTouchMap::find("right").has_value();
}

bool Monkey::mayPress(const SceneReading::Pressable& p) const
{
    // The exit question's yes ends the program: the run would stop short of its length.
    for (engine::Node* n = p.item; n; n = n->getParent())
        if (auto* exit = dynamic_cast<GameExitScene*>(n))
            return p.item != exit->getItem(GameExitScene::kLeaveTag);
    return true;
}

namespace {

bool onLeaveItem(const engine::Node* node, engine::Vec2 at)
{
    if (!node->isVisible())
        return false;
    if (auto* exit = dynamic_cast<const GameExitScene*>(node))
        return SceneReading::windowBox(exit->getItem(GameExitScene::kLeaveTag)).containsPoint(at);
    for (const auto& child : node->getChildren())
        if (onLeaveItem(child.get(), at))
            return true;
    return false;
}

} // namespace

bool Monkey::wouldLeave(engine::Vec2 at) const
{
    // A finger aimed at something else can still come down on the exit question's yes: a dialog closing under
    // it keeps its items on screen while it shrinks away, and a tap or drag anywhere can land on it.
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && onLeaveItem(scene, at);
}

void Monkey::tap(uint64_t frame, engine::Vec2 at)
{
    if (wouldLeave(at))
        return;
    int finger = kFingers[below(2)];
    later(frame, touch(Kind::Down, frame, finger, at));
    // A quick tap, or a finger that rests a moment (and may slide a little before it lifts).
    uint64_t up = frame + 1 + uint64_t(chance(70) ? 0 : below(20));
    if (up > frame + 2 && chance(30))
        later(frame + 1 + (up - frame) / 2,
            touch(Kind::Move, 0, finger, at + engine::Vec2(float(below(21) - 10), float(below(21) - 10))));
    later(up, touch(Kind::Up, up, finger, at));
    busyUntil_ = std::max(busyUntil_, up + 1);
}

void Monkey::drag(uint64_t frame)
{
    int finger = kFingers[below(2)];
    engine::Vec2 from = anywhere();
    engine::Vec2 to = chance(50) ? engine::Vec2(float(below(int(kWindowWidth))), from.y) : anywhere();
    if (wouldLeave(from))
        return;
    int steps = 2 + below(14);
    uint64_t f = frame;
    later(f, touch(Kind::Down, f, finger, from));
    for (int i = 1; i <= steps; ++i) {
        f += 1 + uint64_t(below(3));
        float t = float(i) / float(steps);
        later(f, touch(Kind::Move, f, finger, from + (to - from) * t));
    }
    f += 1 + uint64_t(below(3));
    later(f, touch(Kind::Up, f, finger, to));
    busyUntil_ = std::max(busyUntil_, f + 1);
}

void Monkey::holdControl(uint64_t frame, const std::string& name)
{
    if (held_.count(name))
        return;
    held_.insert(name);
    later(frame, named(Kind::Press, frame, name));
    uint64_t release = frame + 10 + uint64_t(below(chance(30) ? 600 : 120));
    later(release, named(Kind::Release, release, name));
}

void Monkey::startGesture(uint64_t frame)
{
    ++gestures_;
    const bool battle = battleControlsShown();
    int roll = below(100);
    // In a fight the controls come first: the hero runs, shoots and jumps, and so gets somewhere.
    if (battle && roll < 45) {
        if (chance(55)) {
            const char* name = kHeldControls[below(3)];
            if (chance(60))
                name = chance(75) ? "right" : "fire";
            holdControl(frame, name);
        } else {
            later(frame, named(Kind::Key, frame, kTappedControls[below(7)]));
        }
        busyUntil_ = frame + 1 + uint64_t(below(30));
        return;
    }
    if (roll < 70) {
        std::vector<SceneReading::Pressable> items = SceneReading::pressableItems();
        items.erase(
            std::remove_if(items.begin(), items.end(), [this](const auto& p) { return !mayPress(p); }), items.end());
        if (!items.empty()) {
            tap(frame, inside(items[size_t(below(int(items.size())))].box));
            busyUntil_ += uint64_t(below(40));
            return;
        }
    }
    if (roll < 80) {
        tap(frame, anywhere());
        busyUntil_ += uint64_t(below(20));
        return;
    }
    if (roll < 88) {
        drag(frame);
        return;
    }
    if (roll < 91) {
        // The back key; on the title screen it closes the game, so not there.
        if (!dynamic_cast<FirstScene*>(SceneReading::screenLayer()))
            later(frame, named(Kind::Key, frame, "back"));
        busyUntil_ = frame + 1 + uint64_t(below(30));
        return;
    }
    if (roll < 94) {
        later(frame, event(Kind::Video, frame));
        busyUntil_ = frame + 1 + uint64_t(below(30));
        return;
    }
    if (roll < 97) {
        engine::ScriptEvent buy = event(Kind::Purchase, frame);
        // Now and then a product number no store sells: the host can send anything.
        static const int kStrange[] = { 0, 9, -1, 1000, -2147483647 - 1 };
        buy.product = chance(90) ? 1 + below(8) : kStrange[below(5)];
        later(frame, buy);
        busyUntil_ = frame + 1 + uint64_t(below(30));
        return;
    }
    if (roll < 99) {
        // Away from the game for a while: nothing is pressed until it is back.
        later(frame, event(Kind::Background, frame));
        uint64_t back = frame + 1 + uint64_t(below(180));
        later(back, event(Kind::Foreground, back));
        background_ = true;
        busyUntil_ = back + 1;
        return;
    }
    busyUntil_ = frame + 1 + uint64_t(below(120)); // a rest
}

bool Monkey::play(uint64_t frame, std::vector<engine::ScriptEvent>& events)
{
    if (frame > frames_)
        return false;
    if (frame >= busyUntil_ && !background_)
        startGesture(frame);
    for (auto it = scheduled_.begin(); it != scheduled_.end() && it->first <= frame;) {
        engine::ScriptEvent e = it->second;
        e.frame = frame;
        if (e.kind == Kind::Release)
            held_.erase(e.key);
        if (e.kind == Kind::Foreground)
            background_ = false;
        events.push_back(e);
        it = scheduled_.erase(it);
    }
    sent_ += events.size();
    return true;
}
