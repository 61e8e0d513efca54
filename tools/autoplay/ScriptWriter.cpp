/*
 * Turns input events into script text and appends them to a file that open() starts and close() or
 * the destructor ends. Each batch goes through line(), gains its newline in write() and is flushed
 * at once. Without an open file, write() does nothing, so callers need not check whether open()
 * worked.
 */
#include "tools/autoplay/ScriptWriter.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace {

std::string number(float v)
{
    // Nine significant digits identify any float: 0.1f is written as 0.100000001 and reads back
    // unchanged.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

std::string point(const engine::ScriptEvent& e)
{
    return std::to_string(e.touchId) + " " + number(e.point.x) + " " + number(e.point.y);
}

} // namespace

std::string ScriptWriter::line(const engine::ScriptEvent& e)
{
    using Kind = engine::ScriptEvent::Kind;
    std::string frame = std::to_string(e.frame) + " ";
    switch (e.kind) {
    case Kind::Down:
        return frame + "down " + point(e);
    case Kind::Move:
        return frame + "move " + point(e);
    case Kind::Up:
        return frame + "up " + point(e);
    case Kind::Key:
        return frame + "key " + e.key;
    case Kind::Press:
        return frame + "press " + e.key;
    case Kind::Release:
        return frame + "release " + e.key;
    case Kind::Video:
        return frame + "video";
    case Kind::Purchase:
        return frame + "purchase " + std::to_string(e.product);
    case Kind::Background:
        return frame + "background";
    case Kind::Foreground:
        return frame + "foreground";
    case Kind::Dump:
        return frame + "dump";
    }
    // Reached only if the kind holds a value outside the cases above.
    return frame + "dump";
}

ScriptWriter::~ScriptWriter()
{
    close();
}

bool ScriptWriter::open(const std::string& path, const std::vector<std::string>& header)
{
    close();
    // Mode "w" empties an existing file. On failure the path and count keep their earlier values.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        engine::Log::line("script writer: cannot write '%s'; the run is not recorded", path.c_str());
        return false;
    }
    path_ = path;
    written_ = 0;
    for (const std::string& text : header)
        std::fprintf(file_, "# %s\n", text.c_str());
    std::fflush(file_);
    return true;
}

void ScriptWriter::write(const std::vector<engine::ScriptEvent>& events)
{
    if (!file_ || events.empty())
        return;
    for (const engine::ScriptEvent& e : events)
        std::fprintf(file_, "%s\n", line(e).c_str());
    written_ += events.size();
    // Without this, lines still in the stdio buffer would be lost in a crash.
    std::fflush(file_);
}

void ScriptWriter::close()
{
    if (!file_)
        return;
    std::fclose(file_);
    // Clearing the pointer lets close() run again, as it does from open() and the destructor.
    file_ = nullptr;
}
