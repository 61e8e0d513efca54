#pragma once

#include "engine/core/Geometry.h"
#include "engine/host/SimulatedStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The grimtide command line. Parsing only reads the arguments: nothing is opened or created here, so a bad
// flag stops the program before it touches the settings folder.
class CommandLine {
public:
    // A --set KEY=VALUE: an integer or a boolean.
    struct Setting {
        std::string key;
        bool isBool = false;
        int intValue = 0;
        bool boolValue = false;
        bool operator==(const Setting&) const = default;
    };

    bool help = false;
    bool version = false;
    bool verbose = false; // info log lines on standard error too
    bool mute = false; // no music and no sound effects (the window front end opens no sound device)
    bool headless = false;
    std::optional<uint64_t> frames; // none: until the game ends
    std::string userDir; // empty: the default user data folder
    std::string resources; // empty: the built-in resource root
    std::optional<double> clock;
    std::vector<Setting> settings; // in command-line order
    Size window { 800, 480 };
    float retina = 1;
    std::string scriptPath;
    bool dumpTree = false;
    bool printStore = false;
    std::string logPath;
    std::string openScreen; // empty: the game starts as it always does
    // Kept for the desktop front end.
    bool fullscreen = false;
    std::string screenshotPath;
    std::optional<SimulatedStore::Mode> purchases;

    // `args` without the program name. Flags take their value as the next argument or after '='
    // (--frames 60, --frames=60). On failure `error` says which argument was wrong.
    static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string helpText();
    // "grimtide VERSION".
    static std::string versionText();

    // "KEY=VALUE" with VALUE an int or true/false; the key must be a valid settings key.
    static bool parseSetting(const std::string& text, Setting& out, std::string& error);
    // "WxH" or "WxH@R": whole points from 1 to 16384, R a factor from 0.25 to 8.
    static bool parseWindow(const std::string& text, Size& size, float& retina, std::string& error);
};

} // namespace engine
