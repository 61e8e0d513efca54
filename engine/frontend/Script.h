#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One timed input of a scripted run.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Press, Release, Video, Purchase, Background, Foreground, Dump };

    uint64_t frame = 0; // 1 = the first frame of the run
    Kind kind = Kind::Dump;
    int touchId = 0;
    Vec2 point; // window points, origin lower left, y up
    std::string key; // Key: one of Script::keyNames()
    int product = 0; // Purchase: passed on as written, the game checks the range
    int line = 0; // where it came from, for log lines

    bool operator==(const ScriptEvent&) const = default;
};

// The timed input of --script, one event per line:
//   <frame> tap <x> <y>             touch 0 goes down at <frame> and up at <frame>+1, at the same point
//   <frame> down|move|up <id> <x> <y>
//   <frame> key <name>              back, left, right, jump, fire, knife, grenade, hp, missile, pause
//   <frame> press|release <name>    a control held down until released, as a held desktop key (not back)
//   <frame> video                   the host reports a watched reward video
//   <frame> purchase <n>            the host reports a purchase of product n
//   <frame> background | foreground
//   <frame> dump                    print the node tree as it stands after that frame
// Frames count from 1 (the first frame run). '#' starts a comment; blank lines are ignored. Lines need not be in
// frame order: events of one frame are delivered in the order they are written.
// The whole file is checked before anything runs, so a typo never leaves a half-played run behind.
class Script {
public:
    static constexpr uint64_t kMaxFrame = 1000000000000ull;

    // On failure `error` is "NAME:LINE: message" and `out` is left empty. `name` says where the text came from in
    // that message and in the run's log lines: load() gives the file's path.
    static bool parse(const std::string& text, Script& out, std::string& error, const std::string& name = "script");
    static bool load(const std::string& path, Script& out, std::string& error);

    const std::string& name() const { return name_; }

    static const std::vector<std::string>& keyNames();

    // Sorted by frame; within a frame, in the order written.
    const std::vector<ScriptEvent>& events() const { return events_; }
    bool empty() const { return events_.empty(); }

private:
    std::vector<ScriptEvent> events_;
    std::string name_ = "script";
};

} // namespace engine
