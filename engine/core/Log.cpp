#include "engine/core/Log.h"

#include <cstdarg>
#include <unordered_set>

namespace engine {

namespace {
std::FILE* gLogFile = nullptr;
bool gCapturing = false;
std::string gCaptured;
std::unordered_set<std::string>& seenKeys()
{
    static std::unordered_set<std::string> keys;
    return keys;
}

void write(const char* format, va_list args)
{
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::FILE* out = gLogFile ? gLogFile : stderr;
    std::fprintf(out, "%s\n", buffer);
    std::fflush(out);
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
    write(format, args);
    va_end(args);
}

void Log::once(const std::string& key, const char* format, ...)
{
    if (!seenKeys().insert(key).second)
        return;
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void Log::setFile(std::FILE* file)
{
    gLogFile = file;
}

void Log::startCapture()
{
    gCapturing = true;
    gCaptured.clear();
}

std::string Log::stopCapture()
{
    gCapturing = false;
    return std::move(gCaptured);
}

void Log::resetOnce()
{
    seenKeys().clear();
}

void Log::reset()
{
    gLogFile = nullptr;
    gCapturing = false;
    gCaptured.clear();
    seenKeys().clear();
}

} // namespace engine
