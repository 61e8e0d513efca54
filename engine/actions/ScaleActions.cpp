/*
 * Scales a node by interpolating each axis from the scale read at the start. ScaleBy only works
 * out the end values in startWithTarget() and leaves the updates to the ScaleTo code it inherits.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return makeRef<ScaleTo>(preciseSeconds(seconds), scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(double t)
{
    if (!target_)
        return;
    if (t == 1.0)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(float(startX_ + (endX_ - startX_) * t), float(startY_ + (endY_ - startY_) * t));
}

RefPtr<ScaleBy> ScaleBy::create(float seconds, float factorX, float factorY)
{
    return makeRef<ScaleBy>(preciseSeconds(seconds), factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The base call must come first, as it reads the start scale: from 2 with factor 1.5 the end
    // is 3. Each start overwrites the end, so the factors are kept separately for clone() and
    // reverse().
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<Action> ScaleBy::reverse() const
{
    // One zero factor is enough to refuse, because both axes are divided below.
    if (factorX_ == 0 || factorY_ == 0) {
        Log::line("ScaleBy::reverse: a scale by zero cannot be undone");
        return nullptr;
    }
    return makeRef<ScaleBy>(duration_, 1 / factorX_, 1 / factorY_);
}

} // namespace engine
