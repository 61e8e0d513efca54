// Any bytes as a particle plist: parsing and reading the emitter keys must never crash.
#include "engine/core/Log.h"
#include "engine/formats/ParticleConfig.h"
#include "engine/formats/Plist.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::FILE* sink = [] {
        std::FILE* f = std::fopen("/dev/null", "w");
        engine::Log::setFile(f);
        return f;
    }();
    (void)sink;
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
