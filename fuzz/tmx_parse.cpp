// Any bytes as a map file: the loader must refuse or accept them without crashing, hanging or over-reading.
#include "QuietLog.h"

#include "engine/formats/TmxMapData.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The base folder does not exist, so only absolute external tileset paths can be reached.
    const auto map = engine::parseTmx(text, "/nonexistent-fuzz-dir", nullptr);
    if (map) {
        for (const auto& layer : map->layers) {
            volatile uint32_t sum = 0;
            for (int row = 0; row < layer.height; ++row)
                for (int column = 0; column < layer.width; ++column)
                    sum = sum + layer.gidAt(column, row);
            (void)map->tilesetForGid(layer.gids.empty() ? 0 : layer.gids.back());
        }
        for (const auto& group : map->objectGroups)
            for (const auto& object : group.objects)
                (void)engine::tmxInt(object, "y");
    }
    return 0;
}
