/*
 * Keeps animations by name in one lazily built, process-wide map that holds a counted reference to
 * each.
 */
#include "engine/cache/AnimationCache.h"

#include "engine/core/Log.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<AnimationCache>& instance()
{
    static std::unique_ptr<AnimationCache> cache;
    return cache;
}
} // namespace

AnimationCache& AnimationCache::shared()
{
    auto& c = instance();
    // The constructor is private, so make_unique could not call it; a member's own new can.
    if (!c)
        c.reset(new AnimationCache());
    return *c;
}

void AnimationCache::reset()
{
    instance().reset(new AnimationCache());
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation || name.empty()) {
        Log::line("AnimationCache: animation \"%s\" without %s ignored", name.c_str(), animation ? "a name" : "frames");
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    auto it = animations_.find(name);
    if (it != animations_.end())
        return it->second.get();
    Log::once("AnimationCache:" + name, "AnimationCache: no animation named \"%s\"", name.c_str());
    return nullptr;
}

void AnimationCache::removeAnimationByName(const std::string& name)
{
    animations_.erase(name);
}

} // namespace engine
