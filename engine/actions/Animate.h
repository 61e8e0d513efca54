#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/cache/Animation.h"
#include "engine/cache/SpriteFrame.h"

namespace engine {

class Sprite;

// Plays an animation on a sprite: frame i of a pass is shown once the pass's elapsed time reaches i x delay
// (frame 0 on the action's first step), setting the sprite's picture and content size. The last frame stays
// when it ends; the sprite's own frame comes back only if the animation asks for it (restoreOriginalFrame).
class Animate : public ActionInterval {
public:
    // Plays the animation's own number of loops (1 unless set).
    static RefPtr<Animate> create(Animation* animation);
    // Plays it `times` times through (at least once).
    static RefPtr<Animate> create(Animation* animation, unsigned times);
    // A named animation of the animation cache; an unknown name gives an action that does nothing.
    static RefPtr<Animate> create(const std::string& animationName, unsigned times = 1);

    Animation* getAnimation() const { return animation_.get(); }
    unsigned getTimes() const { return times_; }

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    Animate(RefPtr<Animation> animation, unsigned times);

private:
    RefPtr<Animation> animation_;
    unsigned times_ = 1;
    double delay_ = 0;
    Sprite* sprite_ = nullptr;
    long shownIndex_ = -1;
    SpriteFrame original_;
};

} // namespace engine
