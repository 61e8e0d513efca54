/*
 * Turns the program's arguments into a CommandLine value and supplies the version and help texts.
 * parse walks the arguments once: for each it splits off an inline value, picks the branch for the
 * flag and lets small lambdas fetch and check what belongs to it, with parseSetting and
 * parseWindow taking the two compound values. The first problem ends the walk with a message in
 * `error`. `out` is assigned only after everything has passed, so a caller does not get half-read
 * flags. Flags are only recorded here; acting on them is left to the caller.
 */
#include "engine/frontend/CommandLine.h"

#include "engine/core/Clock.h"
#include "engine/settings/SettingsFormat.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Succeeds only if from_chars consumes the whole text and the value fits T. from_chars skips no
// blanks and takes no leading '+', so " 5", "+5" and "5x" fail, as does a minus for an unsigned T.
// For a double "1e3" is 1000; for an integer it stops at the 'e' and is refused. `value` may have
// changed even on failure, as with "5x", so callers read into a local first.
template <class T> bool readNumber(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

bool CommandLine::parseSetting(const std::string& text, Setting& out, std::string& error)
{
    // The first '=' splits the text and later ones belong to the value, where they fail as a
    // number: "a=b=1" has the key "a" and the value "b=1".
    size_t eq = text.find('=');
    if (eq == std::string::npos) {
        error = "--set '" + text + "': expected KEY=VALUE";
        return false;
    }
    Setting s;
    s.key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    if (!SettingsFormat::validKey(s.key)) {
        error
            = "--set '" + text + "': the key must be 1 to " + std::to_string(SettingsFormat::kMaxKeyLength) + " bytes";
        return false;
    }
    // The two words are matched in lower case only. 1 and 0 stay integers, and isBool is what
    // tells the two kinds apart.
    if (value == "true" || value == "false") {
        s.isBool = true;
        s.boolValue = value == "true";
    } else if (!readNumber(value, s.intValue)) {
        error = "--set '" + text + "': the value must be an integer or true/false";
        return false;
    }
    // Built in a local and copied last, so a refused text leaves `out` as it was.
    out = s;
    return true;
}

bool CommandLine::parseWindow(const std::string& text, Size& size, float& retina, std::string& error)
{
    // Set ahead of the checks so that each early return below carries the same message; success
    // clears it at the end.
    error = "--window '" + text + "': expected WxH or WxH@R (for example 800x480 or 1600x960@2)";
    std::string_view rest = text;
    float factor = 1;
    // The factor is cut off the end first, so that plain WxH remains: "1600x960@2" gives the
    // factor 2 and leaves "1600x960". Without an '@' the factor stays 1.
    if (size_t at = rest.find('@'); at != std::string_view::npos) {
        double r = 0;
        // from_chars accepts "nan" and "inf", and NaN would slip past both range comparisons,
        // hence the isfinite test.
        if (!readNumber(rest.substr(at + 1), r) || !std::isfinite(r) || r < 0.25 || r > 8)
            return false;
        factor = float(r);
        rest = rest.substr(0, at);
    }
    size_t x = rest.find('x');
    if (x == std::string_view::npos)
        return false;
    // Read as integers although the size is stored as floats, so "800.5x480" is refused.
    int w = 0, h = 0;
    if (!readNumber(rest.substr(0, x), w) || !readNumber(rest.substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    // Both results are written together once all parts have passed, so a refused text leaves the
    // caller's size and factor alone.
    size = { float(w), float(h) };
    retina = factor;
    error.clear();
    return true;
}

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out, std::string& error)
{
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments that begin with "--" are split, and at the first '=': "--set=a=1" becomes
        // the flag "--set" with the value "a=1". Others that contain a '=' stay whole.
        if (flag.rfind("--", 0) == 0) {
            if (size_t eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
            }
        }
        // Refuses an inline value, so "--mute=false" is an error instead of switching mute on.
        auto switchFlag = [&](bool& target) {
            if (inlineValue) {
                error = flag + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // Takes the value from "--flag=value" or else from the next argument. The second way
        // advances `i`, so the loop does not see that argument again as a flag; a branch must
        // therefore call this at most once. An inline value may be empty, as in "--log=", and
        // still counts as given.
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // For paths and names, where an empty text would look the same as a flag that was not
        // given.
        auto nonEmpty = [&](std::string& target) {
            if (!value(target))
                return false;
            if (target.empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            return true;
        };

        std::string v;
        bool ok = true;
        // Only sets a switch; the walk goes on, so a bad flag after it still fails the parse.
        if (flag == "--help" || flag == "-h") {
            ok = switchFlag(cl.help);
        } else if (flag == "--version") {
            ok = switchFlag(cl.version);
        } else if (flag == "--verbose") {
            ok = switchFlag(cl.verbose);
        } else if (flag == "--mute") {
            ok = switchFlag(cl.mute);
        } else if (flag == "--headless") {
            ok = switchFlag(cl.headless);
        } else if (flag == "--dump-tree") {
            ok = switchFlag(cl.dumpTree);
        } else if (flag == "--print-store") {
            ok = switchFlag(cl.printStore);
        } else if (flag == "--fullscreen") {
            ok = switchFlag(cl.fullscreen);
        } else if (flag == "--frames") {
            uint64_t n = 0;
            ok = value(v);
            // `ok` is tested first so that the message about a missing value is not replaced by
            // this one. The unsigned type already refuses "-1".
            if (ok && (!readNumber(std::string_view(v), n) || n > 1000000000000ull)) {
                error = "--frames '" + v + "': expected a whole number of frames";
                ok = false;
            }
            if (ok)
                cl.frames = n;
        } else if (flag == "--clock") {
            double seconds = 0;
            ok = value(v);
            // Whatever the clock cannot hold is refused here rather than quietly replaced later.
            if (ok
                && (!readNumber(std::string_view(v), seconds) || !std::isfinite(seconds) || seconds < 0
                    || seconds > Clock::kLatestStart)) {
                // Cast to a whole number for the message, since to_string on a floating value
                // would add six decimals.
                error = "--clock '" + v + "': expected seconds since the epoch, from 0 to "
                    + std::to_string(static_cast<long long>(Clock::kLatestStart));
                ok = false;
            }
            if (ok)
                cl.clock = seconds;
        } else if (flag == "--set") {
            // Settings pile up in the order given and a key named twice is kept twice, unlike the
            // other flags with a value, where the last one wins.
            Setting s;
            ok = value(v) && parseSetting(v, s, error);
            if (ok)
                cl.settings.push_back(s);
        } else if (flag == "--window") {
            ok = value(v) && parseWindow(v, cl.window, cl.retina, error);
        } else if (flag == "--purchases") {
            ok = value(v);
            if (ok) {
                cl.purchases = SimulatedStore::parseMode(v);
                // parseMode answers an unknown word with an empty result, so the member is
                // assigned first and tested afterwards; on failure it is dropped with the rest of
                // `cl`.
                if (!cl.purchases) {
                    error = "--purchases '" + v + "': expected grant, decline or none";
                    ok = false;
                }
            }
        } else if (flag == "--userdir") {
            ok = nonEmpty(cl.userDir);
        } else if (flag == "--resources") {
            ok = nonEmpty(cl.resources);
        } else if (flag == "--script") {
            ok = nonEmpty(cl.scriptPath);
        } else if (flag == "--log") {
            ok = nonEmpty(cl.logPath);
        } else if (flag == "--open") {
            ok = nonEmpty(cl.openScreen);
        } else if (flag == "--screenshot") {
            ok = nonEmpty(cl.screenshotPath);
        } else {
            // The leading '-' only decides the wording. Both cases fail, as no argument is
            // accepted without a flag.
            error = flag.rfind("-", 0) == 0 ? "unknown flag '" + flag + "'" : "unexpected argument '" + flag + "'";
            ok = false;
        }
        if (!ok)
            return false;
    }
    // Checked after the loop because the two flags may come in either order.
    if (cl.headless && !cl.screenshotPath.empty()) {
        error = "--screenshot needs the window; it cannot be used with --headless";
        return false;
    }
    out = std::move(cl);
    return true;
}

// Ends with a line break, as helpText does, so a caller can print either one as it is.
std::string CommandLine::versionText()
{
    return std::string("grimtide ") + GRIMTIDE_VERSION + "\n";
}

// Written by hand and not built from the branches in parse, so a new flag, a changed limit or a
// renamed mode needs an edit in both places. The adjacent literals join into one string with
// nothing between them, so each line needs its own newline escape, and the columns are lined up
// with spaces by hand.
std::string CommandLine::helpText()
{
    return "usage: grimtide [flags]\n"
           "\n"
           "Without --headless the game opens in a resizable window (800x480 points unless --window says\n"
           "otherwise) with sound, and runs until the window is closed, the game ends or --frames N have run.\n"
           "Resizing the window scales the game's picture evenly, with black bars on the spare sides. With no\n"
           "display (or no sound device) it says so in one line and runs headless (or silent).\n"
           "\n"
           "  --headless           no window and no sound device; frames run as fast as they can\n"
           "  --frames N           run N frames of 1/60 s, then exit 0 (default: until the game ends)\n"
           "  --userdir DIR        folder of the settings file (default: $XDG_DATA_HOME/grimtide,\n"
           "                       else ~/.local/share/grimtide; created when missing)\n"
           "  --resources DIR      resource root (default: the source tree's resources/)\n"
           "  --clock SECONDS      the wall clock starts at SECONDS since the epoch and advances with game time\n"
           "  --set KEY=VALUE      before launch, write a settings key: an integer or true/false; repeatable\n"
           "  --window WxH[@R]     window size in points and retina factor (default 800x480@1); a real\n"
           "                       window measures its own retina factor from the display\n"
           "  --script FILE        timed input, one event per line (frames count from 1):\n"
           "                         <frame> tap <x> <y>          touch 0 down at <frame>, up at <frame>+1\n"
           "                         <frame> down|move|up <id> <x> <y>\n"
           "                         <frame> key <name>           back, left, right, jump, fire, knife,\n"
           "                                                      grenade, hp, missile, pause\n"
           "                         <frame> press|release <name> hold a control until released\n"
           "                         <frame> video                a watched reward video\n"
           "                         <frame> purchase <n>         a purchase of product n\n"
           "                         <frame> background | foreground\n"
           "                         <frame> dump                 print the node tree after that frame\n"
           "                       points are window points, origin lower left; '#' starts a comment\n"
           "  --dump-tree          at exit, print the running scene's node tree\n"
           "  --print-store        at exit, print every settings key as key=value, sorted\n"
           "  --open SCREEN        start on SCREEN instead of the splash, after the launch: level:N (1 to 40),\n"
           "                       ready:N, tutorial, title, menu, arsenal or boss:K (1 to 5)\n"
           "  --log FILE           write every log line to FILE (default: standard error)\n"
           "  --verbose            also show the informational log lines on standard error (each stand-in\n"
           "                       picture, the window and renderer, the sound library); by default only\n"
           "                       warnings and errors\n"
           "  --purchases MODE     the simulated store's answer to purchases: grant, decline or none\n"
           "  --mute               no music and no sound effects (no sound device is opened)\n"
           "  --fullscreen         start full screen at the display's size, the picture letterboxed\n"
           "  --screenshot FILE    at exit, save the last frame's picture as a PNG (needs the window; works\n"
           "                       with SDL_VIDEODRIVER=offscreen or dummy on a machine without a display)\n"
           "  --version            the version\n"
           "  --help               this text\n"
           "\n"
           "In the window: the mouse is one finger (left button). In battle, arrows or A/D hold the move pad,\n"
           "Space jumps, J holds fire, K knife, G grenade, H HP box, M missile, P pause; Esc is the back key.\n"
           "F1 reports a watched reward video; F2 to F9 report purchases of products 1 to 8. F11 switches\n"
           "between the window and full screen. Closing the window quits.\n"
           "\n"
           "Environment:\n"
           "  XDG_DATA_HOME        where the user folder goes (XDG_DATA_HOME/grimtide), else HOME\n"
           "  HOME                 the user folder is ~/.local/share/grimtide without XDG_DATA_HOME\n"
           "  GRIMTIDE_FONT_DIR    a folder to look for the DejaVu fonts in, before the system's\n"
           "  DISPLAY, WAYLAND_DISPLAY  the display; with neither (and no SDL_VIDEODRIVER) the run is headless\n"
           "  SDL_VIDEODRIVER      SDL's video driver (offscreen or dummy: a window without a display)\n"
           "  SDL_AUDIODRIVER      SDL's sound driver (dummy: silent)\n"
           "\n"
           "Exit status: 0 after the run; 2 for a bad flag, value or script line, reported on standard error\n"
           "before anything is read or written; 1 when the run cannot start (the log file or the user folder\n"
           "cannot be written, a screenshot without a display) or the screenshot cannot be saved.\n";
}

} // namespace engine
