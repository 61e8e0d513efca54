/*
 * Plays the game inside this process with an agent supplying the input, and keeps what is needed
 * to play the run again. One argument builder serves both the live run and the replay command, so
 * the two agree on their flags. During a run each frame passes through a driver callback that asks
 * the agent, stamps and records its events, and stores the frame number. The crash note combines
 * that number with texts copied beforehand, so it has to be armed before the run to be of use.
 */
#include "tools/autoplay/DrivenRun.h"

#include "app/GameLaunch.h"
#include "app/StartScreens.h"
#include "engine/frontend/Launcher.h"
#include "tools/autoplay/ScriptWriter.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Makes one shell word of the text. A single quote inside closes the word, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string formatClock(double seconds)
{
    char text[64];
    // 17 significant digits bring a double back exactly when it is read, so the replay starts from
    // the same clock.
    std::snprintf(text, sizeof text, "%.17g", seconds);
    return text;
}

} // namespace

bool DrivenRun::placeIn(const std::string& folder, const std::string& scriptName, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path dir(folder);
    std::error_code ec;
    fs::remove_all(dir / "user", ec);
    fs::create_directories(dir / "user", ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    // The paths are set only once the folder exists; on failure the run keeps the ones it had.
    userDir = (dir / "user").string();
    logPath = (dir / "game.log").string();
    scriptPath = (dir / scriptName).string();
    return true;
}

// Flags and values are separate elements and need no quoting here. An empty field or a frame count
// of 0 leaves its flag out.
std::vector<std::string> DrivenRun::arguments(uint64_t frames) const
{
    std::vector<std::string> args = { "--headless", "--userdir", userDir, "--clock", formatClock(clock) };
    if (!purchases.empty())
        args.insert(args.end(), { "--purchases", purchases });
    for (const std::string& s : settings)
        args.insert(args.end(), { "--set", s });
    if (!openScreen.empty())
        args.insert(args.end(), { "--open", openScreen });
    if (!logPath.empty())
        args.insert(args.end(), { "--log", logPath });
    if (frames > 0)
        args.insert(args.end(), { "--frames", std::to_string(frames) });
    return args;
}

std::pair<std::string, std::string> DrivenRun::replayAroundFrames() const
{
    DrivenRun replay = *this;
    // The replay logs to standard error instead of writing over this run's log.
    replay.logPath.clear();
    std::string command = quoted(GRIMTIDE_BINARY);
    for (const std::string& arg : replay.arguments()) {
        // The fresh folder is left in double quotes, not passed through quoted, because the shell
        // has to expand it.
        if (arg == userDir)
            command += " \"$(mktemp -d)\"";
        else
            command += " " + quoted(arg);
    }
    return { command + " --frames ", scriptPath.empty() ? "" : " --script " + quoted(scriptPath) };
}

std::string DrivenRun::replayCommand(uint64_t frames) const
{
    auto [before, after] = replayAroundFrames();
    return before + std::to_string(frames) + after;
}

DrivenRun::Result DrivenRun::run(Agent& agent) const
{
    ScriptWriter writer;
    if (!scriptPath.empty()) {
        auto [before, after] = replayAroundFrames();
        writer.open(scriptPath,
            { "The input of a driven run. It plays again, in a fresh user folder, with:",
                before + "<frames run>" + after });
    }
    Result result;
    std::vector<engine::ScriptEvent> sent;
    engine::HeadlessRunner::Driver driver = [&](uint64_t frame, std::vector<engine::ScriptEvent>& events) {
        // Set before the agent is asked, so a crash in the agent or in the frame itself is
        // reported with this number.
        CrashNote::setFrame(frame);
        if (!agent.play(frame, events)) {
            // The refused frame is not run: stopping at frame 50 leaves 49 in the note.
            CrashNote::setFrame(frame - 1);
            return false;
        }
        // Stamped before writing, so the script holds the right frame whatever the agent put
        // there.
        for (engine::ScriptEvent& e : events)
            e.frame = frame;
        writer.write(events);
        result.events += events.size();
        result.frames = frame;
        return true;
    };
    std::vector<std::string> args = arguments();
    args.insert(args.begin(), "grimtide");
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the launcher
    // returns.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    result.exitStatus = engine::Launcher::main(
        int(args.size()), argv.data(), launchGame, {}, { StartScreens::check, StartScreens::open }, driver);
    return result;
}

namespace {

// Plain buffers: the note is written when the program's own objects may be gone (a leak is reported after the
// static destructors) or from a signal handler.
char gWhat[512];
char gPrefix[4096];
char gSuffix[4096];
volatile uint64_t gFrame = 0;
volatile bool gArmed = false;

void copyInto(char* buffer, size_t size, const std::string& text)
{
    // strncpy adds no terminator when the text fills the space, so the last byte is set by hand;
    // longer text is cut.
    std::strncpy(buffer, text.c_str(), size - 1);
    buffer[size - 1] = '\0';
}

void writeText(const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped and
        // gives up on an error. Unlike stdio, it may be called in a signal handler.
        ssize_t n = ::write(2, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= size_t(n);
    }
}

void writeNumber(uint64_t n)
{
    char digits[24];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    // Digits are filled in from the end backwards, and the body runs once even for 0, which prints
    // as "0".
    do {
        digits[--i] = char('0' + n % 10);
        n /= 10;
    } while (n > 0 && i > 0);
    writeText(digits + i);
}

#if !defined(__SANITIZE_ADDRESS__)
void onFatalSignal(int signal)
{
    CrashNote::write();
    // With the default action back, raising the signal again ends the process with its original
    // cause instead of coming back here.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

} // namespace

void CrashNote::arm(const std::string& what, const std::string& replayPrefix, const std::string& replaySuffix)
{
    copyInto(gWhat, sizeof gWhat, what);
    copyInto(gPrefix, sizeof gPrefix, replayPrefix);
    copyInto(gSuffix, sizeof gSuffix, replaySuffix);
    // Set after the texts are copied, since write prints them once it sees this flag.
    gArmed = true;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers print their report and then call this, also for leaks found at exit.
    __sanitizer_set_death_callback(&CrashNote::write);
#else
    for (int signal : { SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL })
        std::signal(signal, onFatalSignal);
#endif
}

void CrashNote::setFrame(uint64_t frame)
{
    gFrame = frame;
}

void CrashNote::disarm()
{
    // The handlers stay installed; they just print no note from now on.
    gArmed = false;
}

void CrashNote::write()
{
    if (!gArmed)
        return;
    writeText("\n");
    writeText(gWhat);
    writeText(": the run broke at frame ");
    writeNumber(gFrame);
    writeText(" (the report above says how); it plays again with:\n  ");
    writeText(gPrefix);
    // The number follows the prefix directly, so the prefix must end with its own space, as the
    // one from replayAroundFrames does.
    writeNumber(gFrame);
    writeText(gSuffix);
    writeText("\n");
}
