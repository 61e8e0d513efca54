#pragma once

#include "engine/SettingsFormat.h"
#include "engine/SettingsStore.h"

namespace engine {

// A settings store that lives only in memory: the default until a file store is installed, and the store for
// tests that only need to see what was written and how often it was flushed. Reads convert like the file store's.
class MemorySettingsStore : public SettingsStore {
public:
    int getInt(const std::string& key, int defaultValue) const override;
    bool getBool(const std::string& key, bool defaultValue) const override;
    float getFloat(const std::string& key, float defaultValue) const override;
    void setInt(const std::string& key, int value) override;
    void setBool(const std::string& key, bool value) override;
    void setFloat(const std::string& key, float value) override;
    void flush() override;
    std::vector<std::pair<std::string, std::string>> entries() const override;

    int flushCount() const { return flushCount_; }

private:
    void set(const std::string& key, const SettingsValue& value);
    const SettingsValue* find(const std::string& key) const;

    SettingsFormat::Entries values_;
    int flushCount_ = 0;
};

} // namespace engine
