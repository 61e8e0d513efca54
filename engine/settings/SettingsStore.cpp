#include "engine/settings/SettingsStore.h"

#include "engine/settings/MemorySettingsStore.h"

namespace engine {

namespace {
std::unique_ptr<SettingsStore>& installed()
{
    static std::unique_ptr<SettingsStore> store;
    return store;
}
} // namespace

SettingsStore& SettingsStore::shared()
{
    auto& store = installed();
    if (!store)
        store = std::make_unique<MemorySettingsStore>();
    return *store;
}

// Installing nothing goes back to a fresh in-memory store, which is what a test's teardown wants.
void SettingsStore::install(std::unique_ptr<SettingsStore> store)
{
    installed() = std::move(store);
}

} // namespace engine
