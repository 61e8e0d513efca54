#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file operations the settings store relies on for its crash safety, one call each, so that tests can
// stop the store between any two of them (or tear a write) and check what a restart would find.
// Every call reports failure instead of throwing.
class FileSystemOps {
public:
    // A file held open for appending, so that each append is one write and nothing else.
    class AppendFile {
    public:
        virtual ~AppendFile() = default;
        // One write at the end of the file, not synced; the end is found at each write, so the file may be cut
        // short (truncateFile) between two appends.
        virtual bool append(std::string_view data) = 0;
    };

    virtual ~FileSystemOps() = default;

    virtual bool makeFolder(const std::string& folder) = 0;
    // nullopt when the file is missing or unreadable.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    // Creates or empties the file, then writes `data`.
    virtual bool writeFile(const std::string& path, std::string_view data) = 0;
    // Opens the file for appending, created if missing; nullptr when it cannot be opened.
    virtual std::unique_ptr<AppendFile> openForAppend(const std::string& path) = 0;
    virtual bool syncFile(const std::string& path) = 0;
    virtual bool renameFile(const std::string& from, const std::string& to) = 0;
    virtual bool syncFolder(const std::string& folder) = 0;
    // Cuts the file to `size` bytes; a missing file is fine when size is 0.
    virtual bool truncateFile(const std::string& path, std::size_t size) = 0;
};

} // namespace engine
