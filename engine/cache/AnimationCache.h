#pragma once

#include "engine/cache/Animation.h"

#include <map>
#include <string>

namespace engine {

// Named animations for the life of the process.
class AnimationCache {
public:
    static AnimationCache& shared();
    static void reset();

    // A later animation of the same name replaces the earlier one.
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr (with one log line per name) when the name is unknown.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    size_t size() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

} // namespace engine
