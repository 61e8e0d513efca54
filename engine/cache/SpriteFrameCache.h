#pragma once

#include "engine/cache/SpriteFrame.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// Named sprite frames, enough for replacing a sprite's picture by name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    static void reset();

    void addSpriteFrame(const SpriteFrame& frame, const std::string& name);
    // nullptr (with one log line per name) when the name is unknown.
    const SpriteFrame* spriteFrameByName(const std::string& name) const;
    // The named frame, or else the whole image of that path: lets callers pass either.
    SpriteFrame frameOrImage(const std::string& nameOrPath) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame> frames_;
};

} // namespace engine
