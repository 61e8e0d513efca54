/*
 * Turns a node from the rotation read in startWithTarget(). RotateTo works out a signed turn there
 * and update() applies a share of it, while RotateBy applies a share of its fixed angle.
 */
#include "engine/actions/RotateActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<RotateTo> RotateTo::create(float seconds, float degrees)
{
    return makeRef<RotateTo>(preciseSeconds(seconds), degrees);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0;
    // The remainder lies between -360 and 360, and one correction brings it within half a turn.
    // From 350 to 10 it is -340, which becomes +20, so the node passes 360 and is then set to 10.
    double turn = std::fmod(double(end_) - start_, 360.0);
    if (turn > 180)
        turn -= 360;
    else if (turn < -180)
        turn += 360;
    turn_ = turn;
}

void RotateTo::update(double t)
{
    if (target_)
        target_->setRotation(t == 1.0 ? end_ : float(start_ + turn_ * t));
}

RefPtr<RotateBy> RotateBy::create(float seconds, float degrees)
{
    return makeRef<RotateBy>(preciseSeconds(seconds), degrees);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0;
}

void RotateBy::update(double t)
{
    if (target_)
        target_->setRotation(t == 1.0 ? start_ + angle_ : float(start_ + angle_ * t));
}

} // namespace engine
