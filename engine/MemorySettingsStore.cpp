/*
 * Keeps settings in memory only, so they are gone with the object. The typed getters all go
 * through find and the typed setters through set, which leaves the key check in one place.
 */
#include "engine/MemorySettingsStore.h"

#include "engine/Log.h"

namespace engine {

// The pointer leads into values_ and is meant for immediate use; null means the key is not stored.
const SettingsValue* MemorySettingsStore::find(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemorySettingsStore::getInt(const std::string& key, int defaultValue) const
{
    const SettingsValue* v = find(key);
    // The default answers for a missing key and is also passed on to the value's own conversion.
    return v ? v->asInt(defaultValue) : defaultValue;
}

bool MemorySettingsStore::getBool(const std::string& key, bool defaultValue) const
{
    const SettingsValue* v = find(key);
    return v ? v->asBool(defaultValue) : defaultValue;
}

float MemorySettingsStore::getFloat(const std::string& key, float defaultValue) const
{
    const SettingsValue* v = find(key);
    return v ? v->asFloat(defaultValue) : defaultValue;
}

void MemorySettingsStore::set(const std::string& key, const SettingsValue& value)
{
    // Same rule as the file store, so a test on this store sees the keys the game could really keep.
    if (!SettingsFormat::validKey(key)) {
        // A refused key is never stored, so reading it later gives the caller's default.
        Log::line("settings: ignored a set of a key of %zu bytes (1 to %zu allowed)", key.size(),
            SettingsFormat::kMaxKeyLength);
        return;
    }
    // Overwrites whatever the key held, even a value of another type.
    values_[key] = value;
}

void MemorySettingsStore::setInt(const std::string& key, int value)
{
    set(key, SettingsValue::ofInt(value));
}
void MemorySettingsStore::setBool(const std::string& key, bool value)
{
    set(key, SettingsValue::ofBool(value));
}
void MemorySettingsStore::setFloat(const std::string& key, float value)
{
    set(key, SettingsValue::ofFloat(value));
}

// There is nothing to write out; only the number of calls is recorded.
void MemorySettingsStore::flush()
{
    ++flushCount_;
}

// Returns copies as text, so changing the list does not touch the store.
std::vector<std::pair<std::string, std::string>> MemorySettingsStore::entries() const
{
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.emplace_back(key, value.text());
    return out;
}

} // namespace engine
