#pragma once

#include "engine/settings/FileSystemOps.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// An in-memory file system for the settings store's crash tests. It remembers which bytes and which names were
// synced, so a "power cut" can throw away everything else, and it can be told to go wrong at the k-th
// changing call (a write, append, sync, rename or truncate):
//   Kill     - the process dies there: a write leaves half its bytes, any other call does nothing; then throws.
//   IoError  - the call does nothing and reports failure; later calls work again.
struct SimulatedCrash { };

class SettingsSimulatedFileSystem : public engine::FileSystemOps {
public:
    enum class Fault { None, Kill, IoError };

    void failAt(int step, Fault fault)
    {
        faultStep_ = steps_ + step;
        fault_ = fault;
    }
    void clearFault() { fault_ = Fault::None; }
    int steps() const { return steps_; }
    const std::vector<std::string>& log() const { return calls_; }

    void powerCut()
    {
        names_ = durableNames_;
        for (auto& inode : inodes_)
            inode.data = inode.durable;
    }

    // Test access to the bytes under a name; a file placed this way counts as synced.
    bool exists(const std::string& path) const { return names_.count(path) > 0; }
    std::string bytes(const std::string& path) const
    {
        auto it = names_.find(path);
        return it == names_.end() ? std::string() : inodes_[it->second].data;
    }
    void place(const std::string& path, const std::string& data)
    {
        int id = inodeFor(path);
        inodes_[id].data = inodes_[id].durable = data;
        durableNames_[path] = id;
    }
    void remove(const std::string& path)
    {
        names_.erase(path);
        durableNames_.erase(path);
    }

    bool makeFolder(const std::string&) override { return true; }
    std::optional<std::string> readFile(const std::string& path) override
    {
        auto it = names_.find(path);
        if (it == names_.end())
            return std::nullopt;
        return inodes_[it->second].data;
    }
    bool writeFile(const std::string& path, std::string_view data) override
    {
        if (auto r = step("write " + path, [&] { inodes_[inodeFor(path)].data = data.substr(0, data.size() / 2); }))
            return *r;
        inodes_[inodeFor(path)].data = std::string(data);
        return true;
    }
    // Opening changes nothing a restart would see; each append is one step, torn in half by a kill.
    std::unique_ptr<AppendFile> openForAppend(const std::string& path) override
    {
        struct Appender : AppendFile {
            SettingsSimulatedFileSystem* fs;
            std::string path;
            Appender(SettingsSimulatedFileSystem* f, std::string p)
                : fs(f)
                , path(std::move(p))
            { }
            bool append(std::string_view data) override { return fs->append(path, data); }
        };
        ++opens_;
        return std::make_unique<Appender>(this, path);
    }
    int opens() const { return opens_; }
    bool syncFile(const std::string& path) override
    {
        if (auto r = step("sync " + path))
            return *r;
        auto it = names_.find(path);
        if (it == names_.end())
            return false;
        inodes_[it->second].durable = inodes_[it->second].data;
        return true;
    }
    bool renameFile(const std::string& from, const std::string& to) override
    {
        if (auto r = step("rename " + from + " " + to))
            return *r;
        auto it = names_.find(from);
        if (it == names_.end())
            return false;
        int id = it->second;
        names_.erase(it);
        names_[to] = id;
        return true;
    }
    bool syncFolder(const std::string&) override
    {
        if (auto r = step("syncFolder"))
            return *r;
        durableNames_ = names_;
        return true;
    }
    bool truncateFile(const std::string& path, std::size_t size) override
    {
        if (auto r = step("truncate " + path))
            return *r;
        auto it = names_.find(path);
        if (it == names_.end())
            return size == 0;
        inodes_[it->second].data.resize(std::min(size, inodes_[it->second].data.size()));
        return true;
    }

private:
    bool append(const std::string& path, std::string_view data)
    {
        if (auto r = step("append " + path, [&] { inodes_[inodeFor(path)].data += data.substr(0, data.size() / 2); }))
            return *r;
        inodes_[inodeFor(path)].data += data;
        return true;
    }

    struct Inode {
        std::string data;
        std::string durable;
    };

    int inodeFor(const std::string& path)
    {
        auto it = names_.find(path);
        if (it != names_.end())
            return it->second;
        inodes_.push_back({});
        int id = int(inodes_.size()) - 1;
        names_[path] = id;
        return id;
    }

    // nullopt: perform the call; otherwise its result (or a throw for Kill).
    template <typename Torn = void (*)()>
    std::optional<bool> step(
        const std::string& call, Torn tear = [] {})
    {
        calls_.push_back(call);
        ++steps_;
        if (fault_ == Fault::None || steps_ != faultStep_)
            return std::nullopt;
        if (fault_ == Fault::IoError)
            return false;
        tear();
        fault_ = Fault::None;
        throw SimulatedCrash {};
    }

    std::vector<Inode> inodes_;
    std::map<std::string, int> names_;
    std::map<std::string, int> durableNames_;
    std::vector<std::string> calls_;
    int steps_ = 0;
    int faultStep_ = 0;
    int opens_ = 0;
    Fault fault_ = Fault::None;
};
