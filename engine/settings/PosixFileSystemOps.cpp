/*
 * Carries out the store's file steps with plain POSIX calls, turning an error into a log line and
 * a false, null or empty result. writeAll() and syncPath() hold the retry loops, so an interrupted
 * write or fsync is repeated rather than reported. Descriptors are opened and closed within one
 * call, except for the append file, which keeps its own until it is destroyed. O_CLOEXEC keeps
 * them from being inherited by a program started with exec.
 */
#include "engine/settings/PosixFileSystemOps.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {
// The error comes in as a number because errno may change before the message is built, for
// instance in a close. Returning false lets a caller log and fail in one statement.
bool fail(const char* what, const std::string& path, int error)
{
    Log::line("file: %s %s failed: %s", what, path.c_str(), std::strerror(error));
    return false;
}

// A short write is continued rather than reported: callers rely on all-or-error.
bool writeAll(int fd, std::string_view data)
{
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // errno is left as write set it, for the caller to report.
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

// fsync works on the file, not on what this descriptor wrote, so a fresh read-only one also syncs
// data written earlier through another.
bool syncPath(const char* what, const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return fail(what, path, errno);
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    int error = errno;
    ::close(fd);
    return rc == 0 ? true : fail(what, path, error);
}
} // namespace

bool PosixFileSystemOps::makeFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::line("file: creating folder %s failed: %s", folder.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

std::optional<std::string> PosixFileSystemOps::readFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is ordinary, as on a first start, so it is not logged.
        if (errno != ENOENT)
            fail("opening", path, errno);
        return std::nullopt;
    }
    std::string data;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            fail("reading", path, error);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return data;
}

bool PosixFileSystemOps::writeFile(const std::string& path, std::string_view data)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("creating", path, errno);
    bool ok = writeAll(fd, data);
    // Saved before close can change it; it means something only when ok is false.
    int error = errno;
    ::close(fd);
    return ok ? true : fail("writing", path, error);
}

namespace {
// O_APPEND: every write lands at the file's end as it is then, also after the file was cut short by a flush.
class PosixAppendFile : public FileSystemOps::AppendFile {
public:
    PosixAppendFile(std::string path, int fd)
        : path_(std::move(path))
        , fd_(fd)
    { }
    ~PosixAppendFile() override { ::close(fd_); }
    // A copy would close the same descriptor twice.
    PosixAppendFile(const PosixAppendFile&) = delete;
    PosixAppendFile& operator=(const PosixAppendFile&) = delete;

    bool append(std::string_view data) override
    {
        return writeAll(fd_, data) ? true : fail("appending to", path_, errno);
    }

private:
    std::string path_;
    int fd_;
};
} // namespace

std::unique_ptr<FileSystemOps::AppendFile> PosixFileSystemOps::openForAppend(const std::string& path)
{
    // No O_TRUNC here: records left by an earlier run must stay until a flush.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("opening", path, errno);
        return nullptr;
    }
    return std::make_unique<PosixAppendFile>(path, fd);
}

bool PosixFileSystemOps::syncFile(const std::string& path)
{
    return syncPath("syncing", path, O_RDONLY);
}

bool PosixFileSystemOps::renameFile(const std::string& from, const std::string& to)
{
    // rename replaces an existing target in one step, so a reader finds either the old file or the
    // new one under that name.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return fail("renaming", from + " to " + to, errno);
    return true;
}

bool PosixFileSystemOps::syncFolder(const std::string& folder)
{
    return syncPath("syncing folder", folder, O_RDONLY | O_DIRECTORY);
}

bool PosixFileSystemOps::truncateFile(const std::string& path, std::size_t size)
{
    if (::truncate(path.c_str(), off_t(size)) != 0) {
        // An absent file already has nothing in it.
        if (errno == ENOENT && size == 0)
            return true;
        return fail("truncating", path, errno);
    }
    return true;
}

} // namespace engine
