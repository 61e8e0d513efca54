#pragma once

#include "engine/settings/MapSettingsStore.h"

namespace engine {

// A settings store that lives only in memory: the default until a file store is installed, and the store for
// tests that only need to see what was written and how often it was flushed.
class MemorySettingsStore : public MapSettingsStore {
public:
    void flush() override;

    int flushCount() const { return flushCount_; }

protected:
    void stored(const std::string&, const SettingsValue&) override { }

private:
    int flushCount_ = 0;
};

} // namespace engine
