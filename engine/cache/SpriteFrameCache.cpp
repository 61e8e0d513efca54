/*
 * Maps names to sprite frames in one process-wide table created on first use. Callers can ask
 * strictly for a name, or let an unknown name stand for an image path.
 */
#include "engine/cache/SpriteFrameCache.h"

#include "engine/core/Log.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<SpriteFrameCache>& instance()
{
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}
} // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    auto& c = instance();
    if (!c)
        c.reset(new SpriteFrameCache());
    return *c;
}

void SpriteFrameCache::reset()
{
    instance().reset(new SpriteFrameCache());
}

void SpriteFrameCache::addSpriteFrame(const SpriteFrame& frame, const std::string& name)
{
    if (name.empty()) {
        Log::line("SpriteFrameCache: frame without a name ignored");
        return;
    }
    // A second frame under the same name overwrites the first in place.
    frames_[name] = frame;
}

const SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    // This points into the map: adding other names leaves it valid, but removing this name,
    // removeAll() or reset() makes it dangle.
    if (it != frames_.end())
        return &it->second;
    Log::once("SpriteFrameCache:" + name, "SpriteFrameCache: no frame named \"%s\"", name.c_str());
    return nullptr;
}

SpriteFrame SpriteFrameCache::frameOrImage(const std::string& nameOrPath) const
{
    auto it = frames_.find(nameOrPath);
    // A registered name wins over an image of the same path, and a miss is not logged because a
    // plain path is expected here.
    return it != frames_.end() ? it->second : SpriteFrame::create(nameOrPath);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
}

void SpriteFrameCache::removeAll()
{
    frames_.clear();
}

} // namespace engine
