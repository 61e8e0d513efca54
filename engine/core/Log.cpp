/*
 * Formats log lines and sends them to a file or standard error, and to memory while capturing. The
 * four printf-style calls only pack their arguments and pass a kind and an optional key to
 * write(), which holds the mutex while it filters, formats and outputs, so lines from several
 * threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <mutex>
#include <unordered_set>

namespace engine {

namespace {
// A Java host's threads log too (a host call attached from a thread of its own, input dropped on the way in).
std::mutex gLogMutex;
std::FILE* gLogFile = nullptr;
bool gVerbose = false;
bool gCapturing = false;
std::string gCaptured;
// Built on first use, so a keyed line logged during another file's static initialisation finds a
// constructed set.
std::unordered_set<std::string>& seenKeys()
{
    static std::unordered_set<std::string> keys;
    return keys;
}

enum class Kind { Warning, Info };

// `onceKey`: said only the first time that key is seen in this process.
void write(Kind kind, const std::string* onceKey, const char* format, va_list args)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    // The key is used up even when the line is then not shown: an infoOnce() made while not
    // verbose stays silent after verbose is turned on. once() and infoOnce() share these keys.
    if (onceKey && !seenKeys().insert(*onceKey).second)
        return;
    // Longer messages are cut to 2047 bytes.
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::FILE* out = gLogFile ? gLogFile : stderr;
    if (kind == Kind::Warning || gLogFile || gVerbose) {
        std::fprintf(out, "%s\n", buffer);
        std::fflush(out);
    }
    // Capturing ignores the kind and the verbose flag, so tests also see info lines that were not
    // printed.
    if (gCapturing) {
        gCaptured += buffer;
        gCaptured += '\n';
    }
}
} // namespace

void Log::line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(Kind::Warning, nullptr, format, args);
    va_end(args);
}

void Log::once(const std::string& key, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(Kind::Warning, &key, format, args);
    va_end(args);
}

void Log::info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(Kind::Info, nullptr, format, args);
    va_end(args);
}

void Log::infoOnce(const std::string& key, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(Kind::Info, &key, format, args);
    va_end(args);
}

void Log::setFile(std::FILE* file)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    // Only the pointer is kept and it is not closed here; the file must stay open until another is
    // set.
    gLogFile = file;
}

void Log::setVerbose(bool on)
{
    gVerbose = on;
}

bool Log::isVerbose()
{
    return gVerbose;
}

void Log::startCapture()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gCapturing = true;
    gCaptured.clear();
}

std::string Log::stopCapture()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gCapturing = false;
    return std::move(gCaptured);
}

void Log::resetOnce()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    seenKeys().clear();
}

void Log::reset()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLogFile = nullptr;
    gVerbose = false;
    gCapturing = false;
    gCaptured.clear();
    // Cleared directly: resetOnce() would lock the same non-recursive mutex again and hang.
    seenKeys().clear();
}

} // namespace engine
