#pragma once

#include "engine/settings/FileSystemOps.h"

namespace engine {

// FileSystemOps on the real file system. Failures are logged with the path and the system's reason.
class PosixFileSystemOps : public FileSystemOps {
public:
    bool makeFolder(const std::string& folder) override;
    std::optional<std::string> readFile(const std::string& path) override;
    bool writeFile(const std::string& path, std::string_view data) override;
    std::unique_ptr<AppendFile> openForAppend(const std::string& path) override;
    bool syncFile(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string& folder) override;
    bool truncateFile(const std::string& path, std::size_t size) override;
};

} // namespace engine
