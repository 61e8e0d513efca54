/*
 * Connects a node to the director's touch dispatcher. The enabled flags hold what the owner asked
 * for, while separate flags record what has been registered. Switching input on or off while the
 * layer is running takes effect at once; otherwise the wish is just stored and onEnter() acts on
 * it.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Layer> Layer::create()
{
    return makeRef<Layer>();
}

Layer::Layer()
{
    setAnchorPoint({ 0, 0 });
    // Read once, at construction; a later change of window size is not followed here.
    setContentSize(Director::shared().getWinSize());
}

Layer::~Layer()
{
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    dispatcher.removeDelegate(this);
    dispatcher.removeBackKeyDelegate(this);
}

void Layer::setTouchEnabled(bool on)
{
    if (touchEnabled_ == on)
        return;
    touchEnabled_ = on;
    if (!isRunning())
        return;
    if (on)
        registerWithTouchDispatcher();
    else
        unregisterFromTouchDispatcher();
}

void Layer::setKeypadEnabled(bool on)
{
    if (keypadEnabled_ == on)
        return;
    keypadEnabled_ = on;
    if (!isRunning())
        return;
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    if (on)
        dispatcher.addBackKeyDelegate(this);
    else
        dispatcher.removeBackKeyDelegate(this);
    keypadRegistered_ = on;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    // Mode, priority and swallowing are read at this moment. swallows_ is passed on for OneByOne
    // alone and has no effect with AllAtOnce.
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher.addTargetedDelegate(this, this, touchPriority_, swallows_);
    else
        dispatcher.addStandardDelegate(this, this, touchPriority_);
    registered_ = true;
}

void Layer::unregisterFromTouchDispatcher()
{
    Director::shared().getTouchDispatcher().removeDelegate(this);
    registered_ = false;
}

void Layer::onEnter()
{
    if (touchEnabled_)
        registerWithTouchDispatcher();
    // The second test prevents a double registration when setKeypadEnabled() has already added the
    // layer.
    if (keypadEnabled_ && !keypadRegistered_) {
        Director::shared().getTouchDispatcher().addBackKeyDelegate(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit()
{
    if (registered_)
        unregisterFromTouchDispatcher();
    if (keypadRegistered_) {
        Director::shared().getTouchDispatcher().removeBackKeyDelegate(this);
        // keypadEnabled_ stays set, so entering a scene again registers the layer anew.
        keypadRegistered_ = false;
    }
    Node::onExit();
}

} // namespace engine
