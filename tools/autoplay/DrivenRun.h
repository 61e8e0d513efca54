#pragma once

#include "tools/autoplay/Agent.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A run of the game exactly as `grimtide --headless` makes it from these flags, with an agent at the controls and
// every event it sends written to a script, so that the real binary plays the same run again from the script.
struct DrivenRun {
    std::string userDir; // the run's user folder; a replay needs an empty one, as this run had
    double clock = 1700000000; // --clock: the same start gives the same random numbers
    std::string openScreen; // --open; empty: from the splash, as a first start
    std::vector<std::string> settings; // --set KEY=VALUE, in order
    std::string purchases = "grant"; // --purchases
    std::string logPath; // --log; empty: standard error
    std::string scriptPath; // where the agent's events go; empty: not written

    // Keeps the run in `folder`: an emptied user folder "user" in it, the log "game.log" and the script
    // `scriptName`. False, with `error`, when the folder cannot be made.
    bool placeIn(const std::string& folder, const std::string& scriptName, std::string& error);

    // The grimtide arguments of this run (without the program name), ending the run after `frames` when given.
    std::vector<std::string> arguments(uint64_t frames = 0) const;
    // The shell command that plays the run again in the real binary, from the script, in a fresh user folder, for
    // `frames` frames; and the same command cut around that number, for a note written when the number is known.
    std::string replayCommand(uint64_t frames) const;
    std::pair<std::string, std::string> replayAroundFrames() const;

    struct Result {
        int exitStatus = 0; // the launcher's
        uint64_t frames = 0; // frames run
        uint64_t events = 0; // events the agent sent
    };
    // Runs the game to its end (the agent stops it, or the game ends) in this process. Script lines are written as
    // the run goes, and the frame about to run is kept for CrashNote.
    Result run(Agent& agent) const;
};

// What a crash, a sanitizer report or a leak found at exit prints after the sanitizer's own report: the line that
// says what the run was and the command that replays it up to the frame it reached. Held in fixed buffers, so it
// can still be written from a signal handler or after the program's own objects are gone.
class CrashNote {
public:
    // `what` names the run ("soak seed 7"); the replay command is `replayPrefix`, the frame reached, then
    // `replaySuffix` (so "... --frames" and " --script FILE").
    static void arm(const std::string& what, const std::string& replayPrefix, const std::string& replaySuffix);
    static void setFrame(uint64_t frame);
    static void disarm();
    // Writes the note to standard error (nothing when not armed).
    static void write();
};
