#pragma once

#include <cstdio>
#include <string>

namespace engine {

// The one place engine and game write their log lines. Lines go to standard error unless a file was chosen
// (--log); tests can capture them.
//
// Two kinds: line() is for warnings and errors, which always reach standard error; info() is for what a developer
// may want to see but a player need not (each stand-in picture, the renderer that was picked), which reaches
// standard error only when verbose (--verbose). A log file gets both.
class Log {
public:
    // printf-style; a newline is added.
    static void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Writes the line only the first time `key` is seen in this process (for per-path or per-index warnings).
    static void once(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void infoOnce(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));

    static void setFile(std::FILE* file); // nullptr restores standard error
    static void setVerbose(bool on); // info lines on standard error too
    static bool isVerbose();
    static void startCapture(); // tests: keep lines in memory as well
    static std::string stopCapture(); // returns what was captured since startCapture
    static void resetOnce(); // tests: forget the keys seen by once()
    // Tests: back to the first state (standard error, not verbose, no capture, no keys seen), so a test that failed
    // in the middle of a capture leaves nothing behind.
    static void reset();
};

} // namespace engine
