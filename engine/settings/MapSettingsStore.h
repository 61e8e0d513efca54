#pragma once

#include "engine/settings/SettingsFormat.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

// The typed reads and writes over an in-memory map that every store shares, so the memory store used by tests
// converts values and refuses keys exactly as the file store does. A derived store learns of each change
// through stored() and decides what keeping it means.
class MapSettingsStore : public SettingsStore {
public:
    int getInt(const std::string& key, int defaultValue) const final;
    bool getBool(const std::string& key, bool defaultValue) const final;
    float getFloat(const std::string& key, float defaultValue) const final;
    void setInt(const std::string& key, int value) final;
    void setBool(const std::string& key, bool value) final;
    void setFloat(const std::string& key, float value) final;
    std::vector<std::pair<std::string, std::string>> entries() const final;

protected:
    // Called after a valid key took a value different from the one it had.
    virtual void stored(const std::string& key, const SettingsValue& value) = 0;

    SettingsFormat::Entries values_;

private:
    void set(const std::string& key, const SettingsValue& value);
    const SettingsValue* find(const std::string& key) const;
};

} // namespace engine
