/*
 * Derives visibility from progress alone, so skipped frames cannot upset the pattern;
 * startWithTarget() saves the state that stop() restores.
 */
#include "engine/actions/Blink.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<Blink> Blink::create(float seconds, int times)
{
    if (times < 1) {
        Log::line("Blink: %d blinks; using 1", times);
        times = 1;
    }
    return makeRef<Blink>(preciseSeconds(seconds), times);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target ? target->isVisible() : true;
}

void Blink::update(double t)
{
    if (!target_ || t >= 1.0)
        return; // the end is the original visibility, set by stop()
    // With 2 blinks, t = 0.3 gives phase 0.6, so the node is shown.
    double phase = std::fmod(t * times_, 1.0);
    target_->setVisible(phase >= 0.5);
}

void Blink::stop()
{
    // Must precede the base stop(), which clears target_.
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

} // namespace engine
