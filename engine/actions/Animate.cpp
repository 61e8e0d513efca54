/*
 * Maps an action's progress to a frame index and pushes that frame to a sprite. The constructor
 * fixes the total duration from the frame count, delay and times, startWithTarget() resolves the
 * sprite and saves its current frame, update() picks the index, and stop() may put the saved frame
 * back. A missing animation or a target of another type leaves the action running with nothing to
 * show.
 */
#include "engine/actions/Animate.h"

#include "engine/cache/AnimationCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
double passDuration(const Animation* a)
{
    return a ? preciseSeconds(a->getDelayPerUnit()) * double(a->frameCount()) : 0.0;
}
} // namespace

// The base is initialised first, while the parameter still holds the animation; delay_ must read
// the member, because the parameter has been moved from by then.
Animate::Animate(RefPtr<Animation> animation, unsigned times)
    : ActionInterval(passDuration(animation.get()) * double(std::max(1u, times)))
    , animation_(std::move(animation))
    , times_(std::max(1u, times))
    , delay_(animation_ ? preciseSeconds(animation_->getDelayPerUnit()) : 0.0)
{ }

RefPtr<Animate> Animate::create(Animation* animation)
{
    return create(animation, animation ? animation->getLoops() : 1);
}

RefPtr<Animate> Animate::create(Animation* animation, unsigned times)
{
    if (!animation)
        Log::line("Animate: no animation; the action does nothing");
    else if (animation->frameCount() == 0)
        Log::line("Animate: animation without frames; the action does nothing");
    return makeRef<Animate>(RefPtr<Animation>(animation), times);
}

RefPtr<Animate> Animate::create(const std::string& animationName, unsigned times)
{
    Animation* animation = AnimationCache::shared().animationByName(animationName);
    return makeRef<Animate>(RefPtr<Animation>(animation), times);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_ && target)
        Log::once(
            "Animate:not-a-sprite", "Animate: the target is a %s, not a sprite; nothing is shown", target->typeName());
    // No frame has index -1, so the first update() sets a picture.
    shownIndex_ = -1;
    original_ = sprite_ ? sprite_->getDisplayFrame() : SpriteFrame {};
}

void Animate::update(double t)
{
    if (!sprite_ || !animation_ || animation_->frameCount() == 0)
        return;
    const auto& frames = animation_->getFrames();
    const long count = long(frames.size());
    long index;
    // At t = 1 the modulo below would wrap round to frame 0, so the last frame is chosen directly;
    // this branch also avoids dividing by a zero delay.
    if (t >= 1.0 || delay_ <= 0) {
        index = count - 1;
    } else {
        // Position within the whole run, in frames; the tolerance keeps a frame from arriving a step late
        // when the elapsed time lands on its start.
        double elapsed = std::max(0.0, t) * duration_;
        // With 3 frames, a delay of 0.1 and 2 passes, 0.35 seconds gives frame number 3, which is
        // index 0 of the second pass.
        auto frameNumber = long(std::floor((elapsed + kTimeEpsilon) / delay_));
        index = frameNumber % count;
    }
    if (index == shownIndex_)
        return;
    shownIndex_ = index;
    sprite_->setDisplayFrame(frames[size_t(index)]);
}

void Animate::stop()
{
    // Restoring needs sprite_, so it comes before the pointer is cleared.
    if (sprite_ && animation_ && animation_->getRestoreOriginalFrame())
        sprite_->setDisplayFrame(original_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

RefPtr<Action> Animate::clone() const
{
    auto copy = makeRef<Animate>(animation_, times_);
    copy->setTag(getTag());
    return copy;
}

RefPtr<Action> Animate::reverse() const
{
    if (!animation_)
        return makeRef<Animate>(nullptr, times_);
    std::vector<SpriteFrame> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    // The new animation is not given the loop count; the repeats travel in times_ instead.
    auto reversed
        = Animation::create(std::move(frames), animation_->getDelayPerUnit(), animation_->getRestoreOriginalFrame());
    return makeRef<Animate>(reversed, times_);
}

} // namespace engine
