#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads the whole file at `path` into `out`. A file larger than `maxBytes` is refused before anything is read,
// so a stray huge file cannot exhaust memory. On failure `error` says why, in words fit for a log line.
bool readTextFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

// Logs "<what>: <message>" and hands the message to a caller that asked for it (`error` may be null).
void reportReadFailure(const std::string& what, const std::string& message, std::string* error);

// A whole decimal number and nothing after it: "12.5", "12px", "" and a value past the 64-bit range are refused,
// where a bare strtoll would quietly give 12, 12, 0 or a clamped value. Leading blanks and a sign are allowed.
bool parseWholeInt(const char* text, long long& out);

} // namespace engine
