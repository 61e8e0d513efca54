/*
 * Shared steps for file readers: load a size-limited file into memory, report why a load failed,
 * and parse a strict whole number. The loader only returns its reason as text and logs nothing, so
 * a caller can add context before it goes to the log.
 */
#include "engine/formats/TextFileUtils.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

bool readTextFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "file not found";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read its size";
        return false;
    }
    if (size > maxBytes) {
        error = "file too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open it";
        return false;
    }
    out.assign(static_cast<std::size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    // Only bad() counts as an error: reaching the end early sets the eof and fail bits, and that
    // case is settled by the resize below.
    if (in.bad()) {
        error = "cannot read file";
        return false;
    }
    // A file that shrank since its size was taken reads as what is left of it.
    out.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

void reportReadFailure(const std::string& what, const std::string& message, std::string* error)
{
    Log::line("%s: %s", what.c_str(), message.c_str());
    if (error)
        *error = message;
}

bool parseWholeInt(const char* text, long long& out)
{
    if (!text || !*text)
        return false;
    // strtoll reports overflow through errno and never clears it, so a stale ERANGE would refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno == ERANGE || end == text || *end != '\0')
        return false;
    out = value;
    return true;
}

} // namespace engine
