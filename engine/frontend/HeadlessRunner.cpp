/*
 * Queues scripted and driver input on the shared director, steps it once, then prints the dumps
 * due for that frame. run() loops over stepFrame(), which hands each event to deliver(); that
 * mostly posts closures, so input takes effect inside the director's step and not at the call. A
 * cursor into the script moves forward only, and together with the frame count it carries over
 * from one run() to the next. The text helpers read the live scene and a settings store without
 * changing this state.
 */
#include "engine/frontend/HeadlessRunner.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"
#include "engine/frontend/TreeDump.h"
#include "engine/host/HostBridge.h"
#include "engine/input/HeldKeys.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/scene/Scene.h"
#include "engine/settings/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

// The script is held by reference, so it must outlive the runner.
HeadlessRunner::HeadlessRunner(const Script& script, Output output, Driver driver)
    : script_(script)
    , output_(std::move(output))
    , driver_(std::move(driver))
{ }

// The closures copy what they need from the event: they run later, and a driver's event lives in a
// list that is emptied every frame.
void HeadlessRunner::deliver(const ScriptEvent& ev, const std::string& source)
{
    Director& director = Director::shared();
    switch (ev.kind) {
    case ScriptEvent::Kind::Down:
        director.post([id = ev.touchId, p = ev.point] { Director::shared().getTouchDispatcher().touchBegan(id, p); });
        break;
    case ScriptEvent::Kind::Move:
        director.post([id = ev.touchId, p = ev.point] { Director::shared().getTouchDispatcher().touchMoved(id, p); });
        break;
    case ScriptEvent::Kind::Up:
        director.post([id = ev.touchId, p = ev.point] { Director::shared().getTouchDispatcher().touchEnded(id, p); });
        break;
    case ScriptEvent::Kind::Key:
        if (ev.key == "back") {
            director.post([] { Director::shared().getTouchDispatcher().backKey(); });
        } else {
            // A key taps the control the running screen named for it, as the desktop's key does: down in this
            // frame, up in the next. The screen decides at delivery time whether it has that control.
            director.post([name = ev.key, line = ev.line, source] {
                std::optional<Vec2> point = KeyTouchMap::find(name);
                if (!point) {
                    Log::line("%s:%d: key '%s' is not mapped", source.c_str(), line, name.c_str());
                    return;
                }
                // The id and the point are kept for the release, so the touch ends where it began
                // even if the screen has moved or dropped the control by then.
                int id = KeyTouchMap::touchIdOf(name);
                Director::shared().getTouchDispatcher().touchBegan(id, *point);
                Director::shared().post(
                    [id, p = *point] { Director::shared().getTouchDispatcher().touchEnded(id, p); });
            });
        }
        break;
    case ScriptEvent::Kind::Press:
    case ScriptEvent::Kind::Release:
        // A held control, as a desktop key held down: it goes down on the control's point and stays there until
        // its release. A control that acts while held and has no point yet goes down once the screen names one.
        director.post([name = ev.key, line = ev.line, source, press = ev.kind == ScriptEvent::Kind::Press] {
            // Looked up when the closure runs, so it sees the screen of that moment. A release is
            // reported only if the control was neither held nor mapped; a held one whose screen
            // has gone is released quietly.
            const bool mapped = KeyTouchMap::find(name).has_value();
            if (press) {
                if (!mapped && !KeyTouchMap::actsWhileHeld(name)) {
                    Log::line("%s:%d: control '%s' is not mapped", source.c_str(), line, name.c_str());
                    return;
                }
                if (!mapped)
                    Log::info("%s:%d: control '%s' is not mapped yet; it goes down once the screen names it",
                        source.c_str(), line, name.c_str());
                HeldKeys::press(name);
            } else if (!HeldKeys::release(name) && !mapped) {
                Log::line("%s:%d: control '%s' is not mapped", source.c_str(), line, name.c_str());
            }
        });
        break;
    case ScriptEvent::Kind::Video:
        HostBridge::postVideoWatched();
        break;
    case ScriptEvent::Kind::Purchase:
        HostBridge::postPurchase(ev.product);
        break;
    case ScriptEvent::Kind::Background:
        director.post([] { AppLifecycle::enterBackground(); });
        break;
    case ScriptEvent::Kind::Foreground:
        director.post([] { AppLifecycle::enterForeground(); });
        break;
    // Nothing to queue: stepFrame() prints script dumps itself after the step.
    case ScriptEvent::Kind::Dump:
        break;
    }
}

std::string HeadlessRunner::dumpRunningScene()
{
    Scene* scene = Director::shared().getRunningScene();
    if (!scene) {
        Log::line("dump: no scene is running");
        return {};
    }
    return TreeDump::dump(*scene);
}

std::string HeadlessRunner::storeText(const SettingsStore& store)
{
    auto entries = store.entries();
    std::sort(entries.begin(), entries.end());
    std::string out;
    // Keys may hold any byte; escaped, each one stays on its own line and its '=' cannot be taken for the split.
    for (const auto& [key, value] : entries) {
        appendEscaped(out, key, "=");
        out += "=" + value + "\n";
    }
    return out;
}

bool HeadlessRunner::stepFrame()
{
    const auto& events = script_.events();
    // Frames count from 1. The new number is stored only once the driver agrees, so a refused
    // frame leaves the count and the script cursor as they were.
    const uint64_t frame = frame_ + 1;
    driven_.clear();
    if (driver_ && !driver_(frame, driven_))
        return false;
    frame_ = frame;
    const size_t begin = next_;
    // Relies on events sorted by frame. With events at frames 1, 1 and 3, frame 1 takes two, frame
    // 2 none and frame 3 the last.
    while (next_ < events.size() && events[next_].frame == frame)
        deliver(events[next_++], script_.name());
    for (const ScriptEvent& ev : driven_)
        deliver(ev, "driver");
    Director::shared().mainLoopStep();
    // Goes over this frame's script events again, now that the step has run, so a dump shows its
    // result wherever it stood among them.
    for (size_t i = begin; i < next_; ++i) {
        if (events[i].kind == ScriptEvent::Kind::Dump && output_)
            output_("# frame " + std::to_string(frame) + "\n" + dumpRunningScene());
    }
    return true;
}

void HeadlessRunner::reportEventsNotRun() const
{
    const auto& events = script_.events();
    if (next_ < events.size()) {
        Log::line("%s: %zu events (the first from line %d) come after the last frame run (%llu) and were not run",
            script_.name().c_str(), events.size() - next_, events[next_].line, static_cast<unsigned long long>(frame_));
    }
}

uint64_t HeadlessRunner::run(std::optional<uint64_t> frames, bool paced)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto frameLength = std::chrono::duration<double>(Director::kFrameSeconds);
    Director& director = Director::shared();
    // The limit is relative to this call: with 10 frames already run and a limit of 5, frames 11
    // to 15 run and 5 is returned.
    const uint64_t first = frame_;
    while ((!frames || frame_ - first < *frames) && !director.hasEnded()) {
        if (!stepFrame())
            break;
        // Each deadline is measured from the start, not from the previous frame, so delays don't
        // add up: at 60 a second frame 30 is due at 0.5 s, and after a slow frame the sleeps
        // return at once until the run has caught up.
        if (paced)
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(frameLength * double(frame_ - first)));
    }
    reportEventsNotRun();
    return frame_ - first;
}

} // namespace engine
