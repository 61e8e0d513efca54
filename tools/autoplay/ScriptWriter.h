#pragma once

#include "engine/frontend/Script.h"

#include <cstdio>
#include <string>
#include <vector>

// The input a driven run sent, written down as a script that grimtide --script plays back exactly: one line per
// event, in the order sent. Lines are written as the run goes and each frame's lines are flushed before the frame
// runs, so the file holds every event up to a crash.
class ScriptWriter {
public:
    // "<frame> down <id> <x> <y>", "<frame> key jump", ... (a script line without its newline). Points keep
    // enough digits to read back as the same float.
    static std::string line(const engine::ScriptEvent& event);

    ScriptWriter() = default;
    ~ScriptWriter();
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;

    // Starts the file with `header` as '#' comment lines. False (with a log line) when it cannot be written; the
    // run then goes on without a script.
    bool open(const std::string& path, const std::vector<std::string>& header);
    void write(const std::vector<engine::ScriptEvent>& events);
    void close();

    size_t eventsWritten() const { return written_; }
    const std::string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    size_t written_ = 0;
};
