#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// Runs the real grimtide binary (GRIMTIDE_BINARY) in a folder of the test's own, the way a person or a tool would,
// and keeps its exit status and what it printed.
struct GameRunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string shellQuote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `environment` goes before the program on the shell's command line ("SDL_VIDEODRIVER=dummy", "env -u DISPLAY").
inline GameRunResult runGame(
    const std::filesystem::path& dir, const std::vector<std::string>& args, const std::string& environment = "")
{
    std::string command = "cd " + shellQuote(dir.string()) + " && " + environment + " " + shellQuote(GRIMTIDE_BINARY);
    for (const auto& a : args)
        command += " " + shellQuote(a);
    command += " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    GameRunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readWholeFile(dir / "out.txt");
    r.err = readWholeFile(dir / "err.txt");
    return r;
}

// The tree a script's `dump` printed after `frame`, up to the next dump; empty when there is none.
inline std::string dumpAt(const std::string& out, int frame)
{
    const std::string header = "# frame " + std::to_string(frame) + "\n";
    const size_t at = out.find(header);
    if (at == std::string::npos)
        return "";
    const size_t end = out.find("# frame ", at + header.size());
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The integer a --print-store listing gives `key`; -1 when the key is not there.
inline int storedValue(const std::string& out, const std::string& key)
{
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("\\n" + key + "=(-?[0-9]+)\\n")))
        return -1;
    return std::stoi(m[1]);
}
