#pragma once

#include "engine/frontend/Script.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SettingsStore;

// Steps the director frame by frame with no window, feeding it a script's input. Each frame: the script's events
// for that frame go onto the director's queue (so they run in the frame's input step, in script order), the
// frame runs, then the frame's dumps print. The run stops early when the game ends the director.
class HeadlessRunner {
public:
    using Output = std::function<void(const std::string&)>;

    // Something that plays along with the script, as a player's hands would (the automatic player, the soak): it
    // is asked before each frame, with that frame's number, and may add input events for it, delivered after the
    // script's own. It only reads the game to decide. Returning false ends the run before that frame.
    using Driver = std::function<bool(uint64_t frame, std::vector<ScriptEvent>& events)>;

    HeadlessRunner(const Script& script, Output output, Driver driver = {});

    // Runs up to `frames` frames (none: until the director ends). `paced` holds the frames to 60 a second
    // of real time, the way a window would show them. Reports the script's events it never reached. Returns the
    // number of frames run.
    uint64_t run(std::optional<uint64_t> frames, bool paced = false);

    // One frame as run() steps it: the frame's events, the director's step, the frame's dumps. The window front end
    // calls it for each fixed step it runs. False, with nothing run, when the driver ended the run before it.
    bool stepFrame();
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
    Driver driver_;
    std::vector<ScriptEvent> driven_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
};

} // namespace engine
