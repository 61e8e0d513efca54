/*
 * These actions do their whole effect in update(), whatever t is, and do nothing without a target;
 * showing and hiding reverse into each other.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void Show::update(double t)
{
    if (target_)
        target_->setVisible(true);
}

RefPtr<Action> Show::reverse() const
{
    return Hide::create();
}

void Hide::update(double t)
{
    if (target_)
        target_->setVisible(false);
}

RefPtr<Action> Hide::reverse() const
{
    return Show::create();
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn)
{
    // An empty function still gives a valid action that can sit in a sequence; update() tests fn_
    // because calling an empty std::function throws.
    if (!fn)
        Log::line("CallFunc: empty function; the action will do nothing");
    return makeRef<CallFunc>(std::move(fn));
}

void CallFunc::update(double t)
{
    if (target_ && fn_)
        fn_();
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn)
{
    if (!fn)
        Log::line("CallFuncN: empty function; the action will do nothing");
    return makeRef<CallFuncN>(std::move(fn));
}

void CallFuncN::update(double t)
{
    if (target_ && fn_)
        fn_(target_);
}

void RemoveSelf::update(double t)
{
    // Nothing may follow this call, since the clean-up stops this action while it is still inside
    // update().
    if (target_)
        target_->removeFromParent(true);
}

} // namespace engine
