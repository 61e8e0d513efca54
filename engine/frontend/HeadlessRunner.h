#pragma once

#include "engine/frontend/Script.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class SettingsStore;

// Steps the director frame by frame with no window, feeding it a script's input. Each frame: the script's events
// for that frame go onto the director's queue (so they run in the frame's input step, in script order), the
// frame runs, then the frame's dumps print. The run stops early when the game ends the director.
class HeadlessRunner {
public:
    using Output = std::function<void(const std::string&)>;

    HeadlessRunner(const Script& script, Output output);

    // Runs up to `frames` frames (none: until the director ends). `paced` holds the frames to 60 a second
    // of real time, the way a window would show them. Reports the script's events it never reached. Returns the
    // number of frames run.
    uint64_t run(std::optional<uint64_t> frames, bool paced = false);

    // One frame as run() steps it: the frame's events, the director's step, the frame's dumps. The window front end
    // calls it for each fixed step it runs.
    void stepFrame();
    // One log line for the script's events after the last frame run, if there are any.
    void reportEventsNotRun() const;

    // Frames run so far by this runner (the script's frame numbers).
    uint64_t framesRun() const { return frame_; }

    // Puts one input event onto the director's queue; dumps are not input and are ignored here. `source` names
    // the script in log lines.
    static void deliver(const ScriptEvent& event, const std::string& source = "script");
    // The running scene's tree in the TreeDump form; empty (with a log line) when no scene runs.
    static std::string dumpRunningScene();
    // Every key as key=value, sorted by key, one a line; keys are escaped as the tree dump escapes text, with a
    // '=' in a key written \=.
    static std::string storeText(const SettingsStore& store);

private:
    const Script& script_;
    Output output_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
};

} // namespace engine
