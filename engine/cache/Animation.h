#pragma once

#include "engine/cache/SpriteFrame.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Frames (each a whole image, or a frame of one) shown one after another, `delay` seconds each.
// `restoreOriginalFrame` is kept for the data's sake; the game's animations never set it.
class Animation : public Ref {
public:
    static RefPtr<Animation> create() { return makeRef<Animation>(); }
    static RefPtr<Animation> create(std::vector<SpriteFrame> frames, float delay, bool restore = false)
    {
        auto a = makeRef<Animation>();
        a->frames_ = std::move(frames);
        a->setDelayPerUnit(delay);
        a->restore_ = restore;
        return a;
    }

    void addSpriteFrame(const SpriteFrame& frame) { frames_.push_back(frame); }
    void addSpriteFrameWithFileName(const std::string& imagePath) { frames_.push_back(SpriteFrame::create(imagePath)); }
    const std::vector<SpriteFrame>& getFrames() const { return frames_; }
    size_t frameCount() const { return frames_.size(); }

    // A negative or non-finite delay is treated as 0 (every frame at once).
    void setDelayPerUnit(float delay) { delay_ = delay > 0 && delay < 1e6f ? delay : 0; }
    float getDelayPerUnit() const { return delay_; }
    void setRestoreOriginalFrame(bool on) { restore_ = on; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // How many times Animate plays it through (at least 1).
    void setLoops(unsigned loops) { loops_ = loops ? loops : 1; }
    unsigned getLoops() const { return loops_; }

    // One pass through the frames.
    double getDuration() const { return double(delay_) * double(frames_.size()); }

private:
    std::vector<SpriteFrame> frames_;
    float delay_ = 0;
    bool restore_ = false;
    unsigned loops_ = 1;
};

} // namespace engine
