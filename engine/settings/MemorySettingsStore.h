#pragma once

#include "engine/settings/MapSettingsStore.h"

#include <set>
#include <string>

namespace engine {

// A settings store that lives only in memory: the default until a file store is installed, and the store for
// tests that only need to see what was written and how often it was flushed.
class MemorySettingsStore : public MapSettingsStore {
public:
    void flush() override;

    int flushCount() const { return flushCount_; }
    // The keys changed since the last flush: what a power loss at this moment could take back.
    const std::set<std::string>& unflushedKeys() const { return unflushed_; }

protected:
    void stored(const std::string& key, const SettingsValue&) override { unflushed_.insert(key); }

private:
    int flushCount_ = 0;
    std::set<std::string> unflushed_;
};

} // namespace engine
