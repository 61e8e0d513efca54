// Any bytes as a particle plist: parsing and reading the emitter keys must never crash.
#include "QuietLog.h"

#include "engine/formats/ParticleConfig.h"
#include "engine/formats/Plist.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto plist = engine::parsePlist(text, nullptr);
    if (plist) {
        (void)engine::particleConfigFromPlist(*plist, nullptr);
        for (const auto& [key, value] : plist->asDict()) {
            (void)value.asString();
            (void)value.asInt();
            (void)value.asDouble();
            (void)value.asBool();
        }
    }
    return 0;
}
