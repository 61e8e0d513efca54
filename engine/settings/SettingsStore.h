#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The game's saved progress: string keys with typed reads that take the caller's default.
// A set is durable against a crash of the game once it returns; flush() makes it durable against a power cut.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual bool getBool(const std::string& key, bool defaultValue) const = 0;
    virtual float getFloat(const std::string& key, float defaultValue) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void flush() = 0;

    // Every key with its stored text, sorted by key (for --print-store and tests).
    virtual std::vector<std::pair<std::string, std::string>> entries() const = 0;

    // The process-wide store the game uses. Until one is installed it is an in-memory store.
    static SettingsStore& shared();
    static void install(std::unique_ptr<SettingsStore> store);
};

} // namespace engine
