/*
 * Serves typed reads from one map and funnels typed writes through set(), which tells the derived
 * store of real changes through stored(). Reads go through find(), and an absent key yields the
 * caller's default.
 */
#include "engine/settings/MapSettingsStore.h"

#include "engine/core/Log.h"

namespace engine {

const SettingsValue* MapSettingsStore::find(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MapSettingsStore::getInt(const std::string& key, int defaultValue) const
{
    const SettingsValue* v = find(key);
    // The default is also handed to asInt, not used just for an absent key.
    return v ? v->asInt(defaultValue) : defaultValue;
}

bool MapSettingsStore::getBool(const std::string& key, bool defaultValue) const
{
    const SettingsValue* v = find(key);
    return v ? v->asBool(defaultValue) : defaultValue;
}

float MapSettingsStore::getFloat(const std::string& key, float defaultValue) const
{
    const SettingsValue* v = find(key);
    return v ? v->asFloat(defaultValue) : defaultValue;
}

void MapSettingsStore::set(const std::string& key, const SettingsValue& value)
{
    if (!SettingsFormat::validKey(key)) {
        Log::line("settings: ignored a set of a key of %zu bytes (1 to %zu allowed)", key.size(),
            SettingsFormat::kMaxKeyLength);
        return;
    }
    // try_emplace leaves an existing value alone, so the old one can be compared first. Setting 5
    // over 5 returns without calling stored(), which spares the file store a journal record;
    // setting 6 over 5 replaces the value and goes on.
    auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        if (it->second == value)
            return;
        it->second = value;
    }
    stored(key, value);
}

void MapSettingsStore::setInt(const std::string& key, int value)
{
    set(key, SettingsValue::ofInt(value));
}
void MapSettingsStore::setBool(const std::string& key, bool value)
{
    set(key, SettingsValue::ofBool(value));
}
void MapSettingsStore::setFloat(const std::string& key, float value)
{
    set(key, SettingsValue::ofFloat(value));
}

std::vector<std::pair<std::string, std::string>> MapSettingsStore::entries() const
{
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.emplace_back(key, value.text());
    return out;
}

} // namespace engine
