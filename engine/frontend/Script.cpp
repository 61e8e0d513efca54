/*
 * Turns script text into a list of input events sorted by frame, or into one error message that
 * names the faulty line. load reads a file whole and passes its text to parse, which cuts it into
 * lines and the lines into fields. parseLine then checks the fields and adds one event, or two for
 * a tap. Events gather in a local list that is moved into the Script after the last line has
 * passed, so a failed parse leaves the Script without events. Parsing stops at the first bad line.
 */
#include "engine/frontend/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Everything from the first '#' is dropped, even when it stands inside a word. Without a '#', find
// gives npos and substr keeps the whole line. Reading with >> treats runs of spaces and tabs as
// one gap, so "5 tap 10  20 # go" gives four fields and a line holding just a comment gives none.
std::vector<std::string> splitFields(const std::string& line)
{
    std::string text = line.substr(0, line.find('#'));
    std::vector<std::string> fields;
    std::istringstream in(text);
    std::string field;
    while (in >> field)
        fields.push_back(field);
    return fields;
}

// The number must take up the whole text: "12x" stops short of the end and fails, though value has
// been set to 12 by then. from_chars also refuses a leading '+', a '-' for unsigned types, and
// numbers too large for T.
template <class T> bool readInteger(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool readCoordinate(const std::string& text, float& value)
{
    double d = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, d);
    // from_chars reads "inf" and "nan" as valid doubles, so they are turned away here. The limit
    // itself passes, and value keeps what it had on failure.
    if (ec != std::errc() || ptr != end || !std::isfinite(d) || std::fabs(d) > 1e7)
        return false;
    value = float(d);
    return true;
}

// Holds references to the caller's fields and message, so it must not outlive them. A check that
// fails writes the message and returns false.
struct LineParser {
    const std::vector<std::string>& fields;
    std::string& message;

    bool expectCount(size_t count, const char* usage)
    {
        if (fields.size() == count)
            return true;
        message
            = std::string(fields.size() < count ? "missing fields" : "too many fields") + ", expected '" + usage + "'";
        return false;
    }

    // Reads fields[at] and fields[at + 1] without checking that they exist, so expectCount has to
    // pass first. Callers keep that order with || or an early return.
    bool point(size_t at, Vec2& p)
    {
        if (!readCoordinate(fields[at], p.x)) {
            message = "bad x '" + fields[at] + "' (a number within +-10000000)";
            return false;
        }
        if (!readCoordinate(fields[at + 1], p.y)) {
            message = "bad y '" + fields[at + 1] + "' (a number within +-10000000)";
            return false;
        }
        return true;
    }
};

