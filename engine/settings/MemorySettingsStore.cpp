/*
 * Counts flushes and forgets the changed keys, with nothing written anywhere.
 */
#include "engine/settings/MemorySettingsStore.h"

namespace engine {

void MemorySettingsStore::flush()
{
    ++flushCount_;
    unflushed_.clear();
}

} // namespace engine