// Fills `events` from one line; false with `message` when the line is malformed.
bool parseLine(
    const std::vector<std::string>& fields, int lineNumber, std::vector<ScriptEvent>& events, std::string& message)
{
    ScriptEvent ev;
    ev.line = lineNumber;
    // The first field is there because parse skips lines without fields.
    if (!readInteger(fields[0], ev.frame)) {
        message = "bad frame '" + fields[0] + "' (a whole number from 1)";
        return false;
    }
    // With the upper limit in place, the frame + 1 of a tap cannot wrap round.
    if (ev.frame < 1 || ev.frame > Script::kMaxFrame) {
        message = "frame " + fields[0] + " out of range (frames count from 1)";
        return false;
    }
    if (fields.size() < 2) {
        message = "missing event after the frame";
        return false;
    }
    LineParser p { fields, message };
    const std::string& verb = fields[1];
    if (verb == "tap") {
        if (!p.expectCount(4, "<frame> tap <x> <y>") || !p.point(2, ev.point))
            return false;
        // A tap at frame 5 becomes Down at 5 and Up at 6. Both are copies of the same event, so
        // they share the point, the line number and the default touch id 0.
        ev.kind = ScriptEvent::Kind::Down;
        events.push_back(ev);
        ev.kind = ScriptEvent::Kind::Up;
        ev.frame += 1;
        events.push_back(ev);
        return true;
    }
    if (verb == "down" || verb == "move" || verb == "up") {
        std::string usage = "<frame> " + verb + " <id> <x> <y>";
        if (!p.expectCount(5, usage.c_str()))
            return false;
        if (!readInteger(fields[2], ev.touchId) || ev.touchId < 0) {
            message = "bad touch id '" + fields[2] + "' (a whole number from 0)";
            return false;
        }
        if (!p.point(3, ev.point))
            return false;
        ev.kind = verb == "down" ? ScriptEvent::Kind::Down
            : verb == "move"     ? ScriptEvent::Kind::Move
                                 : ScriptEvent::Kind::Up;
        events.push_back(ev);
        return true;
    }
    if (verb == "key" || verb == "press" || verb == "release") {
        std::string usage = "<frame> " + verb + " <name>";
        if (!p.expectCount(3, usage.c_str()))
            return false;
        const auto& names = Script::keyNames();
        // press and release accept the names that key does, except "back"; the error text then
        // leaves "back" out of its list as well.
        bool held = verb != "key";
        if (std::find(names.begin(), names.end(), fields[2]) == names.end() || (held && fields[2] == "back")) {
            message = "unknown " + std::string(held ? "control" : "key") + " '" + fields[2] + "' (one of";
            for (const auto& n : names)
                if (!held || n != "back")
                    message += " " + n;
            message += ")";
            return false;
        }
        ev.kind = verb == "key" ? ScriptEvent::Kind::Key
            : verb == "press"   ? ScriptEvent::Kind::Press
                                : ScriptEvent::Kind::Release;
        ev.key = fields[2];
        events.push_back(ev);
        return true;
    }
    if (verb == "purchase") {
        if (!p.expectCount(3, "<frame> purchase <n>"))
            return false;
        if (!readInteger(fields[2], ev.product)) {
            message = "bad product '" + fields[2] + "' (a whole number)";
            return false;
        }
        ev.kind = ScriptEvent::Kind::Purchase;
        events.push_back(ev);
        return true;
    }
    // Events that take nothing after the verb. A new one needs just a row in the table below, as
    // the usage text is built from its name.
    struct Bare {
        const char* name;
        ScriptEvent::Kind kind;
    };
    static const Bare bare[] = {
        { "video", ScriptEvent::Kind::Video },
        { "background", ScriptEvent::Kind::Background },
        { "foreground", ScriptEvent::Kind::Foreground },
        { "dump", ScriptEvent::Kind::Dump },
    };
    for (const Bare& b : bare) {
        if (verb != b.name)
            continue;
        std::string usage = std::string("<frame> ") + b.name;
        if (!p.expectCount(2, usage.c_str()))
            return false;
        ev.kind = b.kind;
        events.push_back(ev);
        return true;
    }
    message = "unknown event '" + verb + "'";
    return false;
}

} // namespace

const std::vector<std::string>& Script::keyNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names
        = { "back", "left", "right", "jump", "fire", "knife", "grenade", "hp", "missile", "pause" };
    return names;
}

bool Script::parse(const std::string& text, Script& out, std::string& error, const std::string& name)
{
    // The old events go first, so they do not survive a failure. The name is set even when parsing
    // fails.
    out.events_.clear();
    out.name_ = name;
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields = splitFields(line);
        if (fields.empty())
            continue;
        std::string message;
        if (!parseLine(fields, lineNumber, events, message)) {
            error = name + ":" + std::to_string(lineNumber) + ": " + message;
            return false;
        }
    }
    // The sort must be stable to keep the written order within a frame. With "6 down 1 0 0"
    // written before "5 tap 0 0", the result is the tap's Down at 5, then touch 1 going down at 6,
    // then the tap's Up at 6.
    std::stable_sort(
        events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out.events_ = std::move(events);
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string& error)
{
    // Cleared here too, because the early returns below never reach parse.
    out.events_.clear();
    std::error_code ec;
    // The overload with an error code returns false where the other would throw, so a missing path
    // ends up in the message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "script: '" + path + "' is not a readable file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "script: cannot read '" + path + "'";
        return false;
    }
    std::ostringstream text;
    // An empty file adds no text, and parse then succeeds with no events.
    text << file.rdbuf();
    if (file.bad()) {
        error = "script: cannot read '" + path + "'";
        return false;
    }
    return parse(text.str(), out, error, path);
}

} // namespace engine
